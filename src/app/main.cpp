// The talework program: the command line, then the host (its services and the front-end
// chosen from the registry), then the program on the engine.

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/FrontendChoice.h"
#include "app/Game.h"
#include "app/GameDirectory.h"
#include "app/GameKeeper.h"
#include "app/Options.h"
#include "app/PlayerMap.h"
#include "app/PlayerRecords.h"
#include "base/Fnv1a.h"
#include "base/MessageText.h"
#include "base/Utf8Path.h"
#include "engine/Engine.h"
#include "frontends/FrontendConsole.h"
#include "frontends/ScreenImage.h"
#include "host/DescriptorOutput.h"
#include "host/HostFileSystem.h"
#include "host/HostServices.h"
#include "host/OldSaves.h"
#include "host/Png.h"
#include "host/ProgramStart.h"
#include "host/SafeFile.h"
#include "host/SignalWatch.h"
#include "host/UserDirectories.h"
#include "world/DatabaseLoader.h"

namespace fs = std::filesystem;
using namespace talework;

namespace {

// Writes what the screen shows at the end of the run as a PNG file.
bool WriteScreenshot(const std::string& path, const FrontendConsole& console) {
  const std::string error = WritePng(path, RenderScreen(console.Shown()));
  if (!error.empty()) WriteStandardErrorLine("talework: screenshot: " + error);
  return error.empty();
}

// Opens `path` (a file the player named) for writing before play begins, so that a file
// that cannot be written is reported at once rather than found out after the game: appended
// to, or emptied first (`truncate`). Only a regular file is taken. Empty, or the reason.
std::string WritableReason(const std::string& path, bool truncate) {
  std::string why;
  const int fd = OpenForAppending(Utf8Path(path), Links::Follow, truncate, why);
  if (fd >= 0) ::close(fd);
  return why;
}

// The most a --replay file may hold: a line is at most 255 characters, and a whole game's
// worth of them is far below this.
constexpr std::size_t kMaxReplayBytes = 4 * 1024 * 1024;

// The lines to replay and the records the player asked for, checked before play begins: a
// file that cannot be read or written is reported at once. Nothing, or the exit status.
std::optional<int> TakePlayerFiles(const Options& options, std::vector<std::string>& replayed) {
  if (!options.replay.empty()) {
    const FileContent lines = ReadRegularFile(Utf8Path(options.replay), kMaxReplayBytes);
    if (!lines.bytes) {
      WriteStandardErrorLine("talework: cannot read the lines to replay from " +
                             QuotedForMessage(options.replay) + ": " + lines.why);
      return 2;
    }
    replayed = RecordedLines(*lines.bytes);
  }
  for (const auto& [path, truncate, what] :
       {std::tuple{options.transcript, false, "transcript"}, std::tuple{options.record, true, "record"}}) {
    if (path.empty()) continue;
    if (const std::string why = WritableReason(path, truncate); !why.empty()) {
      WriteStandardErrorLine(std::string("talework: cannot write the ") + what + " to " +
                             QuotedForMessage(path) + ": " + why);
      return 2;
    }
  }
  return std::nullopt;
}

// The game's database named by its hash, or an empty text when it has none that can be read.
std::string DatabaseKeyIn(const fs::path& gameDirectory) {
  const HostFileSystem files(gameDirectory);
  const std::optional<std::string> name = files.FindFirst("ADV??.DAT");
  const std::optional<std::string> bytes = name ? files.ReadFile(*name, kMaxDatabaseBytes) : std::nullopt;
  return bytes ? DatabaseKey(Fnv1a64(*bytes)) : std::string();
}

// Where the saved games go (ChooseSaveDirectory): those of an installed game in a folder named
// by its database; the saves of the folder named by its directory, where they went before,
// are taken over once.
std::string SaveDirectoryOf(const std::string& chosen, const fs::path& gameDirectory) {
  if (!chosen.empty() || DirectoryWritable(gameDirectory)) return ChooseSaveDirectory(chosen, gameDirectory);
  const std::string key = DatabaseKeyIn(gameDirectory);
  std::string keyed = ChooseSaveDirectory(chosen, gameDirectory, key);
  if (key.empty() || keyed.empty()) return keyed;
  const SaveTakeOver taken = TakeOverOldSaves(ChooseSaveDirectory(chosen, gameDirectory), keyed);
  if (!taken.said.empty()) WriteStandardErrorLine("talework: " + taken.said);
  return taken.directory;
}

// Runs the program on `engine` to its end; an error that ends it stays on the screen until
// a key, and goes to standard error as one line. Returns the exit status.
int RunToEnd(Engine& engine, FrontendConsole& console, GameKeeper* keeper) {
  int status = 1;
  try {
    status = RunProgram(engine, keeper);
  } catch (const std::exception& error) {  // nothing else caught it: show it like any other end
    engine.haltReason = error.what();
    console.Write(engine.haltReason);
    console.WriteLineEnd();
  }
  if (status != 0 && console.ReadsKeys()) {
    // The reason stays on the screen until the player has seen it.
    try {
      console.WaitKey();
    } catch (const InputEnded&) {
    }
  }
  console.Close();
  if (status != 0) WriteStandardErrorLine("talework: " + engine.haltReason);
  return status;
}

// The host (files, printer, random source, records, the front-end chosen) and the engine on
// it, for one run of the program. Returns the exit status.
int Play(const Options& options, std::vector<std::string> replayed, const char* programPath) {
  const fs::path gameDirectory = ChooseGameDirectory(options.gameDirectory, programPath);
  HostFileSystem files(gameDirectory);
  // PRINTER.TXT is a name of our own in a folder others may share: never through a link.
  FilePrinter printer(
      options.printer.empty() ? gameDirectory / "PRINTER.TXT" : fs::absolute(Utf8Path(options.printer)),
      options.printer.empty() ? Links::Refuse : Links::Follow);
  SeededRandom random(options.seed ? *options.seed : std::random_device{}());
  // The records outlive the console, which writes its last rows at its end; both are named from where the
  // program started: the engine changes directory in play.
  FilePrinter transcript(options.transcript.empty() ? fs::path() : fs::absolute(Utf8Path(options.transcript)),
                         Links::Follow);
  FilePrinter record(options.record.empty() ? fs::path() : fs::absolute(Utf8Path(options.record)),
                     Links::Follow);
  FrontendConsole console(ChooseFrontend(options), FrontendConsole::Graphics::Painted, kDelayUnitMs);
  if (!options.transcript.empty()) KeepTranscript(console, transcript);
  if (!options.record.empty()) KeepRecord(console, record);
  console.QueueLines(std::move(replayed));

  Engine engine(Host{console, files, printer, random, console, console.Video()});
  OfferCompletion(console, engine);
  OfferMap(console, engine);
  engine.settings.DeveloperMode = options.developer;
  engine.settings.ColumnsAnswer = options.columns;
  engine.settings.SaveDirectory = SaveDirectoryOf(options.saveDirectory, gameDirectory);
  files.MakeOnFirstWrite(Utf8Path(engine.settings.SaveDirectory));
  // The plain front-end keeps nothing unless asked, so that scripted runs stay as they were.
  std::optional<GameKeeper> keeper;
  const fs::path dataHome = DataHome(ProcessEnvironment);
  if (options.autosave.value_or(console.ReadsKeys()) && !dataHome.empty())
    keeper.emplace(console, random, dataHome / "talework" / "autosave", options.fresh);
  int status = RunToEnd(engine, console, keeper ? &*keeper : nullptr);
  if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot, console) && status == 0) status = 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeLimitSignal();
  PrepareStandardStreams();
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  const ParsedOptions parsed = ParseOptions(arguments, SettingsFile(ProcessEnvironment));
  if (parsed.exitStatus) {
    if (*parsed.exitStatus == 0) {
      WriteStandardOutputLine(parsed.message);
    } else {
      WriteStandardErrorLine(parsed.message);
    }
    return *parsed.exitStatus;
  }
  std::vector<std::string> replayed;
  if (const std::optional<int> refused = TakePlayerFiles(parsed.options, replayed)) return *refused;
  return Play(parsed.options, std::move(replayed), arguments.empty() ? argv[0] : arguments[0].c_str());
}

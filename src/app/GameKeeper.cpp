/*
 * Carries a run of a game across program starts by gathering its state into one file each turn and
 * putting it back on request. Resume runs first: it hashes the database into hash_, and that hash
 * names the file which KeepTurn later replaces and GameEnded removes. Taken and Restore mirror
 * each other, covering engine state, undo points, picture store, random position, screen and typed
 * lines. The line listener set up in the constructor gathers those typed lines between turns.
 * Files that are refused or unusable are moved aside, and Changed reports files that were written,
 * moved or removed.
 */
#include "app/GameKeeper.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>
#include <variant>

#include "app/Game.h"
#include "base/Fnv1a.h"
#include "base/MessageText.h"
#include "engine/Engine.h"
#include "frontends/FrontendConsole.h"
#include "host/DescriptorOutput.h"
#include "host/HostServices.h"
#include "host/SafeFile.h"
#include "host/UserDirectories.h"
#include "pictures/Pictures.h"
#include "saves/KeptGame.h"
#include "screen/VideoBuffer.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kQuestion = "Continue where you left off? (Y/n) ";

// Only the extension differs, so KEY.kept becomes KEY.previous and each database has a single
// previous file.
fs::path PreviousFile(const fs::path& kept) {
  fs::path previous = kept;
  return previous.replace_extension(".previous");
}

// Yes is the default: an empty answer, or one that begins with Y.
bool SaysYes(std::string_view answer) {
  // Leading spaces are skipped: "  yes" and "   " both count as Yes, while "no" or "x" count as
  // No. The cast is needed because toupper is undefined for negative char values.
  const std::size_t first = answer.find_first_not_of(' ');
  return first == std::string_view::npos || std::toupper(static_cast<unsigned char>(answer[first])) == 'Y';
}

KeptScreen TakenScreen(const FrontendConsole& console, const VideoBuffer* video) {
  KeptScreen screen;
  screen.grid = console.Grid().Snapshot();
  if (video != nullptr) {
    screen.hasVideo = true;
    screen.background = video->Background();
    screen.palette = video->Palette();
    // Sized to the whole buffer, since RestoreScreen copies the vector in full into a span of
    // exactly kBytes.
    screen.video.resize(VideoBuffer::kBytes);
    for (int at = 0; at < VideoBuffer::kBytes; ++at)
      screen.video[static_cast<std::size_t>(at)] = video->At(at);
  }
  const std::deque<StreamParagraph>& paragraphs = console.Stream().Paragraphs();
  // Keeps the newest paragraphs: all of them when there are fewer than kKeptParagraphs, otherwise
  // the tail of the deque.
  const std::size_t keep = std::min(paragraphs.size(), kKeptParagraphs);
  screen.recent.assign(paragraphs.end() - static_cast<std::ptrdiff_t>(keep), paragraphs.end());
  screen.open = console.Stream().Open().text;
  return screen;
}

// Without a video buffer now, or without one when the game was kept, the pixels are skipped but
// the grid and stream still come back. The paragraphs are moved out, so `screen` cannot be
// restored a second time.
void RestoreScreen(FrontendConsole& console, VideoBuffer* video, KeptScreen& screen) {
  console.Grid().Restore(screen.grid);
  if (video != nullptr && screen.hasVideo) {
    video->SetBackground(screen.background);
    video->SetPalette(screen.palette);
    video->Change([&screen](std::span<std::uint8_t, VideoBuffer::kBytes> bytes) {
      std::copy(screen.video.begin(), screen.video.end(), bytes.begin());
    });
  }
  console.ResumeStream(std::move(screen.recent), std::move(screen.open));
}

}  // namespace

GameKeeper::GameKeeper(FrontendConsole& console, SeededRandom& random, fs::path directory, bool fresh)
    : console_(console), random_(random), directory_(std::move(directory)), fresh_(fresh) {
  // The listener captures `this`, so the keeper must stay at its address for as long as the
  // console can report lines. linesTyped_ counts every game line, including those already dropped
  // from the front of lines_.
  console_.AddLineListener([this](std::string_view line) {
    if (asking_) return;
    ++linesTyped_;
    lines_.emplace_back(line);
    if (lines_.size() > kKeptTypedLines) lines_.pop_front();
  });
}

fs::path GameKeeper::KeptFile(const fs::path& directory, std::uint64_t hash) {
  return directory / (DatabaseKey(hash) + ".kept");
}

// Changes the engine's current directory and leaves it changed. folder_ is set before the search,
// so it is known whenever a hash is returned, which FolderFile relies on.
std::optional<std::uint64_t> GameKeeper::DatabaseHash(Engine& engine) {
  FileSystem& files = engine.host.files;
  files.ChangeDirectory(engine.settings.DatabaseDirectory);
  folder_ = files.CurrentDirectory();
  const std::optional<std::string> found = files.FindFirst(DatabaseNamePattern(99));
  if (!found) return std::nullopt;
  const std::optional<std::string> bytes = files.ReadFile(*found, kMaxDatabaseBytes);
  if (!bytes) return std::nullopt;
  return Fnv1a64(*bytes);
}

bool GameKeeper::Resume(Engine& engine) {
  // Developer mode asks which adventure to play first; its runs are not kept.
  if (engine.settings.DeveloperMode) return false;
  hash_ = DatabaseHash(engine);
  if (!hash_) return false;
  const fs::path file = KeptFile(directory_, *hash_);
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link counts as present and goes on to
  // the steps below.
  if (!fs::exists(fs::symlink_status(file, error))) {
    if (!fresh_) note_ = ChangedDatabaseNote();
    return false;
  }
  if (fresh_) {
    SetAside();
    return false;
  }
  const FileContent read = ReadRegularFile(file, kMaxKeptGameBytes);
  // The file is read and checked before the player is asked, so a game that cannot be used is
  // never offered.
  KeptGameRead kept = read.bytes ? ReadKeptGame(*read.bytes, *hash_) : KeptGameRead(read.why);
  if (const std::string* why = std::get_if<std::string>(&kept)) {
    note_ = "The kept game cannot be taken up: " + *why + ". A new game begins.";
    SetAside();
    return false;
  }
  if (!Ask()) {
    SetAside();
    return false;
  }
  Restore(engine, std::get<KeptGame>(kept));
  return true;
}

bool GameKeeper::Ask() {
  if (ask_) return ask_();
  console_.Write(kQuestion);
  // Without the flag, the answer would be counted and kept as a typed line. Restore would
  // overwrite that after a Yes, but nothing would after a No.
  asking_ = true;
  const std::string answer = console_.ReadLine(false);
  asking_ = false;
  return SaysYes(answer);
}

void GameKeeper::Restore(Engine& engine, KeptGame& kept) {
  RunSettings& settings = engine.settings;
  settings.ScreenWidth = kept.columns;
  settings.GraphicsMode = kept.graphics;
  settings.DebugLevel = kept.debugLevel;
  settings.AdventureNumber = 99;
  console_.SetMode(ScreenMode{settings.ScreenWidth, settings.GraphicsMode});
  // Loading comes before the kept values are assigned, so whatever it sets in those fields gives
  // way to them.
  LoadGameQuietly(engine);

  engine.state() = kept.now.state;
  engine.parser.command = kept.now.command;
  engine.parser.PronounNoun = kept.now.PronounNoun;
  engine.game.roomsSeen = kept.now.seen;
  engine.game.SaveFileName = kept.saveFileName;
  engine.game.PrinterEcho = kept.printerEcho;
  engine.undo.Import(kept.undo);
  PictureState& pictures = engine.pictures;
  pictures.StoreCount = kept.storeCount;
  pictures.StoreFill = kept.storeFill;
  std::copy(kept.storeStart.begin(), kept.storeStart.end(), pictures.PictureStoreStart.begin());
  std::copy(kept.storeWords.begin(), kept.storeWords.end(), pictures.PictureStore.begin());
  // The picture last read is read again, for a rule that draws it without loading it.
  if (!kept.lastPictureName.empty()) LoadPicture(engine, kept.lastPictureName);
  // Placed after the load and the picture, so that any draws they make cannot shift the kept
  // sequence.
  random_.MoveTo(kept.randomSeed, kept.randomDraws);

  RestoreScreen(console_, engine.host.video, kept.screen);
  linesTyped_ = kept.linesTyped;
  lines_.assign(kept.typedLines.begin(), kept.typedLines.end());
  console_.ResumeLines(kept.typedLines);
}

// Needs hash_ to be set, which KeepTurn checks first. A field added here must also be put back in
// Restore.
KeptGame GameKeeper::Taken(const Engine& engine) const {
  KeptGame kept;
  kept.databaseHash = *hash_;
  kept.now =
      UndoPoint{engine.state(), engine.parser.command, engine.parser.PronounNoun, engine.game.roomsSeen};
  kept.columns = engine.settings.ScreenWidth;
  kept.graphics = engine.settings.GraphicsMode;
  kept.debugLevel = engine.settings.DebugLevel;
  kept.saveFileName = engine.game.SaveFileName;
  kept.printerEcho = engine.game.PrinterEcho;
  const PictureState& pictures = engine.pictures;
  kept.lastPictureName = pictures.LastPictureName;
  kept.storeCount = pictures.StoreCount;
  kept.storeFill = pictures.StoreFill;
  std::copy(pictures.PictureStoreStart.begin(), pictures.PictureStoreStart.end(), kept.storeStart.begin());
  // Only the filled part is kept: a StoreFill of -1 gives no words, and one past the end gives the
  // whole store.
  kept.storeWords.assign(
      pictures.PictureStore.begin(),
      pictures.PictureStore.begin() + std::clamp(pictures.StoreFill, 0, kPictureStoreWords));
  kept.randomSeed = random_.Seed();
  kept.randomDraws = random_.Draws();
  kept.screen = TakenScreen(console_, engine.host.video);
  kept.linesTyped = linesTyped_;
  kept.typedLines.assign(lines_.begin(), lines_.end());
  kept.undo = engine.undo.Export();
  return kept;
}

void GameKeeper::KeepTurn(Engine& engine) {
  if (engine.settings.DeveloperMode) return;
  // Still empty when Resume has not found a hash; a failed attempt is repeated at the next turn.
  if (!hash_) hash_ = DatabaseHash(engine);
  if (!hash_) return;
  // The prompt is shown before the file is written, so the player does not wait for it.
  if (console_.ReadsKeys()) console_.Present();
  const std::string bytes = KeptGameBytes(Taken(engine));
  const fs::path file = KeptFile(directory_, *hash_);
  // An empty `why` means success; when the directory cannot be made, no write is tried.
  std::string why = !MakePrivateDirectories(directory_) ? "the directory cannot be made"
                    : write_                            ? write_(file, bytes)
                                                        : ReplaceFileSafely(file, bytes);
  // The pointer follows a successful write of the game, so it does not name a key whose file was
  // never written. If it fails, pointed_ stays false and the next turn tries again.
  if (why.empty() && !pointed_) {
    // Once a run: the folder's game is this database's now.
    why = write_ ? write_(FolderFile(), DatabaseKey(*hash_))
                 : ReplaceFileSafely(FolderFile(), DatabaseKey(*hash_));
    pointed_ = why.empty();
    if (pointed_) Changed(FolderFile());
  }
  if (why.empty()) {
    Changed(file);
  } else if (!told_) {
    told_ = true;  // once a run: the game goes on without it
    WriteStandardErrorLine("talework: the game cannot be kept in " + QuotedForMessage(directory_.string()) +
                           ": " + why);
  }
}

// Hashes the folder rather than the database, so the pointer is found again after the database
// changes.
fs::path GameKeeper::FolderFile() const {
  return directory_ / (DatabaseKey(Fnv1a64(folder_)) + ".folder");
}

std::string GameKeeper::ChangedDatabaseNote() const {
  const FileContent pointer = ReadRegularFile(FolderFile(), 64);
  // The text becomes part of a path, so only 16 lowercase hex digits pass. A pointer equal to the
  // current key means this same database was kept last, for instance in a game that has since
  // ended, and needs no note.
  if (!pointer.bytes || pointer.bytes->size() != 16 || *pointer.bytes == DatabaseKey(*hash_) ||
      pointer.bytes->find_first_not_of("0123456789abcdef") != std::string::npos)
    return {};
  std::error_code error;
  if (!fs::exists(directory_ / (*pointer.bytes + ".kept"), error)) return {};
  // The other game's file stays: it is that database's, should it come back.
  return "The game kept here was played with another version of this game's database, which has "
         "changed since. A new game begins.";
}

void GameKeeper::GameEnded() {
  if (!hash_) return;
  const fs::path file = KeptFile(directory_, *hash_);
  std::error_code error;
  // remove returns false when there was no file, so nothing is reported then. The previous file
  // and the folder pointer stay.
  if (fs::remove(file, error)) Changed(file);
}

void GameKeeper::SetAside() {
  const fs::path file = KeptFile(directory_, *hash_);
  std::error_code error;
  // Renaming replaces an older previous file. On failure the kept file stays where it is, and the
  // next KeepTurn writes over it.
  fs::rename(file, PreviousFile(file), error);
  if (!error) {
    Changed(file);
    Changed(PreviousFile(file));
  }
}

// Receives just the path, so the listener must look for itself whether the file now exists or is
// gone.
void GameKeeper::Changed(const fs::path& file) const {
  if (changed_) changed_(file);
}

}  // namespace talework

/*
 * Turns a command line into one run of a subcommand that converts, checks or describes an
 * adventure database or a picture file, and returns its exit status. RunTaleTool parses the
 * arguments and hands them to one function, which reads the input whole, converts it in memory and
 * writes the result last, so a failed conversion leaves an existing output file alone. Input and
 * output faults give kExitUsage, faults in the content kExitFaults. Results go to `out` and
 * failure messages to `err`, both carried by Io.
 */
#include "taletool/TaleTool.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/RunSettings.h"
#include "platform/HostFileSystem.h"
#include "taletool/Checker.h"
#include "taletool/Compiler.h"
#include "taletool/Decompiler.h"
#include "taletool/PictureTool.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

// Reads a whole file; on failure the content is empty and the reason says why, in the
// system's words ("No such file or directory", "Permission denied", ...).
SourceFile ReadFile(const std::string& path) {
  // A folder is tested for first because some systems let it be opened like a file and fail only
  // at the read. The error code form does not throw; a path that cannot be examined goes on to the
  // open below, which gives the reason.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return {std::nullopt, "it is a folder, not a file"};
  // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
  // The stream need not set errno, hence the fallback text.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, errno != 0 ? std::strerror(errno) : "it cannot be opened"};
  std::ostringstream content;
  // An empty file inserts nothing, which sets the fail bit of `content` and not of `in`; its
  // string is still empty, so an empty file counts as read.
  content << in.rdbuf();
  if (in.bad()) return {std::nullopt, "reading it failed"};
  return {content.str()};
}

// Writes a whole file safely (beside it first, then renamed over it, so a failed write
// leaves the old file as it was). Empty on success, else the reason; a missing folder is
// named, since that is the usual cause.
std::string WriteFile(const std::string& path, std::string_view content) {
  HostFileSystem files;
  std::string reason = files.WriteFileSafely(path, content);
  if (reason.empty()) return reason;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  // The hint is added only after a failure. A bare file name has an empty parent path, meaning the
  // current folder, and gets no hint.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    reason += " (there is no folder " + folder.string() + "; make it first, for example with mkdir -p " +
              folder.string() + ")";
  }
  return reason;
}

// Holds references to the caller's streams and must not outlive them. Fail hands its status back,
// so that a command can report and return in one statement.
struct Io {
  std::ostream& out;
  std::ostream& err;
  int Fail(int status, const std::string& message) const {
    err << "taletool: " << message << "\n";
    return status;
  }
};

// The database name a source compiles to when -o is not given: ADVxx.tale gives ADVxx.DAT,
// any other source ADV01.DAT, both beside the source.
std::string DefaultDatabaseName(const std::string& source) {
  const std::filesystem::path path(source);
  const std::string stem = path.stem().string();
  // Five characters starting with ADV or adv are enough; the last two are not examined and the
  // case is kept. adv07.tale gives adv07.DAT, while Adv07.tale and ADV7.tale give ADV01.DAT.
  const bool adventureName = stem.size() == 5 && (stem.rfind("ADV", 0) == 0 || stem.rfind("adv", 0) == 0);
  return (path.parent_path() / (adventureName ? stem + ".DAT" : "ADV01.DAT")).string();
}

int Decompile(const Io& io, const std::string& input, const std::string& output) {
  const SourceFile file = ReadFile(input);
  if (!file.text) return io.Fail(kExitUsage, "cannot read " + input + ": " + file.why);
  const std::string* bytes = &*file.text;
  std::string source;
  try {
    // The source text is complete before any output starts. A DatabaseError thrown on the way is a
    // fault of the content and gives kExitFaults, unlike a file that cannot be read.
    source = Decompile(ReadDatImage(input, *bytes), std::filesystem::path(input).filename().string());
  } catch (const DatabaseError& error) {
    return io.Fail(kExitFaults, error.what());
  }
  if (output.empty() || output == "-") {
    io.out << source;
  } else if (const std::string why = WriteFile(output, source); !why.empty()) {
    return io.Fail(kExitUsage, "cannot write " + output + ": " + why);
  }
  return kExitOk;
}

// ReadFile is handed over so that the compiler reads its sources through it and gets the same
// reasons for a failure. The presence of an image, not an empty error list, decides whether a
// database is written.
int Compile(const Io& io, const std::string& input, std::string output) {
  const CompileResult result = CompileTale(input, ReadFile);
  for (const Diagnostic& error : result.errors) io.err << FormatDiagnostic(error) << "\n";
  if (!result.image) {
    // A source that cannot be read at all is a usage error; faults in it are not.
    const bool unreadable = result.errors.size() == 1 && result.errors[0].pos.line == 0 &&
                            result.errors[0].message.rfind("cannot read the file", 0) == 0;
    if (!unreadable) io.err << result.errors.size() << (result.errors.size() == 1 ? " error\n" : " errors\n");
    return unreadable ? kExitUsage : kExitFaults;
  }
  // Reached only with an image, so the default name is worked out just before the write.
  if (output.empty()) output = DefaultDatabaseName(input);
  if (const std::string why = WriteFile(output, WriteDatImage(*result.image)); !why.empty()) {
    return io.Fail(kExitUsage, "cannot write " + output + ": " + why);
  }
  return kExitOk;
}

// The findings are the result of this command, so they go to `out`, as does the closing count,
// which is printed even when both numbers are 0. Warnings alone leave the exit status at kExitOk.
int Check(const Io& io, const std::string& input) {
  const SourceFile file = ReadFile(input);
  if (!file.text) return io.Fail(kExitUsage, "cannot read " + input + ": " + file.why);
  const std::string* bytes = &*file.text;
  const std::string name = std::filesystem::path(input).filename().string();
  int errors = 0;
  int warnings = 0;
  for (const Finding& finding : CheckFile(name, *bytes)) {
    io.out << FormatFinding(name, finding) << "\n";
    (finding.severity == Finding::Severity::Error ? errors : warnings) += 1;
  }
  io.out << name << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
         << (warnings == 1 ? " warning\n" : " warnings\n");
  return errors > 0 ? kExitFaults : kExitOk;
}

// Shared by the commands that start from a picture file. An empty result means the failure is
// already reported and `status` holds the exit status to return; on success `status` is not
// touched.
std::optional<PakFile> LoadPak(const Io& io, const std::string& input, int& status) {
  const SourceFile file = ReadFile(input);
  if (!file.text) {
    status = io.Fail(kExitUsage, "cannot read " + input + ": " + file.why);
    return std::nullopt;
  }
  const std::string* bytes = &*file.text;
  PakRead read = ReadPak(Bytes(bytes->begin(), bytes->end()));
  if (!read.error.empty()) {
    status = io.Fail(kExitFaults, input + ": " + read.error);
    return std::nullopt;
  }
  return std::move(read.file);
}

int PakInfo(const Io& io, const std::string& input) {
  int status = kExitOk;
  const auto file = LoadPak(io, input, status);
  if (!file) return status;
  io.out << input << "\n" << DescribePak(*file);
  return kExitOk;
}

// An empty `palette` means that none was asked for. Decoding to colours and encoding as PNG must
// both succeed before the output file is written.
int Pak2Png(const Io& io, const std::string& input, const std::string& output, std::optional<int> palette,
            bool screen) {
  int status = kExitOk;
  const auto file = LoadPak(io, input, status);
  if (!file) return status;
  const PakToImage converted = PakToRgb(*file, palette, screen);
  if (!converted.error.empty()) return io.Fail(kExitFaults, input + ": " + converted.error);
  std::string png;
  if (const std::string error = EncodePng(converted.image, png); !error.empty()) {
    return io.Fail(kExitFaults, input + ": " + error);
  }
  if (const std::string why = WriteFile(output, png); !why.empty()) {
    return io.Fail(kExitUsage, "cannot write " + output + ": " + why);
  }
  return kExitOk;
}

// The place is parsed before the input is read, so a malformed `--at` is reported first. Without
// it the picture stands at 0,0.
int Png2Pak(const Io& io, const std::string& input, const std::string& output, bool doubled,
            const std::string& at, std::optional<int> palette, std::optional<int> background, bool nearest) {
  int x = 0;
  int y = 0;
  if (!at.empty()) {
    char comma = 0;
    std::istringstream place(at);
    // The end test refuses anything left after the second number: "8,4" passes, while "8,4px",
    // "8;4" and "8,4 " with a trailing blank do not. Whether the numbers suit a picture is not
    // examined here.
    if (!(place >> x >> comma >> y) || comma != ',' || !place.eof()) {
      return io.Fail(kExitUsage, "--at takes X,Y (pixels from the top left), found " + at);
    }
  }
  const SourceFile file = ReadFile(input);
  if (!file.text) return io.Fail(kExitUsage, "cannot read " + input + ": " + file.why);
  RgbImage image;
  if (const std::string error = DecodePng(*file.text, image); !error.empty()) {
    return io.Fail(kExitFaults, "cannot read " + input + ": " + error);
  }
  const ImageToPak converted = RgbToPak(image, x, y, doubled, palette, background, nearest);
  if (!converted.error.empty()) return io.Fail(kExitFaults, input + ": " + converted.error);
  if (const std::string why = WriteFile(output, std::string(converted.bytes.begin(), converted.bytes.end()));
      !why.empty()) {
    return io.Fail(kExitUsage, "cannot write " + output + ": " + why);
  }
  // Changed pixels are reported only when nearest matching was asked for, and only after the file
  // has been written.
  if (nearest) {
    io.out << input << ": " << converted.changedPixels << " of " << image.pixels.size()
           << " pixels changed to the nearest colour of palette " << converted.palette << " on background "
           << converted.background << "\n";
  }
  return kExitOk;
}

}  // namespace

// `arguments` begins with the program name, as in main. Nothing is read or written before parsing
// has succeeded.
int RunTaleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Io io{out, err};
  CLI::App app{"taletool: compile, decompile and check adventures; convert pictures", "taletool"};
  // Exactly one subcommand is required, which the dispatch at the end relies on.
  app.require_subcommand(1);
  const std::string version = std::string("taletool ") + TALEWORK_VERSION +
                              ", for databases of engine version " + std::to_string(kEngineVersion);
  app.set_version_flag("--version", version);
  // The subcommands bind their options to the same variables. That works because only one of them
  // is parsed in a run.
  std::string input, output, at;
  // Optional, so that a palette or background of 0 can be told from an option that was not given.
  std::optional<int> palette, background;
  bool doubled = false;
  bool screen = false;
  bool nearest = false;

  auto* decompile = app.add_subcommand("decompile", "Write a database as adventure source");
  decompile->add_option("DATABASE", input, "The database, ADVxx.DAT")->required();
  decompile->add_option("-o,--output", output, "The source file to write (default: standard output)");
  auto* compile = app.add_subcommand("compile", "Compile adventure source into a database");
  compile->add_option("SOURCE", input, "The source file")->required();
  compile->add_option("-o,--output", output, "The database to write (default: ADVxx.DAT beside the source)");
  auto* check = app.add_subcommand("check", "Report the faults of a database (exit status 1 on an error)");
  check->add_option("DATABASE", input, "The database, ADVxx.DAT")->required();
  auto* pak2png = app.add_subcommand("pak2png", "Convert a picture file to PNG");
  pak2png->add_option("PAK", input, "The picture file")->required();
  pak2png->add_option("PNG", output, "The PNG file to write")->required();
  pak2png->add_option("--palette", palette, "Show the picture in palette 0 or 1 instead of its own")
      ->check(CLI::IsMember({0, 1}));
  pak2png->add_flag("--screen", screen, "Write the whole 320 x 200 screen, not only the picture's rectangle");
  auto* png2pak = app.add_subcommand("png2pak", "Convert a PNG to a picture file");
  png2pak->add_option("PNG", input, "The PNG file, in a background colour and the colours of one palette")
      ->required();
  png2pak->add_option("PAK", output, "The picture file to write")->required();
  png2pak->add_flag("--double", doubled,
                    "Store each pair of equal pixels as one (the picture is drawn doubled)");
  png2pak->add_option("--at", at,
                      "Where the picture stands on the screen: X,Y in pixels (X a multiple of 4, Y even)");
  png2pak->add_option("--palette", palette, "Use palette 0 or 1 (default: found from the colours)")
      ->check(CLI::IsMember({0, 1}));
  png2pak
      ->add_option("--background", background,
                   "Use background colour 0 to 15 (default: found from the colours)")
      ->check(CLI::Range(0, 15));
  png2pak->add_flag("--nearest", nearest,
                    "Map each colour to the nearest colour of the palette and background (and say how many "
                    "pixels changed)");
  auto* pakInfo = app.add_subcommand("pak-info", "Print the header of a picture file");
  pakInfo->add_option("PAK", input, "The picture file")->required();

  // CLI11 takes a vector of arguments in reverse order and consumes it from the back. The program
  // name is then the last element: taletool, check, ADV01.DAT becomes ADV01.DAT, check. An empty
  // vector is left as it is and fails at the required subcommand.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The requests for help and version also arrive as exceptions derived from ParseError, so
    // their handlers must stand before the general one; otherwise they would end as usage errors.
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    out << version << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    return io.Fail(kExitUsage, std::string(error.what()) + " (try --help)");
  }
  // A subcommand converts to true when it was the one parsed.
  if (*decompile) return Decompile(io, input, output);
  if (*compile) return Compile(io, input, output);
  if (*check) return Check(io, input);
  if (*pak2png) return Pak2Png(io, input, output, palette, screen);
  if (*png2pak) return Png2Pak(io, input, output, doubled, at, palette, background, nearest);
  // No test is needed: exactly one subcommand was parsed, and the other five have returned above.
  return PakInfo(io, input);
}

}  // namespace talework::tool

#include "taletool/TaleTool.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <sstream>

#include "base/MessageText.h"
#include "engine/RunSettings.h"
#include "taletool/Checker.h"
#include "taletool/Compiler.h"
#include "taletool/Decompiler.h"
#include "taletool/PictureTool.h"
#include "taletool/ToolFiles.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

struct Io {
  std::ostream& out;
  std::ostream& err;
  // Prints a line of a message or a report. A file name or a database value in it may hold
  // any byte, and an ESC or a C1 control would reach the terminal as a command: they are
  // shown escaped, whatever put them into the line.
  void Line(std::ostream& to, std::string_view text) const { to << EscapedForTerminal(text) << "\n"; }
  int Fail(int status, const std::string& message) const {
    Line(err, "taletool: " + message);
    return status;
  }
  int CannotRead(const std::string& path, const std::string& why) const {
    return Fail(kExitUsage, "cannot read " + QuotedForMessage(path) + ": " + why);
  }
  int CannotWrite(const std::string& path, const std::string& why) const {
    return Fail(kExitUsage, "cannot write " + QuotedForMessage(path) + ": " + why);
  }
};

// The refusal to write `output` over the input `input` (`role` says which input it is), or
// nothing when they are different files. The check comes before anything is written, so the
// input stays as it was.
std::optional<int> RefuseOverwrite(const Io& io, const std::string& output, const std::string& input,
                                   std::string_view role) {
  if (!SameFile(output, input)) return std::nullopt;
  return io.Fail(kExitUsage, "will not write " + QuotedForMessage(output) + ": it is " + std::string(role) +
                                 " " + QuotedForMessage(input) + "; name another file for the output");
}

// The database name a source compiles to when -o is not given: ADVxx.tale gives ADVxx.DAT,
// any other source ADV01.DAT, both beside the source.
std::string DefaultDatabaseName(const std::string& source) {
  const std::filesystem::path path(source);
  const std::string stem = path.stem().string();
  const bool adventureName = stem.size() == 5 && (stem.rfind("ADV", 0) == 0 || stem.rfind("adv", 0) == 0);
  return (path.parent_path() / (adventureName ? stem + ".DAT" : "ADV01.DAT")).string();
}

int Decompile(const Io& io, const std::string& input, const std::string& output) {
  const bool toFile = !output.empty() && output != "-";
  if (toFile) {
    if (const auto refused = RefuseOverwrite(io, output, input, "the database")) return *refused;
  }
  const SourceFile file = ReadInputFile(input, kMaxDatabaseBytes);
  if (!file.text) return io.CannotRead(input, file.why);
  std::string source;
  try {
    source = Decompile(ReadDatImage(input, *file.text), std::filesystem::path(input).filename().string());
  } catch (const DatabaseError& error) {
    return io.Fail(kExitFaults, error.what());
  }
  if (!toFile) {
    io.out << source;
  } else if (const std::string why = WriteOutputFile(output, source); !why.empty()) {
    return io.CannotWrite(output, why);
  }
  return kExitOk;
}

// Prints the errors of a compile and their count; the exit status.
int ReportCompileErrors(const Io& io, const CompileResult& result) {
  for (const Diagnostic& error : result.errors) io.Line(io.err, FormatDiagnostic(error));
  // A source that cannot be read at all is a usage error; faults in it are not.
  const bool unreadable = result.errors.size() == 1 && result.errors[0].pos.line == 0 &&
                          result.errors[0].message.rfind("cannot read the file", 0) == 0;
  if (unreadable) return kExitUsage;
  if (result.unreportedErrors > 0)
    io.Line(io.err, "... and " + std::to_string(result.unreportedErrors) + " more");
  const std::size_t count = result.errors.size() + result.unreportedErrors;
  io.Line(io.err, std::to_string(count) + (count == 1 ? " error" : " errors"));
  return kExitFaults;
}

int Compile(const Io& io, const std::string& input, std::string output) {
  if (output.empty()) output = DefaultDatabaseName(input);
  if (const auto refused = RefuseOverwrite(io, output, input, "the source")) return *refused;
  SourceReader reader;
  const CompileResult result =
      CompileTale(input, [&reader](const std::string& path) { return reader(path); });
  if (!result.image) return ReportCompileErrors(io, result);
  for (const std::string& read : reader.PathsRead()) {
    if (const auto refused = RefuseOverwrite(io, output, read, "the included file")) return *refused;
  }
  if (const std::string why = WriteOutputFile(output, WriteDatImage(*result.image)); !why.empty()) {
    return io.CannotWrite(output, why);
  }
  return kExitOk;
}

int Check(const Io& io, const std::string& input) {
  const SourceFile file = ReadInputFile(input, kMaxDatabaseBytes);
  if (!file.text) return io.CannotRead(input, file.why);
  const std::string name = std::filesystem::path(input).filename().string();
  int errors = 0;
  int warnings = 0;
  for (const Finding& finding : CheckFile(name, *file.text)) {
    io.Line(io.out, FormatFinding(name, finding));
    (finding.severity == Finding::Severity::Error ? errors : warnings) += 1;
  }
  io.Line(io.out, name + ": " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
                      std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings"));
  return errors > 0 ? kExitFaults : kExitOk;
}

std::optional<PakFile> LoadPak(const Io& io, const std::string& input, int& status) {
  const SourceFile file = ReadInputFile(input, kMaxPictureBytes);
  if (!file.text) {
    status = io.CannotRead(input, file.why);
    return std::nullopt;
  }
  PakRead read = ReadPak(Bytes(file.text->begin(), file.text->end()));
  if (!read.error.empty()) {
    status = io.Fail(kExitFaults, QuotedForMessage(input) + ": " + read.error);
    return std::nullopt;
  }
  return std::move(read.file);
}

int PakInfo(const Io& io, const std::string& input) {
  int status = kExitOk;
  const auto file = LoadPak(io, input, status);
  if (!file) return status;
  io.Line(io.out, input);
  io.out << DescribePak(*file);
  return kExitOk;
}

int Pak2Png(const Io& io, const std::string& input, const std::string& output, std::optional<int> palette,
            bool screen) {
  if (const auto refused = RefuseOverwrite(io, output, input, "the picture file")) return *refused;
  int status = kExitOk;
  const auto file = LoadPak(io, input, status);
  if (!file) return status;
  const PakToImage converted = PakToRgb(*file, palette, screen);
  if (!converted.error.empty()) return io.Fail(kExitFaults, QuotedForMessage(input) + ": " + converted.error);
  std::string png;
  if (const std::string error = EncodePng(converted.image, png); !error.empty()) {
    return io.Fail(kExitFaults, QuotedForMessage(input) + ": " + error);
  }
  if (const std::string why = WriteOutputFile(output, png); !why.empty()) return io.CannotWrite(output, why);
  return kExitOk;
}

int Png2Pak(const Io& io, const std::string& input, const std::string& output, bool doubled,
            const std::string& at, std::optional<int> palette, std::optional<int> background, bool nearest) {
  int x = 0;
  int y = 0;
  if (!at.empty()) {
    char comma = 0;
    std::istringstream place(at);
    if (!(place >> x >> comma >> y) || comma != ',' || !place.eof()) {
      return io.Fail(kExitUsage, "--at takes X,Y (pixels from the top left), found " + QuotedForMessage(at));
    }
  }
  if (const auto refused = RefuseOverwrite(io, output, input, "the PNG")) return *refused;
  const SourceFile file = ReadInputFile(input, kMaxPictureBytes);
  if (!file.text) return io.CannotRead(input, file.why);
  RgbImage image;
  if (const std::string error = DecodePng(*file.text, image); !error.empty()) {
    return io.Fail(kExitFaults, "cannot read " + QuotedForMessage(input) + ": " + error);
  }
  const ImageToPak converted = RgbToPak(image, x, y, doubled, palette, background, nearest);
  if (!converted.error.empty()) return io.Fail(kExitFaults, QuotedForMessage(input) + ": " + converted.error);
  if (const std::string why =
          WriteOutputFile(output, std::string(converted.bytes.begin(), converted.bytes.end()));
      !why.empty()) {
    return io.CannotWrite(output, why);
  }
  if (nearest) {
    io.Line(io.out,
            QuotedForMessage(input) + ": " + std::to_string(converted.changedPixels) + " of " +
                std::to_string(image.pixels.size()) + " pixels changed to the nearest colour of palette " +
                std::to_string(converted.palette) + " on background " + std::to_string(converted.background));
  }
  return kExitOk;
}

}  // namespace

int RunTaleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Io io{out, err};
  CLI::App app{"taletool: compile, decompile and check adventures; convert pictures", "taletool"};
  app.require_subcommand(1);
  const std::string version = std::string("taletool ") + TALEWORK_VERSION +
                              ", for databases of engine version " + std::to_string(kEngineVersion);
  app.set_version_flag("--version", version);
  std::string input, output, at;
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

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    out << version << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    return io.Fail(kExitUsage, std::string(error.what()) + " (try --help)");
  }
  if (*decompile) return Decompile(io, input, output);
  if (*compile) return Compile(io, input, output);
  if (*check) return Check(io, input);
  if (*pak2png) return Pak2Png(io, input, output, palette, screen);
  if (*png2pak) return Png2Pak(io, input, output, doubled, at, palette, background, nearest);
  return PakInfo(io, input);
}

}  // namespace talework::tool

#include "taletool/TaleTool.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/RunSettings.h"
#include "taletool/Checker.h"
#include "taletool/Compiler.h"
#include "taletool/Decompiler.h"
#include "taletool/PictureTool.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool WriteFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return static_cast<bool>(out.flush());
}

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
  const bool adventureName = stem.size() == 5 && (stem.rfind("ADV", 0) == 0 || stem.rfind("adv", 0) == 0);
  return (path.parent_path() / (adventureName ? stem + ".DAT" : "ADV01.DAT")).string();
}

int Decompile(const Io& io, const std::string& input, const std::string& output) {
  const auto bytes = ReadFile(input);
  if (!bytes) return io.Fail(kExitUsage, "cannot read " + input);
  std::string source;
  try {
    source = Decompile(ReadDatImage(input, *bytes), std::filesystem::path(input).filename().string());
  } catch (const DatabaseError& error) {
    return io.Fail(kExitFaults, error.what());
  }
  if (output.empty() || output == "-") {
    io.out << source;
  } else if (!WriteFile(output, source)) {
    return io.Fail(kExitUsage, "cannot write " + output);
  }
  return kExitOk;
}

int Compile(const Io& io, const std::string& input, std::string output) {
  const CompileResult result = CompileTale(input, ReadFile);
  for (const Diagnostic& error : result.errors) io.err << FormatDiagnostic(error) << "\n";
  if (!result.image) {
    // A source that cannot be read at all is a usage error; faults in it are not.
    const bool unreadable = result.errors.size() == 1 && result.errors[0].pos.line == 0 &&
                            result.errors[0].message == "cannot read the file";
    if (!unreadable) io.err << result.errors.size() << (result.errors.size() == 1 ? " error\n" : " errors\n");
    return unreadable ? kExitUsage : kExitFaults;
  }
  if (output.empty()) output = DefaultDatabaseName(input);
  if (!WriteFile(output, WriteDatImage(*result.image))) return io.Fail(kExitUsage, "cannot write " + output);
  return kExitOk;
}

int Check(const Io& io, const std::string& input) {
  const auto bytes = ReadFile(input);
  if (!bytes) return io.Fail(kExitUsage, "cannot read " + input);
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

std::optional<PakFile> LoadPak(const Io& io, const std::string& input, int& status) {
  const auto bytes = ReadFile(input);
  if (!bytes) {
    status = io.Fail(kExitUsage, "cannot read " + input);
    return std::nullopt;
  }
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

int Pak2Png(const Io& io, const std::string& input, const std::string& output, std::optional<int> palette,
            bool screen) {
  int status = kExitOk;
  const auto file = LoadPak(io, input, status);
  if (!file) return status;
  const PakToImage converted = PakToRgb(*file, palette, screen);
  if (!converted.error.empty()) return io.Fail(kExitFaults, input + ": " + converted.error);
  if (const std::string error = WritePng(output, converted.image); !error.empty()) {
    return io.Fail(kExitUsage, "cannot write " + output + ": " + error);
  }
  return kExitOk;
}

int Png2Pak(const Io& io, const std::string& input, const std::string& output, bool doubled,
            const std::string& at, std::optional<int> palette, std::optional<int> background) {
  int x = 0;
  int y = 0;
  if (!at.empty()) {
    char comma = 0;
    std::istringstream place(at);
    if (!(place >> x >> comma >> y) || comma != ',' || !place.eof()) {
      return io.Fail(kExitUsage, "--at takes X,Y (pixels from the top left), found " + at);
    }
  }
  RgbImage image;
  if (const std::string error = ReadPng(input, image); !error.empty()) {
    return io.Fail(std::filesystem::exists(input) ? kExitFaults : kExitUsage,
                   "cannot read " + input + ": " + error);
  }
  const ImageToPak converted = RgbToPak(image, x, y, doubled, palette, background);
  if (!converted.error.empty()) return io.Fail(kExitFaults, input + ": " + converted.error);
  if (!WriteFile(output, std::string(converted.bytes.begin(), converted.bytes.end()))) {
    return io.Fail(kExitUsage, "cannot write " + output);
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
  if (*png2pak) return Png2Pak(io, input, output, doubled, at, palette, background);
  return PakInfo(io, input);
}

}  // namespace talework::tool

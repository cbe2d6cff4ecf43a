/*
 * Turns a command line into one run of a subcommand and its exit status. RunTaleTool registers the
 * rows of one table with CLI11, parses into a single shared Arguments and calls the run function
 * of the row that was named. The subcommands that write a file refuse an output that is also their
 * input, read that input under a size cap, convert it in memory and write only once the conversion
 * has succeeded. A failure goes through Io, which prints the message and hands back the status, so
 * that a step can return early.
 */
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
#include "taletool/MapTool.h"
#include "taletool/PictureTool.h"
#include "taletool/ToolFiles.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

// The two streams of a run and the way it fails. The members are references, so both streams must
// outlive the Io.
struct Io {
  std::ostream& out;
  std::ostream& err;
  // Prints a line of a message or a report. A file name or a database value in it may hold
  // any byte, and an ESC or a C1 control would reach the terminal as a command: they are
  // shown escaped, whatever put them into the line.
  void Line(std::ostream& to, std::string_view text) const { to << EscapedForTerminal(text) << "\n"; }
  // Returns `status` unchanged, so that a caller prints and leaves in one statement, as in `return
  // io.Fail(...)`.
  int Fail(int status, const std::string& message) const {
    Line(err, "taletool: " + message);
    return status;
  }
  // An unreadable file gives status 2 and a malformed one status 1, so a script can tell a missing
  // database from a faulty one.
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
  // Nothing means go on. A value is an exit status whose message is already printed, so the caller
  // returns it at once.
  if (!SameFile(output, input)) return std::nullopt;
  return io.Fail(kExitUsage, "will not write " + QuotedForMessage(output) + ": it is " + std::string(role) +
                                 " " + QuotedForMessage(input) + "; name another file for the output");
}

// The database name a source compiles to when -o is not given: ADVxx.tale gives ADVxx.DAT,
// any other source ADV01.DAT, both beside the source.
std::string DefaultDatabaseName(const std::string& source) {
  const std::filesystem::path path(source);
  const std::string stem = path.stem().string();
  // The stem must have exactly five characters and begin with ADV or adv; any two may follow.
  // ADV07.tale gives ADV07.DAT and adv07.tale gives adv07.DAT, while cave.tale and ADV007.tale
  // both give ADV01.DAT.
  const bool adventureName = stem.size() == 5 && (stem.rfind("ADV", 0) == 0 || stem.rfind("adv", 0) == 0);
  return (path.parent_path() / (adventureName ? stem + ".DAT" : "ADV01.DAT")).string();
}

// The source is built whole before any of it is written, so a malformed database leaves an
// existing output file as it was and prints no partial source.
int Decompile(const Io& io, const std::string& input, const std::string& output) {
  // An empty name or "-" means standard output. There is then no file to protect, and the
  // overwrite check is skipped.
  const bool toFile = !output.empty() && output != "-";
  if (toFile) {
    if (const auto refused = RefuseOverwrite(io, output, input, "the database")) return *refused;
  }
  const SourceFile file = ReadInputFile(input, kMaxDatabaseBytes);
  if (!file.text) return io.CannotRead(input, file.why);
  std::string source;
  try {
    source =
        tool::Decompile(ReadDatImage(input, *file.text), std::filesystem::path(input).filename().string());
  } catch (const DatabaseError& error) {
    return io.Fail(kExitFaults, error.what());
  }
  if (!toFile) {
    // Written as it is, not through Line: the source is data that may be redirected to a file, and
    // escaping could change it.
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
  // The count covers the errors that were not listed too: 20 listed and 5 unreported print "...
  // and 5 more" and then "25 errors".
  const std::size_t count = result.errors.size() + result.unreportedErrors;
  io.Line(io.err, std::to_string(count) + (count == 1 ? " error" : " errors"));
  return kExitFaults;
}

// Two overwrite checks are needed. The source is known from the start and is checked before the
// work; the included files are known only after the compile and are checked then, still before the
// write.
int Compile(const Io& io, const std::string& input, std::string output) {
  if (output.empty()) output = DefaultDatabaseName(input);
  if (const auto refused = RefuseOverwrite(io, output, input, "the source")) return *refused;
  SourceReader reader;
  // The lambda holds the reader by reference, so that however the compiler keeps or copies the
  // callable, the limits and the paths gather in this one reader, whose PathsRead is needed below.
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

// The findings are the result of this command and go to `out`, where compile errors go to `err`.
// Warnings alone do not fail it: 0 errors and 3 warnings end with "ADV01.DAT: 0 errors, 3
// warnings" and status 0.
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

// On failure the message is printed, `status` gets the exit status and nothing is returned. On
// success `status` is not touched, so it has a meaning for the caller only when the result is
// empty.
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
  // An absent `palette` means the picture's own. Conversion and PNG encoding both finish in
  // memory, so a fault in either leaves an existing output file alone.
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
  // Without --at the picture stands at 0,0.
  if (!at.empty()) {
    char comma = 0;
    std::istringstream place(at);
    // The eof test refuses anything after the second number: "8,20" leaves the stream at its end,
    // while "8,20x" and "8,20,4" do not. "8;20" fails on the comma and "8" on the missing number.
    // Whether the position suits a picture is left to RgbToPak.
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
  // Said only after the file is written, so the report describes a picture that exists. The total
  // is the PNG's own pixel count, 64000 for a 320 x 200 image.
  if (nearest) {
    io.Line(io.out,
            QuotedForMessage(input) + ": " + std::to_string(converted.changedPixels) + " of " +
                std::to_string(image.pixels.size()) + " pixels changed to the nearest colour of palette " +
                std::to_string(converted.palette) + " on background " + std::to_string(converted.background));
  }
  return kExitOk;
}

// What the options of the subcommands are read into.
struct Arguments {
  // One set serves all the subcommands, since a parse accepts just one of them. `at` stays text
  // until Png2Pak takes it apart.
  std::string input, output, at;
  std::string format = "svg";
  // Empty means not given, which keeps it apart from palette 0 and background 0.
  std::optional<int> palette, background;
  bool doubled = false;
  bool screen = false;
  bool nearest = false;
};

// A subcommand: its name and help, the options it takes, and what it does with them. The
// table's order is the order of the help's list.
struct Subcommand {
  std::string_view name;
  std::string_view help;
  // Plain function pointers; the lambdas in the table convert to them because they capture
  // nothing.
  void (*addOptions)(CLI::App& command, Arguments& arguments);
  int (*run)(const Io& io, const Arguments& arguments);
};

// CLI11 keeps references to the fields and fills them during the parse, so `a` must live until
// then. Positional arguments are matched in the order they are added: the PNG first, then the PAK.
void Png2PakOptions(CLI::App& command, Arguments& a) {
  command.add_option("PNG", a.input, "The PNG file, in a background colour and the colours of one palette")
      ->required();
  command.add_option("PAK", a.output, "The picture file to write")->required();
  command.add_flag("--double", a.doubled,
                   "Store each pair of equal pixels as one (the picture is drawn doubled)");
  command.add_option("--at", a.at,
                     "Where the picture stands on the screen: X,Y in pixels (X a multiple of 4, Y even)");
  command.add_option("--palette", a.palette, "Use palette 0 or 1 (default: found from the colours)")
      ->check(CLI::IsMember({0, 1}));
  command
      .add_option("--background", a.background,
                  "Use background colour 0 to 15 (default: found from the colours)")
      ->check(CLI::Range(0, 15));
  command.add_flag("--nearest", a.nearest,
                   "Map each colour to the nearest colour of the palette and background (and say how many "
                   "pixels changed)");
}

// A new subcommand needs only a row here, plus a field in Arguments for any new option;
// RunTaleTool takes names, options and actions from the table.
constexpr Subcommand kSubcommands[] = {
    {"decompile", "Write a database as adventure source",
     [](CLI::App& command, Arguments& a) {
       command.add_option("DATABASE", a.input, "The database, ADVxx.DAT")->required();
       command.add_option("-o,--output", a.output, "The source file to write (default: standard output)");
     },
     [](const Io& io, const Arguments& a) { return Decompile(io, a.input, a.output); }},
    {"compile", "Compile adventure source into a database",
     [](CLI::App& command, Arguments& a) {
       command.add_option("SOURCE", a.input, "The source file")->required();
       command.add_option("-o,--output", a.output,
                          "The database to write (default: ADVxx.DAT beside the source)");
     },
     [](const Io& io, const Arguments& a) { return Compile(io, a.input, a.output); }},
    {"check", "Report the faults of a database (exit status 1 on an error)",
     [](CLI::App& command, Arguments& a) {
       command.add_option("DATABASE", a.input, "The database, ADVxx.DAT")->required();
     },
     [](const Io& io, const Arguments& a) { return Check(io, a.input); }},
    {"map", "Draw every room and exit of a database as SVG (or Graphviz DOT, or text)",
     [](CLI::App& command, Arguments& a) {
       command.add_option("DATABASE", a.input, "The database, ADVxx.DAT")->required();
       command.add_option("-o,--output", a.output, "The file to write (default: standard output)");
       // The check makes an unknown format fail in the parse, as a usage error, before the
       // database is opened.
       command.add_option("-f,--format", a.format, "svg (the default), dot or text (box-drawing characters)")
           ->check(CLI::IsMember({"svg", "dot", "text"}));
     },
     [](const Io& io, const Arguments& a) {
       const bool toFile = !a.output.empty() && a.output != "-";
       if (toFile) {
         if (const auto refused = RefuseOverwrite(io, a.output, a.input, "the database")) return *refused;
       }
       // DrawDatabaseMap is given the path, not the bytes, so it returns the exit status together
       // with the error.
       const MapDrawing map = DrawDatabaseMap(a.input, a.format);
       if (!map.error.empty()) return io.Fail(map.status, map.error);
       if (!toFile) {
         io.out << map.drawing;
       } else if (const std::string why = WriteOutputFile(a.output, map.drawing); !why.empty()) {
         return io.CannotWrite(a.output, why);
       }
       return kExitOk;
     }},
    {"pak2png", "Convert a picture file to PNG",
     [](CLI::App& command, Arguments& a) {
       command.add_option("PAK", a.input, "The picture file")->required();
       command.add_option("PNG", a.output, "The PNG file to write")->required();
       command.add_option("--palette", a.palette, "Show the picture in palette 0 or 1 instead of its own")
           ->check(CLI::IsMember({0, 1}));
       command.add_flag("--screen", a.screen,
                        "Write the whole 320 x 200 screen, not only the picture's rectangle");
     },
     [](const Io& io, const Arguments& a) { return Pak2Png(io, a.input, a.output, a.palette, a.screen); }},
    {"png2pak", "Convert a PNG to a picture file", Png2PakOptions,
     [](const Io& io, const Arguments& a) {
       return Png2Pak(io, a.input, a.output, a.doubled, a.at, a.palette, a.background, a.nearest);
     }},
    {"pak-info", "Print the header of a picture file",
     [](CLI::App& command, Arguments& a) {
       command.add_option("PAK", a.input, "The picture file")->required();
     },
     [](const Io& io, const Arguments& a) { return PakInfo(io, a.input); }},
};

}  // namespace

int RunTaleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Io io{out, err};
  CLI::App app{"taletool: compile, decompile and check adventures; convert pictures", "taletool"};
  // Exactly one subcommand: none or two is a parse error.
  app.require_subcommand(1);
  const std::string version = std::string("taletool ") + TALEWORK_VERSION +
                              ", for databases of engine version " + std::to_string(kEngineVersion);
  app.set_version_flag("--version", version);
  Arguments values;
  std::vector<CLI::App*> commands;
  for (const Subcommand& subcommand : kSubcommands) {
    // `commands` grows in step with kSubcommands, so index i means the same subcommand in both.
    // The dispatch below relies on it.
    commands.push_back(app.add_subcommand(std::string(subcommand.name), std::string(subcommand.help)));
    subcommand.addOptions(*commands.back(), values);
  }

  // CLI11 takes a vector of arguments last first. {"taletool", "check", "ADV01.DAT"} becomes
  // {"ADV01.DAT", "check", "taletool"}, and the program name is then dropped from the back.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  // Help and version arrive as exceptions derived from ParseError, so their handlers must stand
  // before its own; otherwise --help would end as a usage error.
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
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // A CLI::App converts to true when the parse met it on the command line.
    if (*commands[i]) return kSubcommands[i].run(io, values);
  }
  return kExitUsage;  // not reached: the parse demands a subcommand
}

}  // namespace talework::tool

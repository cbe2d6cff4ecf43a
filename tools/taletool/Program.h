#pragma once
// The adventure source after parsing and before names are resolved: declarations with
// their numbers and names, and references (a name, a number or a keyword, with the place
// it was written) that are resolved once every file has been read, so that a name may be
// used before its declaration.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "taletool/Rule.h"
#include "world/World.h"

namespace talework::tool {

struct SourcePos {
  std::string file;
  int fileIndex = 0;  // order in which the files were first read, for sorting messages
  int line = 0;
  int column = 0;
};

struct Diagnostic {
  SourcePos pos;
  std::string message;
};

// "file:line:column: error: message", any control byte in it escaped.
std::string FormatDiagnostic(const Diagnostic& diagnostic);

// How many errors a compile reports with their places; the rest are only counted.
inline constexpr std::size_t kMaxReportedErrors = 100;

// The errors of a compile, in the order they are found: the first kMaxReportedErrors kept,
// any more only counted, so that a source of a million faulty lines costs neither the
// memory nor the screens of a million messages.
class ErrorLog {
 public:
  void Add(SourcePos pos, std::string message);
  std::vector<Diagnostic>& Reported() { return reported_; }
  // Every error found, reported or not.
  std::size_t Count() const { return reported_.size() + unreported_; }
  std::size_t Unreported() const { return unreported_; }

 private:
  std::vector<Diagnostic> reported_;
  std::size_t unreported_ = 0;
};

// The engine's capacity for a table the source fills, by the statement keyword that adds
// to it ("actions" for the rules and `bytes`), with what its entries are called.
struct TableLimit {
  std::string_view keyword;
  int capacity = 0;  // the highest number the engine's table holds
  std::string_view entries;
};
const TableLimit& LimitOf(std::string_view keyword);
// "there are 102 rooms, but the engine's table holds only numbers 0 to 100".
std::string TableFullMessage(const TableLimit& limit, std::size_t entries);

// The name spaces of the source: a room and an item may share a name, two rooms may not.
enum class Space { Room, Item, Verb, Noun, Prep, Adverb, Message, Flag, Var };
constexpr int kSpaceCount = 9;
std::string_view SpaceName(Space space);

struct Ref {
  std::string text;  // as written: a name, an integer, %N (a stored value) or a keyword
  SourcePos pos;
  bool present = false;
};

struct RoomDecl {
  std::array<Ref, kRoomFields> fields;  // exits north to down, text, picture
  bool rawTextCode = false;             // `textcode`: the text field is a code, not a message
};

struct ItemDecl {
  std::string text;
  Ref location;
  Ref noun;
  Ref attributes;
};

struct PictureDecl {
  Ref room;
  Ref item;
  Ref picture;
};

struct MatchDecl {
  MatchKind kind = MatchKind::Skip;
  Ref value;
  Ref noun2;
};

struct OpDecl {
  std::string name;
  SourcePos pos;
  std::vector<Ref> args;
  Ref second;  // `second N`: the opcode bits of a two-word condition's second word
};

struct RuleDecl {
  enum class Form { Verb, Auto, Continuation };
  Form form = Form::Verb;
  SourcePos pos;
  Ref verb;
  Ref noun;  // the chance of an automatic rule
  std::vector<MatchDecl> match;
  std::vector<OpDecl> conditions;
  std::vector<OpDecl> commands;
};

struct BytesDecl {
  std::vector<Ref> values;
};

struct NameDecl {
  int number = 0;
  SourcePos pos;
};

struct Program {
  std::string mainFile;  // the file compiled, where errors without a line of their own are placed
  // AdventureTitle is kept as its text in `title`, the other header values as references.
  std::optional<std::string> title;
  SourcePos titlePos;
  std::map<std::string, Ref> header;  // DatabaseVersion, MaxCarry, StartRoom, TreasureRoom, Unused14/15/17

  std::vector<std::string> verbs, nouns, preps, adverbs, substitutions, messages;
  std::vector<RoomDecl> rooms;
  std::vector<ItemDecl> items;
  std::vector<PictureDecl> pictures;
  std::vector<Ref> spares;
  std::vector<std::variant<RuleDecl, BytesDecl>> actions;

  std::array<std::map<std::string, NameDecl>, kSpaceCount> names;
  // Where each statement keyword was last used, to place "too many entries" errors; the
  // rule forms and `bytes` are kept under "actions".
  std::map<std::string, SourcePos> lastPos;
};

}  // namespace talework::tool

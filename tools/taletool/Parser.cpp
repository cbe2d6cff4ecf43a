/*
 * Turns adventure source into the tables of a Program, line by line. ParseSource starts ParseFile
 * on the outermost file; each line is converted and split into tokens, which go to RuleLine while
 * a rule is open and otherwise to Statement, which picks a handler by the first word. The include
 * handler calls ParseFile again, so files nest, and file_, fileIndex_ and line_ tell where an
 * error belongs. A faulty statement is logged and reading goes on with the next line, but a full
 * table sets stopped_, which ends reading in all open files. An entry's number is its index in its
 * table, so handlers reserve the number before they append.
 */
#include "taletool/Parser.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "base/MessageText.h"
#include "taletool/ParserImpl.h"
#include "taletool/SourceText.h"

namespace talework::tool {
namespace detail {
namespace {

// The outermost file counts too: it and 15 nested includes can be open at once.
constexpr int kMaxIncludeDepth = 16;

// The index of a keyword here is the index into RoomDecl's fields, so the order must match
// kRoomTextField and whatever reads those fields.
const std::array<std::string_view, kRoomFields> kRoomKeywords = {"north", "south", "east", "west",
                                                                 "up",    "down",  "text", "picture"};

// Builds a table entry with a comma before, between and after the words: GET and TAKE give
// ",GET,TAKE,". With no words left the result is a single ",", the same as the filler for skipped
// numbers.
std::string JoinWords(const Tokens& tokens, std::size_t from) {
  std::string entry = ",";
  for (std::size_t i = from; i < tokens.size(); ++i) entry += tokens[i].text + ",";
  return entry;
}

}  // namespace

// Returns false only when the file cannot be read. A refused include (a cycle or too deep a
// nesting) returns true, as its error is already logged. `includedAt` is null for the outermost
// file and otherwise points at the include statement.
bool Parser::ParseFile(const std::string& path, const SourcePos* includedAt) {
  // Normalised so that "a/../b" and "b" count as the same file in the cycle check.
  const std::string key = std::filesystem::path(path).lexically_normal().string();
  if (!MayInclude(key, path, includedAt)) return true;
  const SourceFile file = read_(path);
  if (!file.text) {
    ReportUnreadable(path, file.why, includedAt);
    return false;
  }
  // The position of the including file is set aside here and put back after the nested read, so
  // that its later errors carry its own name and line.
  const std::string outerFile = file_;
  const int outerIndex = fileIndex_;
  const int outerLine = line_;
  file_ = path;
  fileIndex_ = filesRead_++;
  openFiles_.push_back(key);
  line_ = 0;
  ParseLines(*file.text);
  // A rule ends at the latest with its file and cannot run on into the including one. After a stop
  // it is left as it is.
  if (rule_ && !stopped_) CloseRule(rule_->pos, false);
  // Only files still being read are listed, so one file may be included twice in a row without
  // counting as a cycle.
  openFiles_.pop_back();
  file_ = outerFile;
  fileIndex_ = outerIndex;
  line_ = outerLine;
  return true;
}

// `includedAt` is dereferenced without a test: for the outermost file openFiles_ is still empty,
// so neither error can arise.
bool Parser::MayInclude(const std::string& key, const std::string& path, const SourcePos* includedAt) {
  for (const std::string& open : openFiles_) {
    if (open == key) {
      Error(*includedAt, QuotedForMessage(path) + " includes itself (through the files that include it)");
      return false;
    }
  }
  if (openFiles_.size() >= kMaxIncludeDepth) {
    Error(*includedAt, "includes are nested more than 16 deep");
    return false;
  }
  return true;
}

void Parser::ReportUnreadable(const std::string& path, const std::string& why, const SourcePos* includedAt) {
  const std::string reason = why.empty() ? "" : ": " + why;
  if (includedAt) {
    Error(*includedAt, "cannot read the included file " + QuotedForMessage(path) + reason);
  } else {
    Error({path, 0, 0, 0}, "cannot read the file" + reason);
  }
}

void Parser::ParseLines(const std::string& content) {
  // A byte-order mark some editors put at the start of a UTF-8 file is not part of the source.
  std::size_t start = content.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // One line's bytes and tokens at a time, in buffers kept from line to line.
  CodePageLine bytes;
  LexedLine lexed;
  // `<=` gives an empty file, or the end after a final newline, one last empty line, which
  // ParseLine ignores. The loop still ends, since start then becomes size + 1. Testing stopped_
  // here is what unwinds nested files after a full table.
  while (start <= content.size() && !stopped_) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string_view line(content.data() + start, end - start);
    // Lines ending in CR LF leave a CR before the newline, which must not reach the lexer.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_;
    ParseLine(line, bytes, lexed);
    start = end + 1;
  }
}

// A line that fails conversion or lexing is reported and skipped whole, so that its remains do not
// cause further errors as a half-read statement. Conversion gives one error for the line, lexing
// may give several.
void Parser::ParseLine(std::string_view line, CodePageLine& bytes, LexedLine& lexed) {
  ToCodePage(line, bytes);
  if (!bytes.error.empty()) {
    Error({file_, fileIndex_, line_, bytes.errorColumn}, bytes.error);
    return;
  }
  LexLine(bytes.bytes, lexed);
  for (const auto& [column, message] : lexed.errors) Error({file_, fileIndex_, line_, column}, message);
  if (!lexed.errors.empty() || lexed.tokens.empty()) return;
  // While a rule is open every line belongs to it, so `include` and the declarations are
  // recognised only between rules.
  if (rule_) {
    RuleLine(lexed.tokens);
  } else {
    Statement(lexed.tokens);
  }
}

void Parser::Statement(const Tokens& t) {
  // The statements by keyword: a table built once, not for every statement.
  using Handler = void (*)(Parser&, const Tokens&);
  // The lambdas capture nothing, so they convert to plain function pointers and the table can be
  // constexpr. A new statement needs its entry here, and its count in the array type.
  static constexpr std::array<std::pair<std::string_view, Handler>, 17> kHandlers = {{
      {"include", [](Parser& p, const Tokens& x) { p.Include(x); }},
      {"flag", [](Parser& p, const Tokens& x) { p.NumberedName(x, Space::Flag); }},
      {"var", [](Parser& p, const Tokens& x) { p.NumberedName(x, Space::Var); }},
      {"verb", [](Parser& p, const Tokens& x) { p.Vocabulary(x, Space::Verb, p.p_.verbs); }},
      {"noun", [](Parser& p, const Tokens& x) { p.Vocabulary(x, Space::Noun, p.p_.nouns); }},
      {"prep", [](Parser& p, const Tokens& x) { p.Vocabulary(x, Space::Prep, p.p_.preps); }},
      {"adverb", [](Parser& p, const Tokens& x) { p.Vocabulary(x, Space::Adverb, p.p_.adverbs); }},
      {"substitution", [](Parser& p, const Tokens& x) { p.Substitution(x); }},
      {"message", [](Parser& p, const Tokens& x) { p.Message(x); }},
      {"room", [](Parser& p, const Tokens& x) { p.Room(x); }},
      {"item", [](Parser& p, const Tokens& x) { p.Item(x); }},
      {"objectpicture", [](Parser& p, const Tokens& x) { p.ObjectPicture(x); }},
      {"spare", [](Parser& p, const Tokens& x) { p.Spare(x); }},
      {"bytes", [](Parser& p, const Tokens& x) { p.Bytes(x); }},
      {"rule", [](Parser& p, const Tokens& x) { p.OpenRule(x, RuleDecl::Form::Verb); }},
      {"auto", [](Parser& p, const Tokens& x) { p.OpenRule(x, RuleDecl::Form::Auto); }},
      {"continuation", [](Parser& p, const Tokens& x) { p.OpenRule(x, RuleDecl::Form::Continuation); }},
  }};
  const Token& keyword = t[0];
  if (keyword.type == Token::Type::Word) {
    const auto found = std::find_if(kHandlers.begin(), kHandlers.end(),
                                    [&keyword](const auto& entry) { return entry.first == keyword.text; });
    if (found != kHandlers.end()) {
      // Rules and bytes fill one common table, so their last position is kept under one key,
      // "actions". It is noted before the handler runs and therefore also for a statement that
      // turns out faulty.
      const bool action = keyword.text == "rule" || keyword.text == "auto" ||
                          keyword.text == "continuation" || keyword.text == "bytes";
      p_.lastPos[action ? "actions" : keyword.text] = At(keyword);
      found->second(*this, t);
      return;
    }
    static const std::array<std::string_view, 8> kHeader = {"AdventureTitle", "DatabaseVersion", "MaxCarry",
                                                            "StartRoom",      "TreasureRoom",    "Unused14",
                                                            "Unused15",       "Unused17"};
    for (std::string_view name : kHeader) {
      if (keyword.text == name) {
        Header(t);
        return;
      }
    }
    if (keyword.text == "end") {
      Error(At(keyword), "`end` without a rule to end");
      return;
    }
  }
  Error(At(keyword),
        "expected a statement (a header value, a declaration, `rule`, `auto`, `continuation`, "
        "`bytes` or `include`), found `" +
            keyword.text + "`");
}

// Checks the token count, keyword included. A surplus is reported at the first token too many, a
// shortage at the last one present: `flag lit` needs three tokens, so the error points at `lit`.
bool Parser::Expect(const Tokens& t, std::size_t count, std::string_view form) {
  if (t.size() == count) return true;
  const SourcePos pos = t.size() > count ? At(t[count]) : At(t.back());
  Error(pos, std::string(t.size() > count ? "unexpected `" + t[count].text + "`: " : "incomplete: ") +
                 "the form is `" + std::string(form) + "`");
  return false;
}

bool Parser::CheckText(const Token& token) {
  if (token.type != Token::Type::Text) {
    Error(At(token), "expected a text in double quotes, found `" + token.text + "`");
    return false;
  }
  if (const std::string problem = TextProblem(token.text); !problem.empty()) {
    Error(At(token), problem);
    return false;
  }
  return true;
}

// The title is a text with a field of its own. The other header values share a map by keyword,
// where the first value given stays and a repeat is only reported.
void Parser::Header(const Tokens& t) {
  const std::string& key = t[0].text;
  if (key == "AdventureTitle") {
    if (!Expect(t, 2, "AdventureTitle \"TEXT\"") || !CheckText(t[1])) return;
    if (p_.title)
      Error(At(t[0]), "AdventureTitle is already given at line " + std::to_string(p_.titlePos.line));
    p_.title = t[1].text;
    p_.titlePos = At(t[0]);
    return;
  }
  if (!Expect(t, 2, key + " VALUE")) return;
  if (const auto old = p_.header.find(key); old != p_.header.end()) {
    Error(At(t[0]),
          key + " is already given at " + old->second.pos.file + ":" + std::to_string(old->second.pos.line));
    return;
  }
  p_.header[key] = MakeRef(t[1]);
}

void Parser::Include(const Tokens& t) {
  if (!Expect(t, 2, "include \"FILE\"")) return;
  if (t[1].type != Token::Type::Text) {
    Error(At(t[1]), "the file to include is written in double quotes");
    return;
  }
  // The name is taken relative to the directory of the including file, not the working directory;
  // an absolute name replaces it.
  const std::filesystem::path here = std::filesystem::path(file_).parent_path();
  // Taken before ParseFile changes file_ and line_, so that errors about the include point at this
  // statement. An unreadable file is logged there and its result dropped, and the including file
  // goes on.
  const SourcePos pos = At(t[1]);
  // The name was read as code page 437 like every text; the file system speaks UTF-8.
  ParseFile((here / SourceGlyphs(t[1].text)).generic_string(), &pos);
}

void Parser::TableFull(const SourcePos& pos, std::string_view keyword, std::size_t entries) {
  Error(pos, TableFullMessage(LimitOf(keyword), entries) + " (compiling stops here)");
  stopped_ = true;
}

// Keeps a running total over all action statements and returns false once it passes the table.
// Numbers run from 0 to the capacity, so one more integer than the capacity fits: with a capacity
// of 9, ten integers pass and the eleventh stops the parse.
bool Parser::ActionIntegers(const SourcePos& pos, std::size_t integers) {
  actionIntegers_ += integers;
  const auto capacity = static_cast<std::size_t>(LimitOf("actions").capacity);
  if (actionIntegers_ <= capacity + 1) return true;
  Error(pos, "the rules and bytes so far take at least " + std::to_string(actionIntegers_) +
                 " action-table integers, but the engine's table holds only numbers 0 to " +
                 std::to_string(capacity) + " (compiling stops here)");
  stopped_ = true;
  return false;
}

// Gives the number of the entry being declared, or -1 after an error. A written number is consumed
// by advancing `i`, and skipped numbers are filled with `filler`: with 3 entries present, number 7
// fills 3 to 6 and returns 7. The caller must then append exactly one entry, or number and index
// part. A failed ParseInteger has to leave `number` alone, as the table's size is then the answer.
template <class T>
int Parser::EntryNumber(const Tokens& t, std::size_t& i, std::vector<T>& table, const T& filler) {
  long number = static_cast<long>(table.size());
  const bool given = i < t.size() && t[i].type == Token::Type::Word && ParseInteger(t[i].text, number);
  // Catches negative numbers too, so the casts to an unsigned size below see none.
  if (given && number < static_cast<long>(table.size())) {
    Error(At(t[i]), "entry " + t[i].text + " of this table: the next free number is " +
                        std::to_string(table.size()) + " and entries are numbered in order");
    return -1;
  }
  // Checked before the table grows, so that no number makes it grow beyond the engine's.
  if (number > LimitOf(t[0].text).capacity) {
    TableFull(At(given ? t[i] : t[0]), t[0].text, static_cast<std::size_t>(number) + 1);
    return -1;
  }
  if (given) {
    ++i;
    table.resize(static_cast<std::size_t>(number), filler);
  }
  return static_cast<int>(number);
}

// Callers with a table append the entry first, so a rejected name costs only the name and later
// entries keep their numbers. A `-` declares an entry without a name.
void Parser::DeclareName(Space space, const Token& token, int number) {
  if (token.text == "-" && token.type == Token::Type::Word) return;
  if (token.type != Token::Type::Word || !IsName(token.text)) {
    Error(At(token),
          "expected a name (letters, digits and _, not starting with a digit) or - for none, found `" +
              token.text + "`");
    return;
  }
  if (IsReservedName(space, token.text)) {
    Error(At(token),
          "`" + token.text + "` is a keyword here and cannot name a " + std::string(SpaceName(space)));
    return;
  }
  auto& names = p_.names[static_cast<std::size_t>(space)];
  if (const auto old = names.find(token.text); old != names.end()) {
    const SourcePos& was = old->second.pos;
    Error(At(token),
          "the " + std::string(SpaceName(space)) + " name `" + token.text + "` is already declared" +
              (was.line > 0 ? " at " + was.file + ":" + std::to_string(was.line) : " by the engine"));
    return;
  }
  names[token.text] = {number, At(token)};
}

// Flags and variables have no table, only a name for a number. Only the name is tested for
// duplicates, so two names may stand for the same number.
void Parser::NumberedName(const Tokens& t, Space space) {
  const std::string form = t[0].text + " NAME NUMBER";
  if (!Expect(t, 3, form)) return;
  long number = 0;
  if (!ParseInteger(t[2].text, number) || number < 0 || number > 63) {
    Error(At(t[2]), std::string(SpaceName(space)) + "s are numbered 0 to 63, found `" + t[2].text + "`");
    return;
  }
  // DeclareName would accept `-` silently, and the statement would then declare nothing.
  if (t[1].text == "-") {
    Error(At(t[1]), "a " + std::string(SpaceName(space)) + " declaration needs a name");
    return;
  }
  DeclareName(space, t[1], static_cast<int>(number));
}

// After the optional number the next token is taken as the name, so it cannot be left out. What
// follows is either one quoted text, stored as it stands, or words that JoinWords puts together:
// `verb take GET TAKE` stores ",GET,TAKE,".
void Parser::Vocabulary(const Tokens& t, Space space, std::vector<std::string>& table) {
  std::size_t i = 1;
  const int number = EntryNumber(t, i, table, std::string(","));
  if (number < 0) return;
  if (i >= t.size()) {
    Error(At(t.back()), "the form is `" + t[0].text + " [NUMBER] NAME|- WORD...` or `" + t[0].text +
                            " [NUMBER] NAME|- \"ENTRY\"`");
    return;
  }
  const Token& name = t[i++];
  std::string entry;
  if (i + 1 == t.size() && t[i].type == Token::Type::Text) {
    if (!CheckText(t[i])) return;
    entry = t[i].text;
  } else {
    for (std::size_t w = i; w < t.size(); ++w) {
      if (t[w].type == Token::Type::Text) {
        Error(At(t[w]),
              "a quoted entry stands alone after the name: quote the whole entry, or write its words "
              "without quotes");
        return;
      }
      // The comma separates the words of an entry, so a word holding one would turn into two.
      if (t[w].text.find(',') != std::string::npos) {
        Error(At(t[w]), "a word cannot hold a comma: quote the whole entry instead");
        return;
      }
    }
    entry = JoinWords(t, i);
    if (const std::string problem = TextProblem(entry); !problem.empty()) {
      Error(At(t[i]), problem);
      return;
    }
  }
  table.push_back(entry);
  DeclareName(space, name, number);
}

// Substitutions have no names, so the number serves only to check the order and fill gaps. A first
// word that reads as an integer is taken for that number; an entry beginning with one needs quotes
// or an explicit number before it.
void Parser::Substitution(const Tokens& t) {
  std::size_t i = 1;
  if (EntryNumber(t, i, p_.substitutions, std::string(",")) < 0) return;
  if (i + 1 == t.size() && t[i].type == Token::Type::Text) {
    if (CheckText(t[i])) p_.substitutions.push_back(t[i].text);
    return;
  }
  for (std::size_t w = i; w < t.size(); ++w) {
    if (t[w].type == Token::Type::Text || t[w].text.find(',') != std::string::npos) {
      Error(At(t[w]),
            "write the elements as words, or the whole entry as one text in double quotes (needed when "
            "a phrase has blanks)");
      return;
    }
  }
  const std::string entry = JoinWords(t, i);
  if (const std::string problem = TextProblem(entry); !problem.empty()) {
    Error(At(t[0]), problem);
    return;
  }
  p_.substitutions.push_back(entry);
}

void Parser::Message(const Tokens& t) {
  std::size_t i = 1;
  const int number = EntryNumber(t, i, p_.messages, std::string());
  if (number < 0) return;
  const Token* name = nullptr;
  // The name is optional, and a word here can be nothing else, since the message itself is quoted.
  // In `message 5 hello "Hi"` the number and the name are consumed and exactly one token must
  // remain.
  if (i < t.size() && t[i].type == Token::Type::Word) name = &t[i++];
  if (i + 1 != t.size()) {
    Error(At(i < t.size() ? t[i] : t.back()), "the form is `message [NUMBER] [NAME] \"TEXT\"`");
    return;
  }
  if (!CheckText(t[i])) return;
  p_.messages.push_back(t[i].text);
  if (name) DeclareName(Space::Message, *name, number);
}

void Parser::Room(const Tokens& t) {
  std::size_t i = 1;
  const int number = EntryNumber(t, i, p_.rooms, RoomDecl{});
  if (number < 0) return;
  if (i >= t.size()) {
    Error(At(t.back()),
          "the form is `room [NUMBER] NAME|- [north ROOM] ... [text MESSAGE] [picture NUMBER]`");
    return;
  }
  const Token& name = t[i++];
  RoomDecl room;
  // The rest is read as keyword and value pairs in free order. The room is built in a local and
  // appended only when all pairs are good.
  for (; i < t.size(); i += 2) {
    std::size_t field = 0;
    while (field < kRoomKeywords.size() && kRoomKeywords[field] != t[i].text) ++field;
    const bool rawCode = t[i].text == "textcode";
    // `textcode` fills the same field as `text`, so giving both counts as a repeat; rawTextCode
    // records which of the two was written.
    if (rawCode) field = kRoomTextField;
    if (field == kRoomKeywords.size() || t[i].type != Token::Type::Word) {
      Error(At(t[i]), "expected north, south, east, west, up, down, text, textcode or picture, found `" +
                          t[i].text + "`");
      return;
    }
    if (i + 1 >= t.size()) {
      Error(At(t[i]), "`" + t[i].text + "` needs a value after it");
      return;
    }
    if (room.fields[field].present) {
      Error(At(t[i]), "the room's " + std::string(kRoomKeywords[field]) + " is already given");
      return;
    }
    room.fields[field] = MakeRef(t[i + 1]);
    if (rawCode) room.rawTextCode = true;
  }
  p_.rooms.push_back(room);
  DeclareName(Space::Room, name, number);
}

void Parser::Item(const Tokens& t) {
  std::size_t i = 1;
  const int number = EntryNumber(t, i, p_.items, ItemDecl{});
  if (number < 0) return;
  if (i + 1 >= t.size()) {
    Error(At(t.back()),
          "the form is `item [NUMBER] NAME|- \"TEXT\" [at ROOM] [noun NOUN] [attributes NUMBER]`");
    return;
  }
  const Token& name = t[i++];
  if (!CheckText(t[i])) return;
  ItemDecl item;
  item.text = t[i++].text;
  for (; i < t.size(); i += 2) {
    // Points at the field the keyword fills, so that the checks for a missing value and a repeat
    // are written once for all three.
    Ref* target = t[i].text == "at"           ? &item.location
                  : t[i].text == "noun"       ? &item.noun
                  : t[i].text == "attributes" ? &item.attributes
                                              : nullptr;
    if (!target || t[i].type != Token::Type::Word) {
      Error(At(t[i]), "expected at, noun or attributes, found `" + t[i].text + "`");
      return;
    }
    if (i + 1 >= t.size()) {
      Error(At(t[i]), "`" + t[i].text + "` needs a value after it");
      return;
    }
    if (target->present) {
      Error(At(t[i]), "the item's " + t[i].text + " is already given");
      return;
    }
    *target = MakeRef(t[i + 1]);
  }
  p_.items.push_back(item);
  DeclareName(Space::Item, name, number);
}

void Parser::ObjectPicture(const Tokens& t) {
  if (!Expect(t, 4, "objectpicture ROOM ITEM PICTURE")) return;
  // Entries are numbered from 0 to the capacity, so the table is full at capacity + 1 entries, the
  // same bound as in EntryNumber.
  if (p_.pictures.size() > static_cast<std::size_t>(LimitOf("objectpicture").capacity)) {
    TableFull(At(t[0]), "objectpicture", p_.pictures.size() + 1);
    return;
  }
  p_.pictures.push_back({MakeRef(t[1]), MakeRef(t[2]), MakeRef(t[3])});
}

void Parser::Spare(const Tokens& t) {
  if (!Expect(t, 2, "spare NUMBER")) return;
  if (p_.spares.size() > static_cast<std::size_t>(LimitOf("spare").capacity)) {
    TableFull(At(t[0]), "spare", p_.spares.size() + 1);
    return;
  }
  p_.spares.push_back(MakeRef(t[1]));
}

void Parser::Bytes(const Tokens& t) {
  if (t.size() < 2) {
    Error(At(t[0]), "`bytes` needs at least one value");
    return;
  }
  // Each value counts as one integer. The count comes before anything is stored, so a statement
  // that overflows the table adds nothing.
  if (!ActionIntegers(At(t[0]), t.size() - 1)) return;
  BytesDecl bytes;
  for (std::size_t i = 1; i < t.size(); ++i) bytes.values.push_back(MakeRef(t[i]));
  p_.actions.emplace_back(std::move(bytes));
}

}  // namespace detail

// Only an unreadable outermost file gives Unreadable. Read means that the end was reached, not
// that there were no errors, so the caller must look at `errors` as well.
ParseEnd ParseSource(const std::string& path, const FileReader& read, Program& program, ErrorLog& errors) {
  detail::Parser parser(read, program, errors);
  if (!parser.ParseFile(path, nullptr)) return ParseEnd::Unreadable;
  return parser.Stopped() ? ParseEnd::TableFull : ParseEnd::Read;
}

}  // namespace talework::tool

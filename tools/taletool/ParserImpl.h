#pragma once
// The parser's inside, shared by the files that read statements and rule blocks.

#include <vector>

#include "taletool/Lexer.h"
#include "taletool/Parser.h"
#include "taletool/SourceText.h"

namespace talework::tool::detail {

using Tokens = std::vector<Token>;

class Parser {
 public:
  Parser(const FileReader& read, Program& program, ErrorLog& errors)
      : read_(read), p_(program), errors_(errors) {}

  // False when the file cannot be read.
  bool ParseFile(const std::string& path, const SourcePos* includedAt);
  // Whether a table grew beyond the engine's capacity, which ends the reading.
  bool Stopped() const { return stopped_; }

 private:
  void Error(const SourcePos& pos, std::string message) { errors_.Add(pos, std::move(message)); }
  // Reports the table of `keyword` full, once, and stops the reading.
  void TableFull(const SourcePos& pos, std::string_view keyword, std::size_t entries);
  // Counts `integers` more that the action table needs at least; false (and stopped) when
  // the rules and bytes so far cannot fit.
  bool ActionIntegers(const SourcePos& pos, std::size_t integers);
  // False (and the error reported) when `path`, normalised as `key`, is open already or
  // the includes are nested too deep.
  bool MayInclude(const std::string& key, const std::string& path, const SourcePos* includedAt);
  void ReportUnreadable(const std::string& path, const std::string& why, const SourcePos* includedAt);
  // Reads the lines of the file being parsed; ParseLine takes one, converting and lexing it
  // into buffers kept from line to line.
  void ParseLines(const std::string& content);
  void ParseLine(std::string_view line, CodePageLine& bytes, LexedLine& lexed);
  SourcePos At(const Token& token) const { return {file_, fileIndex_, line_, token.column}; }
  SourcePos LineStart() const { return {file_, fileIndex_, line_, 1}; }
  Ref MakeRef(const Token& token) const { return {token.text, At(token), true}; }

  void Statement(const Tokens& t);
  void RuleLine(const Tokens& t);
  void CloseRule(const SourcePos& pos, bool ended);

  // Statement handlers; `t[0]` is the keyword.
  void Header(const Tokens& t);
  void Include(const Tokens& t);
  void NumberedName(const Tokens& t, Space space);
  void Vocabulary(const Tokens& t, Space space, std::vector<std::string>& table);
  void Substitution(const Tokens& t);
  void Message(const Tokens& t);
  void Room(const Tokens& t);
  void Item(const Tokens& t);
  void ObjectPicture(const Tokens& t);
  void Spare(const Tokens& t);
  void Bytes(const Tokens& t);
  void OpenRule(const Tokens& t, RuleDecl::Form form);

  // An optional explicit entry number at t[i]: the entry's number (i is moved past it), or
  // -1 after an error. Gaps up to an explicit number are filled with `filler`. A number
  // beyond the capacity of the table of the statement's keyword stops the reading.
  template <class T>
  int EntryNumber(const Tokens& t, std::size_t& i, std::vector<T>& table, const T& filler);
  void DeclareName(Space space, const Token& token, int number);
  bool CheckText(const Token& token);
  bool Expect(const Tokens& t, std::size_t count, std::string_view form);

  const FileReader& read_;
  Program& p_;
  ErrorLog& errors_;
  std::vector<std::string> openFiles_;
  int filesRead_ = 0;
  std::string file_;
  int fileIndex_ = 0;
  int line_ = 0;
  bool stopped_ = false;
  std::size_t actionIntegers_ = 0;  // the fewest integers the rules and bytes so far take
  std::optional<RuleDecl> rule_;
  enum class RulePart { Match, Conditions, Commands } part_ = RulePart::Match;

  // The lines of a rule block: its match lines, and its `if` and `do` lines.
  void MatchLine(const Tokens& t, MatchKind kind);
  void OperationLine(const Tokens& t, RulePart part);
};

}  // namespace talework::tool::detail

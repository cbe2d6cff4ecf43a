#pragma once
// The compiler's second pass, shared by the files that resolve tables and rules: turns the
// references of a parsed program into numbers and the program into a database image.

#include <optional>
#include <string>
#include <vector>

#include "taletool/ArgKinds.h"
#include "taletool/DatImage.h"
#include "taletool/Program.h"

namespace talework::tool::detail {

class Resolver {
 public:
  Resolver(const Program& program, ErrorLog& errors) : p_(program), errors_(errors) {}
  std::optional<DatImage> Run();

  // A plain number (or %N) in [min, max].
  std::optional<long> Number(const Ref& ref, long min, long max, std::string_view what);
  // A number or a name of `space`, in [min, max]. `keywords` gives extra words with their values.
  std::optional<long> Named(const Ref& ref, Space space, long min, long max,
                            std::initializer_list<std::pair<std::string_view, long>> keywords = {});
  // A condition or command argument of the given shape.
  std::optional<long> Arg(const Ref& ref, ArgShape shape, long min, long max);

 private:
  void Error(const SourcePos& pos, std::string message) { errors_.Add(pos, std::move(message)); }
  void Header(DatImage& image);
  void Tables(DatImage& image);
  void Actions(DatImage& image);
  std::optional<Rule> CompileRule(const RuleDecl& decl);
  bool MatchItems(const RuleDecl& decl, Rule& rule);
  bool Conditions(const RuleDecl& decl, Rule& rule);
  bool Commands(const RuleDecl& decl, Rule& rule);
  bool CommandArgs(const OpDecl& op, int opcode, CommandCall& command);
  // An error when `table` holds more entries than the engine's table of `keyword` (see LimitOf).
  template <class T>
  void Capacity(const std::vector<T>& table, std::string_view keyword);

  const Program& p_;
  ErrorLog& errors_;
};

}  // namespace talework::tool::detail

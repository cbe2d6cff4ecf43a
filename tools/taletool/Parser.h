#pragma once
// Reading adventure source files into a Program: one statement per line, rules as blocks
// from `rule`, `auto` or `continuation` to `end`, other files taken in with `include`.
// Every problem is recorded with its place and reading goes on with the next line, so that
// one run reports all the errors of the files; only a table grown beyond the engine's
// capacity stops the reading, since nothing after it could be compiled.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "taletool/Program.h"

namespace talework::tool {

// What reading a source file gave: its content, or nothing and (when known) the reason.
struct SourceFile {
  SourceFile(std::optional<std::string> content, std::string reason = {})
      : text(std::move(content)), why(std::move(reason)) {}
  std::optional<std::string> text;
  std::string why;  // "No such file or directory", ...; may be empty
};
// Gives the content of a source file, or nothing when it cannot be read.
using FileReader = std::function<SourceFile(const std::string& path)>;

// How reading a source ended.
enum class ParseEnd {
  Read,        // every line was read (with errors or without)
  Unreadable,  // the source itself cannot be read
  TableFull,   // a table grew beyond the engine's capacity, and reading stopped there
};

// Parses `path` and the files it includes (paths relative to the including file) into
// `program`, adding problems to `errors`.
ParseEnd ParseSource(const std::string& path, const FileReader& read, Program& program, ErrorLog& errors);

// True when `name` may not name something of `space`: the keywords that stand for special
// values where a name of that space is expected.
bool IsReservedName(Space space, std::string_view name);

// Checks a text for what a database cannot hold; an empty result when it is fine.
std::string TextProblem(std::string_view text);

}  // namespace talework::tool

// The opcode tables of docs/authoring.md against the opcode rows: every condition, command and
// sub-function of Special with its number, name and argument kinds as the engine and taletool
// read them, so that the manual cannot drift from the code.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/SpecialFunctions.h"
#include "rules/ConditionTable.h"

namespace talework {
namespace {

// An argument kind as the manual writes it, with * for one read as an item or a word.
std::string KindWord(ArgShape shape) {
  static const std::vector<std::pair<ArgKind, std::string>> kWords = {{ArgKind::Number, "number"},
                                                                      {ArgKind::Room, "room"},
                                                                      {ArgKind::Place, "place"},
                                                                      {ArgKind::Item, "item"},
                                                                      {ArgKind::Flag, "flag"},
                                                                      {ArgKind::Var, "var"},
                                                                      {ArgKind::Verb, "verb"},
                                                                      {ArgKind::Noun, "noun"},
                                                                      {ArgKind::Message, "message"},
                                                                      {ArgKind::Logic, "mode"},
                                                                      {ArgKind::Special, "sub-function"},
                                                                      {ArgKind::Operand, "operand"},
                                                                      {ArgKind::Picture, "picture"}};
  for (const auto& [kind, word] : kWords) {
    if (kind == shape.kind) return word + (shape.reading == ArgReading::Raw ? "" : "*");
  }
  return "?";
}

template <std::size_t N>
std::string Kinds(const std::array<ArgShape, N>& shapes) {
  std::string kinds;
  for (int i = 0; i < ArgumentCount(shapes); ++i)
    kinds += (i == 0 ? "" : ", ") + KindWord(shapes[static_cast<std::size_t>(i)]);
  return kinds;
}

std::string Row(int number, std::string_view name, const std::string& kinds) {
  return std::to_string(number) + " | `" + std::string(name) + "` | " + kinds;
}

std::string Trimmed(const std::string& cell) {
  const std::size_t first = cell.find_first_not_of(' ');
  return first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') + 1 - first);
}

// The rows of the manual's table whose header begins with `header`, each as its first three
// cells joined by " | ".
std::vector<std::string> ManualTable(const std::string& header) {
  std::ifstream in(std::string(TALEWORK_DATA_DIR) + "/docs/authoring.md");
  std::vector<std::string> rows;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(header, 0) == 0) {
      inTable = true;
      std::getline(in, line);  // |---|---|
    } else if (inTable && line.rfind("| ", 0) == 0) {
      std::vector<std::string> cells;
      std::stringstream cellText(line.substr(1));
      for (std::string cell; cells.size() < 3 && std::getline(cellText, cell, '|');)
        cells.push_back(Trimmed(cell));
      rows.push_back(cells[0] + " | " + cells[1] + " | " + (cells.size() > 2 ? cells[2] : ""));
    } else if (inTable) {
      break;
    }
  }
  return rows;
}

// Row by row, so that a failure names the row that differs.
void ExpectManualTable(const std::string& header, const std::vector<std::string>& rows) {
  const std::vector<std::string> manual = ManualTable(header);
  ASSERT_EQ(manual.size(), rows.size()) << header;
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(manual[i], rows[i]) << header;
}

TEST(OpcodeDocsTest, TheManualsTablesAreTheOpcodeRows) {
  std::vector<std::string> conditions;
  for (int opcode = 0; opcode < kConditionCount; ++opcode)
    conditions.push_back(Row(opcode, Condition(opcode).name, Kinds(Condition(opcode).args)));
  std::vector<std::string> commands;
  for (int opcode = kFirstCommandOpcode; opcode <= kLastCommandOpcode; ++opcode)
    commands.push_back(Row(opcode, Command(opcode).name, Kinds(Command(opcode).args)));
  std::vector<std::string> functions;
  for (const SpecialFunction& function : kSpecialFunctions)
    functions.push_back(Row(function.number, function.name, KindWord(function.operand)));

  ExpectManualTable("| Op | Condition |", conditions);
  ExpectManualTable("| Op | Command |", commands);
  ExpectManualTable("| Value | Sub-function |", functions);
}

}  // namespace
}  // namespace talework

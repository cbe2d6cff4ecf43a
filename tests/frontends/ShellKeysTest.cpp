// The page's key tables (web/keys.js) against the C++ ones: the editing keys' numbers are
// the engine's EditKey values, and Ctrl with a letter edits as in every other front-end.

#include "frontends/ShellKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace talework {
namespace {

// The numbers of a table `const NAME = { key: number, ... };` in the page's script.
std::map<std::string, int> PageTable(const std::string& name) {
  std::ifstream file(std::filesystem::path(TALEWORK_TEST_DIR) / ".." / "web" / "keys.js");
  std::stringstream text;
  text << file.rdbuf();
  const std::string script = text.str();
  std::smatch table;
  EXPECT_TRUE(std::regex_search(script, table, std::regex("const " + name + " = \\{([^}]*)\\}"))) << name;
  std::map<std::string, int> entries;
  const std::string body = table[1];
  const std::regex entry("([A-Za-z]+): *([0-9]+)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it)
    entries[(*it)[1]] = std::stoi((*it)[2]);
  return entries;
}

TEST(ShellKeysTest, ThePageEditsWithTheSameKeysAsTheOtherFrontEnds) {
  const std::map<std::string, int> control = PageTable("kControlKeys");
  for (const ShellControlKey& shell : kShellControlKeys) {
    if (shell.key.kind != Key::Kind::Edit) continue;  // Ctrl-D: the page has no end of input
    const std::string letter(1, shell.letter);
    ASSERT_TRUE(control.count(letter)) << "Ctrl+" << letter << " is missing from the page";
    EXPECT_EQ(control.at(letter), static_cast<int>(shell.key.edit)) << "Ctrl+" << letter;
  }
  const std::map<std::string, int> edit = PageTable("kEditKeys");
  const std::map<std::string, EditKey> expected = {
      {"ArrowLeft", EditKey::Left}, {"ArrowRight", EditKey::Right},    {"Home", EditKey::Home},
      {"End", EditKey::End},        {"Backspace", EditKey::Backspace}, {"Delete", EditKey::Delete},
      {"ArrowUp", EditKey::Up},     {"ArrowDown", EditKey::Down},      {"Tab", EditKey::Complete},
      {"Enter", EditKey::Enter}};
  for (const auto& [name, key] : expected) {
    ASSERT_TRUE(edit.count(name)) << name;
    EXPECT_EQ(edit.at(name), static_cast<int>(key)) << name;
  }
}

TEST(ShellKeysTest, ALetterInEitherCaseFindsItsKey) {
  EXPECT_EQ(ShellControlKeyOf('A')->edit, EditKey::Home);
  EXPECT_EQ(ShellControlKeyOf('d')->kind, Key::Kind::EndOnEmpty);
  EXPECT_FALSE(ShellControlKeyOf('q').has_value());
}

}  // namespace
}  // namespace talework

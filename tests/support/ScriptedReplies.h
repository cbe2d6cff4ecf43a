#pragma once
// Checking a played script against its replies: each command typed after the prompt "... I
// WANT YOU TO", with a piece of the reply it must get before the next prompt, found in order
// in the plain front-end's output however the screen wrapped it.

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace talework::test {

struct ScriptStep {
  const char* command;
  const char* reply;  // nullptr: the command only moves the story on
};

// `text` with its line ends and runs of blanks made one blank.
inline std::string Flat(const std::string& text) {
  std::string flat;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (flat.empty() || flat.back() == ' ')) continue;
    flat += blank ? ' ' : c;
  }
  return flat;
}

// The reply that follows the prompt at `prompt`: up to the next prompt, flattened.
inline std::string ReplyAt(const std::string& out, std::size_t prompt) {
  const std::size_t from = out.find('\n', prompt);
  const std::size_t next = out.find("I WANT YOU TO ", from);
  return Flat(out.substr(from, next == std::string::npos ? std::string::npos : next - from));
}

// The lines to type for `steps`, after `opening` (the answers to the start-up questions).
inline std::string ScriptOf(std::span<const ScriptStep> steps, const std::string& opening) {
  std::string script = opening;
  for (const ScriptStep& step : steps) script += std::string(step.command) + "\n";
  return script;
}

// Every step's command found in `out` in order, each followed by its reply.
inline void ExpectRepliesInOrder(const std::string& out, std::span<const ScriptStep> steps) {
  std::size_t at = 0;
  for (const ScriptStep& step : steps) {
    const std::size_t command = out.find(std::string("I WANT YOU TO ") + step.command + "\n", at);
    ASSERT_NE(command, std::string::npos) << step.command;
    at = command + 1;
    if (step.reply == nullptr) continue;
    const std::string reply = ReplyAt(out, command);
    EXPECT_NE(reply.find(step.reply), std::string::npos) << step.command << " -> " << reply;
  }
}

}  // namespace talework::test

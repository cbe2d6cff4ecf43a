#pragma once
// The plain front-end: lines in on one stream, screen rows out on another. It is the
// front-end for pipes and scripts and the regression harness of the tests, so its output
// is exact: each screen row is written once, when it leaves the screen (scrolled off,
// wiped) or when the program ends, trailing blanks removed, glyphs as UTF-8.

#include <istream>
#include <ostream>

#include "platform/GridConsole.h"

namespace talework {

class PlainConsole : public GridConsole {
 public:
  // `interactive`: a person types at a terminal, so the pending rows are shown before
  // each wait for input, and key waits wait for Enter.
  PlainConsole(std::istream& in, std::ostream& out, bool interactive);
  ~PlainConsole() override;

  void Beep() override {}
  bool KeyPressed() override { return false; }
  void WaitKey() override;

  // Writes every row still on the screen (the end of the program).
  void Finish();

 protected:
  std::optional<std::string> NextLine() override;
  void LineEchoed() override;

 private:
  void ShowPendingForPrompt();

  std::istream& in_;
  std::ostream& out_;
  bool interactive_ = false;
  // Rows are collected and written to the stream in one piece before each wait for input
  // (or once this many bytes are waiting), not one write per row.
  static constexpr std::size_t kPendingBytes = 4096;
  void WritePending();

  bool finished_ = false;
  std::string pending_;
};

}  // namespace talework

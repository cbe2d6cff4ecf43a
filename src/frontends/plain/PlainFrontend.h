#pragma once
// The plain front-end: lines in on one stream, screen rows out on another. It is the
// front-end for pipes and scripts and the regression harness of the tests, so its output
// is exact: each screen row is written once, when it leaves the screen (scrolled off,
// wiped) or when the program ends, trailing blanks removed, glyphs as UTF-8.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/Frontend.h"

namespace talework {

// Where the plain front-end reads its lines and writes its rows: the program's standard
// input and output on their descriptors, or streams in the tests.
class PlainChannels {
 public:
  virtual ~PlainChannels() = default;
  // The next line without its newline, as std::getline gives it; nothing at the end.
  virtual std::optional<std::string> ReadLine() = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
};

class PlainFrontend : public Frontend {
 public:
  // `interactive`: a person types at a terminal, so the pending rows are shown before
  // each wait for input, key waits wait for Enter, and pauses are real.
  PlainFrontend(std::unique_ptr<PlainChannels> channels, bool interactive);
  // Lines from `in`, rows to `out` (the tests and the benchmarks).
  PlainFrontend(std::istream& in, std::ostream& out, bool interactive);

  void Attach(Screen& screen) override;
  bool ReadsKeys() const override { return false; }
  bool ShowsStream() const override { return false; }  // it prints the rows, never the stream
  std::optional<std::string> NextLine(InputWait wait) override;
  void LineEchoed() override;
  void RowLeft(std::string_view row) override;
  void Present() override {}
  void Pause(int ms) override;
  void Beep() override {}
  // Writes every row still on the screen.
  void Close() override;

 private:
  void ShowPendingForPrompt();
  void WritePending();

  // Rows are collected and written to the stream in one piece before each wait for input
  // (or once this many bytes are waiting), not one write per row.
  static constexpr std::size_t kPendingBytes = 4096;

  std::unique_ptr<PlainChannels> channels_;
  bool interactive_ = false;
  Screen* screen_ = nullptr;
  std::string pending_;
};

}  // namespace talework

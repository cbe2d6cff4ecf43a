#include "frontends/terminal/TerminalPixels.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "frontends/terminal/SixelEncoder.h"
#include "frontends/terminal/TerminalQuery.h"

namespace talework {
namespace {

// How long the terminal has to answer the start-up questions: a local terminal answers in
// a few milliseconds, one over a network in a round trip.
constexpr int kAnswerTimeoutMs = 200;

bool Set(const char* name) {
  return std::getenv(name) != nullptr;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TerminalHints HintsNow() {
  return TerminalHints{Variable("TERM"), Variable("TERM_PROGRAM"), Set("KITTY_WINDOW_ID"),
                       Set("TMUX") || Set("STY")};
}

}  // namespace

TerminalPixels::TerminalPixels(PicturesChoice choice) : choice_(choice) {
  if (choice == PicturesChoice::Blocks) return;
  answers_ = AskTerminal(
      STDIN_FILENO, STDOUT_FILENO, kTerminalQuery,
      [](std::string_view answers) { return ReadTerminalAnswers(answers).attributes; }, kAnswerTimeoutMs);
  awaiting_ = !ReadTerminalAnswers(answers_).attributes;
  Choose();
}

void TerminalPixels::Choose() {
  const PictureProtocol protocol =
      ChooseProtocol(choice_, ReadTerminalAnswers(answers_), HintsNow(), SixelBuilt());
  if (protocol != PictureProtocol::Blocks) picture_.emplace(protocol, CellNow());
}

bool TerminalPixels::TakeLateAnswer(std::string_view answer) {
  const bool before = picture_.has_value();
  answers_ += answer;
  if (picture_) {
    picture_->SetCell(CellNow());  // the cell size may be among the answers
  } else if (ReadTerminalAnswers(answers_).attributes) {
    Choose();
  }
  awaiting_ = !ReadTerminalAnswers(answers_).attributes;
  return !before && picture_.has_value();
}

CellPixels TerminalPixels::CellNow() const {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
  return CellPixelsOf(ReadTerminalAnswers(answers_), size.ws_xpixel, size.ws_ypixel, size.ws_col,
                      size.ws_row);
}

}  // namespace talework

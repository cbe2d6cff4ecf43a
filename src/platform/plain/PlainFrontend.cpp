#include "platform/plain/PlainFrontend.h"

#include <chrono>
#include <thread>

#include "platform/Cp437.h"
#include "platform/ScreenGrid.h"

namespace talework {

PlainFrontend::PlainFrontend(std::istream& in, std::ostream& out, bool interactive)
    : in_(in), out_(out), interactive_(interactive) {}

void PlainFrontend::Attach(Screen& screen) {
  screen_ = &screen;
}

void PlainFrontend::RowLeft(std::string_view row) {
  AppendCp437AsUtf8(row, pending_);
  pending_ += '\n';
  // Tested after the whole row is added, so a write may exceed the limit but never splits a row.
  if (pending_.size() >= kPendingBytes) WritePending();
}

void PlainFrontend::Close() {
  screen_->grid.FlushPending();
  WritePending();
  out_.flush();
}

void PlainFrontend::WritePending() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

void PlainFrontend::ShowPendingForPrompt() {
  if (interactive_) {
    AppendCp437AsUtf8(screen_->grid.FlushForPrompt(), pending_);
    WritePending();
    out_.flush();
  }
  WritePending();
}

std::optional<std::string> PlainFrontend::NextLine(InputWait wait) {
  // Piped input holds only answers to line requests: a key wait takes none of it.
  if (wait == InputWait::Key && !interactive_) return std::string();
  ShowPendingForPrompt();
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return TypedUtf8ToCp437(line);
}

void PlainFrontend::LineEchoed() {
  // The terminal has shown the typed line already.
  if (interactive_) screen_->grid.MarkPendingShown();
}

void PlainFrontend::Pause(int ms) {
  // Pauses are real only when somebody is typing at a terminal; a script runs straight on.
  if (!interactive_ || ms <= 0) return;
  WritePending();
  out_.flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace talework

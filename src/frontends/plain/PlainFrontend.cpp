/*
 * Collects the rows that leave the screen as UTF-8 in pending_ and writes them out in larger
 * pieces, while typed lines go the other way, from UTF-8 to code page 437. Output goes ahead of
 * input: NextLine writes what is pending before it reads. Attach must come before NextLine,
 * LineEchoed and Close, which reach the grid through screen_.
 */
#include "frontends/plain/PlainFrontend.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

#include "screen/Cp437.h"
#include "screen/ScreenGrid.h"

namespace talework {

namespace {

class StreamChannels : public PlainChannels {
 public:
  // Keeps references only, so both streams must outlive the front-end.
  StreamChannels(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  std::optional<std::string> ReadLine() override {
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    return line;
  }
  void Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Flush() override { out_.flush(); }

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace

PlainFrontend::PlainFrontend(std::unique_ptr<PlainChannels> channels, bool interactive)
    : channels_(std::move(channels)), interactive_(interactive) {}

PlainFrontend::PlainFrontend(std::istream& in, std::ostream& out, bool interactive)
    : PlainFrontend(std::make_unique<StreamChannels>(in, out), interactive) {}

void PlainFrontend::Attach(Screen& screen) {
  screen_ = &screen;
}

void PlainFrontend::RowLeft(std::string_view row) {
  AppendCp437AsUtf8(row, pending_);
  pending_ += '\n';
  // Checked after the row is added, so a piece may exceed the limit by part of a row.
  if (pending_.size() >= kPendingBytes) WritePending();
}

void PlainFrontend::Close() {
  screen_->grid.FlushPending();
  WritePending();
  channels_->Flush();
}

void PlainFrontend::WritePending() {
  channels_->Write(pending_);
  pending_.clear();
}

void PlainFrontend::ShowPendingForPrompt() {
  if (interactive_) {
    // No newline is added here, unlike in RowLeft, so the typing goes on right behind the prompt.
    AppendCp437AsUtf8(screen_->grid.FlushForPrompt(), pending_);
    WritePending();
    channels_->Flush();
  }
  WritePending();
}

std::optional<std::string> PlainFrontend::NextLine(InputWait wait) {
  // Piped input holds only answers to line requests: a key wait takes none of it.
  if (wait == InputWait::Key && !interactive_) return std::string();
  ShowPendingForPrompt();
  std::optional<std::string> read = channels_->ReadLine();
  if (!read) return std::nullopt;
  std::string& line = *read;
  // Lines are cut at the newline only, so "look\r\n" arrives as "look\r"; one carriage return is
  // dropped.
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
  // Only rows that have left the grid are written; those still on it wait for the next prompt or
  // Close.
  WritePending();
  channels_->Flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace talework

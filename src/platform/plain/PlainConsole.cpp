/*
 * Gathers the rows that leave the grid as UTF-8 in pending_ and writes them out in bulk: past a
 * size limit, before a line is read and at the end. At a terminal the rows still pending in the
 * grid are shown before each wait as well.
 */
#include "platform/plain/PlainConsole.h"

#include "platform/Cp437.h"

namespace talework {

PlainConsole::PlainConsole(std::istream& in, std::ostream& out, bool interactive)
    : in_(in), out_(out), interactive_(interactive) {
  Grid().SetRowSink([this](std::string_view row) {
    AppendCp437AsUtf8(row, pending_);
    pending_ += '\n';
    if (pending_.size() >= kPendingBytes) WritePending();
  });
}

PlainConsole::~PlainConsole() {
  // Both streams are held by reference, so they must outlive the console: this may still write to
  // them.
  Finish();
}

void PlainConsole::Finish() {
  if (finished_) return;
  finished_ = true;
  Grid().FlushPending();
  WritePending();
  out_.flush();
}

void PlainConsole::WritePending() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

void PlainConsole::ShowPendingForPrompt() {
  if (!interactive_) return;
  AppendCp437AsUtf8(Grid().FlushForPrompt(), pending_);
  WritePending();
  out_.flush();
}

std::optional<std::string> PlainConsole::NextLine() {
  ShowPendingForPrompt();
  // Without a terminal the call above did nothing, so the gathered rows go out here, unflushed.
  WritePending();
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Utf8ToCp437(line);
}

void PlainConsole::LineEchoed() {
  // The terminal has shown the typed line already.
  if (interactive_) Grid().ForgetPending();
}

void PlainConsole::WaitKey() {
  // Piped input holds only answers to line requests: a key wait takes none of it.
  if (!interactive_) return;
  ShowPendingForPrompt();
  std::string ignored;
  if (!std::getline(in_, ignored)) throw InputEnded{};
}

}  // namespace talework

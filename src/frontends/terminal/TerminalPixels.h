#pragma once
// Whether the terminal shows pictures in pixels, and how: asked once at start-up, and
// settled later when the terminal answers after the wait for its answers was over.

#include <optional>
#include <string>
#include <string_view>

#include "frontends/TerminalPictures.h"
#include "frontends/terminal/PixelPicture.h"

namespace talework {

class TerminalPixels {
 public:
  TerminalPixels() = default;
  // Asks the terminal of standard input and output, unless `choice` is half blocks, and
  // chooses the way of drawing.
  explicit TerminalPixels(PicturesChoice choice);

  // The picture in pixels; null while pictures are drawn in half blocks.
  PixelPicture* Picture() { return picture_ ? &*picture_ : nullptr; }
  // Whether the terminal was asked and has not answered all yet: an answer may still come.
  bool AwaitsAnswers() const { return awaiting_; }
  // Takes `answer`, one answer that came late (TerminalAnswerLength); returns whether
  // pictures are now drawn in pixels where they were not.
  bool TakeLateAnswer(std::string_view answer);
  // The size of a character cell now.
  CellPixels CellNow() const;

 private:
  void Choose();

  PicturesChoice choice_ = PicturesChoice::Blocks;
  std::string answers_;  // every byte of the answers so far
  bool awaiting_ = false;
  std::optional<PixelPicture> picture_;
};

}  // namespace talework

#include "frontends/ReadingFrame.h"

#include <algorithm>
#include <array>

#include "frontends/Frontend.h"
#include "screen/ScreenGrid.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

// Wider than this (width over height) the picture goes beside the pane, not above it.
constexpr double kBesideAspect = 1.7;
// The share of the window's height (above) or width (beside) the picture takes at most.
constexpr double kPictureShare = 0.55;
// The text column holds at most this many rows' heights of width: about 80 characters.
constexpr int kMostColumnLines = 36;
// The pane keeps at least this many rows for its text, before the picture takes space.
constexpr int kLeastPaneRows = 3;
constexpr int kPictureRows = 160;

constexpr std::array<int, 17> kFontSizes = {10, 11, 12, 13, 14, 16, 18, 20, 22,
                                            24, 28, 32, 36, 40, 48, 56, 64};

PaneRect Inset(const PaneRect& rect, int margin) {
  return PaneRect{rect.x + margin, rect.y + margin, std::max(0, rect.width - 2 * margin),
                  std::max(0, rect.height - 2 * margin)};
}

// The pane's text column and scroll bar inside `pane`.
void LayOutPane(ReadingFrame& frame, int lineHeight) {
  if (frame.pane.width < 3 || frame.pane.height < 3) return;
  const int margin = std::clamp(std::min({lineHeight, frame.pane.width / 12, frame.pane.height / 12}), 1, 64);
  const PaneRect inside = Inset(frame.pane, margin);
  const int barWidth = std::clamp(lineHeight / 4, 1, std::max(1, margin / 3));
  frame.scrollBar = PaneRect{frame.pane.x + frame.pane.width - margin + (margin - barWidth) / 2, inside.y,
                             barWidth, inside.height};
  const int columnWidth = std::min(inside.width, kMostColumnLines * std::max(1, lineHeight));
  frame.text = PaneRect{inside.x + (inside.width - columnWidth) / 2, inside.y, columnWidth, inside.height};
  frame.rows = lineHeight > 0 ? static_cast<std::size_t>(frame.text.height / lineHeight) : 0;
}

}  // namespace

bool PaneRect::Holds(const PaneRect& inner) const {
  if (inner.Empty()) return true;
  return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
         inner.y + inner.height <= y + height;
}

ReadingFrame LayOutReadingFrame(int width, int height, bool picture, int lineHeight) {
  width = std::max(0, width);
  height = std::max(0, height);
  ReadingFrame frame;
  frame.pane = PaneRect{0, 0, width, height};
  if (picture && width > 0 && height > 0) {
    const bool beside = width >= kBesideAspect * height;
    // The picture's height: its share of the window, less what the pane needs to keep.
    const int least = kLeastPaneRows * lineHeight + 2 * lineHeight;
    int pictureHeight = 0;
    if (beside) {
      pictureHeight = std::min<int>(
          height, static_cast<int>(width * kPictureShare) * kPictureAspectHeight / kPictureAspectWidth);
    } else {
      pictureHeight = std::min<int>(static_cast<int>(height * kPictureShare),
                                    width * kPictureAspectHeight / kPictureAspectWidth);
      pictureHeight = std::min(pictureHeight, std::max(0, height - least));
    }
    const int pictureWidth = pictureHeight * kPictureAspectWidth / kPictureAspectHeight;
    if (beside) {
      frame.picture = PaneRect{0, (height - pictureHeight) / 2, pictureWidth, pictureHeight};
      frame.pane = PaneRect{pictureWidth, 0, width - pictureWidth, height};
    } else {
      frame.picture = PaneRect{(width - pictureWidth) / 2, 0, pictureWidth, pictureHeight};
      frame.pane = PaneRect{0, pictureHeight, width, height - pictureHeight};
    }
    if (frame.picture.Empty()) frame.picture = PaneRect{};
  }
  LayOutPane(frame, lineHeight);
  return frame;
}

bool PictureAreaShown(const Screen& screen) {
  if (!screen.mode.graphics || screen.video == nullptr || screen.grid.Columns() != 40) return false;
  const VideoBuffer& video = *screen.video;
  // A cell of the text is drawn whole, a blank as nothing: a pixel in a blank cell is a
  // picture's.
  for (int row = 1; row <= kPictureRows / 8; ++row) {
    for (int column = 1; column <= 40; ++column) {
      if (screen.grid.Cell(row, column) != ' ') continue;
      for (int y = (row - 1) * 8; y < row * 8; ++y) {
        const int at = (y % 2 == 0 ? 0 : VideoBuffer::kOddBank) + (y / 2) * VideoBuffer::kBytesPerLine +
                       2 * (column - 1);
        if (video.At(at) != 0 || video.At(at + 1) != 0) return true;
      }
    }
  }
  return false;
}

int StepFontSize(int size, int steps) {
  const auto* at = std::lower_bound(kFontSizes.begin(), kFontSizes.end(), size);
  long index = at - kFontSizes.begin();
  if (at == kFontSizes.end() || *at != size) index -= steps > 0 ? 1 : 0;
  index = std::clamp<long>(index + steps, 0, static_cast<long>(kFontSizes.size()) - 1);
  return kFontSizes[static_cast<std::size_t>(index)];
}

int SmallestFontSize() {
  return kFontSizes.front();
}

int LargestFontSize() {
  return kFontSizes.back();
}

}  // namespace talework

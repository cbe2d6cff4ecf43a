/*
 * Copies and fills runs of video bytes, checking each whole range first so that a bad one changes
 * neither bytes nor version.
 */
#include "screen/VideoBuffer.h"

#include <cstring>

namespace talework {
namespace {

bool Inside(int offset, int count) {
  return count >= 0 && offset >= 0 && offset <= VideoBuffer::kBytes - count;
}

}  // namespace

void VideoBuffer::Move(int to, int from, int count) {
  if (!Inside(to, count) || !Inside(from, count)) return;
  // blank_ can stay as it is: moving bytes within an all-zero buffer leaves it all zero.
  std::memmove(bytes_.data() + to, bytes_.data() + from, static_cast<std::size_t>(count));
  ++version_;
}

void VideoBuffer::Fill(int offset, int count, std::uint8_t byte) {
  if (!Inside(offset, count)) return;
  std::memset(bytes_.data() + offset, byte, static_cast<std::size_t>(count));
  if (byte != 0 && count > 0) blank_ = false;
  ++version_;
}

}  // namespace talework

#include "pictures/Decoder.h"

#include <algorithm>

#include "platform/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kRunStreamStart = 16;
constexpr long long kBankBytes = VideoBuffer::kOddBank;
constexpr long long kLine = VideoBuffer::kBytesPerLine;

int Word(const PictureWords& buffer, int index) {
  return index >= 0 && index < kPictureBufferWords ? buffer[static_cast<std::size_t>(index)] : 0;
}

// The put step of the decoder: the write position, the bytes left in the row and the bank.
// Positions are kept wide, since a malformed W can move them far outside the video buffer.
class Painter {
 public:
  Painter(const PictureWords& buffer, VideoBuffer& video)
      : video_(video),
        doubled_(Word(buffer, 3) != 0),
        start_(Word(buffer, 4)),
        limit_(Word(buffer, 5)),
        width_(Word(buffer, 6)),
        position_(start_ - 1),
        left_(width_) {}

  bool Full() const { return full_; }

  void Put(int byte) {
    if (full_) return;
    ++position_;
    if (left_ <= 0) {
      position_ += kLine - width_;
      left_ = width_;
      const long long bound = position_ > kBankBytes ? limit_ + kBankBytes : limit_;
      if (position_ >= bound) {
        if (odd_) {
          full_ = true;  // more data than rows: this byte and the rest are not drawn
          return;
        }
        odd_ = true;
        position_ = start_ + kBankBytes;
      }
    }
    if (!doubled_) {
      Write(position_, byte);
      left_ -= 1;
      return;
    }
    Write(position_, (byte & 192) | ((byte >> 2) & 60) | ((byte >> 4) & 3));
    ++position_;
    Write(position_, (byte & 3) | ((byte << 2) & 60) | ((byte << 4) & 192));
    left_ -= 2;
  }

 private:
  // Every byte the put step gives is drawn where it lands, even outside the rectangle that
  // S, E and W describe (a doubled row of odd width runs one byte past W, as it did on DOS);
  // only a write outside the video buffer is dropped.
  void Write(long long offset, int byte) {
    if (offset < 0 || offset >= VideoBuffer::kBytes) return;
    video_.Put(static_cast<int>(offset), static_cast<std::uint8_t>(byte));
  }

  VideoBuffer& video_;
  bool doubled_ = false;
  long long start_ = 0;
  long long limit_ = 0;
  long long width_ = 0;
  long long position_ = 0;
  long long left_ = 0;
  bool odd_ = false;
  bool full_ = false;
};

}  // namespace

int PictureByte(const PictureWords& buffer, long long offset) {
  if (offset < 0 || offset >= 2LL * kPictureBufferWords) return 0;
  const int word = Word(buffer, static_cast<int>(offset / 2));
  return offset % 2 == 0 ? (word & 0xFF) : (word >> 8);
}

void DecodePicture(const PictureWords& buffer, VideoBuffer& video) {
  video.SetBackground(PictureByte(buffer, 2));
  video.SetPalette(PictureByte(buffer, 4));

  // The last offset of the run stream: L - 8, cut off at the end of the buffer.
  const long long last = std::min<long long>(Word(buffer, 0) - 8LL, 2LL * kPictureBufferWords - 1);
  Painter painter(buffer, video);
  long long p = kRunStreamStart;
  while (p <= last - 1 && !painter.Full()) {
    const int header = PictureByte(buffer, p);
    if (header < 128) {
      // A run cut off by the end of the block draws only the bytes inside it.
      const long long end = std::min<long long>(p + header + 1, last);
      for (long long q = p + 1; q <= end; ++q) painter.Put(PictureByte(buffer, q));
      p += header + 2;
    } else {
      const int byte = PictureByte(buffer, p + 1);
      for (int i = 0; i < header - 127; ++i) painter.Put(byte);
      p += 2;
    }
  }
}

}  // namespace talework

// Feeds arbitrary bytes to the picture decoder as a picture block: whatever the header
// and the runs say, it must write nothing outside the video buffer and never crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pictures/Decoder.h"
#include "screen/VideoBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talework::PictureWords buffer{};
  std::memcpy(buffer.data(), data, std::min(size, buffer.size() * sizeof(buffer[0])));
  if (buffer[0] == 0) return 0;  // an empty buffer is never decoded
  talework::VideoBuffer video;
  talework::DecodePicture(buffer, video);
  return 0;
}

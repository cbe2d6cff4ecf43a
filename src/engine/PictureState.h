#pragma once
// The picture buffer that one picture file is read into, the name of the file last asked
// for, and the picture store that keeps copies of up to 11 pictures in memory.

#include <array>
#include <cstdint>
#include <string>

namespace talework {

constexpr int kPictureBufferWords = 5001;  // 10002 bytes
constexpr int kPictureStoreWords = 6001;
constexpr int kPictureStoreEntries = 11;

// One picture file's block, as 16-bit little-endian words.
using PictureWords = std::array<std::uint16_t, kPictureBufferWords>;

struct PictureState {
  PictureWords PictureBuffer{};  // empty when word 0 is 0
  std::string LastPictureName;
  std::array<std::uint16_t, kPictureStoreWords> PictureStore{};
  int StoreFill = 0;
  int StoreCount = 0;
  std::array<int, kPictureStoreEntries> PictureStoreStart{};
};

}  // namespace talework

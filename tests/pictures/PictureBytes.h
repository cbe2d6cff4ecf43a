#pragma once
// Builds picture blocks and picture files for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/PictureState.h"

namespace talework::test {

struct BlockHeader {
  int length = 0;  // L; 0: the block's own size + 7, as in a well-formed file
  int background = 0;
  int palette = 1;
  int doubled = 0;
  int start = 0;
  int limit = 160;
  int width = 2;
};

// The block: the 16-byte header, then the run stream.
inline std::vector<std::uint8_t> Block(const BlockHeader& h, const std::vector<int>& runs) {
  std::vector<std::uint8_t> block(16, 0);
  const auto word = [&block](std::size_t at, int value) {
    block[at] = static_cast<std::uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  };
  for (int run : runs) block.push_back(static_cast<std::uint8_t>(run));
  word(0, h.length != 0 ? h.length : static_cast<int>(block.size()) + 7);
  block[2] = static_cast<std::uint8_t>(h.background);
  block[4] = static_cast<std::uint8_t>(h.palette);
  word(6, h.doubled);
  word(8, h.start);
  word(10, h.limit);
  word(12, h.width);
  return block;
}

inline PictureWords Words(const std::vector<std::uint8_t>& block) {
  PictureWords words{};
  for (std::size_t i = 0; i < block.size() && i / 2 < words.size(); ++i) {
    words[i / 2] = static_cast<std::uint16_t>(words[i / 2] | (i % 2 == 0 ? block[i] : block[i] << 8));
  }
  return words;
}

// A picture file: the marker 253, segment and offset, N, then the block.
inline std::string PakFile(const std::vector<std::uint8_t>& block, int marker = 253) {
  const std::size_t n = block.size();
  std::string file = {static_cast<char>(marker),         0, 0, 0, 0, static_cast<char>(n & 0xFF),
                      static_cast<char>((n >> 8) & 0xFF)};
  file.append(block.begin(), block.end());
  return file;
}

}  // namespace talework::test

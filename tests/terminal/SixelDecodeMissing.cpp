// A build without libsixel: no Sixel to decode.

#include "terminal/SixelDecode.h"

namespace talework::test {

bool CanDecodeSixel() {
  return false;
}

RgbImage SixelImage(const std::string& /*bytes*/) {
  return {};
}

}  // namespace talework::test

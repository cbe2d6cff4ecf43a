// The Sixel encoder of a build without libsixel: none.

#include "frontends/terminal/SixelEncoder.h"

namespace talework {

bool SixelBuilt() {
  return false;
}

std::string SixelBytes(const std::vector<std::uint8_t>& /*colours*/, int /*width*/, int /*height*/) {
  return {};
}

}  // namespace talework

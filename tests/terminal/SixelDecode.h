#pragma once
// A Sixel image decoded for the tests, with libsixel's decoder where the build has it.

#include <string>

#include "screen/RgbImage.h"

namespace talework::test {

// Whether SixelImage can decode.
bool CanDecodeSixel();
// The image of `bytes`, one DCS sequence of Sixel; empty when it cannot be decoded.
RgbImage SixelImage(const std::string& bytes);

}  // namespace talework::test

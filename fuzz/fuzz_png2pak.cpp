// Converts an arbitrary PNG file into a picture file, as `taletool png2pak` does, plain,
// doubled and with --nearest: the image is either refused with a reason or encoded, and an encoded picture
// reads back and decodes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "taletool/Pak.h"
#include "taletool/PictureTool.h"
#include "taletool/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talework::tool::RgbImage image;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!talework::tool::DecodePng(bytes, image).empty()) return 0;
  // Plain, doubled, and with every colour mapped to the nearest one.
  for (const auto& [doubled, nearest] :
       {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
    const talework::tool::ImageToPak pak =
        talework::tool::RgbToPak(image, 0, 0, doubled, std::nullopt, std::nullopt, nearest);
    if (!pak.error.empty()) continue;
    const talework::tool::PakRead read = talework::tool::ReadPak(pak.bytes);
    if (read.error.empty()) talework::tool::DecodePak(read.file);
  }
  return 0;
}

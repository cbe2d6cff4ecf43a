// Converts an arbitrary PNG file into a picture file, as `taletool png2pak` does, plain and
// doubled: the image is either refused with a reason or encoded, and an encoded picture
// reads back and decodes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "taletool/Pak.h"
#include "taletool/PictureTool.h"
#include "taletool/PngFile.h"

namespace {

// The PNG reader takes a path: each input is written to one scratch file of this process,
// removed when the process ends.
struct ScratchFile {
  ScratchFile() : path("/tmp/talework-fuzz-png2pak-" + std::to_string(::getpid()) + ".png") {}
  ~ScratchFile() { std::remove(path.c_str()); }
  std::string path;
};

const std::string& ScratchPath() {
  static const ScratchFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  talework::tool::RgbImage image;
  if (!talework::tool::ReadPng(ScratchPath(), image).empty()) return 0;
  for (const bool doubled : {false, true}) {
    const talework::tool::ImageToPak pak =
        talework::tool::RgbToPak(image, 0, 0, doubled, std::nullopt, std::nullopt);
    if (!pak.error.empty()) continue;
    const talework::tool::PakRead read = talework::tool::ReadPak(pak.bytes);
    if (read.error.empty()) talework::tool::DecodePak(read.file);
  }
  return 0;
}

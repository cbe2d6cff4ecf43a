// Feeds arbitrary bytes to the database reader: it must either fill the world or refuse
// the file with an error, never crash or read outside its input.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "world/DatabaseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* world = new talework::World();  // reused: a load must leave it consistent either way
  try {
    talework::ParseDatabase("FUZZ.DAT", std::string_view(reinterpret_cast<const char*>(data), size), *world);
  } catch (const talework::DatabaseError&) {
  }
  return 0;
}

// Decompiles an arbitrary database file: the reader either takes it or refuses it with an
// error, and whatever it holds the decompiler writes source for it, which is compiled back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "taletool/Compiler.h"
#include "taletool/Decompiler.h"
#include "world/DatabaseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string source;
  try {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    source = talework::tool::Decompile(talework::tool::ReadDatImage("ADV01.DAT", bytes), "ADV01.DAT");
  } catch (const talework::DatabaseError&) {
    return 0;
  }
  const auto read = [&source](const std::string& path) -> std::optional<std::string> {
    if (path == "game.tale") return source;
    return std::nullopt;
  };
  talework::tool::CompileTale("game.tale", read);
  return 0;
}

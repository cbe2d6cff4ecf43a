// Compiles arbitrary adventure source: the compiler either gives a database image, whose
// file text is then written, or reports errors as file:line:column, never crashing, hanging
// or reading outside its input. Included files are not there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "taletool/Compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  const auto read = [&source](const std::string& path) -> std::optional<std::string> {
    if (path == "game.tale") return source;
    return std::nullopt;
  };
  const talework::tool::CompileResult result = talework::tool::CompileTale("game.tale", read);
  if (result.image) talework::tool::WriteDatImage(*result.image);
  return 0;
}

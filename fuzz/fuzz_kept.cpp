// Reads a kept game from arbitrary bytes: refused with its reason or taken, and whatever a
// taken one holds, its undo history, screen and text stream are put back and used without
// reading or writing outside a table. The first byte chooses the framing: 0 wraps the rest
// as the body of a file with a right header and checksum, so that the fuzzer reaches every
// section; anything else takes the rest as a whole file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/Fnv1a.h"
#include "saves/KeptGame.h"
#include "screen/ScreenGrid.h"
#include "screen/TextStream.h"

namespace {

constexpr std::uint64_t kHash = 0x26;

void Put(std::string& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i, value >>= 8) bytes.push_back(static_cast<char>(value & 0xFF));
}

std::string Framed(std::string_view body) {
  std::string bytes = "TWKEPT\r\n";
  Put(bytes, talework::kKeptGameVersion, 2);
  Put(bytes, kHash, 8);
  Put(bytes, body.size(), 4);
  bytes.append(body);
  Put(bytes, talework::Fnv1a64(bytes), 8);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  talework::KeptGameRead read =
      talework::ReadKeptGame(data[0] == 0 ? Framed(rest) : std::string(rest), kHash);
  auto* kept = std::get_if<talework::KeptGame>(&read);
  if (kept == nullptr) return 0;
  talework::UndoHistory undo;
  undo.Import(kept->undo);
  while (undo.Pop()) {
  }
  talework::ScreenGrid grid;
  grid.Restore(kept->screen.grid);
  grid.Write("typed");
  grid.WriteLineEnd();
  talework::TextStream stream;
  stream.Resume(std::move(kept->screen.recent), std::move(kept->screen.open));
  stream.Typed("typed");
  stream.Finish();
  // Written again, it reads back the same.
  const std::string again = talework::KeptGameBytes(*kept);
  if (!std::holds_alternative<talework::KeptGame>(talework::ReadKeptGame(again, kHash))) __builtin_trap();
  return 0;
}

#pragma once
// The 64-bit FNV-1a hash of a run of bytes: small, well known and quick enough for a
// database of a few hundred KB. It names a game by its database's bytes and checks that a
// kept game's file came back whole; it is no defence against a file made to collide.

#include <cstdint>
#include <string>
#include <string_view>

namespace talework {

inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ULL;

// The hash of `bytes`, carried on from `hash` (kFnv1aStart for a fresh one).
constexpr std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnv1aStart) {
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// A game's database named by its hash as files and folders are named after it (a kept game,
// the saved games of an installed game): 16 lower-case hex digits.
inline std::string DatabaseKey(std::uint64_t databaseHash) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string key(16, '0');
  for (std::size_t i = 16; i > 0; --i, databaseHash >>= 4) key[i - 1] = kDigits[databaseHash & 15U];
  return key;
}

}  // namespace talework

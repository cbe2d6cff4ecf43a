/*
 * Maps a message code to its text: 51 gives entry 51, 128 entry 52.
 */
#include "world/World.h"

namespace talework {

std::string_view MessageText(const Database& db, long long code) {
  if (code >= 52 && code < 128) return {};
  const long long entry = code >= 128 ? code - 76 : code;
  return At(db.Messages, entry);
}

}  // namespace talework

/*
 * Resolves message codes to uncopied text.
 */
#include "world/World.h"

namespace talework {

std::string_view MessageText(const Database& db, long long code) {
  // Code 130 views entry 54, valid while `db` keeps it unchanged.
  return At(db.Messages, MessageEntry(code));
}

}  // namespace talework

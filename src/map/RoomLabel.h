#pragma once
// A room's label on the map: the shortest readable name its text gives. Room texts are
// sentences ("*You are on a windy path over the hill. The lighthouse rises to the north")
// or the tail of one ("meadow before a small cottage", after "I'm in a "); a map needs
// "Windy path over the hill" and "Meadow". The whole sentence stays available beside it.

#include <cstddef>
#include <string>
#include <string_view>

namespace talework {

// About how long a label may be: a box on the map holds this many characters.
inline constexpr std::size_t kRoomLabelMax = 24;

// The label for a room's text as the database holds it (code page 437, with its "*" if
// any):
// - the leading "*" and blanks are dropped, and the text is cut at the first . , ; : ! ?;
// - an opening that only says where the player is ("You are in a", "You stand on the",
//   "I'm in", "You lie on") and a leading article are dropped;
// - a text still longer than kRoomLabelMax is cut before the last joining word (of, on,
//   at, with, and, whose, ...) that leaves at most kRoomLabelMax characters ("lamp room at
//   the top of the tower" gives "Lamp room at the top"), else at the last word boundary
//   within it (trailing joining words and articles dropped), else after kRoomLabelMax
//   characters;
// - the first letter is made a capital.
// An empty text gives an empty label.
std::string RoomLabel(std::string_view text);

}  // namespace talework

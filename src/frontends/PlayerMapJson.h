#pragma once
// The player's map as JSON, for the page (web/map.js draws it): what the layout says, with
// the texts in UTF-8.
//
//   {"columns": C, "rows": R,
//    "rooms": [{"room": N, "column": C, "row": R, "label": "...", "description": "...",
//               "dark": false, "here": true, "exits": [[mark, room], ... six, north to down]}],
//    "lines": [{"from": N, "to": M, "oneWay": false, "path": [[x, y], ...]}],
//    "levels": [{"column": C, "row": R, "level": L}]}
//
// An exit's mark is 0 none, 1 a link to `room`, 2 an open stub, 3 back into the room, 4 a
// room outside the table; the path's points are on the lattice of MapLayout.h.

#include <string>

#include "map/MapLayout.h"

namespace talework {

std::string PlayerMapJson(const MapLayout& layout);

}  // namespace talework

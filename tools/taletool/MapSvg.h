#pragma once
// The author's map as SVG: the rooms as boxes with their numbers and labels, the whole
// room sentence as each box's tooltip, the exits as lines, one-way exits with an arrow.
// Plain SVG 1.1 with presentation attributes, so that a browser and a vector editor open it.

#include <string>
#include <string_view>

#include "map/MapLayout.h"

namespace talework::tool {

// The SVG document of `layout`, headed by the adventure's `title` (code page 437, as are
// the labels: all text is written as UTF-8, escaped for XML).
std::string MapSvg(const MapLayout& layout, std::string_view title, int startRoom);

// `text` (UTF-8) with the characters XML gives a meaning escaped.
std::string XmlEscaped(std::string_view text);

}  // namespace talework::tool

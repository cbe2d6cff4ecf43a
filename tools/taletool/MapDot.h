#pragma once
// The author's map as a Graphviz graph, for Graphviz's own layouts: a node per room, an
// edge per link (both ways: no arrowheads, each end named by its exit; one way: an arrow).

#include <string>
#include <string_view>

#include "map/ExitLinks.h"
#include "map/MapLayout.h"

namespace talework::tool {

// The DOT text of every room of `layout` and of `links`, named by the adventure's `title`
// (code page 437; the graph is UTF-8).
std::string MapDot(const MapLayout& layout, const std::vector<ExitLink>& links, std::string_view title);

}  // namespace talework::tool

#pragma once
// The map as DOT text for Graphviz and other tools: left to right, one cluster per NPC when several
// NPCs are drawn, and a small legend. UTF-8, as Graphviz reads it.

#include <string>

#include "map/dialogue_map.h"

namespace pw::map {

struct DotOptions {
  bool legend = true;
};

// Every node carries id="nK" (K its index in the map), so that a drawing can be traced back to it;
// its DOT name is its own name, which Graphviz's SVG gives as the node's <title>.
std::string FormatDot(const DialogueMap& map, const DotOptions& options = {});

}  // namespace pw::map

#pragma once
// The map as DOT text for Graphviz and other tools: left to right, one cluster per NPC when several
// NPCs are drawn, a cluster "nicht erreichbar" for handlers no dialogue reaches, and a small legend.
// Every text's place has the size the measure gives it (fixed sizes: Graphviz measures no text), so
// the drawing fits the font that draws it, whatever text layout Graphviz was built with. UTF-8, as
// Graphviz reads it.

#include <string>
#include <string_view>

#include "map/dialogue_map.h"
#include "map/map_labels.h"

namespace pw::map {

// Colours of the map, its legend and the editor's drawing ("#rrggbb").
namespace colours {
constexpr std::string_view kDialogueFill = "#eef3fb";
constexpr std::string_view kImportantFill = "#fde7b4";
constexpr std::string_view kHandlerFill = "#e6f4e1";
constexpr std::string_view kMissing = "#b03030";
constexpr std::string_view kRequires = "#2f5d9a";
constexpr std::string_view kRequiresNot = "#c0392b";
constexpr std::string_view kAsks = "#7a7a7a";
constexpr std::string_view kOffers = "#3c8a3c";
constexpr std::string_view kCluster = "#999999";
constexpr std::string_view kUnreachable = "#8a8a8a";
}  // namespace colours

// The space around a node's text and around an edge label's, in points.
constexpr double kNodePadX = 8;
constexpr double kNodePadY = 4;
// An ellipse holds the text's box when its axes are this much longer than the box's sides.
constexpr double kEllipseFactor = 1.42;

// A node's size in points for text of `text` size.
TextSize NodeSize(const Node& node, TextSize text);

struct DotOptions {
  bool legend = true;
  TextMeasure measure = EstimateTextSize;
};

// Nodes carry id="nK" and edges id="eK" (K their index in the map), clusters id="cK" (K the index of
// the NPC in NpcsOf) and "cu" for "nicht erreichbar"; a node's DOT name is its own name, which
// Graphviz's SVG gives as the node's <title>. Labels hold the full texts, tooltips too.
std::string FormatDot(const DialogueMap& map, const DotOptions& options = {});

}  // namespace pw::map

#pragma once
// The texts of the map as drawn: the lines of a node and of an edge's label (long texts wrapped at
// spaces, never cut), the full texts for tooltips, and the size of a text in the layout. The DOT
// writer and the editor's drawing take the lines from here, so that the places Graphviz makes are
// the places of exactly these texts. Texts are Windows-1252.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "map/dialogue_map.h"

namespace pw::map {

// Longer lines are wrapped at a space (or after a comma); a word longer than this stays whole.
constexpr size_t kLabelWidth = 36;

std::vector<std::string> Wrap(std::string_view text, size_t width = kLabelWidth);

std::vector<std::string> NodeLines(const Node& node);
// An edge's label lines; none for an edge without a label.
std::vector<std::string> EdgeLines(const Edge& edge);

// "setzt voraus", "nur vor", "fragt nach", "bietet an".
std::string_view EdgeKindText(EdgeKind kind);
// The edge's kind and its whole choice text, with the function it goes through: for a tooltip.
std::string EdgeTooltip(const Edge& edge);
// The node's texts in full, one per line.
std::string NodeTooltip(const Node& node);

// What a text is in the drawing: its font size and where it stands.
enum class TextRole { Node, EdgeLabel, Cluster, Legend };
double FontSizeOf(TextRole role);  // in points

// A text's size in points: the width of its widest line and the height of all its lines.
struct TextSize {
  double width = 0;
  double height = 0;
};
using TextMeasure = std::function<TextSize(const std::vector<std::string>& lines, TextRole role)>;

// A measure without a font at hand (the converter): generous widths per letter that no common sans
// font of the role's size draws wider, so that no text overflows its place whatever draws it.
TextSize EstimateTextSize(const std::vector<std::string>& lines, TextRole role);

}  // namespace pw::map

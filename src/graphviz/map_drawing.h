#pragma once
// Graphviz behind one call: lays out DOT text ("dot", left to right as the text asks) and renders it
// as SVG, with the place of every node. Kept apart from the core, which stays free of Graphviz; only
// the converter and the editor link it, and only where Graphviz is found.

#include <string>
#include <vector>

namespace pw::graphviz {

// A node's centre and size in the SVG's user units (points), y growing downwards, as in the SVG.
struct NodeBox {
  int node = -1;  // K of the node's id="nK"; -1 for a node without one
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct Drawing {
  std::string svg;   // as Graphviz writes it (UTF-8)
  double width = 0;  // the SVG's view box
  double height = 0;
  std::vector<NodeBox> nodes;  // in the order of the DOT text
};

// Lays out and renders `dot`; one drawing at a time, as Graphviz keeps global state (one context for
// the whole run). A program that draws on a worker keeps to one such thread: the text layout keeps
// fonts per thread. On failure returns false with a German message in `error`.
bool DrawDot(const std::string& dot, Drawing& drawing, std::string& error);

}  // namespace pw::graphviz

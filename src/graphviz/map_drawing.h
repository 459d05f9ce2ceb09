#pragma once
// Graphviz behind one call: lays out DOT text ("dot", left to right as the text asks) and gives the
// places of every node, edge, edge label and cluster, and where asked the whole drawing as SVG or
// PNG. Kept apart from the core, which stays free of Graphviz; only the converter and the editor link
// it, and only where Graphviz is found. The editor draws the map itself from the places.

#include <string>
#include <vector>

namespace pw::graphviz {

// Places are in points, in the drawing's frame as the SVG has it: (0, 0) top left, y downwards, a
// margin of 4 points around the drawing.
struct Point {
  double x = 0;
  double y = 0;
};

// A node's centre and size.
struct NodeBox {
  int node = -1;  // K of the node's id="nK"; -1 for a node without one
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// An edge's line as cubic Bézier pieces: the first point, then three points per piece; the arrow's
// head goes from `arrowFrom` (the line's end) to `arrowTip` (at the node's border).
struct EdgePath {
  int edge = -1;  // K of the edge's id="eK"
  std::vector<Point> points;
  bool arrow = false;
  Point arrowFrom;
  Point arrowTip;
  bool label = false;
  Point labelCentre;
};

struct ClusterBox {
  std::string id;  // the cluster's id attribute
  double x = 0;    // top left
  double y = 0;
  double width = 0;
  double height = 0;
  Point labelCentre;
};

enum class Output { None, Svg, Png };

struct Drawing {
  std::string data;  // SVG (UTF-8) or PNG bytes as Graphviz writes them; empty for Output::None
  double width = 0;  // the drawing's size with its margin: the SVG's view box
  double height = 0;
  std::vector<NodeBox> nodes;  // in the order of the DOT text
  std::vector<EdgePath> edges;
  std::vector<ClusterBox> clusters;
  double layoutSeconds = 0;  // reading the DOT and the layout
  double renderSeconds = 0;  // writing the output
};

// Whether this Graphviz writes the output (PNG needs a renderer plugin beside the core one).
bool CanWrite(Output output);

// Lays out `dot` and writes the output; one drawing at a time, as Graphviz keeps global state (one
// context for the whole run). A program that draws on a worker keeps to one such thread. On failure
// returns false with a German message in `error`.
bool DrawDot(const std::string& dot, Drawing& drawing, std::string& error, Output output = Output::Svg);

}  // namespace pw::graphviz

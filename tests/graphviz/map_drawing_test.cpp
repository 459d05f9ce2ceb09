// Graphviz behind DrawDot: the SVG of a map has one node group per node and one edge group per edge,
// and the node places it reports are where the SVG draws the nodes.

#include "map_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "dialogue/dia_file.h"
#include "map/dialogue_map.h"
#include "map/dot_writer.h"

namespace pw::graphviz {
namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string ReadFile(const fs::path& path) {
  std::string bytes;
  FILE* f = std::fopen(path.string().c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// The place of the first <text> in the group of node "nK", which must begin with `name`.
bool FirstTextOfNode(const std::string& svg, int node, const std::string& name, double& x, double& y) {
  const size_t group = svg.find("<g id=\"n" + std::to_string(node) + "\" class=\"node\">");
  if (group == std::string::npos) return false;
  const size_t text = svg.find("<text", group);
  const size_t close = svg.find('>', text);
  if (text == std::string::npos || close == std::string::npos) return false;
  const std::string tag = svg.substr(text, close - text);
  const size_t xAt = tag.find(" x=\"");
  const size_t yAt = tag.find(" y=\"");
  if (xAt == std::string::npos || yAt == std::string::npos) return false;
  x = std::stod(tag.substr(xAt + 4));
  y = std::stod(tag.substr(yAt + 4));
  return svg.compare(close + 1, name.size(), name) == 0;
}

TEST(MapDrawing, TheSvgHasAGroupPerNodeAndEdgeAndTheBoxesMatchIt) {
  const std::string script = ReadFile(fs::path(PW_TEST_DATA) / "import" / "schmied_gerold.d");
  const map::DialogueMap dialogueMap = map::BuildDialogueMapOfScript(script);
  Drawing drawing;
  std::string error;
  ASSERT_TRUE(DrawDot(map::FormatDot(dialogueMap), drawing, error)) << error;
  EXPECT_EQ(Count(drawing.svg, "class=\"node\""), static_cast<int>(dialogueMap.nodes.size()));
  EXPECT_EQ(Count(drawing.svg, "class=\"edge\""), static_cast<int>(dialogueMap.edges.size()));
  EXPECT_NE(drawing.svg.find("<title>DIA_Gerold_Arbeit</title>"), std::string::npos);
  ASSERT_EQ(drawing.nodes.size(), dialogueMap.nodes.size());

  // Each node's text in the SVG stands inside the box reported for it.
  for (const NodeBox& box : drawing.nodes) {
    ASSERT_GE(box.node, 0);
    const std::string& name = dialogueMap.nodes[static_cast<size_t>(box.node)].name;
    double textX = 0, textY = 0;
    ASSERT_TRUE(FirstTextOfNode(drawing.svg, box.node, name, textX, textY)) << name;
    // Graphviz's group moves the drawing by (4, height - 4) with y upwards: the text's place in the
    // view box.
    const double x = textX + 4;
    const double y = textY + drawing.height - 4;
    EXPECT_LT(std::abs(x - box.x), box.width / 2) << name;
    EXPECT_LT(std::abs(y - box.y), box.height / 2) << name;
  }
  // Left to right: a dialogue stands left of the one it unlocks.
  const auto centre = [&](const char* name) {
    return drawing.nodes[static_cast<size_t>(dialogueMap.find(name))].x;
  };
  EXPECT_LT(centre("DIA_Gerold_Hallo"), centre("DIA_Gerold_Arbeit"));
  EXPECT_LT(centre("DIA_Gerold_Arbeit"), centre("DIA_Gerold_Arbeit_Ja"));
}

TEST(MapDrawing, BrokenDotIsAGermanErrorAndNoCrash) {
  Drawing drawing;
  std::string error;
  EXPECT_FALSE(DrawDot("digraph { a -> ", drawing, error));
  EXPECT_EQ(error.rfind("Graphviz konnte die Karte nicht zeichnen", 0), 0u) << error;
  // And the next drawing works again.
  EXPECT_TRUE(DrawDot("digraph { a -> b }", drawing, error)) << error;
  EXPECT_EQ(drawing.nodes.size(), 2u);
  EXPECT_EQ(drawing.nodes[0].node, -1);
}

}  // namespace
}  // namespace pw::graphviz

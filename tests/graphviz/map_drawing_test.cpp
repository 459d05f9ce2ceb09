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
  EXPECT_EQ(Count(drawing.data, "class=\"node\""), static_cast<int>(dialogueMap.nodes.size()));
  EXPECT_EQ(Count(drawing.data, "class=\"edge\""), static_cast<int>(dialogueMap.edges.size()));
  EXPECT_NE(drawing.data.find("<title>DIA_Gerold_Arbeit</title>"), std::string::npos);
  ASSERT_EQ(drawing.nodes.size(), dialogueMap.nodes.size());

  // Each node's text in the SVG stands inside the box reported for it.
  for (const NodeBox& box : drawing.nodes) {
    ASSERT_GE(box.node, 0);
    const std::string& name = dialogueMap.nodes[static_cast<size_t>(box.node)].name;
    double textX = 0, textY = 0;
    ASSERT_TRUE(FirstTextOfNode(drawing.data, box.node, name, textX, textY)) << name;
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

// A measure that gives every text a known size, so the boxes can be checked.
map::TextSize FixedMeasure(const std::vector<std::string>& lines, map::TextRole role) {
  return {role == map::TextRole::Node ? 120.0 : 40.0, 14.0 * static_cast<double>(lines.size())};
}

bool Near(Point a, double x, double y, double within) { return std::hypot(a.x - x, a.y - y) <= within; }

TEST(MapDrawing, ThePlacesOfEdgesLabelsAndClustersFitTheNodes) {
  const std::string script = ReadFile(fs::path(PW_TEST_DATA) / "map" / "ramon.d");
  std::string twoNpcs = script;
  // A second NPC, so that the NPCs get clusters; one of its dialogues permanent.
  twoNpcs +=
      "\nINSTANCE DIA_Tilo_Hallo (C_INFO) { npc = VLK_473_Tilo; permanent = TRUE; "
      "condition = DIA_Tilo_Hallo_Condition; information = DIA_Tilo_Hallo_Info; };\n"
      "FUNC INT DIA_Tilo_Hallo_Condition () { if (!Npc_KnowsInfo (other, DIA_Ramon_Keller)) { return TRUE; "
      "}; };\n"
      "FUNC VOID DIA_Tilo_Hallo_Info () { Info_AddChoice (DIA_Tilo_Hallo, \"Ja\", DIA_Tilo_Hallo_Ja); };\n";
  const map::DialogueMap dialogueMap = map::BuildDialogueMapOfScript(twoNpcs);
  map::DotOptions options;
  options.legend = false;
  options.measure = FixedMeasure;
  Drawing drawing;
  std::string error;
  ASSERT_TRUE(DrawDot(map::FormatDot(dialogueMap, options), drawing, error, Output::None)) << error;
  EXPECT_TRUE(drawing.data.empty());
  ASSERT_EQ(drawing.nodes.size(), dialogueMap.nodes.size());
  ASSERT_EQ(drawing.edges.size(), dialogueMap.edges.size());
  std::vector<const NodeBox*> boxOf(dialogueMap.nodes.size());
  for (const NodeBox& box : drawing.nodes) {
    ASSERT_GE(box.node, 0);
    boxOf[static_cast<size_t>(box.node)] = &box;
    const map::Node& node = dialogueMap.nodes[static_cast<size_t>(box.node)];
    // The size the text asked for, exactly: Graphviz measured nothing.
    const map::TextSize asked = map::NodeSize(node, FixedMeasure(map::NodeLines(node), map::TextRole::Node));
    const double periphery = node.permanent ? 8 : 0;  // the second border lies outside
    EXPECT_NEAR(box.width, asked.width + periphery, 1) << node.name;
    EXPECT_NEAR(box.height, asked.height + periphery, 1) << node.name;
  }
  for (const EdgePath& path : drawing.edges) {
    ASSERT_GE(path.edge, 0);
    const map::Edge& edge = dialogueMap.edges[static_cast<size_t>(path.edge)];
    const NodeBox& from = *boxOf[static_cast<size_t>(edge.from)];
    const NodeBox& to = *boxOf[static_cast<size_t>(edge.to)];
    ASSERT_GE(path.points.size(), 4u);
    EXPECT_EQ((path.points.size() - 1) % 3, 0u);
    // From the border of one node to the border of the other, the head touching it.
    EXPECT_LE(std::abs(path.points.front().x - from.x), from.width / 2 + 1);
    EXPECT_TRUE(path.arrow);
    EXPECT_LE(std::abs(path.arrowTip.x - to.x), to.width / 2 + 1);
    EXPECT_LE(std::abs(path.arrowTip.y - to.y), to.height / 2 + 1);
    // Graphviz's heads: 10 points long, a bar ("nur vor") half of that.
    const double head = std::hypot(path.arrowTip.x - path.arrowFrom.x, path.arrowTip.y - path.arrowFrom.y);
    EXPECT_NEAR(head, edge.kind == map::EdgeKind::RequiresNot ? 5 : 10, 1);
    EXPECT_EQ(path.label, !map::EdgeLines(edge).empty());
    if (path.label) {
      EXPECT_GT(path.labelCentre.x, 0);
      EXPECT_LT(path.labelCentre.x, drawing.width);
    }
  }
  // A cluster per NPC, holding its dialogues, its name on top.
  ASSERT_EQ(drawing.clusters.size(), 2u);
  for (const ClusterBox& cluster : drawing.clusters) {
    EXPECT_TRUE(cluster.id == "c0" || cluster.id == "c1") << cluster.id;
    EXPECT_LT(cluster.labelCentre.y - cluster.y, 20);
    EXPECT_TRUE(Near(cluster.labelCentre, cluster.x + cluster.width / 2, cluster.labelCentre.y, 1));
  }
  const NodeBox& tilo = *boxOf[static_cast<size_t>(dialogueMap.find("DIA_Tilo_Hallo"))];
  const ClusterBox& second = drawing.clusters[1].id == "c1" ? drawing.clusters[1] : drawing.clusters[0];
  EXPECT_GT(tilo.x - tilo.width / 2, second.x);
  EXPECT_LT(tilo.x + tilo.width / 2, second.x + second.width);
}

TEST(MapDrawing, PngWhereTheRendererIsThere) {
  if (!CanWrite(Output::Png)) GTEST_SKIP() << "this Graphviz writes no PNG";
  Drawing drawing;
  std::string error;
  ASSERT_TRUE(DrawDot("digraph { a -> b }", drawing, error, Output::Png)) << error;
  EXPECT_EQ(drawing.data.rfind("\x89PNG", 0), 0u);
  EXPECT_TRUE(CanWrite(Output::Svg));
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

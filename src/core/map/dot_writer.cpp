/*
 * Turns a DialogueMap into Graphviz DOT text. FormatDot walks the nodes once and sends each node's
 * statement into an NPC cluster, the unreachable cluster or the top level. It then appends every
 * edge and, if asked, a legend. NodeLine and EdgeLine choose shape, colour and style from the
 * kind. Every node and label box gets a fixed size from the options' TextMeasure or
 * EstimateTextSize. Texts are escaped while still Windows-1252, and the whole document becomes
 * UTF-8 only at the end, to match the charset the graph declares.
 */
#include "map/dot_writer.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "check/daedalus_name.h"
#include "text/cp1252.h"

namespace pw::map {
namespace {

using namespace colours;

// A DOT string (Windows-1252 inside; the whole text becomes UTF-8 at the end).
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // A quote or backslash is preceded by a backslash, so a"b becomes "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    // CR and LF become a space, so a name or tooltip can never break the single-line statement.
    if (c == '\r' || c == '\n') {
      out += ' ';
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Text inside an HTML-like label.
std::string Html(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Only the four markup characters become entities and line ends become spaces. Every other
    // byte, including Windows-1252 letters, passes through to the final UTF-8 conversion.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
      case '\n':
        out += ' ';
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A label of several lines: DOT's "\n" between them, each line escaped on its own.
std::string LabelOf(const std::vector<std::string>& lines) {
  std::string out = "\"";
  for (size_t i = 0; i < lines.size(); ++i) {
    // The separator is the two characters backslash and n, which DOT reads as a line break;
    // {"A","B"} gives "A\nB".
    if (i > 0) out += "\\n";
    const std::string q = Quoted(lines[i]);
    // Quoted's own surrounding quotes are cut off, so one pair of quotes wraps the whole label.
    out += q.substr(1, q.size() - 2);
  }
  return out + "\"";
}

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// Rounds up so a fixed cell is never smaller than its measured text: 12.1 becomes "13".
std::string Points(double value) { return std::to_string(static_cast<long>(std::ceil(value))); }

// A cell of fixed size holding `lines`, for edge labels, cluster labels and the legend.
std::string FixedCell(const std::vector<std::string>& lines, TextSize size,
                      std::string_view attributes = {}) {
  // With fixedsize, Graphviz keeps exactly this width and height instead of its own estimate of
  // the text.
  std::string cell =
      "<td fixedsize=\"true\" width=\"" + Points(size.width) + "\" height=\"" + Points(size.height) + "\"";
  if (!attributes.empty()) cell.append(" ").append(attributes);
  cell += ">";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cell += "<br/>";
    cell += Html(lines[i]);
  }
  return cell + "</td>";
}

std::string FixedLabel(const std::vector<std::string>& lines, TextSize size) {
  return "<<table border=\"0\" cellborder=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>" +
         FixedCell(lines, size) + "</tr></table>>";
}

std::string NodeLine(const Node& node, size_t index, const TextMeasure& measure) {
  const std::vector<std::string> lines = NodeLines(node);
  const TextSize size = NodeSize(node, measure(lines, TextRole::Node));
  std::string attributes = "id=\"n" + std::to_string(index) + "\"";
  switch (node.kind) {
    case NodeKind::Dialogue:
      attributes += ", shape=box, style=\"rounded,filled\", fillcolor=\"";
      attributes += node.important ? kImportantFill : kDialogueFill;
      attributes += "\"";
      // A permanent dialogue gets a second outline; the legend imitates this with a nested table.
      if (node.permanent) attributes += ", peripheries=2";
      break;
    case NodeKind::Handler:
      attributes += ", shape=ellipse, style=";
      // A handler is filled only when its function was found and a dialogue reaches it. Otherwise
      // it is drawn dashed, and an unreachable one also takes the unreachable colour.
      if (node.found && node.reachable) {
        attributes += "filled, fillcolor=\"" + std::string(kHandlerFill) + "\"";
      } else {
        attributes += "dashed";
      }
      if (!node.reachable) attributes += ", color=\"" + std::string(kUnreachable) + "\"";
      break;
    case NodeKind::Missing:
      attributes += ", shape=box, style=\"rounded,dashed\", color=\"" + std::string(kMissing) +
                    "\", fontcolor=\"" + std::string(kMissing) + "\"";
      break;
  }
  // This holds for every kind, so a handler whose code ends the talk also gets a thick outline.
  if (node.endsTalk) attributes += ", penwidth=2";
  // Sizes are measured in points, but DOT takes width and height in inches, hence the division by
  // 72.
  attributes += ", fixedsize=true, width=" + Number(size.width / 72) + ", height=" + Number(size.height / 72);
  attributes += ", tooltip=" + Quoted(NodeTooltip(node));
  // The node is declared by its quoted name, and EdgeLine refers to it by the same quoted name, so
  // both must quote it identically.
  return Quoted(node.name) + " [" + attributes + ", label=" + LabelOf(lines) + "];\n";
}

std::string EdgeLine(const DialogueMap& map, const Edge& edge, size_t index, const TextMeasure& measure) {
  // Endpoints are written by name rather than index; the id e<index> keeps the edge's position in
  // map.edges.
  std::string line = Quoted(map.nodes[static_cast<size_t>(edge.from)].name) + " -> " +
                     Quoted(map.nodes[static_cast<size_t>(edge.to)].name) + " [id=\"e" +
                     std::to_string(index) + "\", ";
  switch (edge.kind) {
    case EdgeKind::Requires:
      line += "color=\"" + std::string(kRequires) + "\"";
      break;
    case EdgeKind::RequiresNot:
      line += "color=\"" + std::string(kRequiresNot) + "\", style=dashed, arrowhead=tee";
      break;
    case EdgeKind::Asks:
      line += "color=\"" + std::string(kAsks) + "\", arrowhead=onormal";
      break;
    case EdgeKind::Offers:
      line +=
          "color=\"" + std::string(kOffers) + "\", fontcolor=\"" + std::string(kOffers) + "\", style=dashed";
      break;
  }
  const std::string tooltip = Quoted(EdgeTooltip(edge));
  line += ", tooltip=" + tooltip;
  const std::vector<std::string> lines = EdgeLines(edge);
  // An edge with no label lines gets neither a label nor a labeltooltip. Otherwise the label is a
  // fixed table sized with the EdgeLabel role and shows the same tooltip as the edge.
  if (!lines.empty()) {
    line += ", label=" + FixedLabel(lines, measure(lines, TextRole::EdgeLabel)) + ", labeltooltip=" + tooltip;
  }
  return line + "];\n";
}

std::string ClusterLabel(const std::string& text, const TextMeasure& measure) {
  const std::vector<std::string> lines{text};
  return "label=" + FixedLabel(lines, measure(lines, TextRole::Cluster));
}

// A legend cell: the sample's text with room around it.
std::string LegendCell(const std::string& text, const TextMeasure& measure, std::string_view attributes) {
  TextSize size = measure({text}, TextRole::Legend);
  // Padded like a node, so each sample cell matches a node box.
  size.width += 2 * kNodePadX;
  size.height += 2 * kNodePadY;
  return FixedCell({text}, size, attributes);
}

// An HTML-like label below the map: samples of the node kinds and the edge kinds in their colours.
std::string Legend(const TextMeasure& measure) {
  const std::string fill = "bgcolor=\"" + std::string(kDialogueFill) + "\" style=\"rounded\" border=\"1\"";
  auto font = [](std::string_view colour, const std::string& cell) {
    return "<font color=\"" + std::string(colour) + "\">" + cell + "</font>";
  };
  std::string legend =
      "  label=<<table border=\"0\" cellborder=\"0\" cellspacing=\"4\" cellpadding=\"0\"><tr>" +
      LegendCell("Legende", measure, "") + LegendCell("Dialog", measure, fill) +
      LegendCell("wichtig", measure,
                 "bgcolor=\"" + std::string(kImportantFill) + "\" style=\"rounded\" border=\"1\"") +
      // Two borders, as a permanent dialogue has: a table's border around its one cell's border.
      "<td><table border=\"1\" cellborder=\"1\" cellspacing=\"2\" cellpadding=\"0\" style=\"rounded\"><tr>" +
      LegendCell("dauerhaft", measure, "bgcolor=\"" + std::string(kDialogueFill) + "\" style=\"rounded\"") +
      "</tr></table></td>" +
      LegendCell(
          "beendet das Gespr\xe4"
          "ch",
          measure, "bgcolor=\"" + std::string(kDialogueFill) + "\" style=\"rounded\" border=\"2\"") +
      LegendCell("Zweig einer Auswahl", measure,
                 "bgcolor=\"" + std::string(kHandlerFill) + "\" style=\"rounded\" border=\"1\"") +
      LegendCell("fehlt", measure, "color=\"" + std::string(kMissing) + "\" style=\"rounded\" border=\"1\"");
  // The samples' texts are ASCII but for the arrows, written as entities after measuring.
  const struct {
    std::string_view arrow;
    const char* text;
    std::string_view colour;
  } edges[] = {{"&#8594;", "setzt voraus", kRequires},
               {"&#8867;", "nur vor", kRequiresNot},
               {"&#8594;", "fragt nach", kAsks},
               {"&#8674;", "bietet an", kOffers}};
  for (const auto& e : edges) {
    // Measured on one prefix character and a space in place of the arrow entity, whose source text
    // is longer than the single glyph it shows.
    TextSize size = measure({std::string("\x97 ") + e.text}, TextRole::Legend);
    size.width += 2 * kNodePadX;
    size.height += 2 * kNodePadY;
    legend += "<td fixedsize=\"true\" width=\"" + Points(size.width) + "\" height=\"" + Points(size.height) +
              "\">" + font(e.colour, std::string(e.arrow) + " " + e.text) + "</td>";
  }
  legend += LegendCell("nicht erreichbar", measure,
                       "color=\"" + std::string(kUnreachable) + "\" style=\"rounded\" border=\"1\"");
  // labelloc=b and labeljust=l put the legend at the bottom left of the graph.
  legend += "</tr></table>>;\n  labelloc=b; labeljust=l;\n";
  return legend;
}

}  // namespace

TextSize NodeSize(const Node& node, TextSize text) {
  TextSize size{text.width + 2 * kNodePadX, text.height + 2 * kNodePadY};
  // The ellipse factor is applied after the padding and to both dimensions.
  if (node.kind == NodeKind::Handler) {
    size.width *= kEllipseFactor;
    size.height *= kEllipseFactor;
  }
  return size;
}

std::string FormatDot(const DialogueMap& map, const DotOptions& options) {
  const TextMeasure& measure = options.measure ? options.measure : TextMeasure(EstimateTextSize);
  std::string dot =
      "digraph Dialogkarte {\n"
      "  graph [rankdir=LR, charset=\"UTF-8\", fontname=\"Helvetica\", fontsize=10, nodesep=0.25, "
      "ranksep=0.5];\n"
      "  node [fontname=\"Helvetica\", fontsize=10, margin=0];\n"
      "  edge [fontname=\"Helvetica\", fontsize=9];\n";

  // Clusters only when they tell something: with several NPCs, and for what no dialogue reaches.
  const std::vector<std::string> npcs = NpcsOf(map);
  std::map<std::string, size_t> clusterOf;
  for (size_t k = 0; k < npcs.size(); ++k) clusterOf.emplace(DaedalusNameKey(npcs[k]), k);
  std::vector<std::string> clusters(npcs.size() > 1 ? npcs.size() : 0);
  std::string unreachable;
  std::string outside;
  for (size_t i = 0; i < map.nodes.size(); ++i) {
    const Node& node = map.nodes[i];
    // An unreachable handler goes into the unreachable cluster whatever its NPC is.
    if (node.kind == NodeKind::Handler && !node.reachable) {
      unreachable += "    " + NodeLine(node, i, measure);
      continue;
    }
    // A missing dialogue never joins an NPC cluster.
    const auto cluster =
        node.kind == NodeKind::Missing ? clusterOf.end() : clusterOf.find(DaedalusNameKey(node.npc));
    // A node whose NPC has no dialogue, such as a handler with an empty npc, also stays at the top
    // level.
    if (clusters.empty() || cluster == clusterOf.end()) {
      outside += "  " + NodeLine(node, i, measure);
    } else {
      clusters[cluster->second] += "    " + NodeLine(node, i, measure);
    }
  }
  // Cluster ids c0, c1 and so on follow NpcsOf, which orders NPCs by their first dialogue.
  for (size_t k = 0; k < clusters.size(); ++k) {
    dot += "  subgraph \"cluster_" + std::to_string(k) + "\" {\n    id=\"c" + std::to_string(k) + "\"; " +
           ClusterLabel(npcs[k], measure) + "; labelloc=t; style=\"rounded\"; color=\"" +
           std::string(kCluster) + "\";\n" + clusters[k] + "  }\n";
  }
  if (!unreachable.empty()) {
    dot += "  subgraph \"cluster_unreachable\" {\n    id=\"cu\"; " +
           ClusterLabel("nicht erreichbar", measure) + "; labelloc=t; style=\"rounded,dashed\"; color=\"" +
           std::string(kUnreachable) + "\";\n" + unreachable + "  }\n";
  }
  dot += outside;
  // Edges come after every node statement, so each endpoint is already declared inside its
  // cluster. An edge naming an undeclared node would create that node at the top level.
  for (size_t i = 0; i < map.edges.size(); ++i) dot += "  " + EdgeLine(map, map.edges[i], i, measure);
  // After the clusters, which would otherwise take it over as their own label.
  if (options.legend) dot += Legend(measure);
  dot += "}\n";
  // The only conversion point: everything above builds Windows-1252 text.
  return Cp1252ToUtf8(dot);
}

}  // namespace pw::map

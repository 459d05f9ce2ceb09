#include "map/dot_writer.h"

#include <map>

#include "check/daedalus_name.h"
#include "text/cp1252.h"

namespace pw::map {
namespace {

// Colours of the map and its legend.
constexpr std::string_view kDialogueFill = "#eef3fb";
constexpr std::string_view kImportantFill = "#fde7b4";
constexpr std::string_view kHandlerFill = "#e6f4e1";
constexpr std::string_view kMissingColour = "#b03030";
constexpr std::string_view kRequiresColour = "#2f5d9a";
constexpr std::string_view kOffersColour = "#3c8a3c";
constexpr size_t kMaxLabel = 40;

// A DOT string (Windows-1252 inside; the whole text becomes UTF-8 at the end).
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\r' || c == '\n') {
      out += ' ';
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Long choice texts are cut, so that one choice does not widen its whole column.
std::string Shortened(std::string_view text) {
  if (text.size() <= kMaxLabel) return std::string(text);
  return std::string(text.substr(0, kMaxLabel - 1)) + "\x85";  // "…"
}

// A label of several lines: DOT's "\n" between them, each line escaped on its own.
std::string LabelOf(const std::vector<std::string>& lines) {
  std::string out = "\"";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\\n";
    const std::string q = Quoted(lines[i]);
    out += q.substr(1, q.size() - 2);
  }
  return out + "\"";
}

std::string Marks(const Node& node) {
  std::string marks;
  auto add = [&](std::string_view mark) {
    if (!marks.empty()) marks += " \xb7 ";  // "·"
    marks += mark;
  };
  if (node.important) add("wichtig");
  if (node.permanent) add("dauerhaft");
  if (node.clearsChoices) add("leert die Auswahl");
  if (node.endsTalk)
    add("beendet das Gespr\xe4"
        "ch");
  return marks;
}

std::string NodeLine(const Node& node, size_t index) {
  std::vector<std::string> lines{node.name};
  std::string attributes = "id=\"n" + std::to_string(index) + "\"";
  switch (node.kind) {
    case NodeKind::Dialogue: {
      if (!node.npc.empty()) lines.push_back(node.npc + (node.nr.empty() ? "" : ", nr " + node.nr));
      if (!node.choiceText.empty()) {
        lines.push_back(node.choiceIsConstant ? Shortened(node.choiceText)
                                              : "\x84" + Shortened(node.choiceText) + "\x93");  // „…“
      }
      attributes += ", shape=box, style=\"rounded,filled\", fillcolor=\"";
      attributes += node.important ? kImportantFill : kDialogueFill;
      attributes += "\"";
      if (node.permanent) attributes += ", peripheries=2";
      if (node.endsTalk) attributes += ", penwidth=2";
      break;
    }
    case NodeKind::Handler:
      attributes += ", shape=ellipse, style=";
      if (node.found) {
        attributes += "filled, fillcolor=\"" + std::string(kHandlerFill) + "\"";
      } else {
        attributes += "dashed";
        lines.push_back("nicht in dieser Liste");
      }
      if (node.endsTalk) attributes += ", penwidth=2";
      break;
    case NodeKind::Missing:
      lines.push_back("fehlt");
      attributes += ", shape=box, style=\"rounded,dashed\", color=\"" + std::string(kMissingColour) +
                    "\", fontcolor=\"" + std::string(kMissingColour) + "\"";
      break;
  }
  const std::string marks = Marks(node);
  if (!marks.empty()) lines.push_back("[" + marks + "]");
  return Quoted(node.name) + " [" + attributes + ", label=" + LabelOf(lines) + "];\n";
}

std::string EdgeLine(const DialogueMap& map, const Edge& edge) {
  std::string line = Quoted(map.nodes[static_cast<size_t>(edge.from)].name) + " -> " +
                     Quoted(map.nodes[static_cast<size_t>(edge.to)].name) + " [";
  if (edge.kind == EdgeKind::Requires) {
    line += "color=\"" + std::string(kRequiresColour) + "\", tooltip=\"setzt voraus\"";
  } else {
    line += "color=\"" + std::string(kOffersColour) + "\", fontcolor=\"" + std::string(kOffersColour) +
            "\", style=dashed, tooltip=\"bietet an\"";
    if (!edge.label.empty()) line += ", label=" + Quoted(Shortened(edge.label));
  }
  return line + "];\n";
}

// An HTML-like label below the map; only ASCII and entities, so it needs no escaping.
constexpr std::string_view kLegend =
    "  label=<<table border=\"0\" cellborder=\"1\" cellspacing=\"3\" cellpadding=\"3\">"
    "<tr><td border=\"0\"><b>Legende</b></td>"
    "<td bgcolor=\"#eef3fb\" style=\"rounded\">Dialog</td>"
    "<td bgcolor=\"#fde7b4\" style=\"rounded\">wichtig</td>"
    "<td bgcolor=\"#eef3fb\" style=\"rounded\">dauerhaft: doppelter Rand</td>"
    "<td bgcolor=\"#eef3fb\" style=\"rounded\" border=\"3\">beendet das Gespr&auml;ch</td>"
    "<td bgcolor=\"#e6f4e1\" style=\"rounded\">Zweig einer Auswahl</td>"
    "<td color=\"#b03030\" style=\"rounded\"><font color=\"#b03030\">fehlt</font></td>"
    "<td border=\"0\"><font color=\"#2f5d9a\">&#8594; setzt voraus</font></td>"
    "<td border=\"0\"><font color=\"#3c8a3c\">&#8674; bietet an</font></td>"
    "</tr></table>>;\n"
    "  labelloc=b; labeljust=l;\n";

}  // namespace

std::string FormatDot(const DialogueMap& map, const DotOptions& options) {
  std::string dot =
      "digraph Dialogkarte {\n"
      "  graph [rankdir=LR, charset=\"UTF-8\", fontname=\"Helvetica\", fontsize=10, nodesep=0.25, "
      "ranksep=0.5];\n"
      "  node [fontname=\"Helvetica\", fontsize=10];\n"
      "  edge [fontname=\"Helvetica\", fontsize=9];\n";

  // Clusters only when they tell something: with several NPCs.
  const std::vector<std::string> npcs = NpcsOf(map);
  std::map<std::string, size_t> clusterOf;
  for (size_t k = 0; k < npcs.size(); ++k) clusterOf.emplace(DaedalusNameKey(npcs[k]), k);
  std::vector<std::string> clusters(npcs.size() > 1 ? npcs.size() : 0);
  std::string outside;
  for (size_t i = 0; i < map.nodes.size(); ++i) {
    const Node& node = map.nodes[i];
    const auto cluster =
        node.kind == NodeKind::Missing ? clusterOf.end() : clusterOf.find(DaedalusNameKey(node.npc));
    if (clusters.empty() || cluster == clusterOf.end()) {
      outside += "  " + NodeLine(node, i);
    } else {
      clusters[cluster->second] += "    " + NodeLine(node, i);
    }
  }
  for (size_t k = 0; k < clusters.size(); ++k) {
    dot += "  subgraph \"cluster_" + std::to_string(k) + "\" {\n    label=" + Quoted(npcs[k]) +
           "; labelloc=t; style=\"rounded\"; color=\"#999999\";\n" + clusters[k] + "  }\n";
  }
  dot += outside;
  for (const Edge& edge : map.edges) dot += "  " + EdgeLine(map, edge);
  // After the clusters, which would otherwise take it over as their own label.
  if (options.legend) dot += kLegend;
  dot += "}\n";
  return Cp1252ToUtf8(dot);
}

}  // namespace pw::map

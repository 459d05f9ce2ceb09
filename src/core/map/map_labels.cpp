/*
 * Turns map nodes and edges into the lines they are drawn with and the texts their tooltips show,
 * and estimates how large those lines are. NodeLines and EdgeLines build on Wrap, which breaks
 * text at spaces or after commas, and on Quoted and Marks for choice texts and flags. The tooltips
 * use the same pieces unwrapped. EstimateTextSize multiplies a per-byte width class by the role's
 * font size, so a line's width depends only on its bytes, one byte per letter.
 */
#include "map/map_labels.h"

#include <algorithm>

namespace pw::map {
namespace {

constexpr std::string_view kOpenQuote = "\x84";   // „
constexpr std::string_view kCloseQuote = "\x93";  // “

// Wraps first, then puts the opening mark before the first line and the closing mark after the
// last, so a wrapped choice is quoted once as a whole.
std::vector<std::string> Quoted(std::string_view text) {
  std::vector<std::string> lines = Wrap(text);
  if (lines.empty()) lines.emplace_back();
  lines.front().insert(0, kOpenQuote);
  lines.back().append(kCloseQuote);
  return lines;
}

// Joins the set flags in a fixed order with a separator between them; the result is empty when no
// flag is set, and callers then add no bracketed line.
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

// Widths in em of the letter classes: at least what DejaVu Sans Bold, the widest common sans face,
// gives each letter of the class, with room for a renderer that rounds to whole pixels.
double LetterWidth(unsigned char c) {
  static constexpr std::string_view kNarrow =
      " !'(),.:;I[]`ijl|\xa0\xa1\xa6\xa8\xb4\xb7\xb8\xcc\xcd\xce\xcf\xec\xed\xee\xef";
  static constexpr std::string_view kWide = "%@MWmw\x85\x97\xa9\xae\xbc\xbd\xbe\xc6\xe6\x89\x8c\x9c";
  static constexpr std::string_view kCapital = "#&+<=>^~\x80\xac\xb1\xd7\xf7";
  // Bytes below 32 are measured at 1.1 em, which is wider than every class but the wide one.
  if (c < 32) return 1.1;
  const char k = static_cast<char>(c);
  if (kNarrow.find(k) != std::string_view::npos) return 0.5;
  if (kWide.find(k) != std::string_view::npos) return 1.15;
  if (kCapital.find(k) != std::string_view::npos) return 0.9;
  // Capital ASCII letters and the bytes 0xc0 to 0xde share the capital width; everything not
  // listed, lower-case letters and digits included, counts 0.75 em.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde)) return 0.9;
  return 0.75;
}

}  // namespace

// A cut at index i ends the line before a space at i or just after a comma at i-1. Example with
// width 10 and "eins, zwei drei": breaks are found at 5 and 10, the last one wins, and the lines
// are "eins, zwei" and "drei".
std::vector<std::string> Wrap(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    // The last space or comma that keeps the line within the width; else the first after it.
    size_t cut = std::string_view::npos;
    for (size_t i = 1; i <= width && i < text.size(); ++i) {
      if (text[i] == ' ' || text[i - 1] == ',') cut = i;
    }
    // With no break within the width, the first break after it is taken, so a long word overflows
    // the line instead of being split.
    if (cut == std::string_view::npos) {
      for (size_t i = width + 1; i < text.size(); ++i) {
        if (text[i] == ' ' || text[i - 1] == ',') {
          cut = i;
          break;
        }
      }
    }
    // With no break anywhere, the rest becomes the last line as it is, however long.
    if (cut == std::string_view::npos) break;
    std::string_view line = text.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  // An empty input still gives one empty line, so the result holds at least one line.
  if (!text.empty() || lines.empty()) lines.emplace_back(text);
  return lines;
}

// The name is always the first line, the kind adds its own lines, and the flags come last in
// brackets. A constant choice text is wrapped bare, and any other choice text is quoted.
std::vector<std::string> NodeLines(const Node& node) {
  std::vector<std::string> lines{node.name};
  auto append = [&](const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };
  switch (node.kind) {
    case NodeKind::Dialogue:
      if (!node.npc.empty()) lines.push_back(node.npc + (node.nr.empty() ? "" : ", nr " + node.nr));
      if (!node.choiceText.empty())
        append(node.choiceIsConstant ? Wrap(node.choiceText) : Quoted(node.choiceText));
      break;
    case NodeKind::Handler:
      if (!node.found) lines.push_back("nicht in dieser Liste");
      if (!node.reachable && !node.offeredIn.empty()) append(Wrap("angeboten in " + node.offeredIn));
      break;
    case NodeKind::Missing:
      lines.push_back("fehlt");
      break;
  }
  const std::string marks = Marks(node);
  if (!marks.empty()) append(Wrap("[" + marks + "]"));
  return lines;
}

std::vector<std::string> EdgeLines(const Edge& edge) {
  // Only Offers edges get label lines; the labels of the other kinds appear only in EdgeTooltip.
  if (edge.kind != EdgeKind::Offers || edge.label.empty()) return {};
  return edge.labelKind == LabelKind::Text ? Quoted(edge.label) : Wrap(edge.label);
}

std::string_view EdgeKindText(EdgeKind kind) {
  switch (kind) {
    case EdgeKind::Requires:
      return "setzt voraus";
    case EdgeKind::RequiresNot:
      return "nur vor";
    case EdgeKind::Asks:
      return "fragt nach";
    case EdgeKind::Offers:
      return "bietet an";
  }
  // Reached only for a value outside the enumerators, and then gives an empty text.
  return {};
}

std::string EdgeTooltip(const Edge& edge) {
  std::string text(EdgeKindText(edge.kind));
  if (!edge.label.empty()) {
    text += ": ";
    text += edge.labelKind == LabelKind::Text
                ? std::string(kOpenQuote) + edge.label + std::string(kCloseQuote)
                : edge.label;
  }
  if (!edge.via.empty())
    text +=
        " (\xfc"
        "ber " +
        edge.via + ")";
  return text;
}

std::string NodeTooltip(const Node& node) {
  std::string text = node.name;
  if (node.kind == NodeKind::Dialogue && !node.npc.empty()) text += "\n" + node.npc;
  if (!node.choiceText.empty()) {
    text += "\n";
    text += node.choiceIsConstant ? node.choiceText
                                  : std::string(kOpenQuote) + node.choiceText + std::string(kCloseQuote);
  }
  if (node.kind == NodeKind::Handler && !node.reachable) {
    text += "\nnicht erreichbar";
    if (!node.offeredIn.empty()) text += ": angeboten in " + node.offeredIn;
  }
  const std::string marks = Marks(node);
  if (!marks.empty()) text += "\n" + marks;
  return text;
}

// Edge labels are one point smaller than the texts of every other role.
double FontSizeOf(TextRole role) { return role == TextRole::EdgeLabel ? 9 : 10; }

TextSize EstimateTextSize(const std::vector<std::string>& lines, TextRole role) {
  const double em = FontSizeOf(role);
  TextSize size;
  for (const std::string& line : lines) {
    double width = 0;
    for (char c : line) width += LetterWidth(static_cast<unsigned char>(c));
    size.width = std::max(size.width, width * em);
  }
  // Each line is 1.25 em high, so three node lines are 37.5 points. The width is the widest line's
  // letter widths times em: "Ma" at 10 points is (1.15 + 0.75) * 10 = 19.
  size.height = static_cast<double>(lines.size()) * 1.25 * em;
  return size;
}

}  // namespace pw::map

#pragma once
// Small dialogue lists for the map's tests: headers with a condition block and own code, own code
// outside the headers, and the map's edges as one line each.

#include <string>
#include <vector>

#include "dialogue/line_list.h"
#include "map/dialogue_map.h"
#include "map/map_labels.h"

namespace pw::map::test_lists {

using Lines = std::vector<std::string>;

constexpr const char* kNpc = "VLK_900_Wirt";

// A header with an optional condition block and own code in its information part.
inline Lines Dialogue(const std::string& name, const std::string& fields, const Lines& condition,
                      const Lines& info, const std::string& npc = kNpc) {
  Lines lines{"<>Kopf: " + name + " | " + npc + fields + " | "};
  if (!condition.empty()) {
    lines.insert(lines.end(), {"    <>Condition:", "        <>Eigener Code: "});
    for (const std::string& code : condition) lines.push_back("        :  :Code: " + code);
    lines.insert(lines.end(), {"        <>", "    :  :Ende von Condition:"});
  }
  if (!info.empty()) {
    lines.push_back("    <>Eigener Code: ");
    for (const std::string& code : info) lines.push_back("    :  :Code: " + code);
  }
  lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"" + name + "\""});
  return lines;
}

// Own code outside the headers (choice handlers, other functions).
inline Lines TopCode(const Lines& code) {
  Lines lines{"<>Eigener Code: "};
  for (const std::string& c : code) lines.push_back(":  :Code: " + c);
  return lines;
}

inline VectorLineList List(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  all.push_back("<>");
  return VectorLineList(all);
}

// "setzt voraus A -> B" or "bietet an A -> B: text", one per edge in map order.
inline std::vector<std::string> Edges(const DialogueMap& map) {
  std::vector<std::string> out;
  for (const Edge& e : map.edges) {
    std::string s(EdgeKindText(e.kind));
    s += " " + map.nodes[static_cast<size_t>(e.from)].name + " -> " +
         map.nodes[static_cast<size_t>(e.to)].name;
    if (!e.label.empty()) s += ": " + e.label;
    out.push_back(s);
  }
  return out;
}

}  // namespace pw::map::test_lists

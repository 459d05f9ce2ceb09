#pragma once
// The dialogue map: which dialogue unlocks which (Npc_KnowsInfo in a condition), which code offers
// which choice (Info_AddChoice), and the marks of the nodes. Built from one or several dialogue lists,
// or from scripts through the import; a pure function of the lines.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/line_list.h"

namespace pw::map {

enum class NodeKind {
  Dialogue,  // a header, or a C_INFO instance left as own code
  Handler,   // a function that Info_AddChoice names
  Missing,   // a dialogue that Npc_KnowsInfo names but no given list holds
};

// Texts are Windows-1252, as in the lists.
struct Node {
  NodeKind kind = NodeKind::Dialogue;
  std::string name;
  std::string npc;         // a handler: the NPC of the first dialogue or handler that offers it
  std::string choiceText;  // the description without quotes, or the constant it names
  bool choiceIsConstant = false;
  std::string nr;  // the "nr" field as written; empty when none
  bool important = false;
  bool permanent = false;
  bool endsTalk = false;       // AI_StopProcessInfos or "Gespräch beenden" in its information part
  bool clearsChoices = false;  // Info_ClearChoices in its information part or body
  bool found = true;           // a handler: its function stands in one of the lists
  int list = -1;               // index of the list it stands in; -1 when in none
  int line = -1;               // 0-based line of its head line or of its function
};

enum class EdgeKind {
  Requires,  // "setzt voraus": from the dialogue that must be known to the one whose condition asks
  Offers,    // "bietet an": from the code that calls Info_AddChoice to the handler
};

struct Edge {
  EdgeKind kind = EdgeKind::Requires;
  int from = 0;  // node indexes
  int to = 0;
  std::string label;  // Offers: the choice text (or its constant)
  int list = -1;      // where the call stands
  int line = -1;
};

struct DialogueMap {
  std::vector<Node> nodes;  // dialogues in list order, then handlers and missing dialogues as met
  std::vector<Edge> edges;  // each edge once
  int find(std::string_view name) const;  // node index by name, letter case ignored; -1 when none
};

// The map of several lists read together: a condition may name a dialogue of another list.
DialogueMap BuildDialogueMap(const std::vector<const LineList*>& lists);
DialogueMap BuildDialogueMap(const LineList& list);

// The map of a Daedalus script, read through the import.
DialogueMap BuildDialogueMapOfScript(std::string_view script);

// The part of the map that belongs to one NPC: its dialogues, the handlers they reach, and the nodes
// one edge away from them.
DialogueMap MapOfNpc(const DialogueMap& map, std::string_view npc);

// The NPCs of the map's dialogues, in the order they first appear.
std::vector<std::string> NpcsOf(const DialogueMap& map);

}  // namespace pw::map

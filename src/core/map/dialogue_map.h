#pragma once
// The dialogue map: which dialogue a condition asks for (Npc_KnowsInfo: only after it, only before it,
// or in a way the map cannot tell), which code offers which choice (Info_AddChoice, also in the
// functions that code calls), and the marks of the nodes. Built from one or several dialogue lists,
// or from scripts through the import; a pure function of the lines.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/line_list.h"
#include "map/code_reader.h"

namespace pw::map {

enum class NodeKind {
  Dialogue,  // a header, or a C_INFO instance left as own code
  Handler,   // a function that Info_AddChoice names (its choice's branch)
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
  bool reachable = true;       // a handler: offered by a dialogue; false when no code the map can
                               // follow from a dialogue offers it ("nicht erreichbar")
  std::string offeredIn;       // an unreachable handler: the function whose Info_AddChoice names it
  int list = -1;               // index of the list it stands in; -1 when in none
  int line = -1;               // 0-based line of its head line or of its function
};

// The condition kinds go from the dialogue asked for to the one whose condition asks.
enum class EdgeKind {
  Requires,     // "setzt voraus": offered only once the other dialogue is known
  RequiresNot,  // "nur vor": offered only while the other dialogue is not yet known
  Asks,         // "fragt nach": the condition asks in a way the map cannot tell
  Offers,       // "bietet an": from the code that calls Info_AddChoice to the handler
};

struct Edge {
  EdgeKind kind = EdgeKind::Requires;
  int from = 0;  // node indexes
  int to = 0;
  std::string label;  // Offers: the choice text, as labelKind says
  LabelKind labelKind = LabelKind::Text;
  std::string via;  // Offers: the function the Info_AddChoice stands in, when the offering code calls it
  int list = -1;    // where the call stands
  int line = -1;
};

struct DialogueMap {
  std::vector<Node> nodes;  // dialogues in list order, then handlers and missing dialogues as met
  std::vector<Edge> edges;  // a condition's edge once; an offer once per Info_AddChoice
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

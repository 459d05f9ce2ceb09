#include "map/dialogue_map.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "check/daedalus_name.h"
#include "daedalus/import.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/own_code.h"
#include "dialogue/state.h"
#include "map/code_reader.h"
#include "text/search.h"

namespace pw::map {
namespace {

// Code gathered from own-code elements, with the list line each of its lines comes from.
struct CodeText {
  std::string text;
  std::vector<uint32_t> starts;  // byte offset of each text line
  std::vector<int> lines;        // its list line

  void add(std::string_view code, int listLine) {
    starts.push_back(static_cast<uint32_t>(text.size()));
    lines.push_back(listLine);
    text.append(code).append("\n");
  }
  int listLineAt(uint32_t offset) const {
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return after == starts.begin() ? -1 : lines[static_cast<size_t>(after - starts.begin() - 1)];
  }
};

// A dialogue as read from its list, before its code is looked at.
struct Reading {
  Node node;
  std::string simpleCondition;
  CodeText condition;  // a header's condition block
  CodeText info;       // a header's own code outside the condition block
  // An instance of the code outside the headers: its functions, found by name later.
  std::string conditionFunction;
  std::string infoFunction;
  bool fromInstance = false;
  bool drawn = false;
};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// A field value that is not FALSE or 0.
bool IsTrue(std::string_view value) {
  const std::string key = DaedalusNameKey(Trimmed(value));
  return !key.empty() && key != "FALSE" && key != "0";
}

void SetChoice(Node& node, std::string_view value) {
  value = Trimmed(value);
  node.choiceIsConstant = value.empty() || value.front() != '"';
  if (!node.choiceIsConstant) {
    value.remove_prefix(1);
    if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  }
  node.choiceText = std::string(value);
}

// The instance fields the map shows, from a header's further fields or an instance body.
void ApplyField(Reading& d, std::string_view name, std::string_view value) {
  const std::string key = DaedalusNameKey(Trimmed(name));
  value = Trimmed(value);
  if (key == "NR") {
    d.node.nr = std::string(value);
  } else if (key == "DESCRIPTION" && d.node.choiceText.empty()) {
    SetChoice(d.node, value);
  } else if (key == "IMPORTANT") {
    d.node.important = IsTrue(value);
  } else if (key == "PERMANENT") {
    d.node.permanent = IsTrue(value);
  } else if (key == "NPC") {
    d.node.npc = std::string(value);
  } else if (key == "CONDITION") {
    d.conditionFunction = std::string(value);
  } else if (key == "INFORMATION") {
    d.infoFunction = std::string(value);
  }
}

class Builder {
 public:
  explicit Builder(const std::vector<const LineList*>& lists) {
    loose_.resize(lists.size());
    for (size_t l = 0; l < lists.size(); ++l) readList(static_cast<int>(l), *lists[l]);
    // The loose texts are complete: their tokens may point into them from now on.
    code_.reserve(loose_.size());
    for (size_t l = 0; l < loose_.size(); ++l) readLooseCode(static_cast<int>(l));
  }

  DialogueMap run() {
    for (Reading& d : readings_) {
      const std::string key = DaedalusNameKey(d.node.name);
      // A second dialogue of one name: the first is the one drawn.
      d.drawn = !d.node.name.empty() && index_.count(key) == 0;
      if (!d.drawn) continue;
      index_.emplace(key, static_cast<int>(map_.nodes.size()));
      map_.nodes.push_back(d.node);
    }
    for (const Reading& d : readings_) {
      if (!d.drawn) continue;
      const int self = index_.at(DaedalusNameKey(d.node.name));
      if (!d.simpleCondition.empty()) addRequirement(self, d.simpleCondition, d.node.list, d.node.line);
      if (d.fromInstance) {
        readFunction(self, d.conditionFunction, true);
        readFunction(self, d.infoFunction, false);
      } else {
        readHeaderCode(self, d.condition, true);
        readHeaderCode(self, d.info, false);
      }
    }
    while (!handlers_.empty()) {
      const int handler = handlers_.front();
      handlers_.pop_front();
      readHandler(handler);
    }
    return std::move(map_);
  }

 private:
  struct Function {
    int list;
    const Declaration* decl;
  };

  // --- the lists -----------------------------------------------------------------------------------

  void readList(int l, const LineList& list) {
    ProgramState state;
    const int n = list.count();
    try {
      for (int i = 0; i < n; ++i) {
        const LineInfo info = ClassifyLine(state.search, list.at(i));
        if (info.kind != LineKind::Head || !info.indent.empty()) continue;
        if (info.kindWord == "Eigener Code") {
          i += addCode(state, list, i, loose_[static_cast<size_t>(l)]);
        } else if (info.kindWord == "Kopf") {
          i += readHeader(state, l, list, i);
        }
      }
    } catch (const ListIndexError&) {
      // A list that breaks the grammar at its end: what was read so far is drawn.
    }
  }

  // Appends the code lines of the own-code element at `head`; returns their number.
  static int addCode(ProgramState& state, const LineList& list, int head, CodeText& to) {
    const std::vector<std::string> lines = LoadOwnCodeLines(state, list, head);
    for (size_t k = 0; k < lines.size(); ++k) {
      to.add(IsSentinel(lines[k]) ? std::string_view() : lines[k], head + 1 + static_cast<int>(k));
    }
    return static_cast<int>(lines.size());
  }

  // Reads the header at `head`; returns the number of lines below it that belong to it.
  int readHeader(ProgramState& state, int l, const LineList& list, int head) {
    const HeaderFields fields = LoadHeaderForEdit(state, list, "", head);
    const int length = DeleteLength(state.search, list, head, "Kopf");
    if (IsSentinel(state.HeaderName) || IsSentinel(state.HeaderNpc)) return length;
    Reading d;
    d.node.name = fields.name;
    d.node.npc = fields.npc;
    d.node.important = fields.important;
    d.node.permanent = fields.permanent;
    if (!fields.description.empty()) SetChoice(d.node, "\"" + fields.description + "\"");
    d.node.list = l;
    d.node.line = head;
    // A condition that is no name is no call of the script either (the check reports it).
    if (!fields.profiConditions && IsDaedalusName(fields.condition)) d.simpleCondition = fields.condition;
    for (const std::string& pair : fields.extraFields) {
      const size_t eq = pair.find('=');
      if (eq != std::string::npos)
        ApplyField(d, std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1));
    }
    // The flags of the head line count, whatever further fields say.
    d.node.important = d.node.important || fields.important;
    d.node.permanent = d.node.permanent || fields.permanent;
    int conditionEnd = -1;
    for (int j = head + 1; j <= head + length && j < list.count(); ++j) {
      const LineInfo info = ClassifyLine(state.search, list.at(j));
      if (info.kind != LineKind::Head) continue;
      const bool inCondition = j <= conditionEnd;
      if (info.kindWord == "Condition") {
        conditionEnd = j + DeleteLength(state.search, list, j, "Condition");
      } else if (info.kindWord == "Eigener Code") {
        j += addCode(state, list, j, inCondition ? d.condition : d.info);
      } else if (info.kindWord == kEndOfConversationWord && !inCondition) {
        d.node.endsTalk = true;
      }
    }
    readings_.push_back(std::move(d));
    return length;
  }

  // Functions and unmapped instances of the code outside the headers.
  void readLooseCode(int l) {
    code_.push_back(ReadCode(loose_[static_cast<size_t>(l)].text));
    declarations_.push_back(FindDeclarations(code_.back()));
    for (const Declaration& decl : declarations_.back()) {
      const int line = loose_[static_cast<size_t>(l)].listLineAt(decl.offset);
      if (!decl.instance) {
        functions_.emplace(DaedalusNameKey(decl.name), Function{l, &decl});
        continue;
      }
      Reading d;
      d.fromInstance = true;
      d.node.name = std::string(decl.name);
      d.node.list = l;
      d.node.line = line;
      for (const Field& field : InstanceFields(code_.back(), decl)) ApplyField(d, field.name, field.value);
      readings_.push_back(std::move(d));
    }
  }

  // --- the calls -----------------------------------------------------------------------------------

  void readHeaderCode(int self, const CodeText& text, bool condition) {
    if (text.text.empty()) return;
    const Code code = ReadCode(text.text);
    for (const Call& call : FindCalls(code)) {
      applyCall(self, call, condition, map_.nodes[static_cast<size_t>(self)].list,
                text.listLineAt(call.offset));
    }
  }

  void readFunction(int self, const std::string& name, bool condition) {
    const auto found = functions_.find(DaedalusNameKey(name));
    if (name.empty() || found == functions_.end()) return;
    const Function& f = found->second;
    const Code& code = code_[static_cast<size_t>(f.list)];
    for (const Call& call : FindCalls(code, f.decl->bodyFirst, f.decl->bodyLast)) {
      applyCall(self, call, condition, f.list, loose_[static_cast<size_t>(f.list)].listLineAt(call.offset));
    }
  }

  void readHandler(int handler) {
    Node& node = map_.nodes[static_cast<size_t>(handler)];
    const auto found = functions_.find(DaedalusNameKey(node.name));
    if (found == functions_.end()) {
      node.found = false;
      return;
    }
    const Function& f = found->second;
    node.list = f.list;
    node.line = loose_[static_cast<size_t>(f.list)].listLineAt(f.decl->offset);
    readFunction(handler, node.name, false);
  }

  // A condition only links through Npc_KnowsInfo; the information part and handlers offer choices
  // and carry the marks.
  void applyCall(int self, const Call& call, bool condition, int list, int line) {
    if (condition) {
      if (call.kind == CallKind::KnowsInfo) addRequirement(self, call.target, list, line);
      return;
    }
    Node& node = map_.nodes[static_cast<size_t>(self)];
    switch (call.kind) {
      case CallKind::KnowsInfo:
        break;
      case CallKind::ClearChoices:
        node.clearsChoices = true;
        break;
      case CallKind::StopProcessInfos:
        node.endsTalk = true;
        break;
      case CallKind::AddChoice: {
        const int to = handlerNode(call.target, node.npc);
        addEdge({EdgeKind::Offers, self, to, std::string(call.label), list, line});
        break;
      }
    }
  }

  void addRequirement(int self, std::string_view dialogue, int list, int line) {
    int from = lookup(dialogue);
    if (from < 0) {
      Node missing;
      missing.kind = NodeKind::Missing;
      missing.name = std::string(dialogue);
      missing.found = false;
      from = addNode(std::move(missing));
    }
    addEdge({EdgeKind::Requires, from, self, {}, list, line});
  }

  int handlerNode(std::string_view name, const std::string& npc) {
    const int known = lookup(name);
    if (known >= 0) return known;
    Node handler;
    handler.kind = NodeKind::Handler;
    handler.name = std::string(name);
    handler.npc = npc;
    const int added = addNode(std::move(handler));
    handlers_.push_back(added);
    return added;
  }

  int lookup(std::string_view name) const {
    const auto found = index_.find(DaedalusNameKey(name));
    return found == index_.end() ? -1 : found->second;
  }

  int addNode(Node node) {
    const int index = static_cast<int>(map_.nodes.size());
    index_.emplace(DaedalusNameKey(node.name), index);
    map_.nodes.push_back(std::move(node));
    return index;
  }

  void addEdge(Edge edge) {
    std::string key = std::to_string(static_cast<int>(edge.kind)) + ' ' + std::to_string(edge.from) + ' ' +
                      std::to_string(edge.to) + ' ' + edge.label;
    if (edgeKeys_.insert(std::move(key)).second) map_.edges.push_back(std::move(edge));
  }

  DialogueMap map_;
  std::unordered_map<std::string, int> index_;  // name key -> node
  std::vector<Reading> readings_;
  std::vector<CodeText> loose_;  // per list: the code outside the headers
  std::vector<Code> code_;       // per list: its tokens
  std::deque<std::vector<Declaration>> declarations_;
  std::unordered_map<std::string, Function> functions_;  // name key -> first function of that name
  std::deque<int> handlers_;                             // handlers whose code is still to be read
  std::unordered_set<std::string> edgeKeys_;
};

}  // namespace

int DialogueMap::find(std::string_view name) const {
  const std::string key = DaedalusNameKey(name);
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (DaedalusNameKey(nodes[i].name) == key) return static_cast<int>(i);
  }
  return -1;
}

DialogueMap BuildDialogueMap(const std::vector<const LineList*>& lists) { return Builder(lists).run(); }

DialogueMap BuildDialogueMap(const LineList& list) {
  return BuildDialogueMap(std::vector<const LineList*>{&list});
}

DialogueMap BuildDialogueMapOfScript(std::string_view script) {
  const VectorLineList list(ImportScript(script).lines);
  return BuildDialogueMap(list);
}

DialogueMap MapOfNpc(const DialogueMap& map, std::string_view npc) {
  const std::string key = DaedalusNameKey(npc);
  std::vector<int> index(map.nodes.size(), -1);
  std::vector<bool> own(map.nodes.size(), false);
  for (size_t i = 0; i < map.nodes.size(); ++i) {
    own[i] = map.nodes[i].kind != NodeKind::Missing && DaedalusNameKey(map.nodes[i].npc) == key;
  }
  std::vector<bool> keep = own;
  for (const Edge& e : map.edges) {
    if (own[static_cast<size_t>(e.from)] || own[static_cast<size_t>(e.to)]) {
      keep[static_cast<size_t>(e.from)] = keep[static_cast<size_t>(e.to)] = true;
    }
  }
  DialogueMap part;
  for (size_t i = 0; i < map.nodes.size(); ++i) {
    if (!keep[i]) continue;
    index[i] = static_cast<int>(part.nodes.size());
    part.nodes.push_back(map.nodes[i]);
  }
  for (const Edge& e : map.edges) {
    const int from = index[static_cast<size_t>(e.from)];
    const int to = index[static_cast<size_t>(e.to)];
    if (from < 0 || to < 0 || !(own[static_cast<size_t>(e.from)] || own[static_cast<size_t>(e.to)])) continue;
    Edge copy = e;
    copy.from = from;
    copy.to = to;
    part.edges.push_back(std::move(copy));
  }
  return part;
}

std::vector<std::string> NpcsOf(const DialogueMap& map) {
  std::vector<std::string> npcs;
  std::unordered_set<std::string> seen;
  for (const Node& node : map.nodes) {
    if (node.kind != NodeKind::Dialogue || node.npc.empty()) continue;
    if (seen.insert(DaedalusNameKey(node.npc)).second) npcs.push_back(node.npc);
  }
  return npcs;
}

}  // namespace pw::map

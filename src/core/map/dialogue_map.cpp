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
#include "map/condition_reader.h"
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
      if (!d.simpleCondition.empty())
        addCondition(self, d.simpleCondition, EdgeKind::Requires, d.node.list, d.node.line);
      if (d.fromInstance) {
        readConditionFunction(self, d.conditionFunction);
        readFunctionAsCode(self, functionNamed(d.infoFunction));
      } else {
        readHeaderCondition(self, d.condition);
        readHeaderInfo(self, d.info);
      }
    }
    readHandlers();
    listUnreachable();
    dropUnclearNextToClear();
    return std::move(map_);
  }

 private:
  struct Function {
    int list;
    const Declaration* decl;
    bool read = false;  // followed from some dialogue or handler, or read as a condition
    std::vector<Call> calls;
    bool callsKnown = false;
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
        const auto added = functionIndex_.emplace(DaedalusNameKey(decl.name), functions_.size());
        // A second function of one name is never called: Daedalus refuses it.
        if (added.second) functions_.push_back({l, &decl, false, {}, false});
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

  // --- conditions ----------------------------------------------------------------------------------

  static EdgeKind KindOf(Asking asking) {
    switch (asking) {
      case Asking::After:
        return EdgeKind::Requires;
      case Asking::Before:
        return EdgeKind::RequiresNot;
      case Asking::Unclear:
        break;
    }
    return EdgeKind::Asks;
  }

  void readHeaderCondition(int self, const CodeText& text) {
    if (text.text.empty()) return;
    const Code code = ReadCode(text.text);
    for (const AskedDialogue& asked : ReadCondition(code, 0, code.tokens.size())) {
      addCondition(self, asked.dialogue, KindOf(asked.asking), map_.nodes[static_cast<size_t>(self)].list,
                   text.listLineAt(asked.offset));
    }
  }

  void readConditionFunction(int self, const std::string& name) {
    const int f = functionNamed(name);
    if (f < 0) return;
    Function& function = functions_[static_cast<size_t>(f)];
    function.read = true;
    const Code& code = code_[static_cast<size_t>(function.list)];
    for (const AskedDialogue& asked :
         ReadCondition(code, function.decl->bodyFirst, function.decl->bodyLast)) {
      addCondition(self, asked.dialogue, KindOf(asked.asking), function.list,
                   loose_[static_cast<size_t>(function.list)].listLineAt(asked.offset));
    }
  }

  void addCondition(int self, std::string_view dialogue, EdgeKind kind, int list, int line) {
    int from = lookup(dialogue);
    if (from < 0) {
      Node missing;
      missing.kind = NodeKind::Missing;
      missing.name = std::string(dialogue);
      missing.found = false;
      from = addNode(std::move(missing));
    }
    const std::string key =
        std::to_string(static_cast<int>(kind)) + ' ' + std::to_string(from) + ' ' + std::to_string(self);
    if (edgeKeys_.insert(key).second)
      map_.edges.push_back({kind, from, self, {}, LabelKind::Text, {}, list, line});
  }

  // "fragt nach" says less than "setzt voraus" or "nur vor" between the same two dialogues.
  void dropUnclearNextToClear() {
    std::unordered_set<std::string> clear;
    const auto pair = [](const Edge& e) { return std::to_string(e.from) + ' ' + std::to_string(e.to); };
    for (const Edge& e : map_.edges) {
      if (e.kind == EdgeKind::Requires || e.kind == EdgeKind::RequiresNot) clear.insert(pair(e));
    }
    if (clear.empty()) return;
    map_.edges.erase(
        std::remove_if(map_.edges.begin(), map_.edges.end(),
                       [&](const Edge& e) { return e.kind == EdgeKind::Asks && clear.count(pair(e)); }),
        map_.edges.end());
  }

  // --- what the information part and the handlers do -----------------------------------------------

  int functionNamed(std::string_view name) const {
    if (name.empty()) return -1;
    const auto found = functionIndex_.find(DaedalusNameKey(name));
    return found == functionIndex_.end() ? -1 : static_cast<int>(found->second);
  }

  // The calls of a function's body, read once however often it is called.
  const std::vector<Call>& callsOf(int f) {
    Function& function = functions_[static_cast<size_t>(f)];
    if (!function.callsKnown) {
      function.calls = FindCalls(code_[static_cast<size_t>(function.list)], function.decl->bodyFirst,
                                 function.decl->bodyLast);
      function.callsKnown = true;
    }
    return function.calls;
  }

  // Where the calls of some code stand: a header's own text, or a function (index into functions_).
  struct Place {
    const CodeText* text = nullptr;
    int function = -1;
    int list = -1;
  };

  void readHeaderInfo(int self, const CodeText& text) {
    if (text.text.empty()) return;
    const Code code = ReadCode(text.text);
    follow(self, FindCalls(code), {&text, -1, map_.nodes[static_cast<size_t>(self)].list}, -1);
  }

  // An instance's information function, or a handler's function.
  void readFunctionAsCode(int self, int f) {
    if (f < 0) return;
    const Function& function = functions_[static_cast<size_t>(f)];
    follow(self, callsOf(f), {&loose_[static_cast<size_t>(function.list)], f, function.list}, f);
  }

  // Applies the calls of the node's own code, and of every function of the lists that it calls, to
  // the node: each function once, however often or deep it is called; a call back into a function
  // already on the way is cut.
  void follow(int self, const std::vector<Call>& ownCalls, Place own, int ownFunction) {
    struct Frame {
      const std::vector<Call>* calls;
      size_t next;
      Place place;
    };
    std::unordered_set<int> seen;
    if (ownFunction >= 0) {
      seen.insert(ownFunction);
      functions_[static_cast<size_t>(ownFunction)].read = true;
    }
    std::vector<Frame> stack{{&ownCalls, 0, own}};
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next >= frame.calls->size()) {
        stack.pop_back();
        continue;
      }
      const Call& call = (*frame.calls)[frame.next++];
      const Place place = frame.place;
      if (call.kind != CallKind::Other) {
        apply(self, call, place, place.function == ownFunction ? -1 : place.function);
        continue;
      }
      const int f = functionNamed(call.target);
      if (f < 0 || !seen.insert(f).second) continue;
      Function& function = functions_[static_cast<size_t>(f)];
      function.read = true;
      // callsOf may fill the function's list: the frame reference is not used past this point.
      const std::vector<Call>& calls = callsOf(f);
      stack.push_back({&calls, 0, {&loose_[static_cast<size_t>(function.list)], f, function.list}});
    }
  }

  void apply(int self, const Call& call, const Place& place, int via) {
    Node& node = map_.nodes[static_cast<size_t>(self)];
    switch (call.kind) {
      case CallKind::KnowsInfo:
      case CallKind::Other:
        break;
      case CallKind::ClearChoices:
        node.clearsChoices = true;
        break;
      case CallKind::StopProcessInfos:
        node.endsTalk = true;
        break;
      case CallKind::AddChoice: {
        const std::string npc = node.npc;
        const bool reachable = node.reachable;
        const int to = handlerNode(call.target, npc, reachable);
        const std::string key = "o " + std::to_string(self) + ' ' + std::to_string(place.list) + ' ' +
                                std::to_string(place.function) + ' ' + std::to_string(call.offset);
        if (!edgeKeys_.insert(key).second) break;
        Edge edge{EdgeKind::Offers, self, to,         call.label,
                  call.labelKind,   {},   place.list, place.text->listLineAt(call.offset)};
        if (via >= 0) edge.via = std::string(functions_[static_cast<size_t>(via)].decl->name);
        map_.edges.push_back(std::move(edge));
        break;
      }
    }
  }

  int handlerNode(std::string_view name, const std::string& npc, bool reachable) {
    const int known = lookup(name);
    if (known >= 0) return known;
    Node handler;
    handler.kind = NodeKind::Handler;
    handler.name = std::string(name);
    handler.npc = npc;
    handler.reachable = reachable;
    const int added = addNode(std::move(handler));
    handlers_.push_back(added);
    return added;
  }

  void readHandlers() {
    while (!handlers_.empty()) {
      const int handler = handlers_.front();
      handlers_.pop_front();
      Node& node = map_.nodes[static_cast<size_t>(handler)];
      const int f = functionNamed(node.name);
      if (f < 0) {
        node.found = false;
        continue;
      }
      const Function& function = functions_[static_cast<size_t>(f)];
      node.list = function.list;
      node.line = loose_[static_cast<size_t>(function.list)].listLineAt(function.decl->offset);
      readFunctionAsCode(handler, f);
    }
  }

  // Handlers that only functions no dialogue reaches offer (a daemon, an item's use, a file not
  // given): listed as "nicht erreichbar" rather than left out.
  void listUnreachable() {
    for (size_t f = 0; f < functions_.size(); ++f) {
      if (functions_[f].read) continue;
      const std::string_view name = functions_[f].decl->name;
      for (const Call& call : callsOf(static_cast<int>(f))) {
        if (call.kind != CallKind::AddChoice || lookup(call.target) >= 0) continue;
        const int dialogue = lookup(call.dialogue);
        const std::string npc = dialogue >= 0 ? map_.nodes[static_cast<size_t>(dialogue)].npc : std::string();
        const int handler = handlerNode(call.target, npc, false);
        map_.nodes[static_cast<size_t>(handler)].offeredIn = std::string(name);
      }
      readHandlers();
    }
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

  DialogueMap map_;
  std::unordered_map<std::string, int> index_;  // name key -> node
  std::vector<Reading> readings_;
  std::vector<CodeText> loose_;  // per list: the code outside the headers
  std::vector<Code> code_;       // per list: its tokens
  std::deque<std::vector<Declaration>> declarations_;
  std::vector<Function> functions_;                        // in the order of the lists
  std::unordered_map<std::string, size_t> functionIndex_;  // name key -> first function of that name
  std::deque<int> handlers_;                               // handlers whose code is still to be read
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

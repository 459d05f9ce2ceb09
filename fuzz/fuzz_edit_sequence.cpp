// A random sequence of inserts, edits and deletes through the core writers, given only where the
// editor gives them: at a slot or head line chosen through the selection context, headers at the top
// level, messages and "Gespräch beenden" inside a header, own code anywhere. Beside the list the
// target keeps a model of the elements; after every step the list must be exactly the model's lines
// (so it still ends with the root slot line and every block is whole), the block routines must find
// each end line, and the readers must give back what was written.
//
// Field texts keep clear of what the line format cannot escape (" | ", ", ", " : ", "<>", ":  :", a
// comma in the speaker, " |" in the voice, "condition" in a message head that may stand right below a
// header, CR, LF, NUL): such texts split when read back, as documented. All other bytes are fuzzed.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/header.h"
#include "dialogue/line_list.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "dialogue/selection.h"
#include "dialogue/state.h"
#include "fuzz_support.h"
#include "text/cp1252.h"

namespace {

using namespace pw;

constexpr int kMaxSteps = 64;
constexpr int kMaxLines = 4000;
const std::string kLevel = "    ";

enum class Kind { Header, Condition, Message, Code, End };

struct Element {
  Kind kind = Kind::End;
  HeaderFields header;  // its condition empty with "Profi-Conditions"; profiConditions unused
  MessageFields message;
  std::vector<std::string> code;
  std::vector<Element> body;  // header and condition
};
using Body = std::vector<Element>;

// ---- the lines of the model ----------------------------------------------------------------------

// Where a line of the rendered list leads in the model. Only slot and head lines can be selected.
struct Place {
  Body* body = nullptr;  // the container; nullptr for text and end lines
  size_t position = 0;   // the element's position, or body->size() for the slot line
  bool head = false;     // head line of the element at `position`, else the slot line
  std::string indent;
  const Element* header = nullptr;  // the enclosing header
};

struct Head {
  int index;
  const Element* element;
  std::string indent;
  const Element* header;
};

struct Rendered {
  std::vector<std::string> lines;
  std::vector<Place> places;
  std::vector<Head> heads;
  void add(std::string line, Place place = {}) {
    lines.push_back(std::move(line));
    places.push_back(std::move(place));
  }
};

std::string HeaderHeadLine(const std::string& indent, const HeaderFields& f) {
  std::string line = indent + "<>Kopf: " + f.name + " | " + f.npc;
  if (!f.condition.empty()) line += " | " + f.condition;
  if (f.important) line += " | important";
  if (f.permanent) line += " | permanent";
  if (!f.description.empty()) line += " | \"" + f.description + "\"";
  return line + " | ";
}

std::string HeaderEndLine(const std::string& indent, const std::string& name) {
  return indent + ":  :Ende von Kopf: \"" + name + "\"";
}

std::string ConditionEndLine(const std::string& indent) { return indent + ":  :Ende von Condition:"; }

void Render(Body& body, const std::string& indent, const Element* header, Rendered& out) {
  for (size_t k = 0; k < body.size(); ++k) {
    Element& e = body[k];
    out.heads.push_back({static_cast<int>(out.lines.size()), &e, indent, header});
    const Place head{&body, k, true, indent, header};
    switch (e.kind) {
      case Kind::Header:
        out.add(HeaderHeadLine(indent, e.header), head);
        Render(e.body, indent + kLevel, &e, out);
        out.add(indent + kLevel + "<>", {&e.body, e.body.size(), false, indent + kLevel, &e});
        out.add(HeaderEndLine(indent, e.header.name));
        break;
      case Kind::Condition:
        out.add(indent + "<>Condition:", head);
        Render(e.body, indent + kLevel, header, out);
        out.add(indent + kLevel + "<>", {&e.body, e.body.size(), false, indent + kLevel, header});
        out.add(ConditionEndLine(indent));
        break;
      case Kind::Message: {
        const MessageFields& m = e.message;
        out.add(indent + "<>Message: " + m.speaker + ", " + m.voice + " | " + m.listener + " : ", head);
        for (const std::string& text : m.textLines) out.add(indent + ":  :Message: \"" + text + "\"");
        break;
      }
      case Kind::Code:
        out.add(indent + "<>Eigener Code: ", head);
        for (const std::string& code : e.code) out.add(indent + ":  :Code: " + code);
        break;
      case Kind::End:
        out.add(indent +
                    "<>Gespr\xe4"
                    "ch beenden:",
                head);
        break;
    }
  }
}

Rendered RenderList(Body& root) {
  Rendered out;
  Render(root, "", nullptr, out);
  out.add("<>", {&root, root.size(), false, "", nullptr});
  return out;
}

int LineCount(const Element& e) {
  int n = 1;
  switch (e.kind) {
    case Kind::Header:
    case Kind::Condition:
      for (const Element& inner : e.body) n += LineCount(inner);
      return n + 2;
    case Kind::Message:
      return n + static_cast<int>(e.message.textLines.size());
    case Kind::Code:
      return n + static_cast<int>(e.code.size());
    case Kind::End:
      return n;
  }
  return n;
}

std::string_view KindWord(Kind kind) {
  switch (kind) {
    case Kind::Header:
      return "Kopf";
    case Kind::Condition:
      return "Condition";
    case Kind::Message:
      return "Message";
    case Kind::Code:
      return "Eigener Code";
    case Kind::End:
      return kEndOfConversationWord;
  }
  return {};
}

bool HasConditionBlock(const Element& header) {
  return !header.body.empty() && header.body.front().kind == Kind::Condition;
}

// ---- field texts ---------------------------------------------------------------------------------

const std::initializer_list<std::string_view> kUnescapable = {" | ", ", ", " : ", "<>", ":  :"};

// Replaces, byte by byte, whatever would make a marker appear across the field's bytes once it
// stands between `left` and `right` in its line; markers are found ignoring case, as the readers do.
std::string Clean(std::string field, std::string_view left, std::string_view right,
                  std::initializer_list<std::string_view> markers,
                  std::initializer_list<std::string_view> more = {}) {
  for (char& c : field) {
    if (c == '\r' || c == '\n' || c == '\0') c = 'x';
  }
  for (bool changed = true; changed;) {
    changed = false;
    const std::string line = std::string(left) + field + std::string(right);
    for (const auto& list : {markers, more}) {
      for (std::string_view marker : list) {
        for (size_t at = 0; !changed && at + marker.size() <= line.size(); ++at) {
          if (!Cp1252EqualsNoCase(std::string_view(line).substr(at, marker.size()), marker)) continue;
          const size_t from = std::max(at, left.size());
          const size_t to = std::min(at + marker.size(), left.size() + field.size());
          if (from < to) {
            field[from - left.size()] = 'x';
            changed = true;
          }
        }
      }
    }
  }
  return field;
}

std::string Text(FuzzedDataProvider& fdp, size_t max) { return fdp.ConsumeRandomLengthString(max); }

HeaderFields RandomHeader(FuzzedDataProvider& fdp) {
  HeaderFields f;
  f.name = Clean(Text(fdp, 16), "<>Kopf: ", " | ", kUnescapable);
  f.npc = Clean(Text(fdp, 16), " | ", " | ", kUnescapable);
  f.condition = Clean(Text(fdp, 16), " | ", " | ", kUnescapable);
  // Read back, a field is classified by its content.
  if (f.condition == "important" || f.condition == "permanent") f.condition += 'x';
  if (!f.condition.empty() && f.condition.front() == '"') f.condition.front() = 'x';
  f.description = Clean(Text(fdp, 16), " | \"", "\" | ", kUnescapable);
  f.important = fdp.ConsumeBool();
  f.permanent = fdp.ConsumeBool();
  f.profiConditions = fdp.ConsumeBool();
  return f;
}

std::vector<std::string> RandomLines(FuzzedDataProvider& fdp) {
  std::vector<std::string> lines(fdp.ConsumeIntegralInRange<size_t>(0, 3));
  for (std::string& line : lines) line = Clean(Text(fdp, 24), "", "", {});
  return lines;
}

MessageFields RandomMessage(FuzzedDataProvider& fdp) {
  MessageFields f;
  f.speaker = Clean(Text(fdp, 16), "<>Message: ", ", ", kUnescapable, {",", "condition"});
  f.voice = Clean(Text(fdp, 8), ", ", " | ", kUnescapable, {" |", "condition"});
  f.listener = Clean(Text(fdp, 16), " | ", " : ", kUnescapable, {"condition"});
  f.textLines = RandomLines(fdp);
  return f;
}

// The header as the model keeps it: "Profi-Conditions" leaves the simple condition out.
HeaderFields Stored(HeaderFields f) {
  if (f.profiConditions) f.condition.clear();
  f.profiConditions = false;
  return f;
}

bool SameHeader(const HeaderFields& loaded, const Element& e) {
  const HeaderFields& f = e.header;
  return loaded.name == f.name && loaded.npc == f.npc && loaded.condition == f.condition &&
         loaded.description == f.description && loaded.important == f.important &&
         loaded.permanent == f.permanent && loaded.profiConditions == HasConditionBlock(e);
}

bool SameMessage(const MessageFields& a, const MessageFields& b) {
  return a.speaker == b.speaker && a.voice == b.voice && a.listener == b.listener &&
         a.textLines == b.textLines;
}

// ---- checks --------------------------------------------------------------------------------------

[[noreturn]] void ReportMismatch(const std::vector<std::string>& list,
                                 const std::vector<std::string>& model) {
  std::fprintf(stderr, "list (%zu lines) and model (%zu lines) differ:\n", list.size(), model.size());
  for (size_t k = 0; k < std::max(list.size(), model.size()) && k < 200; ++k) {
    const char* a = k < list.size() ? list[k].c_str() : "<none>";
    const char* b = k < model.size() ? model[k].c_str() : "<none>";
    std::fprintf(stderr, "%c %3zu list  [%s]\n      model [%s]\n", std::string_view(a) == b ? ' ' : '!', k, a,
                 b);
  }
  std::abort();
}

// Every block the writers made is whole, and the readers give back what was written. A state of its
// own, so that the checks leave the editor's state as the commands left it.
void CheckBlocks(const VectorLineList& list, const Rendered& model) {
  ProgramState state;
  for (const Head& h : model.heads) {
    const Element& e = *h.element;
    switch (e.kind) {
      case Kind::Header: {
        const int d = BlockLength(state.search, list, h.index, "Kopf");
        FUZZ_CHECK(d == LineCount(e) - 1);
        FUZZ_CHECK(list.at(h.index + d) == HeaderEndLine(h.indent, e.header.name));
        FUZZ_CHECK(SameHeader(LoadHeaderForEdit(state, list, h.indent, h.index), e));
        break;
      }
      case Kind::Condition: {
        const int d = BlockLength(state.search, list, h.index, "Condition");
        FUZZ_CHECK(d == LineCount(e) - 1);
        FUZZ_CHECK(list.at(h.index + d) == ConditionEndLine(h.indent));
        break;
      }
      case Kind::Message:
        FUZZ_CHECK(BlockLength(state.search, list, h.index, "Message") ==
                   static_cast<int>(e.message.textLines.size()));
        FUZZ_CHECK(SameMessage(LoadMessageForEdit(state, list, h.index), e.message));
        FindEnclosingHeader(state, list, h.index);
        FUZZ_CHECK(h.header != nullptr && state.HeaderName == h.header->header.name &&
                   state.HeaderNpc == h.header->header.npc);
        break;
      case Kind::Code:
        FUZZ_CHECK(BlockLength(state.search, list, h.index, "Code") == static_cast<int>(e.code.size()));
        FUZZ_CHECK(LoadOwnCodeLines(state, list, h.index) == e.code);
        break;
      case Kind::End:
        break;
    }
  }
}

Rendered CheckList(const VectorLineList& list, Body& root) {
  Rendered model = RenderList(root);
  if (list.lines() != model.lines) ReportMismatch(list.lines(), model.lines);
  FUZZ_CHECK(list.count() >= 1 && list.at(list.count() - 1) == kRootSlotLine);
  CheckBlocks(list, model);
  return model;
}

// ---- the commands --------------------------------------------------------------------------------

void Insert(FuzzedDataProvider& fdp, ProgramState& state, VectorLineList& list, const Place& place) {
  state.EditMode = 0;  // every button of the insert menu
  const bool top = state.CurrentIndent.empty();
  const InsertButtons buttons = InsertButtonsFor(state);
  FUZZ_CHECK(buttons.kopf == top && buttons.message == !top && buttons.gespraech == !top);
  const int choice = fdp.ConsumeIntegralInRange(0, top ? 1 : 2);
  Element e;
  if (top && choice == 0) {
    const HeaderFields f = RandomHeader(fdp);
    WriteHeader(state, list, state.CurrentIndent, state.SelectedIndex, f);
    e.kind = Kind::Header;
    e.header = Stored(f);
    if (f.profiConditions) e.body.push_back(Element{Kind::Condition, {}, {}, {}, {}});
  } else if (choice == 1) {
    e.kind = Kind::Code;
    e.code = RandomLines(fdp);
    const int offset = WriteOwnCode(state, list, state.CurrentIndent, state.SelectedIndex, e.code);
    FUZZ_CHECK(offset == static_cast<int>(e.code.size()) + 1);
    if (e.code.empty()) return;  // an empty code box writes nothing
  } else if (choice == 0) {
    // "Message einfügen" reads the enclosing header for the speaker and listener choices.
    FindEnclosingHeader(state, list, state.SelectedIndex);
    FUZZ_CHECK(place.header != nullptr && state.HeaderName == place.header->header.name);
    e.kind = Kind::Message;
    e.message = RandomMessage(fdp);
    const int m = WriteMessage(state, list, state.CurrentIndent, state.SelectedIndex, e.message);
    FUZZ_CHECK(m == static_cast<int>(e.message.textLines.size()));
  } else {
    e.kind = Kind::End;
    WriteEndOfConversation(state, list, state.CurrentIndent, state.SelectedIndex);
  }
  FUZZ_CHECK(state.EditMode == 0);
  place.body->insert(place.body->begin() + static_cast<std::ptrdiff_t>(place.position), std::move(e));
}

// Edit: the element's load routine fills the dialog; "Ok" writes back the same or new values, or the
// dialog is closed by its frame and nothing is written.
void Edit(FuzzedDataProvider& fdp, ProgramState& state, VectorLineList& list, const Place& place) {
  Element& e = (*place.body)[place.position];
  FUZZ_CHECK(SelectedKindWord(state, list) == KindWord(e.kind));
  state.EditMode = 1;
  const int answer = fdp.ConsumeIntegralInRange(0, 2);  // 0 unchanged, 1 new values, 2 closed
  switch (e.kind) {
    case Kind::Header: {
      const HeaderFields loaded = LoadHeaderForEdit(state, list, state.CurrentIndent, state.SelectedIndex);
      FUZZ_CHECK(SameHeader(loaded, e));
      if (answer == 2) return;
      const HeaderFields f = answer == 0 ? loaded : RandomHeader(fdp);
      WriteHeader(state, list, state.CurrentIndent, state.SelectedIndex, f);
      e.header = Stored(f);
      if (HasConditionBlock(e) && !f.profiConditions) {
        e.body.erase(e.body.begin());
      } else if (!HasConditionBlock(e) && f.profiConditions) {
        e.body.insert(e.body.begin(), Element{Kind::Condition, {}, {}, {}, {}});
      }
      break;
    }
    case Kind::Message: {
      const MessageFields loaded = LoadMessageForEdit(state, list, state.SelectedIndex);
      FUZZ_CHECK(SameMessage(loaded, e.message));
      if (answer == 2) return;
      const MessageFields f = answer == 0 ? loaded : RandomMessage(fdp);
      const int m = WriteMessage(state, list, state.CurrentIndent, state.SelectedIndex, f);
      FUZZ_CHECK(m == static_cast<int>(f.textLines.size()));
      e.message = f;
      break;
    }
    case Kind::Code: {
      const std::vector<std::string> loaded = LoadOwnCodeLines(state, list, state.SelectedIndex);
      FUZZ_CHECK(loaded == e.code);
      if (answer == 2) return;
      const std::vector<std::string> lines = answer == 0 ? loaded : RandomLines(fdp);
      FUZZ_CHECK(WriteOwnCode(state, list, state.CurrentIndent, state.SelectedIndex, lines) == -1);
      e.code = lines;
      break;
    }
    case Kind::Condition:
    case Kind::End:
      return;  // no edit operation; EditMode stays 1
  }
  FUZZ_CHECK(state.EditMode == 0);
}

void Delete(ProgramState& state, VectorLineList& list, const Place& place) {
  const Element& e = (*place.body)[place.position];
  FUZZ_CHECK(SelectedKindWord(state, list) == KindWord(e.kind));
  FUZZ_CHECK(DeleteSelectedElement(state, list) == LineCount(e));
  place.body->erase(place.body->begin() + static_cast<std::ptrdiff_t>(place.position));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  Body root;
  VectorLineList list({std::string(kRootSlotLine)});
  ProgramState state;
  Rendered model = CheckList(list, root);
  for (int step = 0; step < kMaxSteps && fdp.remaining_bytes() > 0 && list.count() < kMaxLines; ++step) {
    // A click on a line; only slot and head lines offer commands.
    int index = fdp.ConsumeIntegralInRange(0, list.count() - 1);
    while (model.places[static_cast<size_t>(index)].body == nullptr) index = (index + 1) % list.count();
    const Place place = model.places[static_cast<size_t>(index)];
    state.SelectedIndex = index;
    const ContextMenu menu = ReadSelectionContext(state, list);
    FUZZ_CHECK(menu == (place.head ? ContextMenu::Full : ContextMenu::InsertOnly));
    FUZZ_CHECK(state.CurrentIndent == place.indent);

    const int command = place.head ? fdp.ConsumeIntegralInRange(0, 2) : 0;
    if (command == 0) {
      Insert(fdp, state, list, place);
    } else if (command == 1) {
      Edit(fdp, state, list, place);
    } else {
      Delete(state, list, place);
    }
    model = CheckList(list, root);
  }

  // PW_FUZZ_PRINT=1 shows the list an input builds, to see how deep the sequences go.
  static const bool print = std::getenv("PW_FUZZ_PRINT") != nullptr;
  if (print) {
    for (const std::string& line : list.lines()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "---\n");
  }

  // The list the writers made converts without an error, and its saved file converts the same.
  ProgramState run;
  const std::string script = ConvertDialogueList(run, list);
  FUZZ_CHECK(ConvertDiaText(FormatDiaText(list)) == script);
  return 0;
}

// Any bytes as a dialogue list, and every block routine and element reader run on every line of it:
// head lines at the end, missing end lines, markers inside texts, lines outside the grammar.
// On up to eight head lines the writers run too, on a copy, as Edit and Insert would there.
// The list's index error is an allowed answer (the editor shows it in an error box); anything else
// that leaves a routine, and every sanitizer report, is a fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compile/script_output.h"
#include "dialogue/dia_file.h"
#include "dialogue/header.h"
#include "dialogue/line_list.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "dialogue/selection.h"
#include "dialogue/state.h"
#include "fuzz_support.h"
#include "settings/line_colour.h"

namespace {

using namespace pw;

constexpr std::string_view kKinds[] = {"Message", "Code", "Kopf", "Condition", "Eigener Code", "message", ""};
// Removing blocks and writing copy the list, so only this many head lines per input are tried.
constexpr int kDeletesPerInput = 8;

template <typename Call>
void AllowIndexError(Call call) {
  try {
    call();
  } catch (const ListIndexError&) {
  }
}

bool ColonAt(std::string_view line, size_t prefix) { return line.size() > prefix && line[prefix] == ':'; }

// The prefix length BlockLength measures: the text before the first "<>", or the not-found text.
size_t PrefixLength(SearchState& search, std::string_view line) {
  return ExtractBetween(search, "", kSlotMarker, line, 0).size();
}

void CheckBlockLength(SearchState& search, const VectorLineList& list, int head, std::string_view kind) {
  const int n = list.count();
  const int length = BlockLength(search, list, head, kind);
  FUZZ_CHECK(length >= 0 && length <= n - 1 - head);
  const bool textBlock = kind == "Message" || kind == "Code";
  const bool endBlock = kind == "Kopf" || kind == "Condition";
  if (!textBlock && !endBlock) {
    FUZZ_CHECK(length == 0);
    return;
  }
  const size_t prefix = PrefixLength(search, list.at(head));
  for (int k = 1; k <= length; ++k) {
    const bool colon = ColonAt(list.at(head + k), prefix);
    // A text block is a run of such lines; an end block stops at the first one.
    FUZZ_CHECK(textBlock ? colon : (colon == (k == length)) || (!colon && head + k == n - 1));
  }
  if (textBlock && head + length + 1 < n) FUZZ_CHECK(!ColonAt(list.at(head + length + 1), prefix));
  if (endBlock && length < n - 1 - head) FUZZ_CHECK(ColonAt(list.at(head + length), prefix));
}

void CheckDeleteBlock(SearchState& search, const VectorLineList& list, int head, std::string_view kind) {
  // Deleting takes at most the counted block, and never a slot or head line of the element's own or
  // an outer level.
  const int length = DeleteLength(search, list, head, kind);
  FUZZ_CHECK(length >= 0 && length <= BlockLength(search, list, head, kind));
  const bool endBlock = kind == "Kopf" || kind == "Condition";
  if (endBlock) {
    const size_t prefix = PrefixLength(search, list.at(head));
    for (int k = 1; k <= length; ++k) {
      const LineInfo info = ClassifyLine(search, list.at(head + k));
      FUZZ_CHECK(info.kind == LineKind::TextOrEnd || info.indent.size() > prefix);
    }
  }
  VectorLineList copy(list.lines());
  DeleteBlock(search, copy, head, kind);
  FUZZ_CHECK(copy.count() == list.count() - length);
  for (int k = 0; k <= head; ++k) FUZZ_CHECK(copy.at(k) == list.at(k));
  for (int k = head + 1; k < copy.count(); ++k) FUZZ_CHECK(copy.at(k) == list.at(k + length));
}

// The selection context agrees with the line grammar, and Delete removes what the block routines count.
void CheckSelection(ProgramState& state, const VectorLineList& list, int i, const LineInfo& info,
                    bool tryDelete) {
  state.SelectedIndex = i;
  state.CurrentIndent = "\x01stale";
  const ContextMenu menu = ReadSelectionContext(state, list);
  switch (info.kind) {
    case LineKind::TextOrEnd:
      FUZZ_CHECK(menu == ContextMenu::Empty);
      return;
    case LineKind::Slot:
      FUZZ_CHECK(menu == ContextMenu::InsertOnly);
      break;
    case LineKind::Head:
      FUZZ_CHECK(menu == ContextMenu::Full);
      break;
  }
  FUZZ_CHECK(state.CurrentIndent == info.indent);
  const InsertButtons buttons = InsertButtonsFor(state);
  FUZZ_CHECK(buttons.kopf == info.indent.empty() && buttons.message != info.indent.empty());
  if (menu != ContextMenu::Full) return;
  FUZZ_CHECK(SelectedKindWord(state, list) == info.kindWord);
  if (!tryDelete) return;
  VectorLineList copy(list.lines());
  const int removed = DeleteSelectedElement(state, copy);
  FUZZ_CHECK(removed >= 1 && copy.count() == list.count() - removed);
}

void ReadElements(ProgramState& state, const VectorLineList& list, int i, const std::string& indent) {
  AllowIndexError([&] { ReadHeaderNameAndNpc(state, list, i); });
  AllowIndexError([&] { FindEnclosingHeader(state, list, i); });
  AllowIndexError([&] {
    state.GenerateMode = 1;
    LoadHeaderForEdit(state, list, indent, i);
    FUZZ_CHECK(state.GenerateMode == 0);
  });
  AllowIndexError([&] {
    const MessageFields fields = LoadMessageForEdit(state, list, i);
    FUZZ_CHECK(static_cast<int>(fields.textLines.size()) == BlockLength(state.search, list, i, "Message"));
  });
  AllowIndexError([&] {
    const std::vector<std::string> code = LoadOwnCodeLines(state, list, i);
    FUZZ_CHECK(static_cast<int>(code.size()) == BlockLength(state.search, list, i, "Code"));
  });
}

void EmitElements(ProgramState& state, const VectorLineList& list, int i, const std::string& indent) {
  ScriptOutput output;
  AllowIndexError([&] { LoadHeader(state, list, output, indent, i); });
  AllowIndexError([&] {
    const int counter = state.OutputCounter;
    EmitMessage(state, list, output, i);
    FUZZ_CHECK(state.OutputCounter == counter + 1);
  });
  AllowIndexError([&] { LoadOwnCode(state, list, output, i); });
  FUZZ_CHECK(state.GenerateMode == 0);
}

// The lines above `index` stay as they were, whatever a writer did at or below it.
void CheckAboveUnchanged(const VectorLineList& before, const VectorLineList& after, int index) {
  FUZZ_CHECK(after.count() >= index);
  for (int k = 0; k < index; ++k) FUZZ_CHECK(after.at(k) == before.at(k));
}

// The writers on a list as hand edits left it: Edit and Ok on the head line at `i` with what its
// reader gave (a header also with "Profi-Conditions" turned over), and an insert of each kind there.
void RunWriters(const VectorLineList& list, int i, const std::string& indent) {
  ProgramState state;
  auto onCopy = [&](auto write) {
    VectorLineList copy(list.lines());
    AllowIndexError([&] { write(copy); });
    CheckAboveUnchanged(list, copy, i);
    return copy;
  };
  for (const bool turnOver : {false, true}) {
    onCopy([&](VectorLineList& copy) {
      HeaderFields fields = LoadHeaderForEdit(state, copy, indent, i);
      if (turnOver) fields.profiConditions = !fields.profiConditions;
      state.EditMode = 1;
      WriteHeader(state, copy, indent, i, fields);
      FUZZ_CHECK(state.EditMode == 0);
    });
  }
  onCopy([&](VectorLineList& copy) {
    const MessageFields fields = LoadMessageForEdit(state, copy, i);
    state.EditMode = 1;
    WriteMessage(state, copy, indent, i, fields);
  });
  onCopy([&](VectorLineList& copy) {
    const std::vector<std::string> code = LoadOwnCodeLines(state, copy, i);
    state.EditMode = 1;
    WriteOwnCode(state, copy, indent, i, code);
    // Rewritten with what was read, the element keeps its number of lines (a text line without
    // "Code: " reads as "nichts gefunden", so the bytes may change).
    FUZZ_CHECK(copy.count() == list.count());
  });

  HeaderFields header;
  header.name = "N";
  header.npc = "Npc";
  header.profiConditions = true;
  const int n = list.count();
  state.EditMode = 0;
  FUZZ_CHECK(onCopy([&](VectorLineList& copy) { WriteHeader(state, copy, indent, i, header); }).count() ==
             n + 6);
  FUZZ_CHECK(onCopy([&](VectorLineList& copy) {
               WriteMessage(state, copy, indent, i, MessageFields{"Der Held", "15", "Zu Npc", {"Hallo"}, {}});
             }).count() == n + 2);
  FUZZ_CHECK(onCopy([&](VectorLineList& copy) {
               WriteOwnCode(state, copy, indent, i, {"a", "b"});
             }).count() == n + 3);
  FUZZ_CHECK(onCopy([&](VectorLineList& copy) { WriteEndOfConversation(state, copy, indent, i); }).count() ==
             n + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const VectorLineList list(SplitLines(pw::fuzz::AsText(data, size)));
  const int n = list.count();
  ProgramState state;
  int deletes = 0;
  for (int i = 0; i < n; ++i) {
    const std::string_view line = list.at(i);
    const LineInfo info = ClassifyLine(state.search, line);
    for (std::string_view kind : kKinds) CheckBlockLength(state.search, list, i, kind);
    const bool tryDelete = info.kind == LineKind::Head && deletes < kDeletesPerInput;
    if (tryDelete) {
      ++deletes;
      for (std::string_view kind : kKinds) CheckDeleteBlock(state.search, list, i, kind);
    }
    CheckSelection(state, list, i, info, tryDelete);
    if (tryDelete) RunWriters(list, i, info.indent);
    ReadElements(state, list, i, info.indent);
    EmitElements(state, list, i, info.indent);
    ClassifyLineColour(state.search, line);
  }
  std::vector<std::string> names;
  CollectDialogueNames(state, list, names);
  // Each name stands behind its own "<>Kopf: ".
  FUZZ_CHECK(names.size() * 8 <= JoinLines(list).size());
  // Out of range is the index error, never a fault.
  for (int bad : {-1, n}) {
    AllowIndexError([&] { BlockLength(state.search, list, bad, "Kopf"); });
    AllowIndexError([&] { ReadHeaderNameAndNpc(state, list, bad); });
  }
  return 0;
}

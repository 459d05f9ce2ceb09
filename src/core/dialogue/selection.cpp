/*
 * Reads the selected line to choose the context menu and record its indent, and deletes the
 * selected element. ReadSelectionContext sets CurrentIndent, which SelectedKindWord,
 * InsertButtonsFor and DeleteSelectedElement all depend on.
 */
#include "dialogue/selection.h"

#include "dialogue/lines.h"

namespace pw {

ContextMenu ReadSelectionContext(ProgramState& state, const LineList& list) {
  const std::string_view line = list.at(state.SelectedIndex);
  // Without the slot marker before a colon, the line is a text or end line: no menu, and
  // CurrentIndent keeps its earlier value.
  if (SearchNeedle(state.search, kSlotMarker, ":", line, 0) != kSlotMarker) return ContextMenu::Empty;
  state.CurrentIndent = std::string(ExtractBetween(state.search, "", kSlotMarker, line, 0));
  // If no more than two characters follow the indent, the line holds only the marker and is a slot
  // line, so the menu offers insert only.
  return state.CurrentIndent.size() + 2 < line.size() ? ContextMenu::Full : ContextMenu::InsertOnly;
}

std::string SelectedKindWord(ProgramState& state, const LineList& list) {
  const std::string_view line = list.at(state.SelectedIndex);
  const std::string start = state.CurrentIndent + std::string(kSlotMarker);
  return std::string(ExtractBetween(state.search, start, ":", line, 0));
}

InsertButtons InsertButtonsFor(const ProgramState& state) {
  InsertButtons buttons;
  // At the top level only headers may be inserted; inside a header, everything except another
  // header.
  if (state.CurrentIndent.empty()) {
    buttons.message = false;
    buttons.gespraech = false;
  } else {
    buttons.kopf = false;
  }
  return buttons;
}

int DeleteSelectedElement(ProgramState& state, EditableLineList& list) {
  const std::string kind = SelectedKindWord(state, list);
  std::string blockKind;
  if (kind == "Message" || kind == "Kopf" || kind == "Condition") {
    blockKind = kind;
  } else if (kind == "Eigener Code") {
    blockKind = "Code";
  }
  // Kinds without a block remove only the head line; otherwise the head line and DeleteLength's
  // count go in a single removeRange.
  const int block = blockKind.empty() ? 0 : DeleteLength(state.search, list, state.SelectedIndex, blockKind);
  list.removeRange(state.SelectedIndex, block + 1);
  return block + 1;
}

}  // namespace pw

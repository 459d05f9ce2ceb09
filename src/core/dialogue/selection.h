#pragma once
// The selection context: which line the list commands act on, its indent, and which context menu
// the list offers; plus the list commands that need no dialog.

#include <string>

#include "dialogue/line_list.h"
#include "dialogue/state.h"

namespace pw {

enum class ContextMenu {
  None,        // before the first selection
  InsertOnly,  // PopupMenu1: slot line
  Full,        // PopupMenu2: head line ("Edit", "Insert", "Delete")
  Empty,       // PopupMenu3: text or end line, no items
};

// Reads line SelectedIndex and sets CurrentIndent (head and slot lines only); returns the menu.
ContextMenu ReadSelectionContext(ProgramState& state, const LineList& list);

// The kind word of the selected head line as Edit and Delete find it (a sentinel when none).
std::string SelectedKindWord(ProgramState& state, const LineList& list);

// Which insert-menu buttons are enabled at the selected level ("Code einfügen" is always enabled).
struct InsertButtons {
  bool kopf = true;
  bool message = true;
  bool gespraech = true;
};
InsertButtons InsertButtonsFor(const ProgramState& state);

// Delete: removes the selected head line with its block, as one range. No-op kinds remove only the
// head line. Returns the number of lines removed.
int DeleteSelectedElement(ProgramState& state, EditableLineList& list);

}  // namespace pw

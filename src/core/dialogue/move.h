#pragma once
// Rearranging elements of the dialogue list: moving an element past its neighbour of the same level
// and duplicating it. An element is a head line with its whole block; it never leaves its parent,
// the slot line of a level stays last in it and a condition block stays first in its header.

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/line_list.h"
#include "text/search.h"

namespace pw {

// The lines of one element: its head line at `head` and the `length - 1` lines of its block.
struct ElementSpan {
  int head = 0;
  int length = 1;
  std::string indent;
  std::string kindWord;
};

// The element whose head line is at `head`, when it is one that may be moved or duplicated: not a
// slot line, not a condition block, and a header only with its end line in place.
std::optional<ElementSpan> MovableElementAt(SearchState& search, const LineList& list, int head);

enum class MoveDirection { Up, Down };

// Where the element at `head` lands when moved past its previous (Up) or next (Down) element of the
// same level: the new index of its head line, or nullopt when no such move is allowed.
std::optional<int> MoveTarget(SearchState& search, const LineList& list, int head, MoveDirection direction);

// Moves the element at `head` as MoveTarget says, with one removal and one insertion of the shorter
// of the two elements. Returns the new index of its head line; nullopt (and no change) when the move
// is not allowed.
std::optional<int> MoveElement(SearchState& search, EditableLineList& list, int head, MoveDirection direction);

// The name a copy of header `name` gets: the name without a trailing "_<digits>", then "_2", "_3",
// ... the first that no header of the list has (letter case ignored, as the script language does).
std::string UniqueHeaderName(const LineList& list, std::string_view name);

// Inserts a copy of the element at `head` right below it; a header copy is renamed with
// UniqueHeaderName in its head line and end line. Returns the index of the copy's head line;
// nullopt (and no change) when the element may not be duplicated.
std::optional<int> DuplicateElement(SearchState& search, EditableLineList& list, int head);

}  // namespace pw

#pragma once
// The line grammar of the dialogue list and the block routines.

#include <string>
#include <string_view>

#include "dialogue/line_list.h"
#include "text/search.h"

namespace pw {

inline constexpr std::string_view kSlotMarker = "<>";
inline constexpr std::string_view kTextMarker = ":  :";
inline constexpr std::string_view kLevelIndent = "    ";
inline constexpr std::string_view kRootSlotLine = "<>";

enum class LineKind { Slot, Head, TextOrEnd };

struct LineInfo {
  LineKind kind = LineKind::TextOrEnd;
  std::string indent;    // prefix before the first "<>" (slot/head) or ":  :" (text/end)
  std::string kindWord;  // head: between "<>" and ":"; text/end: between ":  :" and ":"
};

// ClassifyLine's result as views into the line (or onto a sentinel), for readers that keep no copy.
struct LineView {
  LineKind kind = LineKind::TextOrEnd;
  std::string_view indent;
  std::string_view kindWord;
};

// Classifies a line as the selection context and the conversion do.
LineInfo ClassifyLine(SearchState& search, std::string_view line);
// The same, with the same cursor left behind, without copying the fields.
LineView ClassifyLineView(SearchState& search, std::string_view line);

// ExtractBetween(the line's first `from` bytes, ":", line, 0), once the line is known to start with
// them (a marker without letters, so case plays no part): the text up to the next ':' and the cursor
// that search leaves.
inline std::string_view WordUpToColon(SearchState& search, std::string_view line, size_t from) {
  for (size_t p = from; p < line.size(); ++p) {
    if (line[p] != ':') continue;
    search.SearchCursor = static_cast<int32_t>(p + 2);
    return line.substr(from, p - from);
  }
  search.SearchCursor = static_cast<int32_t>(line.size() + 1);
  return kNotFound;
}

// The number of lines that belong to the element below head line `head`;
// kind is "Message", "Code", "Kopf" or "Condition", anything else gives 0.
int BlockLength(SearchState& search, const LineList& list, int head, std::string_view kind);

// The lines that deleting the element below head line `head` removes: BlockLength's count, except
// that a header or condition block without its end line (a hand-edited file) stops before the next
// slot or head line of its own or an outer level, so no following element goes with it.
int DeleteLength(SearchState& search, const LineList& list, int head, std::string_view kind);

// Removes the lines DeleteLength counts, as one range; the head line stays.
void DeleteBlock(SearchState& search, EditableLineList& list, int head, std::string_view kind);

// An empty list (an empty file opened, every line deleted) becomes a new list again: the root slot
// line alone, at which the user can insert. Any other list stays as it is.
void RestoreRootSlotLine(EditableLineList& list);

// The lines joined by CR LF (no trailing break), as the whole-text searches read the list.
std::string JoinLines(const LineList& list);

}  // namespace pw

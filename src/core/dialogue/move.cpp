/*
 * Finds the elements of the dialogue list that may be rearranged, locates their same-level
 * neighbours and moves or copies whole line ranges. MovableElementAt classifies a head line and
 * measures its block with BlockLength. PreviousSibling walks upward to the nearest head of the
 * same indent and accepts it only when its span ends exactly at the element. NextSibling checks
 * only the line right after the span. MoveElement swaps two adjacent spans by moving the shorter
 * one. DuplicateElement copies a span, strips fixed sound names and renames a header copy through
 * UniqueHeaderName.
 */
#include "dialogue/move.h"

#include <unordered_set>
#include <vector>

#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "text/cp1252.h"

namespace pw {
namespace {

// Kind words are compared with == against ClassifyLine's kind word, so letter case matters there,
// unlike the case-blind end-line check.
constexpr std::string_view kHeaderWord = "Kopf";
constexpr std::string_view kConditionWord = "Condition";
constexpr std::string_view kOwnCodeWord = "Eigener Code";
constexpr std::string_view kMessageWord = "Message";
constexpr std::string_view kHeaderEndWord = "Ende von Kopf";

// Only spaces count as blanks here, and an empty view counts as all blanks.
bool AllBlanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The header's end line: at the header's own level, its word "Ende von Kopf" in any letter case.
bool IsHeaderEndLine(SearchState& search, std::string_view line, std::string_view indent) {
  // Cheap prefix test first: the end line must carry exactly the header's indent, directly
  // followed by the text marker, before ClassifyLine reads its kind word.
  if (!StartsWith(line, indent) || !StartsWith(line.substr(indent.size()), kTextMarker)) return false;
  const LineInfo info = ClassifyLine(search, line);
  return info.kind == LineKind::TextOrEnd && TextEquals(info.kindWord, kHeaderEndWord, 0) == 1;
}

// The head line of the element of the same level directly above the element at `head`, if the lines
// in between all belong to it.
std::optional<ElementSpan> PreviousSibling(SearchState& search, const LineList& list,
                                           const ElementSpan& element) {
  const std::string_view indent = element.indent;
  const size_t level = indent.size();
  for (int i = element.head - 1; i >= 0; --i) {
    const std::string_view line = list.at(i);
    // A shorter or foreign prefix is the parent's line: the element is the first of its level.
    if (line.size() <= level || !StartsWith(line, indent)) return std::nullopt;
    // The character at the element's level decides what the line is.
    const char c = line[level];
    if (c == ':' || c == ' ') continue;  // a text or end line of this level, or a deeper line
    // Anything other than ':', ' ' or '<' at this level means the walk has left the element's
    // level, so there is no sibling to swap with.
    if (c != '<') return std::nullopt;
    std::optional<ElementSpan> sibling = MovableElementAt(search, list, i);
    // The sibling's span must end exactly at the element, e.g. head 10 with length 4 ends at 14 ==
    // element.head; otherwise some line in between belongs to neither.
    if (!sibling || sibling->indent != indent || sibling->head + sibling->length != element.head) {
      return std::nullopt;
    }
    return sibling;
  }
  return std::nullopt;
}

std::optional<ElementSpan> NextSibling(SearchState& search, const LineList& list,
                                       const ElementSpan& element) {
  const int next = element.head + element.length;
  if (next >= list.count()) return std::nullopt;
  const std::string_view line = list.at(next);
  const size_t level = element.indent.size();
  // The next line must be a head of exactly this indent; slot and condition lines are then
  // rejected by MovableElementAt, which keeps the slot line last.
  if (line.size() <= level || !StartsWith(line, element.indent) || line[level] != '<') return std::nullopt;
  std::optional<ElementSpan> sibling = MovableElementAt(search, list, next);
  if (!sibling || sibling->indent != element.indent) return std::nullopt;
  return sibling;
}

// Owned copies are needed because the range is removed from the list before the copies are
// inserted again.
std::vector<std::string> CopyLines(const LineList& list, int first, int n) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(n));
  for (int i = first; i < first + n; ++i) lines.emplace_back(list.at(i));
  return lines;
}

// The header name of a line that, after blanks, starts with "<>Kopf: " in any letter case.
std::optional<std::string_view> HeaderNameOf(std::string_view line) {
  constexpr std::string_view marker = "<>Kopf: ";
  const size_t start = line.find_first_not_of(' ');
  // Checks the length before taking the marker-sized substring, so a short line yields nullopt
  // instead of a shorter slice.
  if (start == std::string_view::npos || line.size() - start < marker.size()) return std::nullopt;
  if (TextEquals(line.substr(start, marker.size()), marker, 0) != 1) return std::nullopt;
  const std::string_view rest = line.substr(start + marker.size());
  // The name runs to the first " | ", or to the line's end when there is none.
  return rest.substr(0, rest.find(" | "));
}

}  // namespace

std::optional<ElementSpan> MovableElementAt(SearchState& search, const LineList& list, int head) {
  if (head < 0 || head >= list.count()) return std::nullopt;
  const std::string_view line = list.at(head);
  LineInfo info = ClassifyLine(search, line);
  if (info.kind != LineKind::Head || !AllBlanks(info.indent)) return std::nullopt;
  // A slot line with blanks after its marker is still the slot line of its level.
  if (AllBlanks(std::string_view(line).substr(info.indent.size() + kSlotMarker.size()))) return std::nullopt;
  if (info.kindWord == kConditionWord) return std::nullopt;

  ElementSpan span;
  span.head = head;
  if (info.kindWord == kHeaderWord) {
    const int block = BlockLength(search, list, head, kHeaderWord);
    if (block == 0 || !IsHeaderEndLine(search, list.at(head + block), info.indent)) return std::nullopt;
    span.length = 1 + block;
  } else if (info.kindWord == kMessageWord) {
    span.length = 1 + BlockLength(search, list, head, kMessageWord);
  } else if (info.kindWord == kOwnCodeWord) {
    span.length = 1 + BlockLength(search, list, head, "Code");
  }
  span.indent = std::move(info.indent);
  span.kindWord = std::move(info.kindWord);
  return span;
}

std::optional<int> MoveTarget(SearchState& search, const LineList& list, int head, MoveDirection direction) {
  const std::optional<ElementSpan> element = MovableElementAt(search, list, head);
  if (!element) return std::nullopt;
  if (direction == MoveDirection::Up) {
    const std::optional<ElementSpan> previous = PreviousSibling(search, list, *element);
    if (!previous) return std::nullopt;
    return previous->head;
  }
  const std::optional<ElementSpan> next = NextSibling(search, list, *element);
  if (!next) return std::nullopt;
  // Moving down places the next sibling's lines above the element, e.g. head 5 with a next length
  // of 3 lands at 8.
  return head + next->length;
}

std::optional<int> MoveElement(SearchState& search, EditableLineList& list, int head,
                               MoveDirection direction) {
  const std::optional<ElementSpan> element = MovableElementAt(search, list, head);
  if (!element) return std::nullopt;
  const std::optional<ElementSpan> other = direction == MoveDirection::Up
                                               ? PreviousSibling(search, list, *element)
                                               : NextSibling(search, list, *element);
  if (!other) return std::nullopt;
  const ElementSpan& upper = direction == MoveDirection::Up ? *other : *element;
  const ElementSpan& lower = direction == MoveDirection::Up ? *element : *other;
  const int first = upper.head;
  const int upperLength = upper.length;
  const int lowerLength = lower.length;
  // Swapping two neighbours: the shorter one is taken out and put back on the other side.
  if (upperLength <= lowerLength) {
    std::vector<std::string> lines = CopyLines(list, first, upperLength);
    list.removeRange(first, upperLength);
    list.insertMany(first + lowerLength, std::move(lines));
  } else {
    std::vector<std::string> lines = CopyLines(list, first + upperLength, lowerLength);
    list.removeRange(first + upperLength, lowerLength);
    list.insertMany(first, std::move(lines));
  }
  // Up moves the lower element, which lands at first; Down moves the upper one, which lands below
  // the lower element's lines.
  return direction == MoveDirection::Up ? first : first + lowerLength;
}

std::string UniqueHeaderName(const LineList& list, std::string_view name) {
  std::string_view stem = name;
  const size_t underscore = name.rfind('_');
  // Strips "_<digits>" only when at least one digit follows: "DIA_Wirt_Hallo_2" gives the stem
  // "DIA_Wirt_Hallo", while "DIA_Wirt_" stays whole and gives "DIA_Wirt__2".
  if (underscore != std::string_view::npos && underscore + 1 < name.size() &&
      name.find_first_not_of("0123456789", underscore + 1) == std::string_view::npos) {
    stem = name.substr(0, underscore);
  }
  std::unordered_set<std::string> taken;
  const int n = list.count();
  for (int i = 0; i < n; ++i) {
    if (const std::optional<std::string_view> found = HeaderNameOf(list.at(i))) {
      taken.insert(Cp1252ToLower(*found));
    }
  }
  // Ends because the set of taken names is finite; if "Stem_2" is taken, "Stem_3" is tried next.
  for (int suffix = 2;; ++suffix) {
    std::string candidate = std::string(stem) + "_" + std::to_string(suffix);
    if (taken.count(Cp1252ToLower(candidate)) == 0) return candidate;
  }
}

std::optional<int> DuplicateElement(SearchState& search, EditableLineList& list, int head) {
  const std::optional<ElementSpan> element = MovableElementAt(search, list, head);
  if (!element) return std::nullopt;
  std::vector<std::string> lines = CopyLines(list, head, element->length);
  // A fixed sound name belongs to one spoken line: the copy's messages get generated names (which
  // follow a header copy's new name), or two lines would play the same recording.
  for (std::string& line : lines) line = WithoutSoundName(line);
  if (element->kindWord == kHeaderWord) {
    std::string& headLine = lines.front();
    const std::string_view name = ExtractBetween(search, "Kopf: ", " | ", headLine, 0);
    // Returns before the list is touched, so a head line without a readable name leaves everything
    // unchanged.
    if (IsSentinel(name)) return std::nullopt;
    // name is a view into headLine, so its offset and the new name must be taken before replace
    // alters that string.
    const size_t at = static_cast<size_t>(name.data() - headLine.data());
    const size_t length = name.size();
    const std::string copyName = UniqueHeaderName(list, name);
    headLine.replace(at, length, copyName);
    // The end line is rebuilt from the indent and the new name rather than edited in place.
    lines.back() = BuildHeaderEndLine(element->indent, copyName);
  }
  const int copyHead = head + element->length;
  list.insertMany(copyHead, std::move(lines));
  return copyHead;
}

}  // namespace pw

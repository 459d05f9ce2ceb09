#include "dialogue/lines.h"

namespace pw {

// What SearchNeedle and ExtractBetween give here, in one scan of the line: every line of the list
// passes through it. The markers hold no letters, so ignoring case changes nothing, and each start
// marker searched for is the line's own beginning, found at once.
LineView ClassifyLineView(SearchState& search, std::string_view line) {
  LineView info;
  // SearchNeedle(kSlotMarker, ":", line, 0) == kSlotMarker: a "<>" before any ':' (a ':' in the
  // last byte is past where either is tried, and no "<>" can follow it).
  for (size_t p = 0; p + 1 < line.size() && line[p] != ':'; ++p) {
    if (line[p] != '<' || line[p + 1] != '>') continue;
    info.indent = line.substr(0, p);
    if (line.size() > p + kSlotMarker.size()) {
      info.kind = LineKind::Head;
      info.kindWord = WordUpToColon(search, line, p + kSlotMarker.size());
    } else {
      info.kind = LineKind::Slot;
      search.SearchCursor = static_cast<int32_t>(p + kSlotMarker.size());
    }
    return info;
  }
  info.kind = LineKind::TextOrEnd;
  if (line.empty()) {
    search.SearchCursor = 1;
    info.indent = kEmptyInput;
    info.kindWord = kEmptyInput;
    return info;
  }
  const size_t marker = FindBytes(line, kTextMarker, 0);
  if (marker == std::string_view::npos) {
    // The indent is the not-found text, and the line does not start with it and the marker.
    search.SearchCursor = static_cast<int32_t>(line.size() + 1);
    info.indent = kNotFound;
    info.kindWord = kNotFound;
    return info;
  }
  info.indent = line.substr(0, marker);
  info.kindWord = WordUpToColon(search, line, marker + kTextMarker.size());
  return info;
}

LineInfo ClassifyLine(SearchState& search, std::string_view line) {
  const LineView view = ClassifyLineView(search, line);
  LineInfo info;
  info.kind = view.kind;
  info.indent.assign(view.indent);
  info.kindWord.assign(view.kindWord);
  return info;
}

int BlockLength(SearchState& search, const LineList& list, int head, std::string_view kind) {
  const bool textBlock = kind == "Message" || kind == "Code";
  const bool endBlock = kind == "Kopf" || kind == "Condition";
  if (!textBlock && !endBlock) return 0;

  const std::string_view headLine = list.at(head);
  // A head line without "<>" yields the not-found text; its length is used as the original does.
  size_t prefix = FindBytes(headLine, kSlotMarker, 0);
  if (prefix != std::string_view::npos) {
    search.SearchCursor = static_cast<int32_t>(prefix + 2);  // as ExtractBetween leaves it
  } else {
    prefix = ExtractBetween(search, "", kSlotMarker, headLine, 0).size();
  }
  const int n = list.count();
  int count = 0;
  for (int i = head + 1; i < n; ++i) {
    const std::string_view line = list.at(i);
    const bool colonThere = line.size() > prefix && line[prefix] == ':';
    if (textBlock) {
      if (!colonThere) break;
      ++count;
    } else {
      ++count;
      if (colonThere) break;
    }
  }
  return count;
}

namespace {

// A slot or head line whose prefix is no longer than `prefix`: an element of the same or an outer
// level, which no block below a head line of that prefix can hold.
bool StartsElementAtOrAbove(std::string_view line, size_t prefix) {
  const size_t slot = line.find(kSlotMarker);
  if (slot == std::string_view::npos || slot > prefix) return false;
  const size_t colon = line.find(':');
  return colon == std::string_view::npos || slot < colon;
}

}  // namespace

int DeleteLength(SearchState& search, const LineList& list, int head, std::string_view kind) {
  const int n = BlockLength(search, list, head, kind);
  if (kind != "Kopf" && kind != "Condition") return n;
  const size_t prefix = ExtractBetween(search, "", kSlotMarker, list.at(head), 0).size();
  for (int k = 1; k <= n; ++k) {
    if (StartsElementAtOrAbove(list.at(head + k), prefix)) return k - 1;
  }
  return n;
}

void RestoreRootSlotLine(EditableLineList& list) {
  if (list.count() == 0) list.insert(0, std::string(kRootSlotLine));
}

void DeleteBlock(SearchState& search, EditableLineList& list, int head, std::string_view kind) {
  if (kind != "Message" && kind != "Kopf" && kind != "Code" && kind != "Condition") return;
  const int n = DeleteLength(search, list, head, kind);
  if (n > 0) list.removeRange(head + 1, n);
}

std::string JoinLines(const LineList& list) {
  size_t total = 0;
  const int n = list.count();
  for (int i = 0; i < n; ++i) total += list.at(i).size() + 2;
  std::string text;
  text.reserve(total);
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += "\r\n";
    text += list.at(i);
  }
  return text;
}

}  // namespace pw

#include "check/list_line_reader.h"

#include <cstring>

#include "text/cp1252.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr size_t npos = std::string_view::npos;
constexpr std::string_view kSeparator = " | ";

// The text from `from` to the next ':', or the not-found text.
std::string_view WordUpToColon(std::string_view line, size_t from) {
  for (size_t colon = from; colon < line.size(); ++colon) {
    if (line[colon] == ':') return line.substr(from, colon - from);
  }
  return kNotFound;
}

// MarkerAfterSlot(line, marker) for a constant marker that starts with a letter: where the list writes
// it, after blanks and "<>", compared in line; anywhere else the search in full.
template <size_t N>
size_t MarkerAfterSlotOf(std::string_view line, const char (&marker)[N]) {
  size_t p = 0;
  while (p < line.size() && (line[p] == ' ' || line[p] == '<' || line[p] == '>')) ++p;
  if (line.size() - p >= N - 1 && std::memcmp(line.data() + p, marker, N - 1) == 0) return p;
  return FindNeedle(line, std::string_view(marker, N - 1), 0);
}

// FindBytes(line, " " + mark + " ", from), or without the last blank where `blankAfter` is false: the
// separators of a head line, found through their middle byte, which the fields rarely hold (a blank
// would stop the scan at every word of a choice text).
size_t FindSeparator(std::string_view line, char mark, bool blankAfter, size_t from) {
  const char* const data = line.data();
  for (size_t at = from + 1; at < line.size(); ++at) {
    const void* hit = std::memchr(data + at, mark, line.size() - at);
    if (hit == nullptr) return npos;
    at = static_cast<size_t>(static_cast<const char*>(hit) - data);
    if (data[at - 1] != ' ') continue;
    if (!blankAfter) return at - 1;
    if (at + 1 < line.size() && data[at + 1] == ' ') return at - 1;
  }
  return npos;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == npos; }

}  // namespace

LineShape ShapeOfLine(std::string_view line) {
  LineShape shape;
  // The lines as the list writes them: blanks, then "<>" or ":  :". The blanks hold neither a ':' nor
  // a "<>", so the scans below come to the same place.
  size_t p = 0;
  while (p < line.size() && line[p] == ' ') ++p;
  if (p + 1 < line.size() && line[p] == '<' && line[p + 1] == '>') {
    shape.indent = line.substr(0, p);
    if (line.size() > p + kSlotMarker.size()) {
      shape.kind = LineKind::Head;
      shape.kindWord = WordUpToColon(line, p + kSlotMarker.size());
    } else {
      shape.kind = LineKind::Slot;
    }
    return shape;
  }
  if (line.size() >= p + kTextMarker.size() && line.compare(p, kTextMarker.size(), kTextMarker) == 0) {
    shape.kind = LineKind::TextOrEnd;
    shape.indent = line.substr(0, p);
    shape.kindWord = WordUpToColon(line, p + kTextMarker.size());
    return shape;
  }
  // A "<>" before any ':' makes a slot or head line.
  for (size_t p = 0; p + 1 < line.size() && line[p] != ':'; ++p) {
    if (line[p] != '<' || line[p + 1] != '>') continue;
    shape.indent = line.substr(0, p);
    if (line.size() > p + kSlotMarker.size()) {
      shape.kind = LineKind::Head;
      shape.kindWord = WordUpToColon(line, p + kSlotMarker.size());
    } else {
      shape.kind = LineKind::Slot;
    }
    return shape;
  }
  shape.kind = LineKind::TextOrEnd;
  if (line.empty()) {
    shape.indent = shape.kindWord = kEmptyInput;
    return shape;
  }
  const size_t marker = FindBytes(line, kTextMarker, 0);
  if (marker == npos) {
    shape.indent = shape.kindWord = kNotFound;
    return shape;
  }
  shape.indent = line.substr(0, marker);
  shape.kindWord = WordUpToColon(line, marker + kTextMarker.size());
  return shape;
}

bool IsConditionHeadLine(std::string_view line) {
  const LineShape shape = ShapeOfLine(line);
  return shape.kind == LineKind::Head && Cp1252EqualsNoCase(shape.kindWord, "Condition");
}

bool ReadHeaderLine(std::string_view line, size_t indentSize, HeaderLine& header) {
  // The name and the NPC as ReadHeaderNameAndNpc takes them in one go; the separators hold no
  // letters, so a plain find is the search.
  constexpr std::string_view kHeadMarker = "Kopf: ";
  const size_t head = MarkerAfterSlotOf(line, "Kopf: ");
  if (head == npos) return false;
  const size_t nameFrom = head + kHeadMarker.size();
  const size_t nameEnd = FindSeparator(line, '|', true, nameFrom);
  if (nameEnd == npos) return false;
  const size_t npcFrom = nameEnd + kSeparator.size();
  const size_t npcEnd = FindSeparator(line, '|', true, npcFrom);
  if (npcEnd == npos) return false;
  header = HeaderLine{};
  header.name = line.substr(nameFrom, nameEnd - nameFrom);
  header.npc = line.substr(npcFrom, npcEnd - npcFrom);
  // The optional fields: each between the "| " of a separator and the next " | " after it, from the
  // NPC's separator on, unless the line ends there.
  if (header.name.size() + header.npc.size() + indentSize + 14 < line.size()) {
    for (size_t at = npcEnd;;) {
      const size_t end = FindSeparator(line, '|', true, at + kSeparator.size());
      if (end == npos) break;
      const std::string_view field = line.substr(at + kSeparator.size(), end - at - kSeparator.size());
      at = end;
      // A field that reads as a sentinel ends the fields, as the search's failure would.
      if (IsSentinel(field)) break;
      if (field.empty()) continue;
      if (field == "important") {
        header.important = true;
      } else if (field == "permanent") {
        header.permanent = true;
      } else if (field.front() == '"') {
        header.description = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view();
      } else {
        header.condition = field;
      }
    }
  }
  // The further fields follow the line's last separator (the NPC's field ends in one).
  header.extraText = line.substr(line.rfind(kSeparator) + kSeparator.size());
  return true;
}

bool ReadMessageHeadLine(std::string_view line, MessageHeadLine& head) {
  // The markers after "Message: " hold no letters: a plain find is the search.
  constexpr std::string_view kHeadStart = "Message: ";
  const size_t start = MarkerAfterSlotOf(line, "Message: ");
  if (start == npos) return false;
  const size_t speakerFrom = start + kHeadStart.size();
  const size_t comma = FindBytes(line, ",", speakerFrom);
  if (comma == npos) return false;
  const size_t voiceBlank = FindBytes(line, " ", comma + 1);
  if (voiceBlank == npos) return false;
  const size_t bar = FindSeparator(line, '|', false, voiceBlank + 1);
  if (bar == npos) return false;
  const size_t listenerBlank = FindBytes(line, " ", bar + 1);
  if (listenerBlank == npos) return false;
  const size_t colon = FindSeparator(line, ':', true, listenerBlank + 1);
  if (colon == npos) return false;
  head.speaker = line.substr(speakerFrom, comma - speakerFrom);
  head.voice = line.substr(voiceBlank + 1, bar - voiceBlank - 1);
  head.listener = line.substr(listenerBlank + 1, colon - listenerBlank - 1);
  // The fixed sound name: after the line's last " : ", unless that is blank.
  head.sound = {};
  const size_t last = line.rfind(" : ");
  if (last != npos && last >= colon) {
    const std::string_view name = line.substr(last + 3);
    if (!IsBlank(name)) head.sound = name;
  }
  return true;
}

}  // namespace pw

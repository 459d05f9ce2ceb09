#include "check/list_line_reader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/cp1252.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr size_t npos = std::string_view::npos;

// The small scans below run on every head line: in line, the compiler keeps their work together.
#if defined(__GNUC__)
#define PW_SCAN inline __attribute__((always_inline))
#else
#define PW_SCAN inline
#endif
constexpr std::string_view kSeparator = " | ";

// The `n` bytes of `text` from `from`, which the caller knows to be there: no check on the way.
PW_SCAN std::string_view Slice(std::string_view text, size_t from, size_t n) {
  return std::string_view(text.data() + from, n);
}

// The text from `from` to the next ':', or the not-found text, and which kind word it is. The kind
// words the list writes are compared whole with their ':' (none holds another), any other text is
// scanned.
PW_SCAN std::string_view WordUpToColon(std::string_view line, size_t from, KindWord& word) {
  const std::string_view rest = Slice(line, from, line.size() - from);
  const auto is = [&](auto& text, KindWord kind) {
    if (!BytesAt(rest, 0, text)) return false;
    word = kind;
    return true;
  };
  word = KindWord::Other;
  if (!rest.empty()) {
    switch (rest.front()) {
      case 'M':
        if (is("Message:", KindWord::Message)) return Slice(rest, 0, 7);
        break;
      case 'K':
        if (is("Kopf:", KindWord::Header)) return Slice(rest, 0, 4);
        break;
      case 'C':
        if (is("Code:", KindWord::Code)) return Slice(rest, 0, 4);
        if (is("Condition:", KindWord::Condition)) return Slice(rest, 0, 9);
        break;
      case 'E':
        if (is("Eigener Code:", KindWord::OwnCode)) return Slice(rest, 0, 12);
        if (is("Ende von Kopf:", KindWord::HeaderEnd)) return Slice(rest, 0, 13);
        if (is("Ende von Condition:", KindWord::ConditionEnd)) return Slice(rest, 0, 18);
        break;
      case 'G':
        if (is("Gespr\xe4" "ch beenden:", KindWord::EndOfConversation)) return Slice(rest, 0, 16);
        break;
      default:
        break;
    }
  }
  for (size_t colon = 0; colon < rest.size(); ++colon) {
    if (rest[colon] == ':') return Slice(rest, 0, colon);
  }
  return kNotFound;
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define PW_WORD_SCAN 1
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = kOnes << 7;
#endif

// The number of blanks the line starts with: an indent of up to seven blanks in one step.
PW_SCAN size_t LeadingBlanks(std::string_view line) {
  size_t p = 0;
#ifdef PW_WORD_SCAN
  for (; p + 8 <= line.size(); p += 8) {
    uint64_t word;
    std::memcpy(&word, line.data() + p, 8);
    const uint64_t other = word ^ (kOnes * ' ');
    if (other != 0) return p + static_cast<size_t>(__builtin_ctzll(other)) / 8;
  }
#endif
  while (p < line.size() && line[p] == ' ') ++p;
  return p;
}

// The first byte `c` at or after `from`, or npos: eight bytes at a time where the line has them, so
// that fields of any length cost no mispredicted loop end.
PW_SCAN size_t FindByte(std::string_view line, char c, size_t from) {
  const char* const data = line.data();
  size_t at = from;
  // The byte right there is a common case (the blank after a comma or a bar).
  if (at < line.size() && data[at] == c) return at;
#ifdef PW_WORD_SCAN
  const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  for (; at + 8 <= line.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, data + at, 8);
    const uint64_t x = word ^ pattern;
    // The lowest byte of x that is zero is the first match (a borrow marks only bytes above it).
    const uint64_t zero = (x - kOnes) & ~x & kHighs;
    if (zero != 0) return at + static_cast<size_t>(__builtin_ctzll(zero)) / 8;
  }
#endif
  for (; at < line.size(); ++at) {
    if (data[at] == c) return at;
  }
  return npos;
}

// FindBytes(line, " " + mark + " ", from), or without the last blank where `blankAfter` is false: the
// separators of a head line, found through their middle byte, which the fields rarely hold (a blank
// would stop the scan at every word of a choice text).
PW_SCAN size_t FindSeparator(std::string_view line, char mark, bool blankAfter, size_t from) {
  const char* const data = line.data();
  for (size_t at = FindByte(line, mark, from + 1); at != npos; at = FindByte(line, mark, at + 1)) {
    if (data[at - 1] != ' ') continue;
    if (!blankAfter) return at - 1;
    if (at + 1 < line.size() && data[at + 1] == ' ') return at - 1;
  }
  return npos;
}

// line.rfind(" " + mark + " "), from the end where the separator mostly stands.
PW_SCAN size_t LastSeparator(std::string_view line, char mark) {
  for (size_t at = line.size(); at >= 3; --at) {
    if (line[at - 3] == ' ' && line[at - 2] == mark && line[at - 1] == ' ') return at - 3;
  }
  return npos;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == npos; }

}  // namespace

KindWord KindWordOf(std::string_view text) {
  const std::pair<std::string_view, KindWord> words[] = {
      {"Message", KindWord::Message},        {"Kopf", KindWord::Header},
      {"Code", KindWord::Code},              {"Condition", KindWord::Condition},
      {"Eigener Code", KindWord::OwnCode},   {"Ende von Kopf", KindWord::HeaderEnd},
      {"Ende von Condition", KindWord::ConditionEnd},
      {"Gespr\xe4" "ch beenden", KindWord::EndOfConversation}};
  for (const auto& [word, kind] : words) {
    if (text == word) return kind;
  }
  return KindWord::Other;
}

LineShape ShapeOfLine(std::string_view line) {
  LineShape shape;
  // A slot or head line whose "<>" stands at p.
  const auto slotAt = [&](size_t p) {
    shape.indent = Slice(line, 0, p);
    if (line.size() > p + kSlotMarker.size()) {
      shape.kind = LineKind::Head;
      shape.kindWord = WordUpToColon(line, p + kSlotMarker.size(), shape.word);
    } else {
      shape.kind = LineKind::Slot;
    }
    return shape;
  };
  // The lines as the list writes them: blanks, then "<>" or ":  :". The blanks hold neither a ':' nor
  // a "<>", so the scans below come to the same place.
  const size_t p = LeadingBlanks(line);
  if (p + 1 < line.size() && line[p] == '<' && line[p + 1] == '>') return slotAt(p);
  if (line.size() >= p + kTextMarker.size() && std::memcmp(line.data() + p, ":  :", 4) == 0) {
    shape.kind = LineKind::TextOrEnd;
    shape.indent = Slice(line, 0, p);
    shape.kindWord = WordUpToColon(line, p + kTextMarker.size(), shape.word);
    return shape;
  }
  // A "<>" before any ':' makes a slot or head line.
  for (size_t q = 0; q + 1 < line.size() && line[q] != ':'; ++q) {
    if (line[q] == '<' && line[q + 1] == '>') return slotAt(q);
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
  shape.kindWord = WordUpToColon(line, marker + kTextMarker.size(), shape.word);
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
  const size_t head = MarkerAfterSlot(line, "Kopf: ");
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
  // The further fields follow the line's last separator (the NPC's field ends in one); a name that
  // reads as a sentinel is the search's failure, and there are none.
  if (!IsSentinel(header.name)) header.extraText = line.substr(LastSeparator(line, '|') + kSeparator.size());
  return true;
}

namespace {

// Where the fields of a message head line end: the positions ParseMessageHead's searches find.
struct MessageHeadMarks {
  size_t comma = npos;
  size_t voiceBlank = npos;
  size_t bar = npos;            // the " |" after the voice
  size_t listenerBlank = npos;
  size_t colon = npos;          // the " : " after the listener
  size_t last = npos;           // the line's last " : "
};

// The searches one after another, each from where the one before ended.
PW_SCAN bool MarkMessageHead(std::string_view line, size_t speakerFrom, MessageHeadMarks& marks) {
  if ((marks.comma = FindByte(line, ',', speakerFrom)) == npos) return false;
  if ((marks.voiceBlank = FindByte(line, ' ', marks.comma + 1)) == npos) return false;
  if ((marks.bar = FindSeparator(line, '|', false, marks.voiceBlank + 1)) == npos) return false;
  if ((marks.listenerBlank = FindByte(line, ' ', marks.bar + 1)) == npos) return false;
  if ((marks.colon = FindSeparator(line, ':', true, marks.listenerBlank + 1)) == npos) return false;
  marks.last = LastSeparator(line, ':');
  return true;
}

#if defined(__SSE2__) && defined(__GNUC__)
#define PW_LINE_MASKS 1

// The same searches for a line of 16 to 64 bytes, through masks of where each marker byte stands
// (bit k for byte k): found with a few bit operations, without a loop whose end depends on the
// lengths of the names.
PW_SCAN bool MarkShortMessageHead(std::string_view line, size_t speakerFrom, MessageHeadMarks& marks) {
  uint64_t comma = 0, blank = 0, bar = 0, colon = 0;
  const auto take = [&](size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const auto bits = [&](char c) {
      const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
      return static_cast<uint64_t>(mask) << at;
    };
    comma |= bits(',');
    blank |= bits(' ');
    bar |= bits('|');
    colon |= bits(':');
  };
  // Whole blocks of sixteen, and the last sixteen bytes for the rest (the bytes taken twice agree).
  size_t at = 0;
  for (; at + 16 <= line.size(); at += 16) take(at);
  if (at < line.size()) take(line.size() - 16);
  const auto first = [](uint64_t mask, size_t from) {
    if (from >= 64) return npos;
    mask &= ~uint64_t{0} << from;
    return mask == 0 ? npos : static_cast<size_t>(__builtin_ctzll(mask));
  };
  // " |" at p: a blank at p, the bar at p + 1; " : " likewise over three bytes.
  const uint64_t blankBar = blank & (bar >> 1);
  const uint64_t colonSeparators = blank & (colon >> 1) & (blank >> 2);
  if ((marks.comma = first(comma, speakerFrom)) == npos) return false;
  if ((marks.voiceBlank = first(blank, marks.comma + 1)) == npos) return false;
  if ((marks.bar = first(blankBar, marks.voiceBlank + 1)) == npos) return false;
  if ((marks.listenerBlank = first(blank, marks.bar + 1)) == npos) return false;
  if ((marks.colon = first(colonSeparators, marks.listenerBlank + 1)) == npos) return false;
  marks.last = static_cast<size_t>(63 - __builtin_clzll(colonSeparators));
  return true;
}
#endif

}  // namespace

bool ReadMessageHeadLine(std::string_view line, MessageHeadLine& head) {
  // The markers after "Message: " hold no letters: a plain find is the search.
  constexpr std::string_view kHeadStart = "Message: ";
  const size_t start = MarkerAfterSlot(line, "Message: ");
  if (start == npos) return false;
  const size_t speakerFrom = start + kHeadStart.size();
  MessageHeadMarks marks;
#ifdef PW_LINE_MASKS
  const bool marked = line.size() >= 16 && line.size() <= 64 ? MarkShortMessageHead(line, speakerFrom, marks)
                                                               : MarkMessageHead(line, speakerFrom, marks);
#else
  const bool marked = MarkMessageHead(line, speakerFrom, marks);
#endif
  if (!marked) return false;
  head.speaker = Slice(line, speakerFrom, marks.comma - speakerFrom);
  head.voice = Slice(line, marks.voiceBlank + 1, marks.bar - marks.voiceBlank - 1);
  head.listener = Slice(line, marks.listenerBlank + 1, marks.colon - marks.listenerBlank - 1);
  // The fixed sound name: after the line's last " : ", unless that is blank.
  head.sound = {};
  if (marks.last != npos && marks.last >= marks.colon) {
    const std::string_view name = Slice(line, marks.last + 3, line.size() - marks.last - 3);
    if (!IsBlank(name)) head.sound = name;
  }
  return true;
}

}  // namespace pw

#include "settings/line_colour.h"

namespace pw {
namespace {

struct KindColour {
  std::string_view kindWord;
  LineColour colour;
};

// In the order the painter compares them; "Message" is settled before the table by its marker.
constexpr KindColour kKindColours[] = {
    {"Kopf", LineColour::Kopf1},
    {"Ende von Kopf", LineColour::Kopf2},
    {"Eigener Code", LineColour::Code1},
    {"Code", LineColour::Code2},
    {"Condition", LineColour::Condition1},
    {"Ende von Condition", LineColour::Condition2},
    {"Gespr\xe4"
     "ch beenden",
     LineColour::Gespraech},
};

constexpr std::string_view kHeadMarker = "<>";
constexpr std::string_view kTextMarker = ":  :";

std::string_view TrimControls(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && static_cast<unsigned char>(s[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(s[end - 1]) <= 32) --end;
  return s.substr(begin, end - begin);
}

}  // namespace

LineColour ClassifyLineColour(SearchState& search, std::string_view line) {
  // The line is not lower-cased first: every search and comparison below ignores case anyway
  // (Windows-1252 letters too), so the result and the cursor come out the same without a copy.
  const std::string_view s = TrimControls(line);
  const bool head = !IsSentinel(SearchNeedle(search, kHeadMarker, {}, s, 0));
  const std::string_view kindWord = ExtractBetween(search, head ? kHeadMarker : kTextMarker, ":", s, 0);
  if (IsSentinel(kindWord)) return LineColour::Text;
  if (TextEquals(kindWord, "Message", 0) == 1) return head ? LineColour::Message1 : LineColour::Message2;
  for (const auto& entry : kKindColours) {
    if (TextEquals(kindWord, entry.kindWord, 0) == 1) return entry.colour;
  }
  return LineColour::Text;
}

}  // namespace pw

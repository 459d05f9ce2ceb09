#pragma once
// The script of a dialogue list as the conversion writes it, with the list line every part of it
// comes from: what the game's compiler reads, and where in the list a name found in it was typed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/line_list.h"

namespace pw {

struct ListScript {
  std::string text;
  // (offset into text, 0-based list line), ascending: the text from an offset on comes from that line.
  std::vector<std::pair<uint32_t, int>> lines;

  // The list line of the byte at `offset`; -1 before the first part.
  int lineAt(uint32_t offset) const;
};

// Converts the list (as "Umwandeln" does) and records the lines. A code line of own code maps to its
// own list line, everything else to the element's head line. Throws what the conversion throws (a
// list that breaks the grammar can make it read past its end).
ListScript ScriptOfList(const LineList& list);

}  // namespace pw

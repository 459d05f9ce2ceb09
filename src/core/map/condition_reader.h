#pragma once
// What a condition says of the dialogues it asks for with Npc_KnowsInfo: the dialogue is offered only
// after the asked one is known, only before it, or the reader cannot tell. It follows the shape that
// condition functions have (ifs that return TRUE or FALSE, && and || of calls, ! and comparisons
// with TRUE, FALSE, 1 and 0) and answers "cannot tell" for everything else rather than guess.

#include <cstdint>
#include <string_view>
#include <vector>

#include "map/code_reader.h"

namespace pw::map {

enum class Asking {
  After,    // every way to TRUE needs the dialogue known: "setzt voraus"
  Before,   // every way to TRUE needs it unknown: "nur vor"
  Unclear,  // asked somewhere the reader cannot classify: "fragt nach"
};

struct AskedDialogue {
  std::string_view dialogue;
  Asking asking = Asking::Unclear;
  uint32_t offset = 0;  // byte offset of the call in the code
};

// Every Npc_KnowsInfo call with a plain dialogue name among tokens [first, last), the body of a
// condition function, in the order of the code.
std::vector<AskedDialogue> ReadCondition(const Code& code, size_t first, size_t last);

}  // namespace pw::map

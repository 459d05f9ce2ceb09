#pragma once
// The list check: reads a whole dialogue list once and names what will keep the generated script
// from compiling or the dialogue from working (errors), and what is likely a mistake (warnings).
// A pure function of the lines and, where present, the NPC lists; nothing in it shows or writes.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/line_list.h"
#include "io/file_io.h"

namespace pw {

enum class Severity { Error, Warning };

struct Problem {
  int line = 0;  // 0-based index of the list line
  Severity severity = Severity::Error;
  std::string text;  // German, Windows-1252
};

// The two NPC lists the check reads: instance names and, line by line parallel, voice numbers.
struct NpcLists {
  std::vector<std::string> names;
  std::vector<std::string> voices;  // may be shorter or empty: those NPCs have no known voice
};

// What the check says of a dialogue that a condition names and the lists do not hold: a warning
// (it may stand in another file), or nothing, where the names are resolved in the mod's scripts.
enum class OtherDialogues { Warn, Resolved };

// The problems of the list, ordered by line (several on one line in the order found). Without NPC
// lists the checks that need them are skipped. Linear in the length of the list.
std::vector<Problem> CheckDialogueList(const LineList& list, const NpcLists* npcLists = nullptr,
                                       OtherDialogues otherDialogues = OtherDialogues::Warn);

// Several lists checked together: each list's problems (in the order of `lists`), where a condition
// may name a dialogue of any of them, and a warning at every Npc_KnowsInfo of a condition that names
// a dialogue in none of them (how a renamed dialogue shows up).
std::vector<std::vector<Problem>> CheckDialogueLists(const std::vector<const LineList*>& lists,
                                                     const NpcLists* npcLists = nullptr,
                                                     OtherDialogues otherDialogues = OtherDialogues::Warn);

// "Fehler" or "Warnung" (Windows-1252, as the problem texts).
std::string_view SeverityWord(Severity severity);

// Reads the instance and voice lists from `dir` (ending with '/'); fails with the program's open
// error text when either cannot be read.
FileResult ReadNpcListsForCheck(const std::string& dir, NpcLists& lists);

// The lists beside the program as far as they exist: nullopt without a readable instance list; a
// missing voice list leaves the voices empty.
std::optional<NpcLists> NpcListsIfPresent(const std::string& dir);

}  // namespace pw

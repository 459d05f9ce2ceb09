#pragma once
// The check against the mod's scripts. The list is converted as "Umwandeln" does, and every name its
// script uses (header fields and further fields, the condition and its block, own code, speakers and
// listeners, choice handlers) is resolved as the game's compiler resolves it: in the function's own
// parameters and locals, an instance's class members, the scripts of the lists checked, the mod's
// declarations and the engine's built-ins. Errors, at the list line where the name was typed:
// - a name declared nowhere ("Unbekannter Name „ItMi_Glod“, meinten Sie „ItMi_Gold“?");
// - a call with the wrong number of arguments, or an argument of a clearly wrong kind (a text where
//   a number or an instance is expected, a function where a value is expected, and the reverse);
// - a dialogue (instance of C_INFO) the mod declares a second time, except in the script file the
//   list replaces: the mod's file of the list's name (".d" for ".dia"), or one whose dialogues are
//   exactly the list's (its declarations do not count for the list either);
// - npc = X where X is no C_NPC instance, Npc_KnowsInfo (…, X) where X is no C_INFO instance, an
//   Info_AddChoice handler that is no function, description = X where X is no text.
// A pure function of the lists and the index; linear in the length of the lists.

#include <string>
#include <vector>

#include "check/list_check.h"
#include "dialogue/line_list.h"
#include "mod/declaration_index.h"

namespace pw {

// The problems of `list` against the mod, in line order. `listPath` is the list's file ("" for none).
std::vector<Problem> CheckAgainstMod(const LineList& list, const mod::DeclarationIndex& mod,
                                     const std::string& listPath = {});

// Several lists together: a list may name what another of them declares.
std::vector<std::vector<Problem>> CheckAgainstMod(const std::vector<const LineList*>& lists,
                                                  const std::vector<std::string>& listPaths,
                                                  const mod::DeclarationIndex& mod);

// The list check and, with the mod's index, the check against it, merged in line order (the list
// check's problems first on a line): what the "Prüfung" tab and --check --scripts show. Without the
// index it is CheckDialogueList.
std::vector<Problem> CheckDialogueListWithMod(const LineList& list, const NpcLists* npcLists,
                                              const mod::DeclarationIndex* mod,
                                              const std::string& listPath = {});
std::vector<std::vector<Problem>> CheckDialogueListsWithMod(const std::vector<const LineList*>& lists,
                                                            const std::vector<std::string>& listPaths,
                                                            const NpcLists* npcLists,
                                                            const mod::DeclarationIndex* mod);

}  // namespace pw

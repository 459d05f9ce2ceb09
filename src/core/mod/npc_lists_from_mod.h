#pragma once
// The three NPC lists made from the mod's scripts instead of by the separate tool: every C_NPC
// instance in reading order, its voice and the file it stands in, in the lists' own format.

#include <string>
#include <vector>

#include "io/file_io.h"
#include "mod/declaration_index.h"

namespace pw::mod {

struct ModNpcLists {
  std::vector<std::string> names;   // Npc_Instancen.GothicList
  std::vector<std::string> voices;  // Npc_voices.GothicList: "voice = …" of the body or its prototypes,
                                    // evaluated; an empty line when it has none
  std::vector<std::string> paths;   // Npc_Pfade.GothicList: the script file's full path
};

ModNpcLists NpcListsFromMod(const DeclarationIndex& index);

// The list files of the three that already exist in `dir` (ending with '/'), by file name.
std::vector<std::string> ExistingNpcLists(const std::string& dir);

// Writes the three files into `dir` (Windows-1252, every line ended by CR LF), each safely; stops at
// the first that cannot be written.
FileResult WriteNpcLists(const std::string& dir, const ModNpcLists& lists);

}  // namespace pw::mod

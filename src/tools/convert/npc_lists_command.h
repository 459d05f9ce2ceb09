#pragma once
// plauderwerk-convert --npc-lists --scripts PATH -d ORDNER [--replace]: the three NPC lists made from
// the mod's scripts. Existing lists are replaced only with --replace (a batch cannot ask).

#include <string>
#include <vector>

namespace pw::convert {

bool IsNpcListsCommand(const std::vector<std::string>& args);
int RunNpcLists(const std::vector<std::string>& args);

}  // namespace pw::convert

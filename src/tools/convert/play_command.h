#pragma once
// --play: an NPC's dialogues of a list or script played as the game would, the transcript as text.

#include <string>
#include <vector>

namespace pw::convert {

bool IsPlayCommand(const std::vector<std::string>& args);

// 0 played as asked, 1 an input that cannot be read, an NPC it does not hold or a choice its menu
// does not have, 2 a wrong command line.
int RunPlay(const std::vector<std::string>& args);

}  // namespace pw::convert

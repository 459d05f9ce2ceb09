#pragma once
// What Daedalus accepts as a name (instances, functions, the dialogues' NPCs), and the key under
// which it compares two names: letter case ignored.

#include <string>
#include <string_view>

namespace pw {

// Letters (Windows-1252 letters too), digits and '_'; not empty, not beginning with a digit.
bool IsDaedalusName(std::string_view name);

// The name folded to capitals (Windows-1252): equal keys are the same name to Daedalus.
std::string DaedalusNameKey(std::string_view name);

}  // namespace pw

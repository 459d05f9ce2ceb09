#pragma once
// How far a typed name is from a declared one: the edit distance with letter case ignored
// (Windows-1252), where swapping two neighbouring letters counts as one edit ("ItMi_Glod" is one
// edit from "ItMi_Gold"). Used to offer "meinten Sie …?" for an unknown name.

#include <string_view>

namespace pw {

// The distance, or limit + 1 when it is larger than `limit` (found without computing it in full).
int NameDistance(std::string_view a, std::string_view b, int limit);

// The largest distance at which a name of this length is still offered: a typo, not another name.
int SuggestionLimit(size_t typedLength);

}  // namespace pw

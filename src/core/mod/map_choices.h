#pragma once
// The dialogue map with the mod's text constants read: a choice text given as a constant
// ("description = DIALOG_ENDE", "Info_AddChoice (…, DIALOG_BACK, …)") shows the text the constant holds.

#include "map/dialogue_map.h"
#include "mod/declaration_index.h"

namespace pw::mod {

// Replaces every choice constant (a dialogue's description, an Info_AddChoice's text) that the index
// holds as a text constant by its text.
void ResolveChoiceConstants(map::DialogueMap& map, const DeclarationIndex& index);

}  // namespace pw::mod

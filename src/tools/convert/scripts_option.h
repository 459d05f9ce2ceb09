#pragma once
// "--scripts PATH": the mod's scripts for --check, --map and --npc-lists. Reading them reports the
// index's messages (missing files, parse errors) on standard error, each once.

#include <memory>
#include <string>

#include "mod/mod_scripts.h"

namespace pw::convert {

// The scripts of `setting`; null (reported) when no Gothic.src is found there.
std::unique_ptr<mod::ModScripts> LoadScriptsOption(const std::string& setting);

}  // namespace pw::convert

#pragma once
// The mod's script folder in Options.ini: a section of its own, "[Skripte des Mods]", key "Pfad"
// (the Gothic.src file or a folder holding it, UTF-8 as the program holds paths). No other key of
// the file changes; it is written when the user changes it in the options dialog.

#include <string>

#include "io/file_io.h"

namespace pw {

// Empty when none is set.
std::string LoadModScriptsSetting(const std::string& appDir);

// Writes (or, for an empty path, removes) the key, keeping every other byte of the file; fails as
// SaveSettings does ("In %s kann nicht geschrieben werden").
FileResult SaveModScriptsSetting(const std::string& appDir, const std::string& path);

}  // namespace pw

#pragma once
// The mod's scripts as the program knows them: the files its Gothic.src lists, read in order into the
// index of their declarations, with the engine's built-ins. Read once per setting (and again when a
// file changes); the check, the completion, the map and the NPC lists ask it.

#include <memory>
#include <string>
#include <vector>

#include "mod/declaration_index.h"

namespace pw::mod {

struct ModScripts {
  std::string setting;  // as given: Gothic.src or a folder holding it (UTF-8)
  std::string srcPath;  // the Gothic.src read; empty when none was found
  std::string error;    // UTF-8: why nothing could be read (no Gothic.src); empty when read
  DeclarationIndex index;
  // What to watch for changes: the files read, the .src files, the folders looked into.
  std::vector<std::string> files;
  std::vector<std::string> srcFiles;
  std::vector<std::string> folders;

  bool ok() const { return error.empty(); }
};

// Reads the mod's scripts. Never throws for bad input: a missing Gothic.src gives `error`; missing
// files and parse errors are the index's messages.
std::unique_ptr<ModScripts> LoadModScripts(const std::string& setting);

// "file:line: text" (Windows-1252), as the converter and the editor show a message of the index.
std::string FormatIndexMessage(const IndexMessage& message);

}  // namespace pw::mod

#pragma once
// Gothic.src as the game's script compiler reads it: one path a line, relative to the folder of the
// .src file, backslashes or slashes, any letter case (the files on disk may be spelled otherwise: they
// are found in any case, on Linux too), '*' and '?' in the last part ("STORY\Dialoge\*.d", matches
// in name order), blank lines and "//" comments skipped, a listed .src file read in its place. A file
// that several lines name is read once, where it first stands; a line that names a missing file or
// folder is reported once. Paths in the file are Windows-1252; paths on disk UTF-8.

#include <string>
#include <vector>

#include "mod/declaration_index.h"

namespace pw::mod {

struct ScriptFile {
  std::string diskPath;  // UTF-8, as the system names it
  std::string shown;     // relative to the folder of Gothic.src, '/' between parts, Windows-1252
};

struct ScriptFileList {
  std::string srcPath;            // the Gothic.src read (UTF-8)
  std::vector<ScriptFile> files;  // in the compiler's order, each once
  // Every folder that a line of a .src file looked into, and the .src files themselves: what to
  // watch for changes (a new file matching a wildcard).
  std::vector<std::string> folders;
  std::vector<std::string> srcFiles;
  std::vector<IndexMessage> messages;
};

// The Gothic.src that a setting names: the file itself, or a folder holding it (directly, or in its
// "Content" folder, any letter case). False with a German message (UTF-8) when there is none.
bool FindGothicSrc(const std::string& setting, std::string& srcPath, std::string& error);

// The files Gothic.src lists, in order. A .src that cannot be read is a message.
ScriptFileList ReadGothicSrc(const std::string& srcPath);

}  // namespace pw::mod

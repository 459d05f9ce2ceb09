#pragma once
// The game engine's built-in functions and variables (Gothic 2: Die Nacht des Raben), which no
// script declares: read from the program's own data file gothic2_externals.txt (its format is
// described at its top), compiled into the program.

#include <string_view>
#include <utility>
#include <vector>

namespace pw::mod {

struct EngineExternal {
  bool isVariable = false;
  std::string_view name;
  std::string_view type;  // a function's result, a variable's type
  std::vector<std::pair<std::string_view, std::string_view>> parameters;  // type, name
};

// The data file's text.
std::string_view EngineExternalsText();

// Its entries, as views into `text`; lines that are no entry (comments, blank) are skipped.
std::vector<EngineExternal> ReadEngineExternals(std::string_view text);

}  // namespace pw::mod

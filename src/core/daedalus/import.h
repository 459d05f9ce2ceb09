#pragma once
// Import: a Daedalus script (.d) becomes a dialogue list. Dialogues become headers with messages,
// own code and ends of conversation; everything else stays own code, verbatim and in file order, so
// nothing of the script is lost. Converting the list gives the script back token for token.

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Only what could not become elements is reported: a dialogue kept as own code, or a declaration the
// reader could not make out. Choice handlers, other functions, prototypes and instances of other
// classes are own code by design and give no warning.
struct ImportWarning {
  int line = 0;       // 1-based line of the script
  std::string text;   // German, UTF-8, ready to show
  int listLine = -1;  // 0-based line of the list: the head line of the own code that holds the script line
};

struct ImportResult {
  std::vector<std::string> lines;  // the dialogue list, ending with the root slot line "<>"
  std::vector<ImportWarning> warnings;
  int dialogues = 0;        // C_INFO instances in the script
  int mappedDialogues = 0;  // of those, the ones that became headers
};

// Reads the script's Windows-1252 bytes (a NUL byte ends the text, as in a .dia file). Never fails.
ImportResult ImportScript(std::string_view script);

// Whether the text begins as a Daedalus script does: after blank space, its first word is a
// declaration (instance, func, const, var, prototype, class) or it begins with a comment. A dialogue
// list begins with "<" or ":" and never reads as a script.
bool LooksLikeDaedalusScript(std::string_view text);

// "A.d:12: Warnung: ..." (UTF-8).
std::string FormatImportWarning(std::string_view fileNameUtf8, const ImportWarning& warning);

}  // namespace pw

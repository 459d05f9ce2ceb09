#pragma once
// Import: a Daedalus script (.d) becomes a dialogue list. Dialogues become headers with messages,
// own code and ends of conversation; everything else stays own code, verbatim and in file order, so
// nothing of the script is lost. Converting the list gives the script back token for token.

#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct ImportWarning {
  int line = 0;      // 1-based line of the script
  std::string text;  // German, UTF-8, ready to show
};

struct ImportResult {
  std::vector<std::string> lines;  // the dialogue list, ending with the root slot line "<>"
  std::vector<ImportWarning> warnings;
  int dialogues = 0;        // C_INFO instances in the script
  int mappedDialogues = 0;  // of those, the ones that became headers
};

// Reads the script's Windows-1252 bytes (a NUL byte ends the text, as in a .dia file). Never fails.
ImportResult ImportScript(std::string_view script);

// "A.d:12: Warnung: ..." (UTF-8).
std::string FormatImportWarning(std::string_view fileNameUtf8, const ImportWarning& warning);

}  // namespace pw

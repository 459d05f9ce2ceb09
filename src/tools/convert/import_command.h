#pragma once

#include <string>
#include <vector>
// plauderwerk-convert --import A.d [-o A.dia]: a Daedalus script becomes a dialogue list.

namespace pw::convert {

// True when the command line asks for an import.
bool IsImportCommand(const std::vector<std::string>& args);

// Runs the import: 0 done (warnings on standard error), 1 the script cannot be read or the list
// cannot be written, 2 a wrong command line.
int RunImport(const std::vector<std::string>& args);

}  // namespace pw::convert

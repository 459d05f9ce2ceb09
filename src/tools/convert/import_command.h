#pragma once
// plauderwerk-convert --import A.d [-o A.dia]: a Daedalus script becomes a dialogue list.

namespace pw::convert {

// True when the command line asks for an import.
bool IsImportCommand(int argc, char** argv);

// Runs the import: 0 done (warnings on standard error), 1 the script cannot be read or the list
// cannot be written, 2 a wrong command line.
int RunImport(int argc, char** argv);

}  // namespace pw::convert

#pragma once
// The converter's modes that read a list as a whole: --check and --voice-script.

#include <string>
#include <vector>

namespace pw::convert {

using Arguments = std::vector<std::string>;

// When the command line asks for one of the modes, runs it and returns true with its exit status in
// `status` (0 fine, 1 an error in a list or a file that cannot be read or written, 2 a wrong command
// line); otherwise returns false and leaves the command line to the conversion.
bool RunListMode(const Arguments& args, int& status);

}  // namespace pw::convert

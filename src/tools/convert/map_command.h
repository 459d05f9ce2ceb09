#pragma once
// --map: the dialogue map of lists and scripts, as SVG (drawn by Graphviz) or as DOT.

#include <string>
#include <vector>

namespace pw::convert {

bool IsMapCommand(const std::vector<std::string>& args);

// 0 written, 1 an input that cannot be read or an output that cannot be written (or SVG asked of a
// build without Graphviz), 2 a wrong command line.
int RunMap(const std::vector<std::string>& args);

}  // namespace pw::convert

#pragma once
// Which mode a converter command line asks for.

#include <string>
#include <string_view>
#include <vector>

namespace pw::convert {

// Whether `option` stands among the arguments before a "--" (after it every word is an input file).
inline bool AsksFor(const std::vector<std::string>& args, std::string_view option) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") return false;
    if (args[i] == option) return true;
  }
  return false;
}

}  // namespace pw::convert

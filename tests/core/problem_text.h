#pragma once
// The check's problems as the tests compare them.

#include <string>
#include <vector>

#include "check/list_check.h"
#include "text/cp1252.h"

namespace pw::test {

// "12: Fehler: text" per problem, lines counted from 1, UTF-8: the form of a check case's hit.txt.
inline std::string Format(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) {
    out += std::to_string(p.line + 1) + ": " + Cp1252ToUtf8(SeverityWord(p.severity)) + ": " +
           Cp1252ToUtf8(p.text) + "\n";
  }
  return out;
}

}  // namespace pw::test

/*
 * Exposes the compiled-in externals data as text and turns it, line by line, into EngineExternal
 * entries whose strings are views into that text. The text must therefore outlive the entries; the
 * view from EngineExternalsText covers bytes that exist for the whole program.
 */
#include "mod/engine_externals.h"

#include "engine_externals_data.h"

namespace pw::mod {
namespace {

// The next word of `line` from `at` on; blanks and tabs separate words.
std::string_view NextWord(std::string_view line, size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  const size_t begin = at;
  while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  return line.substr(begin, at - begin);
}

}  // namespace

std::string_view EngineExternalsText() {
  return {reinterpret_cast<const char*>(embedded::kGothic2Externals), embedded::kGothic2ExternalsSize};
}

std::vector<EngineExternal> ReadEngineExternals(std::string_view text) {
  std::vector<EngineExternal> entries;
  size_t start = 0;
  // Each pass cuts one line off at '\n'. A last line without one ends at the text's end, and start
  // then moves past size, which ends the loop.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t at = 0;
    const std::string_view first = NextWord(line, at);
    // A blank line, or one whose first word starts with '#', gives no entry.
    if (first.empty() || first.front() == '#') continue;
    EngineExternal entry;
    if (first == "var") {
      entry.isVariable = true;
      entry.name = NextWord(line, at);
      entry.type = NextWord(line, at);
    } else {
      entry.name = first;
      entry.type = NextWord(line, at);
      // TYPE:name, or "-" for none.
      for (std::string_view p = NextWord(line, at); !p.empty() && p != "-"; p = NextWord(line, at)) {
        const size_t colon = p.find(':');
        if (colon == std::string_view::npos) {
          // A parameter word without a colon keeps an empty name, e.g. "int" gives ("int", "").
          entry.parameters.emplace_back(p, std::string_view());
        } else {
          entry.parameters.emplace_back(p.substr(0, colon), p.substr(colon + 1));
        }
      }
    }
    // A line with only a keyword or a name, such as "var x", lacks a type and is dropped.
    if (!entry.name.empty() && !entry.type.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace pw::mod

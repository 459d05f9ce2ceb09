#pragma once
// Find and replace in the dialogue list. Only what the user wrote is searched: the fields of head
// lines (names, NPCs, flags, choice texts, conditions, speakers, listeners), message texts and code
// lines; never the markers and kind words of the line grammar, slot lines or end lines. Only message
// texts and code lines are replaced in, so that a replacement can never break the list's structure.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/line_list.h"

namespace pw {

// The byte range [begin, end) of a line that the user wrote; empty for slot and end lines.
struct TextField {
  size_t begin = 0;
  size_t end = 0;
  bool replaceable = false;  // a message text or a code line
};
TextField SearchableField(std::string_view line);

struct FindOptions {
  bool matchCase = false;  // letter case ignored by default (Windows-1252 letters too)
};

// The first match of `needle` in the line's field that begins at or after `from` (a byte offset in
// the line); npos when there is none or the needle is empty.
size_t FindInLine(std::string_view line, std::string_view needle, FindOptions options, size_t from = 0);
// Every match in the field, in order, without overlaps.
bool LineMatches(std::string_view line, std::string_view needle, FindOptions options);

struct FindMatch {
  int line = 0;
  size_t offset = 0;  // byte offset in the line
};

// The match after `from` (forward) or before it (backward), going round the list's end; `from` itself
// is a match only when `includeFrom`. nullopt when the list holds none.
std::optional<FindMatch> FindNext(const LineList& list, std::string_view needle, FindOptions options,
                                  FindMatch from, bool forward, bool includeFrom = false);

// The line with the match at `offset` replaced; nullopt when no match of a replaceable field starts
// there.
std::optional<std::string> ReplaceMatch(std::string_view line, size_t offset, std::string_view needle,
                                        std::string_view replacement, FindOptions options);
// The line with every match of its replaceable field replaced; nullopt when it has none.
std::optional<std::string> ReplaceAllInLine(std::string_view line, std::string_view needle,
                                            std::string_view replacement, FindOptions options);

}  // namespace pw

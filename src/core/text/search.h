#pragma once
// The search routines every reader of list lines rests on. Failures are in-band: a routine returns
// one of the two sentinel texts below, and callers compare against them. The cursor survives between
// calls so that the fields of one line can be read one after another with the continue flag set.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pw {

inline constexpr std::string_view kNotFound = "nichts gefunden";
inline constexpr std::string_view kEmptyInput = "Error, leere String(s)";

// Holds the shared 1-based cursor; one per running program (or per test).
struct SearchState {
  int32_t SearchCursor = 0;
};

inline bool IsSentinel(std::string_view s) { return s == kNotFound || s == kEmptyInput; }

// 1 when equal; mode 0 ignores case (Windows-1252), any other mode compares bytes.
int TextEquals(std::string_view first, std::string_view second, int mode);

// The slice of `text` at 1-based `position`, as long as `needle`, cut at the end of the text.
std::string_view CopyAt(int32_t position, std::string_view text, std::string_view needle);

// Results are views: into the caller's `needle`/`alternative`/`text`, or onto a static sentinel.
// Keep the arguments alive while the result is used, or copy it.
//
// Returns `needle` or `alternative` (the caller's own views) at the earliest position at or after
// the start, or a sentinel. Continue flag 0 starts at position 1, any other value at the cursor.
std::string_view SearchNeedle(SearchState& state, std::string_view needle,
                              std::string_view alternative, std::string_view text, int continueFlag);

// text.find(needle, from) for the short texts of list lines: in line, without a library call for
// every candidate. An empty needle is found nowhere.
inline size_t FindBytes(std::string_view text, std::string_view needle, size_t from) {
  const size_t n = needle.size();
  if (n == 0) return std::string_view::npos;
  const char first = needle[0];
  for (size_t p = from; p + n <= text.size(); ++p) {
    if (text[p] != first) continue;
    size_t k = 1;
    while (k < n && text[p + k] == needle[k]) ++k;
    if (k == n) return p;
  }
  return std::string_view::npos;
}

// Whether `word` stands at `at` in `text`, bytes compared; in line, without a library call for the
// fixed words of list lines.
inline bool BytesAt(std::string_view text, size_t at, std::string_view word) {
  return at <= text.size() && text.size() - at >= word.size() &&
         std::memcmp(text.data() + at, word.data(), word.size()) == 0;
}

// FindNeedle(text, needle, 0) for a marker that starts with a letter and stands where the list writes
// it, after the indent and "<>": the bytes before it (blanks, '<', '>') fold to no letter, so where it
// stands spelled exactly it is the first match; anywhere else the search in full.
// In line, so that the fixed marker is compared without a library call.
inline size_t MarkerAfterSlot(std::string_view text, std::string_view needle);

// Where SearchNeedle(needle, needle) would find `needle` from the 0-based `from` on, or npos; no
// cursor. For readers that take a line apart in one go and fall back to the routines when a marker
// is missing.
size_t FindNeedle(std::string_view text, std::string_view needle, size_t from);

inline size_t MarkerAfterSlot(std::string_view text, std::string_view needle) {
  size_t p = 0;
  while (p < text.size() && (text[p] == ' ' || text[p] == '<' || text[p] == '>')) ++p;
  if (!needle.empty() && BytesAt(text, p, needle)) return p;
  return FindNeedle(text, needle, 0);
}

// The text strictly between the first start marker (at or after the start) and the next end marker,
// as a view into `text`, or a sentinel. Either marker may be empty.
std::string_view ExtractBetween(SearchState& state, std::string_view startMarker,
                                std::string_view endMarker, std::string_view text, int continueFlag);

}  // namespace pw

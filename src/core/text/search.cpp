#include "text/search.h"

#include "text/cp1252.h"

#include <algorithm>
#include <cstring>

namespace pw {
namespace {

// Compares the slice at 0-based `at` with `needle` ignoring case; the slice is cut at the text's end,
// so a needle that runs past it never matches.
bool MatchesAt(const unsigned char* upper, std::string_view text, size_t at,
               std::string_view needle) {
  if (at + needle.size() > text.size()) return false;
  for (size_t k = 0; k < needle.size(); ++k) {
    if (upper[static_cast<unsigned char>(text[at + k])] !=
        upper[static_cast<unsigned char>(needle[k])]) {
      return false;
    }
  }
  return true;
}

}  // namespace

int TextEquals(std::string_view first, std::string_view second, int mode) {
  if (first.size() != second.size()) return 0;
  if (mode == 0) return Cp1252EqualsNoCase(first, second) ? 1 : 0;
  return first == second ? 1 : 0;
}

std::string_view CopyAt(int32_t position, std::string_view text, std::string_view needle) {
  if (position < 1) position = 1;
  const auto start = static_cast<size_t>(position) - 1;
  if (start >= text.size()) return {};
  return text.substr(start, needle.size());
}

namespace {

// Finds the next position whose byte folds to the same capital as the needle's first byte. Needles
// that start with a byte without a case pair (markers such as "<>", ":", " | ") go through memchr.
class FirstByteFinder {
 public:
  FirstByteFinder(const unsigned char* upper, std::string_view text, unsigned char first, size_t last)
      : text_(text), last_(last), upper_(upper) {
    capital_ = upper[first];
    small_ = Cp1252LowerTable()[capital_];
  }

  // Smallest p >= from with p <= last whose byte matches, or npos.
  size_t next(size_t from) const {
    if (from > last_) return std::string_view::npos;
    const char* base = text_.data();
    if (capital_ == small_) {
      const void* hit = std::memchr(base + from, capital_, last_ - from + 1);
      return hit == nullptr ? std::string_view::npos : static_cast<size_t>(static_cast<const char*>(hit) - base);
    }
    if (small_ >= 'a' && small_ <= 'z') {
      // An ASCII letter folds only with its other case, one bit apart: no table per byte.
      for (size_t p = from; p <= last_; ++p) {
        if ((static_cast<unsigned char>(base[p]) | 0x20) == small_) return p;
      }
      return std::string_view::npos;
    }
    for (size_t p = from; p <= last_; ++p) {
      if (upper_[static_cast<unsigned char>(base[p])] == capital_) return p;
    }
    return std::string_view::npos;
  }

 private:
  std::string_view text_;
  size_t last_;
  const unsigned char* upper_;
  unsigned char capital_ = 0;
  unsigned char small_ = 0;
};

}  // namespace

std::string_view SearchNeedle(SearchState& state, std::string_view needle,
                              std::string_view alternative, std::string_view text,
                              int continueFlag) {
  if (continueFlag == 0) state.SearchCursor = 1;
  if (needle.empty() || text.empty()) return kEmptyInput;
  if (alternative.empty()) alternative = needle;

  const auto length = static_cast<int64_t>(text.size());
  // Both needles are tried only up to here, measured with the needle's length.
  const int64_t lastPosition = length - static_cast<int64_t>(needle.size()) + 1;
  const int64_t cursor = state.SearchCursor;
  if (cursor > length) return kNotFound;

  const unsigned char* upper = Cp1252UpperTable();
  int64_t from = cursor;
  if (cursor < 1 && cursor <= lastPosition) {
    // A cursor before the text examines position 1 until it passes it; the first pass decides.
    if (MatchesAt(upper, text, 0, needle)) {
      state.SearchCursor = static_cast<int32_t>(cursor + 1);
      return needle;
    }
    if (MatchesAt(upper, text, 0, alternative)) {
      state.SearchCursor = static_cast<int32_t>(cursor + 1);
      return alternative;
    }
    from = 2;
  }

  // One needle alone (a marker, or the end of a field): the same search in one go.
  if (from <= lastPosition && alternative == needle) {
    const size_t hit = FindNeedle(text, needle, static_cast<size_t>(from - 1));
    if (hit != std::string_view::npos) {
      state.SearchCursor = static_cast<int32_t>(hit + 2);
      return needle;
    }
  } else if (from <= lastPosition) {
    const auto last = static_cast<size_t>(lastPosition - 1);
    const FirstByteFinder needleFinder(upper, text, static_cast<unsigned char>(needle[0]), last);
    const bool sameStart = upper[static_cast<unsigned char>(needle[0])] ==
                           upper[static_cast<unsigned char>(alternative[0])];
    const FirstByteFinder alternativeFinder(upper, text, static_cast<unsigned char>(alternative[0]), last);
    constexpr size_t npos = std::string_view::npos;
    size_t nextNeedle = needleFinder.next(static_cast<size_t>(from - 1));
    size_t nextAlternative = sameStart ? nextNeedle : alternativeFinder.next(static_cast<size_t>(from - 1));
    while (nextNeedle != npos || nextAlternative != npos) {
      const size_t p = std::min(nextNeedle, nextAlternative);
      // At one position the needle is tried before the alternative.
      if (p == nextNeedle && MatchesAt(upper, text, p, needle)) {
        state.SearchCursor = static_cast<int32_t>(p + 2);
        return needle;
      }
      if (p == nextAlternative && MatchesAt(upper, text, p, alternative)) {
        state.SearchCursor = static_cast<int32_t>(p + 2);
        return alternative;
      }
      if (p == nextNeedle) nextNeedle = needleFinder.next(p + 1);
      if (p == nextAlternative) {
        nextAlternative = sameStart ? nextNeedle : alternativeFinder.next(p + 1);
      }
    }
  }
  // The cursor has stepped through the remaining positions without a hit.
  state.SearchCursor = static_cast<int32_t>(length + 1);
  return kNotFound;
}

size_t FindNeedle(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty() || needle.size() > text.size()) return std::string_view::npos;
  const size_t last = text.size() - needle.size();
  // Through the table byte by byte: list lines are short, and a call per candidate costs more.
  static const unsigned char* const upper = Cp1252UpperTable();
  static const unsigned char* const lower = Cp1252LowerTable();
  const unsigned char first = upper[static_cast<unsigned char>(needle[0])];
  if (lower[first] == first) {
    // A first byte without a case pair (a marker's '|', ' ', ':'): only that byte folds to it.
    const char* const base = text.data();
    for (size_t p = from; p <= last;) {
      const void* hit = std::memchr(base + p, static_cast<char>(first), last - p + 1);
      if (hit == nullptr) break;
      p = static_cast<size_t>(static_cast<const char*>(hit) - base);
      size_t k = 1;
      while (k < needle.size() &&
             upper[static_cast<unsigned char>(text[p + k])] == upper[static_cast<unsigned char>(needle[k])]) {
        ++k;
      }
      if (k == needle.size()) return p;
      ++p;
    }
    return std::string_view::npos;
  }
  for (size_t p = from; p <= last; ++p) {
    if (upper[static_cast<unsigned char>(text[p])] != first) continue;
    size_t k = 1;
    while (k < needle.size() &&
           upper[static_cast<unsigned char>(text[p + k])] == upper[static_cast<unsigned char>(needle[k])]) {
      ++k;
    }
    if (k == needle.size()) return p;
  }
  return std::string_view::npos;
}

std::string_view ExtractBetween(SearchState& state, std::string_view startMarker,
                                std::string_view endMarker, std::string_view text,
                                int continueFlag) {
  int64_t startEnd = 0;  // S: position of the start marker's last character
  if (!startMarker.empty()) {
    const std::string_view status = SearchNeedle(state, startMarker, {}, text, continueFlag);
    if (IsSentinel(status)) return status;
    const int64_t p = state.SearchCursor - 1;
    startEnd = p + static_cast<int64_t>(startMarker.size()) - 1;
    state.SearchCursor = static_cast<int32_t>(p + static_cast<int64_t>(startMarker.size()));
  }

  int64_t endPos = 0;  // E: position of the end marker's first character
  if (!endMarker.empty()) {
    const int flag = startMarker.empty() ? 0 : 1;
    const std::string_view status = SearchNeedle(state, endMarker, {}, text, flag);
    if (IsSentinel(status)) return status;
    endPos = state.SearchCursor - 1;
  } else {
    endPos = static_cast<int64_t>(text.size()) + 1;
  }

  const int64_t count = endPos - startEnd - 1;
  if (count <= 0) return text.substr(0, 0);
  return text.substr(static_cast<size_t>(startEnd), static_cast<size_t>(count));
}

}  // namespace pw

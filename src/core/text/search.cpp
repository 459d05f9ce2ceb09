#include "text/search.h"

#include "text/cp1252.h"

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

std::string_view SearchNeedle(SearchState& state, std::string_view needle,
                              std::string_view alternative, std::string_view text,
                              int continueFlag) {
  if (continueFlag == 0) state.SearchCursor = 1;
  if (needle.empty() || text.empty()) return kEmptyInput;
  if (alternative.empty()) alternative = needle;

  const auto length = static_cast<int64_t>(text.size());
  // Both needles are tried only up to here, measured with the needle's length.
  const int64_t lastPosition = length - static_cast<int64_t>(needle.size()) + 1;
  int64_t cursor = state.SearchCursor;
  if (cursor > length) return kNotFound;

  const unsigned char* upper = Cp1252UpperTable();
  for (; cursor <= lastPosition; ++cursor) {
    const auto at = static_cast<size_t>(cursor < 1 ? 0 : cursor - 1);
    if (MatchesAt(upper, text, at, needle)) {
      state.SearchCursor = static_cast<int32_t>(cursor + 1);
      return needle;
    }
    if (MatchesAt(upper, text, at, alternative)) {
      state.SearchCursor = static_cast<int32_t>(cursor + 1);
      return alternative;
    }
  }
  // The original loop steps the cursor through the remaining positions without a hit.
  state.SearchCursor = static_cast<int32_t>(length + 1);
  return kNotFound;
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

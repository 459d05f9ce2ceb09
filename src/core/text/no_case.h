#pragma once
// Hashing and comparing names with letter case ignored (Windows-1252), for hash tables keyed by views
// into texts: Daedalus names, file names. Nothing is allocated per lookup.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/cp1252.h"

namespace pw {

// FNV-1a over the upper-case bytes.
struct NoCaseHash {
  size_t operator()(std::string_view text) const noexcept {
    const unsigned char* upper = Cp1252UpperTable();
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
      hash ^= upper[static_cast<unsigned char>(c)];
      hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
  }
};

struct NoCaseEqual {
  bool operator()(std::string_view a, std::string_view b) const noexcept { return Cp1252EqualsNoCase(a, b); }
};

// Orders as the upper-case bytes do (then by the bytes themselves, so that the order is total).
inline bool NoCaseLess(std::string_view a, std::string_view b) {
  const unsigned char* upper = Cp1252UpperTable();
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = upper[static_cast<unsigned char>(a[i])];
    const unsigned char y = upper[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace pw

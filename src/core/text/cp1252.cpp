/*
 * Maps Windows-1252 bytes to Unicode code points and to UTF-8 and back, and folds letter case
 * through two 256-byte tables built at compile time. The case tables start as the identity and
 * then pair each small letter with its capital, so a byte without a pair maps to itself in both
 * directions. The single-byte case functions, the table accessors, lowering and no-case equality
 * all read the same tables. Conversion treats only 0x80..0x9F specially, through a 32-entry
 * lookup; every other byte equals its code point.
 */
#include "text/cp1252.h"

#include <array>

namespace pw {
namespace {

// 0x80..0x9F; the five undefined bytes keep their C1 control code point.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  constexpr CaseTables() {
    for (int i = 0; i < 256; ++i) {
      // Identity first, so digits, punctuation and unpaired bytes fold to themselves in both
      // tables.
      upper[i] = lower[i] = static_cast<unsigned char>(i);
    }
    for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
    // Bytes 0xE0..0xFE lie exactly 32 above their capitals, as a..z do; for example, 0xE4 pairs
    // with 0xC4. 0xDF lies below this range and stays unpaired.
    for (int c = 0xE0; c <= 0xFE; ++c) {
      if (c != 0xF7) pair(c, c - 32);  // ÷ and × are no letters
    }
    pair(0x9A, 0x8A);  // š Š
    pair(0x9C, 0x8C);  // œ Œ
    pair(0x9E, 0x8E);  // ž Ž
    pair(0xFF, 0x9F);  // ÿ Ÿ
  }
  // Sets both directions at once, so for every pair made here Upper(Lower(capital)) gives the
  // capital back.
  constexpr void pair(int small, int capital) {
    upper[small] = static_cast<unsigned char>(capital);
    lower[capital] = static_cast<unsigned char>(small);
  }
};

// Made by the compiler: the searches read it on every call, without a guard for a first use.
constexpr CaseTables kTables;

constexpr const CaseTables& Tables() { return kTables; }

void AppendUtf8(std::string& out, char32_t u) {
  // Three byte widths are enough because every value Cp1252ToUnicode returns is below 0x10000; for
  // example, 0xE9 becomes 0xC3 0xA9.
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

unsigned char Cp1252Upper(unsigned char c) { return Tables().upper[c]; }
unsigned char Cp1252Lower(unsigned char c) { return Tables().lower[c]; }
const unsigned char* Cp1252UpperTable() { return Tables().upper.data(); }
const unsigned char* Cp1252LowerTable() { return Tables().lower.data(); }

std::string Cp1252ToLower(std::string_view text) {
  const auto& lower = Tables().lower;
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(lower[static_cast<unsigned char>(ch)]);
  return out;
}

bool Cp1252EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& upper = Tables().upper;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])]) {
      return false;
    }
  }
  return true;
}

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

int UnicodeToCp1252(char32_t u) {
  // Code points 0x80..0x9F fall through to the table search, so only the C1 values stored in the
  // table map back; the other C1 controls give -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == u) return 0x80 + i;
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // The extra eighth is room for bytes from 0x80 up, which take two or three UTF-8 bytes each.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t u = 0;
    if (b < 0x80) {
      u = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      u = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      u = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      u = b & 0x07;
    } else {
      out += '?';
      ++i;
      continue;
    }
    // Every continuation byte must lie inside the input; for extra=2 at index i, index i+2 must be
    // below the size.
    bool ok = i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) {
        ok = false;
      } else {
        u = (u << 6) | (cont & 0x3F);
      }
    }
    if (!ok) {
      out += '?';
      // Only the lead byte is consumed, so the bytes after it are decoded afresh; for example,
      // 0xC3 0x41 gives "?A".
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    // Any code point the code page lacks, including every four-byte one, becomes a single '?'.
    const int c = UnicodeToCp1252(u);
    out += c < 0 ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace pw

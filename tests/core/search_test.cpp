#include "text/search.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp1252.h"

namespace pw {
namespace {

TEST(TextEquals, FoldsWindows1252Letters) {
  struct Case {
    std::string a, b;
    int mode, expected;
  } cases[] = {
      {"", "", 0, 1},
      {"", "", 1, 1},
      {"abc", "ab", 0, 0},
      {"abc", "ABC", 0, 1},
      {"abc", "ABC", 1, 0},
      {"\xe4", "\xc4", 0, 1},  // ä Ä
      {"\x9a", "\x8a", 0, 1},  // š Š
      {"\x9c", "\x8c", 0, 1},  // œ Œ
      {"\x9e", "\x8e", 0, 1},  // ž Ž
      {"\xff", "\x9f", 0, 1},  // ÿ Ÿ
      {"\xdf", "SS", 0, 0},    // ß has no capital here
      {"\xb5", "\xcc", 0, 0},  // µ stays µ
      {"\xf7", "\xd7", 0, 0},  // ÷ and × are no pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextEquals(c.a, c.b, c.mode), c.expected) << c.a << " / " << c.b << " mode " << c.mode;
  }
}

TEST(CopyAt, CutsAndClamps) {
  EXPECT_EQ(CopyAt(1, "abcdef", "xy"), "ab");
  EXPECT_EQ(CopyAt(0, "abcdef", "xy"), "ab");
  EXPECT_EQ(CopyAt(-4, "abcdef", "xy"), "ab");
  EXPECT_EQ(CopyAt(5, "abcdef", "xyz"), "ef");
  EXPECT_EQ(CopyAt(7, "abcdef", "xy"), "");
}

struct NeedleCase {
  const char* needle;
  const char* alternative;
  const char* text;
  int continueFlag;
  int cursorBefore;
  std::string expected;
  int cursorAfter;
};

TEST(SearchNeedle, ResultAndCursor) {
  const NeedleCase cases[] = {
      {"<>", ":", "<>", 0, 0, "<>", 2},                      // hit at 1 leaves cursor at 2
      {"x", "", "abcdefghij", 0, 0, "nichts gefunden", 11},  // miss over ten characters
      {"x", "", "abcdefghij", 1, 15, "nichts gefunden", 15}, // start beyond the end: unchanged
      {"", "", "abc", 0, 9, "Error, leere String(s)", 1},
      {"a", "", "", 0, 9, "Error, leere String(s)", 1},
      {"a", "", "", 1, 9, "Error, leere String(s)", 9},
      {"condition", "", "<>Condition:", 0, 0, "condition", 4},  // the needle as passed
      {"<>", ":", "    :  :Code: x", 0, 0, ":", 6},
      {"<>", ":", "    <>", 0, 0, "<>", 6},
      {"<>", ":", "ab:", 0, 0, "nichts gefunden", 4},  // only positions 1 and 2 examined
      {"<>", ":", ":<>", 0, 0, ":", 2},
      {"ab", "b", "xab", 0, 0, "ab", 3},  // needle wins at the same position... earliest first
      {"bc", "abcd", "xabc", 0, 0, "bc", 4}, // longer alternative cannot run past the end
      {"b", "", "abab", 1, 3, "b", 5},
  };
  for (const auto& c : cases) {
    SearchState state;
    state.SearchCursor = c.cursorBefore;
    const std::string result(SearchNeedle(state, c.needle, c.alternative, c.text, c.continueFlag));
    EXPECT_EQ(result, c.expected) << c.needle << " in " << c.text;
    EXPECT_EQ(state.SearchCursor, c.cursorAfter) << c.needle << " in " << c.text;
  }
}

TEST(SearchNeedle, NeedleBeforeAlternativeAtOnePosition) {
  SearchState state;
  EXPECT_EQ(SearchNeedle(state, "ab", "a", "xab", 0), "ab");
  EXPECT_EQ(state.SearchCursor, 3);
  // Only position 1 is examined (measured with the needle's length), so the "a" at 2 is missed.
  EXPECT_EQ(SearchNeedle(state, "abc", "a", "xab", 0), kNotFound);
  EXPECT_EQ(state.SearchCursor, 4);
}

struct ExtractCase {
  const char* start;
  const char* end;
  const char* text;
  int continueFlag;
  int cursorBefore;
  std::string expected;
  int cursorAfter;
};

TEST(ExtractBetween, EveryRowOfTheCursorTable) {
  const ExtractCase cases[] = {
      {"[", "]", "ab[cd]ef", 0, 0, "cd", 7},               // found/found: q + 1
      {"[", "", "ab[cdef", 0, 0, "cdef", 4},               // found/empty: p + len
      {"", "]", "abcd]ef", 0, 0, "abcd", 6},               // empty/found: q + 1
      {"", "", "whole", 0, 7, "whole", 7},                 // empty/empty: unchanged
      {"", "", "", 0, 7, "", 7},
      {"[", "]", "abcdef", 0, 0, "nichts gefunden", 7},    // start not found
      {"[", "]", "ab[cdef", 0, 0, "nichts gefunden", 8},   // end not found
      {"", "]", "abcdef", 0, 0, "nichts gefunden", 7},     // empty/not found
      {"[", "]", "", 0, 5, "Error, leere String(s)", 1},
      {"[", "]", "", 1, 5, "Error, leere String(s)", 5},
      {"", "]", "", 1, 5, "Error, leere String(s)", 1},
      {"[", "]", "a[]b", 0, 0, "", 4},                     // touching markers
  };
  for (const auto& c : cases) {
    SearchState state;
    state.SearchCursor = c.cursorBefore;
    const std::string result(ExtractBetween(state, c.start, c.end, c.text, c.continueFlag));
    EXPECT_EQ(result, c.expected) << c.start << "|" << c.end << "|" << c.text;
    EXPECT_EQ(state.SearchCursor, c.cursorAfter) << c.start << "|" << c.end << "|" << c.text;
  }
}

TEST(ExtractBetween, ReadsHeaderFieldsOneAfterAnother) {
  const std::string t = "<>Kopf: Gruss | Bauer | important | ";
  ASSERT_EQ(t.size(), 36u);
  SearchState s;
  EXPECT_EQ(ExtractBetween(s, "Kopf: ", " | ", t, 0), "Gruss");
  EXPECT_EQ(s.SearchCursor, 15);
  EXPECT_EQ(ExtractBetween(s, "| ", " | ", t, 1), "Bauer");
  EXPECT_EQ(s.SearchCursor, 23);
  EXPECT_EQ(ExtractBetween(s, "| ", " | ", t, 1), "important");
  EXPECT_EQ(s.SearchCursor, 35);
  EXPECT_EQ(ExtractBetween(s, "| ", " | ", t, 1), "nichts gefunden");
  EXPECT_EQ(s.SearchCursor, 37);
}

TEST(ExtractBetween, ListLineExamples) {
  SearchState s;
  EXPECT_EQ(ExtractBetween(s, "", "<>", "    <>", 0), "    ");
  EXPECT_EQ(s.SearchCursor, 6);
  EXPECT_EQ(ExtractBetween(s, "", "<>", "<>", 0), "");
  EXPECT_EQ(ExtractBetween(s, "Code: ", "", "    :  :Code: a Code: b", 0), "a Code: b");
}

TEST(SearchNeedle, LongLineCostsAScan) {
  // A miss over a long line must leave the cursor one past the end; the routine scans in place.
  const std::string line(1 << 20, 'a');
  SearchState s;
  EXPECT_EQ(SearchNeedle(s, "<>", ":", line, 0), kNotFound);
  EXPECT_EQ(s.SearchCursor, (1 << 20) + 1);
}

TEST(Cp1252, RoundTripsEveryByte) {
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("Gespr\xe4" "ch beenden:"), "Gespr\xc3\xa4" "ch beenden:");
  EXPECT_EQ(Utf8ToCp1252("\xe2\x82\xac \xe4\xb8\xad"), "\x80 ?");  // € and a CJK character
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// The search as the routine is described, one position after the other, for comparison.
std::string ReferenceSearch(int32_t& cursor, const std::string& needle, std::string alternative,
                            const std::string& text, int continueFlag) {
  if (continueFlag == 0) cursor = 1;
  if (needle.empty() || text.empty()) return std::string(kEmptyInput);
  if (alternative.empty()) alternative = needle;
  const int32_t length = static_cast<int32_t>(text.size());
  std::string result(kNotFound);
  bool found = false;
  while (cursor <= length && !found) {
    if (cursor <= length - static_cast<int32_t>(needle.size()) + 1) {
      if (TextEquals(std::string(CopyAt(cursor, text, needle)), needle, 0) == 1) {
        result = needle;
        found = true;
      } else if (TextEquals(std::string(CopyAt(cursor, text, alternative)), alternative, 0) == 1) {
        result = alternative;
        found = true;
      }
    }
    ++cursor;
  }
  return result;
}

TEST(SearchNeedle, AgreesWithTheStepByStepSearch) {
  // Small alphabets with case pairs and markers make hits, near misses and overlaps likely.
  const std::string alphabet = "aA\xe4\xc4<>: |b\xff\x9f";
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  auto randomText = [&](uint32_t maxLength) {
    std::string s(next(maxLength + 1), ' ');
    for (char& c : s) c = alphabet[next(static_cast<uint32_t>(alphabet.size()))];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = randomText(12);
    const std::string needle = randomText(3);
    // Every third round one needle alone, given twice, as the readers of list lines often do.
    const std::string alternative = round % 3 == 0 ? needle : randomText(4);
    const int flag = static_cast<int>(next(2));
    const int32_t start = static_cast<int32_t>(next(18)) - 3;
    int32_t expectedCursor = start;
    const std::string expected = ReferenceSearch(expectedCursor, needle, alternative, text, flag);
    SearchState state;
    state.SearchCursor = start;
    const std::string actual(SearchNeedle(state, needle, alternative, text, flag));
    ASSERT_EQ(actual, expected) << "text '" << text << "' needle '" << needle << "' alt '" << alternative
                                << "' flag " << flag << " cursor " << start;
    ASSERT_EQ(state.SearchCursor, expectedCursor) << "text '" << text << "' needle '" << needle << "' alt '"
                                                  << alternative << "' flag " << flag << " cursor " << start;
  }
}

}  // namespace
}  // namespace pw

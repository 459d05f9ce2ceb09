// Find and replace in the dialogue list: what is searched, where the next match is, what is replaced.

#include "dialogue/find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

using Lines = std::vector<std::string>;

const Lines kList = {
    "<>Kopf: DIA_Wirt_Hallo | Wirt | \"Hallo Wirt!\" | ",
    "    <>Message: Der Held, 15 | Zu Wirt : ",
    "    :  :Message: \"Hallo, K\xe4se bitte.\"",
    "    <>Eigener Code: ",
    "    :  :Code: B_GiveInvItems (self, other, ItFo_K\xc4SE, 1);",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    "<>",
};

TEST(Find, OnlyWhatTheUserWroteIsSearched) {
  const struct {
    const char* line;
    const char* needle;
    bool found;
  } cases[] = {
      {"<>Kopf: DIA_Wirt_Hallo | Wirt | ", "wirt", true},
      {"<>Kopf: DIA_Wirt_Hallo | Wirt | ", "Kopf", false},  // the kind word
      {"    <>Message: Der Held, 15 | Zu Wirt : ", "held", true},
      {"    <>Message: Der Held, 15 | Zu Wirt : ", "Message", false},
      {"    :  :Message: \"Hallo\"", "hallo", true},
      {"    :  :Message: \"Hallo\"", "\"", false},  // the quotes are the grammar's
      {"    :  :Code: x = 1;", "X = 1", true},
      {":  :Ende von Kopf: \"DIA_Wirt_Hallo\"", "Wirt", false},
      {"<>", "<>", false},
      {"    :  :Message: \"K\xe4se\"", "K\xc4SE", true},  // Windows-1252 letters fold too
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineMatches(c.line, c.needle, {}), c.found) << c.line << " / " << c.needle;
  EXPECT_FALSE(LineMatches("    :  :Code: x = 1;", "X = 1", FindOptions{true}));
  EXPECT_FALSE(LineMatches("    :  :Code: x", "", {}));
}

TEST(Find, NextAndPreviousGoRoundTheList) {
  VectorLineList list(kList);
  const struct {
    FindMatch from;
    bool forward;
    bool includeFrom;
    int line;
    size_t offset;
  } cases[] = {
      {{0, 0}, true, true, 0, 12},    // "Wirt" inside the name
      {{0, 12}, true, false, 0, 25},  // the NPC
      {{0, 25}, true, false, 0, 39},  // the choice text
      {{0, 39}, true, false, 1, 33},  // "Zu Wirt"
      {{1, 33}, true, false, 0, 12},  // round the end: the end line is not searched
      {{0, 12}, false, false, 1, 33}, {{1, 33}, false, false, 0, 39}, {{0, 39}, false, true, 0, 39},
  };
  for (const auto& c : cases) {
    const auto m = FindNext(list, "wirt", {}, c.from, c.forward, c.includeFrom);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->line, c.line) << c.from.line << ":" << c.from.offset;
    EXPECT_EQ(m->offset, c.offset) << c.from.line << ":" << c.from.offset;
  }
  // A single match is found again from itself, in both directions.
  for (const bool forward : {true, false}) {
    const auto m = FindNext(list, "bitte", {}, {2, 30}, forward);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->line, 2);
    EXPECT_EQ(m->offset, 30u);
  }
  EXPECT_FALSE(FindNext(list, "Ende von", {}, {0, 0}, true).has_value());
  EXPECT_FALSE(FindNext(list, "", {}, {0, 0}, true).has_value());
}

TEST(Find, OnlyMessageTextsAndCodeLinesAreReplaced) {
  const FindOptions ignoreCase;
  EXPECT_EQ(ReplaceAllInLine(kList[2], "k\xe4se", "Bier", ignoreCase),
            "    :  :Message: \"Hallo, Bier bitte.\"");
  EXPECT_EQ(ReplaceAllInLine(kList[4], "k\xe4se", "Bier", ignoreCase),
            "    :  :Code: B_GiveInvItems (self, other, ItFo_Bier, 1);");
  EXPECT_EQ(ReplaceAllInLine("    :  :Code: a a a", "a", "bb", ignoreCase), "    :  :Code: bb bb bb");
  EXPECT_EQ(ReplaceAllInLine(kList[0], "Wirt", "Koch", ignoreCase), std::nullopt);  // a head line
  EXPECT_EQ(ReplaceAllInLine(kList[6], "Wirt", "Koch", ignoreCase), std::nullopt);  // an end line
  EXPECT_EQ(ReplaceAllInLine(kList[2], "K\xc4SE", "Bier", FindOptions{true}), std::nullopt);

  EXPECT_EQ(ReplaceMatch(kList[2], 25, "k\xe4se", "Bier", ignoreCase),
            "    :  :Message: \"Hallo, Bier bitte.\"");
  EXPECT_EQ(ReplaceMatch(kList[2], 24, "k\xe4se", "Bier", ignoreCase), std::nullopt);  // no match there
  EXPECT_EQ(ReplaceMatch(kList[0], 12, "Wirt", "Koch", ignoreCase), std::nullopt);
}

}  // namespace
}  // namespace pw

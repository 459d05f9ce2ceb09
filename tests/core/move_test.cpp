// Moving and duplicating elements: where an element may go, what its lines become, and the name a
// copied header gets.

#include "common/sample_lists.h"
#include "dialogue/move.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pw {
namespace {

using Lines = std::vector<std::string>;

// The worked example's header (lines 0 to 12), then top-level code and a second header.
const Lines kList = [] {
  // Starts from a copy of the worked-example list, so the shared sample is never changed.
  Lines lines = pw::test::GrussList();
  // Drops the last line so that the root slot can be appended after the added elements, at index
  // 18 of the 19-line result.
  lines.pop_back();  // its root slot line comes at the very end
  for (const char* line : {"<>Eigener Code: ",                 // 13
                           ":  :Code: var int x;",             // 14
                           "<>Kopf: Tschuess | Bauer | ",      // 15
                           "    <>",                           // 16
                           ":  :Ende von Kopf: \"Tschuess\"",  // 17
                           "<>"}) {                            // 18
    lines.push_back(line);
  }
  return lines;
}();

// The lines [first, first + n) of kList.
Lines Part(int first, int n) { return Lines(kList.begin() + first, kList.begin() + first + n); }

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Counts what a routine does to the list, to show that a move touches only the lines it must.
class CountingList : public VectorLineList {
 public:
  using VectorLineList::VectorLineList;
  // A replace counts as a call but not as a touched line, because only lines inserted or removed
  // are added to linesTouched.
  void replace(int index, std::string line) override {
    ++calls;
    VectorLineList::replace(index, std::move(line));
  }
  void insert(int index, std::string line) override {
    ++calls;
    ++linesTouched;
    VectorLineList::insert(index, std::move(line));
  }
  // One call for the whole batch, while every inserted line is counted.
  void insertMany(int index, std::vector<std::string> lines) override {
    ++calls;
    linesTouched += static_cast<int>(lines.size());
    VectorLineList::insertMany(index, std::move(lines));
  }
  void removeRange(int index, int n) override {
    ++calls;
    linesTouched += n;
    VectorLineList::removeRange(index, n);
  }
  // Number of list operations made, whatever their kind.
  int calls = 0;
  // Lines inserted plus lines removed, over all calls.
  int linesTouched = 0;
};

// One move to try: head is the index of the element's first line, and target is its expected new
// head, or nullopt where the move is refused.
struct MoveCase {
  const char* name;
  int head;
  MoveDirection direction;
  std::optional<int> target;
};

class MoveTargetTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTargetTest, FollowsTheRulesOfTheLevel) {
  const MoveCase& c = GetParam();
  SearchState search;
  VectorLineList list(kList);
  // MoveTarget is asked on the untouched list; MoveElement must then report the same index on that
  // list.
  EXPECT_EQ(MoveTarget(search, list, c.head, c.direction), c.target);
  // A move that is not allowed changes nothing; an allowed one lands where MoveTarget said.
  EXPECT_EQ(MoveElement(search, list, c.head, c.direction), c.target);
  // Only refused moves are checked for an unchanged list; the result of an allowed move is checked
  // line by line in the tests below.
  if (!c.target) {
    EXPECT_EQ(list.lines(), kList);
  }
}

constexpr auto Up = MoveDirection::Up;
constexpr auto Down = MoveDirection::Down;
// Targets follow from the sizes passed: the header at 0 going down past the two-line code lands at
// 2, and the code at 13 going down past the three-line header 15-17 lands at 13 + 3 = 16. The
// lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Elements, MoveTargetTest,
    ::testing::Values(MoveCase{"MessageUpPastMessage", 8, Up, 6},
                      MoveCase{"MessageDownPastMessage", 6, Down, 8},
                      MoveCase{"MessageNeverAboveTheConditionBlock", 6, Up, std::nullopt},
                      MoveCase{"EndOfConversationNeverBelowTheSlotLine", 10, Down, std::nullopt},
                      MoveCase{"EndOfConversationUpPastMessage", 10, Up, 8},
                      MoveCase{"ConditionBlockStaysFirst", 1, Down, std::nullopt},
                      MoveCase{"ConditionBlockCannotGoUp", 1, Up, std::nullopt},
                      MoveCase{"CodeNeverLeavesTheConditionUp", 2, Up, std::nullopt},
                      MoveCase{"CodeNeverLeavesTheConditionDown", 2, Down, std::nullopt},
                      MoveCase{"FirstLineCannotGoUp", 0, Up, std::nullopt},
                      MoveCase{"HeaderDownPastTopLevelCode", 0, Down, 2},
                      MoveCase{"TopLevelCodeUpPastHeader", 13, Up, 0},
                      MoveCase{"TopLevelCodeDownPastHeader", 13, Down, 16},
                      MoveCase{"LastHeaderStaysAboveTheRootSlot", 15, Down, std::nullopt},
                      MoveCase{"HeaderUpPastCode", 15, Up, 13}, MoveCase{"SlotLine", 11, Up, std::nullopt},
                      MoveCase{"EndLine", 12, Up, std::nullopt}, MoveCase{"TextLine", 7, Up, std::nullopt},
                      MoveCase{"RootSlot", 18, Up, std::nullopt}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(MoveElement, SwapsTheTwoMessagesWithTheirTextLines) {
  SearchState search;
  VectorLineList list(kList);
  ASSERT_EQ(MoveElement(search, list, 8, MoveDirection::Up), 6);
  // The message at 8 and its text line now stand before the message at 6 and its text line; every
  // other line is in place.
  EXPECT_EQ(list.lines(), Join({Part(0, 6), Part(8, 2), Part(6, 2), Part(10, 9)}));
  // And back down again: the list is as before.
  ASSERT_EQ(MoveElement(search, list, 6, MoveDirection::Down), 8);
  EXPECT_EQ(list.lines(), kList);
}

TEST(MoveElement, HeaderTakesItsWholeBlockAlong) {
  SearchState search;
  VectorLineList list(kList);
  ASSERT_EQ(MoveElement(search, list, 0, MoveDirection::Down), 2);
  EXPECT_EQ(list.lines(), Join({Part(13, 2), Part(0, 13), Part(15, 4)}));
  // Moving the header back up from its new head at 2 restores kList exactly.
  ASSERT_EQ(MoveElement(search, list, 2, MoveDirection::Up), 0);
  EXPECT_EQ(list.lines(), kList);
}

// The 13-line header is never taken out; only the 2-line code is removed and inserted again, so 2
// calls touch 2 + 2 = 4 lines.
TEST(MoveElement, TakesOutAndPutsBackOnlyTheShorterElement) {
  // The two-line own code passes the thirteen-line header: one removal and one insertion of two lines.
  SearchState search;
  CountingList list(kList);
  ASSERT_EQ(MoveElement(search, list, 13, MoveDirection::Up), 0);
  EXPECT_EQ(list.calls, 2);
  EXPECT_EQ(list.linesTouched, 4);
  EXPECT_EQ(list.lines(), Join({Part(13, 2), Part(0, 13), Part(15, 4)}));
}

// The header has no end line, so its extent is taken to reach the end of the list; both moves are
// refused and nothing changes.
TEST(MoveElement, NeverPastAHeaderWithoutItsEndLine) {
  // A hand-edited list: the header's block would run to the end of the list, root slot included.
  const Lines broken = {"<>Kopf: A | B | ", "    <>", "<>Eigener Code: ", ":  :Code: x", "<>"};
  SearchState search;
  VectorLineList list(broken);
  EXPECT_EQ(MoveElement(search, list, 2, MoveDirection::Up), std::nullopt);
  EXPECT_EQ(MoveElement(search, list, 0, MoveDirection::Down), std::nullopt);
  EXPECT_EQ(list.lines(), broken);
}

// The slot line carries trailing blanks, "    <>  ", and must still be recognised as the slot.
TEST(MoveElement, SlotLineWithBlanksAfterItStaysLast) {
  const Lines lines = {"<>Kopf: A | B | ", "    <>Message: Der Held, 1 | Zu B : ", "    <>  ",
                       ":  :Ende von Kopf: \"A\"", "<>"};
  SearchState search;
  VectorLineList list(lines);
  // The message directly above the slot cannot go below it.
  EXPECT_EQ(MoveElement(search, list, 1, MoveDirection::Down), std::nullopt);
  EXPECT_EQ(MoveElement(search, list, 2, MoveDirection::Up), std::nullopt);
  // The slot line cannot be duplicated either, and none of the three calls alters the list.
  EXPECT_EQ(DuplicateElement(search, list, 2), std::nullopt);
  EXPECT_EQ(list.lines(), lines);
}

// --- duplicate ----------------------------------------------------------------------------------------

TEST(DuplicateElement, MessageWithItsTextLinesBelowItself) {
  // The copy goes directly below the original, so its head is 8 + 2 = 10.
  SearchState search;
  VectorLineList list(kList);
  ASSERT_EQ(DuplicateElement(search, list, 8), 10);
  EXPECT_EQ(list.lines(), Join({Part(0, 10), Part(8, 2), Part(10, 9)}));
}

TEST(DuplicateElement, EndOfConversationIsOneLine) {
  SearchState search;
  VectorLineList list(kList);
  // A one-line element is copied to the next index, 10 + 1 = 11.
  ASSERT_EQ(DuplicateElement(search, list, 10), 11);
  EXPECT_EQ(list.lines(), Join({Part(0, 11), Part(10, 9)}));
}

TEST(DuplicateElement, HeaderCopyIsRenamedInHeadAndEndLine) {
  SearchState search;
  VectorLineList list(kList);
  // The 13-line copy starts right after the original header ends, at index 13.
  ASSERT_EQ(DuplicateElement(search, list, 0), 13);
  Lines copy = Part(0, 13);
  // The copy's head and end lines carry the new name Gruss_2; all lines between are copied
  // unchanged.
  copy.front() = "<>Kopf: Gruss_2 | Bauer | important | \"Hallo!\" | ";
  copy.back() = ":  :Ende von Kopf: \"Gruss_2\"";
  EXPECT_EQ(list.lines(), Join({Part(0, 13), copy, Part(13, 6)}));
}

// A message line that names a fixed sound (the W message) loses that name in the copy and keeps
// its trailing ": ". The Der Held message, "a : b : ", is copied unchanged.
TEST(DuplicateElement, CopiesGetNoFixedSoundNames) {
  const Lines lines = {"<>Kopf: A | W | ",
                       "    <>Message: W, 5 | Zum Helden : SVM_5_Fest",
                       "    :  :Message: \"Eins\"",
                       "    <>Message: Der Held, 15 | a : b : ",
                       "    :  :Message: \"Zwei\"",
                       "    <>",
                       ":  :Ende von Kopf: \"A\"",
                       "<>"};
  SearchState search;
  VectorLineList header(lines);
  // The seven-line header copy is inserted before the root slot; its head is at 7.
  ASSERT_EQ(DuplicateElement(search, header, 0), 7);
  Lines copy(lines.begin(), lines.begin() + 7);
  copy[0] = "<>Kopf: A_2 | W | ";
  copy[1] = "    <>Message: W, 5 | Zum Helden : ";
  copy[6] = ":  :Ende von Kopf: \"A_2\"";
  Lines expected(lines.begin(), lines.begin() + 7);
  expected.insert(expected.end(), copy.begin(), copy.end());
  expected.push_back("<>");
  EXPECT_EQ(header.lines(), expected);

  VectorLineList message(lines);
  // Duplicating only the message at 1 inserts its two lines at index 3, again without the sound
  // name.
  ASSERT_EQ(DuplicateElement(search, message, 1), 3);
  expected = lines;
  expected.insert(expected.begin() + 3, {"    <>Message: W, 5 | Zum Helden : ", "    :  :Message: \"Eins\""});
  EXPECT_EQ(message.lines(), expected);
}

TEST(DuplicateElement, NotForConditionSlotTextOrEndLines) {
  // Each index gets a fresh list, so a wrong change at one index cannot affect the next check.
  for (int line : {1, 4, 7, 11, 12, 18}) {
    SearchState search;
    VectorLineList list(kList);
    EXPECT_EQ(DuplicateElement(search, list, line), std::nullopt) << "line " << line;
    EXPECT_EQ(list.lines(), kList);
  }
}

// One naming case: the header names already in the list, the name being duplicated, and the name
// the copy must get.
struct NameCase {
  const char* name;
  Lines headers;  // names of the headers in the list
  std::string duplicated;
  std::string expected;
};

class UniqueHeaderNameTest : public ::testing::TestWithParam<NameCase> {};

// Builds a minimal three-line header for each name, then appends the root slot.
TEST_P(UniqueHeaderNameTest, KeepsNamesUnique) {
  const NameCase& c = GetParam();
  Lines lines;
  for (const std::string& name : c.headers) {
    lines.push_back("<>Kopf: " + name + " | Wirt | ");
    lines.push_back("    <>");
    lines.push_back(":  :Ende von Kopf: \"" + name + "\"");
  }
  lines.push_back("<>");
  EXPECT_EQ(UniqueHeaderName(VectorLineList(lines), c.duplicated), c.expected);
}

// A numeric suffix is stripped before counting, so a copy of _2 becomes _3, not _2_2. A name that
// differs only in letter case still counts as taken, and a tail such as "2x", which is not all
// digits, gets _2 appended.
INSTANTIATE_TEST_SUITE_P(
    Names, UniqueHeaderNameTest,
    ::testing::Values(
        NameCase{"FirstCopy", {"DIA_Wirt_Hallo"}, "DIA_Wirt_Hallo", "DIA_Wirt_Hallo_2"},
        NameCase{
            "NextFreeNumber", {"DIA_Wirt_Hallo", "DIA_Wirt_Hallo_2"}, "DIA_Wirt_Hallo", "DIA_Wirt_Hallo_3"},
        NameCase{
            "CopyOfACopy", {"DIA_Wirt_Hallo", "DIA_Wirt_Hallo_2"}, "DIA_Wirt_Hallo_2", "DIA_Wirt_Hallo_3"},
        NameCase{"LetterCaseIgnored",
                 {"DIA_Wirt_Hallo", "dia_wirt_hallo_2"},
                 "DIA_Wirt_Hallo",
                 "DIA_Wirt_Hallo_3"},
        NameCase{
            "OnlyDigitsAfterTheLastUnderscoreAreASuffix", {"DIA_Wirt_2x"}, "DIA_Wirt_2x", "DIA_Wirt_2x_2"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(UniqueHeaderName, HeadersInsideTheListAreSeenWhereverTheyStand) {
  // A name is taken also by a header further down and by one with an indent (a hand-edited list).
  const Lines lines = {"<>Kopf: A | W | ", "    <>", ":  :Ende von Kopf: \"A\"", "    <>Kopf: A_2 | W | ",
                       "<>"};
  // Both A and the indented A_2 further down are taken, so the next free name is A_3.
  EXPECT_EQ(UniqueHeaderName(VectorLineList(lines), "A"), "A_3");
}

}  // namespace
}  // namespace pw

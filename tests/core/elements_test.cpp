// The element routines: header, message, own code and end of conversation, as the dialogs and the
// conversion call them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compile/script_output.h"
#include "dialogue/header.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "dialogue_builder.h"
#include "text/cp1252.h"
#include "text/search.h"

namespace pw {
namespace {

using testing::CrLfLines;
using testing::DialogueBuilder;
using testing::Header;
using Lines = std::vector<std::string>;

// The end-of-conversation element text in Windows-1252 bytes, as it stands in list lines. The
// literal is split because a hex escape would otherwise swallow the following "c" as a hex digit.
const std::string kGespraech =
    "Gespr\xe4"
    "ch beenden:";

TEST(EndOfConversationWord, IsTheWindows1252Text) {
  // The word constant has no trailing colon, unlike kGespraech.
  EXPECT_EQ(Cp1252ToUtf8(kEndOfConversationWord),
            "Gespr\xc3\xa4"
            "ch beenden");
}

// --- header ---------------------------------------------------------------------------------------

TEST(BuildHeaderHeadLine, OptionalFieldsInTheirOrder) {
  // Starts from Header's name and NPC and sets each optional field, so every case differs only in
  // these.
  auto fields = [](std::string cond, bool imp, bool perm, std::string desc, bool profi) {
    HeaderFields f = Header("Gruss", "Bauer");
    f.condition = std::move(cond);
    f.important = imp;
    f.permanent = perm;
    f.description = std::move(desc);
    f.profiConditions = profi;
    return f;
  };
  // The fields follow in a fixed order: condition, important, permanent, quoted description, each
  // closed by " | ". With profiConditions the typed condition is left out. Default fields give an
  // empty name and NPC between the markers.
  const struct {
    std::string indent;
    HeaderFields fields;
    std::string expected;
  } cases[] = {
      {"", fields("", false, false, "", false), "<>Kopf: Gruss | Bauer | "},
      {"", fields("DIA_X", true, true, "Hallo!", false),
       "<>Kopf: Gruss | Bauer | DIA_X | important | permanent | \"Hallo!\" | "},
      {"", fields("DIA_X", false, true, "", true), "<>Kopf: Gruss | Bauer | permanent | "},  // profi drops it
      {"    ", fields("", true, false, "", false), "    <>Kopf: Gruss | Bauer | important | "},
      {"", HeaderFields{}, "<>Kopf:  |  | "},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildHeaderHeadLine(c.indent, c.fields), c.expected);
  // Without optional fields: len(P) + len(name) + len(NPC) + 14.
  EXPECT_EQ(BuildHeaderHeadLine("    ", Header("Gruss", "Bauer")).size(), 4u + 5u + 5u + 14u);
}

TEST(LoadHeaderForEdit, ReadsTheFieldsInAnyOrder) {
  struct Expected {
    std::string name, npc, condition, description;
    bool important, permanent, profi;
  };
  const struct {
    Lines lines;
    Expected fields;
  } cases[] = {
      {{"<>Kopf: Gruss | Bauer | ", "    <>"}, {"Gruss", "Bauer", "", "", false, false, false}},
      {{"<>Kopf: Gruss | Bauer | DIA_X | important | permanent | \"Hallo!\" | ", "    <>"},
       {"Gruss", "Bauer", "DIA_X", "Hallo!", true, true, false}},
      {{"<>Kopf: Gruss | Bauer | \"Hallo!\" | permanent | DIA_X | important | ", "    <>"},
       {"Gruss", "Bauer", "DIA_X", "Hallo!", true, true, false}},
      // letter case must match for the two flags: anything else is a condition
      {{"<>Kopf: G | B | Important | ", "    <>"}, {"G", "B", "Important", "", false, false, false}},
      // a " | " inside the description splits it; the rest is a condition
      {{"<>Kopf: G | B | \"a | b\" | ", "    <>"}, {"G", "B", "b\"", "", false, false, false}},
      // an empty field (hand-edited) means nothing and keeps the condition before it
      {{"<>Kopf: G | B | DIA_X |  | permanent | ", "    <>"}, {"G", "B", "DIA_X", "", false, true, false}},
      {{"<>Kopf: G | B | \"\" | ", "    <>"}, {"G", "B", "", "", false, false, false}},
      {{"<>Kopf: G | B | \" | ", "    <>"}, {"G", "B", "", "", false, false, false}},
      // the condition block is recognised on line a + 1 only, letter case ignored
      {{"<>Kopf: G | B | ", "    <>condition:"}, {"G", "B", "", "", false, false, true}},
      {{"<>Kopf: G | B | ", "    <>", "    <>Condition:"}, {"G", "B", "", "", false, false, false}},
      // only a condition head line starts a block: a message naming "Conditioner" is none
      {{"<>Kopf: G | B | ", "    <>Message: Der Held, 15 | Zu Conditioner : "},
       {"G", "B", "", "", false, false, false}},
      {{"<>Kopf: G | B | ", "    <>Eigener Code: // Condition"}, {"G", "B", "", "", false, false, false}},
      {{"<>Kopf: G | B | ", "    <>CONDITION: "}, {"G", "B", "", "", false, false, true}},
      // a head line that is the last line has no condition block
      {{"<>Kopf: G | B | important | "}, {"G", "B", "", "", true, false, false}},
      // not a head line: the not-found text
      {{"<>Eigener Code: ", "<>"}, {"nichts gefunden", "nichts gefunden", "", "", false, false, false}},
  };
  // Each run starts with GenerateMode 1 and a stale condition "old". The load must overwrite the
  // condition, even with an empty one, and reset GenerateMode to 0.
  for (const auto& c : cases) {
    ProgramState state;
    state.GenerateMode = 1;
    state.HeaderCondition = "old";
    const VectorLineList list(c.lines);
    const HeaderFields f = LoadHeaderForEdit(state, list, "", 0);
    const Expected& e = c.fields;
    SCOPED_TRACE(c.lines.front());
    EXPECT_EQ(f.name, e.name);
    EXPECT_EQ(f.npc, e.npc);
    EXPECT_EQ(f.condition, e.condition);
    EXPECT_EQ(f.description, e.description);
    EXPECT_EQ(f.important, e.important);
    EXPECT_EQ(f.permanent, e.permanent);
    EXPECT_EQ(f.profiConditions, e.profi);
    // Besides returning the fields, LoadHeaderForEdit stores name, NPC and condition in the
    // program state. These match the returned values, including the not-found text.
    EXPECT_EQ(state.HeaderName, e.name);
    EXPECT_EQ(state.HeaderNpc, e.npc);
    EXPECT_EQ(state.HeaderCondition, e.condition);
    EXPECT_EQ(state.GenerateMode, 0);
  }
}

TEST(WriteHeader, InsertsHeadSlotAndEndLine) {
  DialogueBuilder b;
  HeaderFields f = Header("Gruss", "Bauer");
  f.condition = "DIA_X";
  b.select(0).header(f);
  EXPECT_EQ(b.lines(),
            (Lines{"<>Kopf: Gruss | Bauer | DIA_X | ", "    <>", ":  :Ende von Kopf: \"Gruss\"", "<>"}));
  EXPECT_EQ(b.state.SelectedIndex, 1);

  f.name = "Profi";
  f.profiConditions = true;
  b.select(3).header(f);  // the typed condition is not written with Profi-Conditions
  // With Profi-Conditions, an empty Condition block with its own inner slot and end line comes
  // before the body slot. The insert at 3 puts the second header before the root slot.
  EXPECT_EQ(b.lines(),
            (Lines{"<>Kopf: Gruss | Bauer | DIA_X | ", "    <>", ":  :Ende von Kopf: \"Gruss\"",
                   "<>Kopf: Profi | Bauer | ", "    <>Condition:", "        <>",
                   "    :  :Ende von Condition:", "    <>", ":  :Ende von Kopf: \"Profi\"", "<>"}));
  // EditMode stays 0 after an insert.
  EXPECT_EQ(b.state.EditMode, 0);
}

// A header with content, to be edited in place.
DialogueBuilder HeaderWithContent(bool profi) {
  // Optionally puts one code line into the condition block's inner slot at index 2, then a message
  // into the body slot. The body slot is always count() - 3, ahead of the end line and the root
  // slot. Without Profi that is 4 - 3 = 1; with the block and code it is 9 - 3 = 6.
  DialogueBuilder b;
  HeaderFields f = Header("Gruss", "Bauer");
  f.profiConditions = profi;
  b.select(0).header(f);
  if (profi) b.select(2).code({"return 1;"});
  b.select(b.list.count() - 3).message("Der Held", "15", "Zu Bauer", {"Hallo!"});
  return b;
}

// Selects the head line and sets EditMode 1, so WriteHeader rewrites the header in place instead
// of inserting one. The write must leave EditMode at 0 again.
void EditHeader(DialogueBuilder& b, const HeaderFields& f) {
  b.select(0);
  b.state.EditMode = 1;
  WriteHeader(b.state, b.list, b.state.CurrentIndent, 0, f);
  EXPECT_EQ(b.state.EditMode, 0);
}

TEST(WriteHeader, EditRenamesAndKeepsTheContent) {
  DialogueBuilder b = HeaderWithContent(true);
  HeaderFields f = Header("Gruss2", "Wirt");
  f.permanent = true;
  f.profiConditions = true;
  EditHeader(b, f);
  // Head line and end line take the new name, NPC and flag. The condition block with its code and
  // the message stay unchanged between them.
  EXPECT_EQ(b.lines(),
            (Lines{"<>Kopf: Gruss2 | Wirt | permanent | ",
                   "    <>Condition:", "        <>Eigener Code: ", "        :  :Code: return 1;",
                   "        <>", "    :  :Ende von Condition:", "    <>Message: Der Held, 15 | Zu Bauer : ",
                   "    :  :Message: \"Hallo!\"", "    <>", ":  :Ende von Kopf: \"Gruss2\"", "<>"}));
}

TEST(WriteHeader, UntickingProfiRemovesTheBlockWithItsCode) {
  DialogueBuilder b = HeaderWithContent(true);
  EditHeader(b, Header("Gruss", "Bauer"));
  // Turning Profi off removes the condition block with everything in it. The message below it is
  // kept.
  EXPECT_EQ(b.lines(), (Lines{"<>Kopf: Gruss | Bauer | ",
                              "    <>Message: Der Held, 15 | Zu Bauer : ", "    :  :Message: \"Hallo!\"",
                              "    <>", ":  :Ende von Kopf: \"Gruss\"", "<>"}));
}

TEST(WriteHeader, TickingProfiPutsAnEmptyBlockAboveTheContent) {
  DialogueBuilder b = HeaderWithContent(false);
  HeaderFields f = Header("Gruss", "Bauer");
  f.profiConditions = true;
  EditHeader(b, f);
  // Turning Profi on adds an empty block right under the head line, above the existing message.
  EXPECT_EQ(b.lines(),
            (Lines{"<>Kopf: Gruss | Bauer | ", "    <>Condition:", "        <>",
                   "    :  :Ende von Condition:", "    <>Message: Der Held, 15 | Zu Bauer : ",
                   "    :  :Message: \"Hallo!\"", "    <>", ":  :Ende von Kopf: \"Gruss\"", "<>"}));
}

// Hand-edited or truncated lists: the edit must neither overwrite nor delete content.
TEST(WriteHeader, EditOfABrokenHeaderLosesNoLine) {
  // Cases of damaged lists. The body ends at a line of lower indent such as top-level code, a root
  // slot or the next header. A missing end line is added there, and the next header's end line is
  // not taken as this one's. A message whose speaker is named Condition is no block, and a block
  // lacking its end line is left as it stands.
  const struct {
    const char* what;
    Lines before;
    bool profi;
    Lines after;
  } cases[] = {
      {"head line is the last line",
       {"<>Kopf: A | N | "},
       false,
       {"<>Kopf: B | N | ", ":  :Ende von Kopf: \"B\""}},
      {"no end line before the root slot line",
       {"<>Kopf: A | N | ", "    <>", "<>"},
       false,
       {"<>Kopf: B | N | ", "    <>", ":  :Ende von Kopf: \"B\"", "<>"}},
      {"block stops at a top-level code line",
       {"<>Kopf: A | N | ", "    <>", "<>Eigener Code: ", ":  :Code: x", "<>"},
       false,
       {"<>Kopf: B | N | ", "    <>", ":  :Ende von Kopf: \"B\"", "<>Eigener Code: ", ":  :Code: x", "<>"}},
      {"first message mentions a condition",
       {"<>Kopf: A | N | ", "    <>Message: Condition, 1 | Zu N : ", "    :  :Message: \"x\"", "    <>",
        ":  :Ende von Kopf: \"A\"", "<>"},
       false,
       {"<>Kopf: B | N | ", "    <>Message: Condition, 1 | Zu N : ", "    :  :Message: \"x\"", "    <>",
        ":  :Ende von Kopf: \"B\"", "<>"}},
      {"the next header's end line is not this one's",
       {"<>Kopf: A | N | ", "    <>", "<>Kopf: C | N | ", "    <>", ":  :Ende von Kopf: \"C\"", "<>"},
       false,
       {"<>Kopf: B | N | ", "    <>", ":  :Ende von Kopf: \"B\"", "<>Kopf: C | N | ", "    <>",
        ":  :Ende von Kopf: \"C\"", "<>"}},
      {"the next header's end line, with a condition block to add",
       {"<>Kopf: A | N | ", "    <>", "<>Kopf: C | N | ", "    <>", ":  :Ende von Kopf: \"C\"", "<>"},
       true,
       {"<>Kopf: B | N | ", "    <>Condition:", "        <>", "    :  :Ende von Condition:", "    <>",
        ":  :Ende von Kopf: \"B\"", "<>Kopf: C | N | ", "    <>", ":  :Ende von Kopf: \"C\"", "<>"}},
      {"condition block without its end line",
       {"<>Kopf: A | N | ", "    <>Condition:", "        <>", "    <>Message: M, 1 | Zu N : ",
        "    :  :Message: \"x\"", "    <>", ":  :Ende von Kopf: \"A\"", "<>"},
       false,
       {"<>Kopf: B | N | ", "    <>Condition:", "        <>", "    <>Message: M, 1 | Zu N : ",
        "    :  :Message: \"x\"", "    <>", ":  :Ende von Kopf: \"B\"", "<>"}},
  };
  for (const auto& c : cases) {
    DialogueBuilder b;
    // assign puts the raw lines in place, bypassing the builder, so damaged structures can be set
    // up.
    b.list.assign(c.before);
    HeaderFields f = Header("B", "N");
    f.profiConditions = c.profi;
    EditHeader(b, f);
    EXPECT_EQ(b.lines(), c.after) << c.what;
  }
}

TEST(ReadHeaderNameAndNpc, LeavesTheCursorForTheFieldLoop) {
  ProgramState state;
  const std::string line = "<>Kopf: Gruss | Bauer | important | ";
  const VectorLineList list({line});
  ReadHeaderNameAndNpc(state, list, 0);
  EXPECT_EQ(state.HeaderName, "Gruss");
  EXPECT_EQ(state.HeaderNpc, "Bauer");
  // The character before the cursor position is the "|" ahead of the next field. A search for "| "
  // that goes on from the cursor, with last argument 1, therefore reads "important" rather than
  // the NPC.
  EXPECT_EQ(line[static_cast<size_t>(state.search.SearchCursor) - 1], '|');
  EXPECT_EQ(ExtractBetween(state.search, "| ", " | ", line, 1), "important");
}

// The name and NPC are taken apart in one go where the markers are there; fields and cursor must be
// those of the two searches, also for lines that lack a marker or spell it in other letters.
TEST(ReadHeaderNameAndNpc, SameAsTheSearchesOneAfterTheOther) {
  // Fragments for random lines: the head marker in other letters and without its space, pieces of
  // the " | " marker, indents, a non-ASCII byte, a name and a colon.
  const std::vector<std::string> pieces = {"Kopf: ", "kOPF: ", "Kopf:", " | ",  "| ",   " |", "|",
                                           " ",      "<>",     "    ",  "Wirt", "\xe4", ":"};
  // A fixed seed makes the 20000 random lines the same on every run.
  uint32_t seed = 1234;
  // A linear congruential step. Only the bits from 16 upward are used, reduced modulo n.
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // Hand-picked lines come first: a normal head, an empty NPC, a missing last marker, nothing
  // after the marker, no "<>" in front, and an empty line.
  std::vector<std::string> lines = {"<>Kopf: Gruss | Bauer | important | ",
                                    "    <>Kopf: a |  | ",
                                    "<>Kopf: a | b",
                                    "<>Kopf: ",
                                    "Kopf: x | y | ",
                                    ""};
  // Each random line joins 0 to 7 pieces, since next(8) gives 0 to 7.
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    for (uint32_t k = next(8); k > 0; --k) line += pieces[next(static_cast<uint32_t>(pieces.size()))];
    lines.push_back(line);
  }
  // The reference is the two searches in a row, starting from cursor 5, while the function starts
  // from 99. Names and final cursors only agree if both paths set the cursor from the line itself.
  for (const std::string& line : lines) {
    SearchState s;
    s.SearchCursor = 5;
    const std::string name(ExtractBetween(s, "Kopf: ", " | ", line, 0));
    const std::string npc(ExtractBetween(s, "| ", " | ", line, 1));
    ProgramState state;
    state.search.SearchCursor = 99;
    ReadHeaderNameAndNpc(state, VectorLineList({line}), 0);
    ASSERT_EQ(state.HeaderName, name) << line;
    ASSERT_EQ(state.HeaderNpc, npc) << line;
    // The cursor must match too, because the field loop reads on from it.
    ASSERT_EQ(state.search.SearchCursor, s.SearchCursor) << line;
  }
}

TEST(FindEnclosingHeader, WalksUpToTheNearestLineStartingWithTheSlotMarker) {
  // A "<>" counts only in the first column. Indented slot lines, end lines and a "<>" inside a
  // code line do not stop the upward walk.
  const VectorLineList list({"<>Kopf: A | N1 | ",
                             "    <>Condition:", "        <>Eigener Code: ", "        :  :Code: a <> b",
                             "        <>", "    :  :Ende von Condition:", ":  :Ende von Kopf: \"A\"",
                             "<>Kopf: B | N2 | ", "    <>", "x"});
  const struct {
    int index;
    const char* name;
    const char* npc;
  } cases[] = {
      {4, "A", "N1"}, {3, "A", "N1"}, {0, "A", "N1"},
      {8, "B", "N2"}, {7, "B", "N2"}, {6, "A", "N1"},  // an end line has no "<>": the walk goes on upward
      {9, "B", "N2"},
  };
  for (const auto& c : cases) {
    ProgramState state;
    FindEnclosingHeader(state, list, c.index);
    EXPECT_EQ(state.HeaderName, c.name) << c.index;
    EXPECT_EQ(state.HeaderNpc, c.npc) << c.index;
  }
  // At index 0 the walk stops whatever the line holds.
  ProgramState state;
  // Neither line has "<>" in the first column, so the walk ends at index 0 and reading a head
  // there gives the not-found text.
  FindEnclosingHeader(state, VectorLineList({"    <>", "    <>"}), 1);
  EXPECT_EQ(state.HeaderName, "nichts gefunden");
}

TEST(CollectDialogueNames, EveryHeadLineInOrder) {
  const struct {
    Lines lines;
    Lines names;
  } cases[] = {
      {{"<>"}, {}},
      {{}, {}},
      {{"<>Kopf: A | N | ", "    <>", ":  :Ende von Kopf: \"A\"", "<>kopf: B | N | ", "<>Kopf: A | M | ",
        "<>"},
       {"A", "B", "A"}},
      {{"<>Eigener Code: ", ":  :Code: <>Kopf: Z | x", "<>"}, {"Z"}},  // matched wherever it stands
  };
  // Names are appended after what the vector already holds. The "kopf" marker is matched in any
  // letter case, duplicates are kept, and an empty list adds nothing.
  for (const auto& c : cases) {
    ProgramState state;
    Lines names{"kept"};
    CollectDialogueNames(state, VectorLineList(c.lines), names);
    Lines expected{"kept"};
    expected.insert(expected.end(), c.names.begin(), c.names.end());
    EXPECT_EQ(names, expected);
  }
}

TEST(LoadHeader, ScriptOfAHeaderWithoutFields) {
  ProgramState state;
  // A counter left at 5 from an earlier dialogue must come back as 0, so message numbering starts
  // anew for each header.
  state.OutputCounter = 5;
  state.GenerateMode = 1;
  const VectorLineList list({"<>Kopf: Gruss | Bauer | ", "    <>", ":  :Ende von Kopf: \"Gruss\""});
  ScriptOutput out;
  LoadHeader(state, list, out, "", 0);
  // With no fields, the instance gets the header's name and NPC and a condition function that
  // returns 1. The Info function is opened but not closed, so the elements that follow write into
  // its body.
  EXPECT_EQ(
      CrLfLines(out.text()),
      (Lines{"instance Gruss (C_INFO)", "{", "        npc = Bauer;", "        condition = Gruss_Condition;",
             "        information = Gruss_Info;", "};", " ", "FUNC int Gruss_Condition()", "{",
             "        return 1;", "};", " ", "FUNC VOID Gruss_Info()", "{", " "}));
  EXPECT_EQ(state.OutputCounter, 0);
  EXPECT_EQ(state.GenerateMode, 0);
}

// --- reading and writing past the end of the list ---------------------------------------------------

TEST(ElementsAtTheEndOfTheList, IndexErrorAndNothingChanged) {
  const Lines start{"<>Kopf: A | N | ", "    <>", ":  :Ende von Kopf: \"A\"", "<>"};
  // n is 4, one past the last line.
  const int n = static_cast<int>(start.size());
  const struct {
    const char* what;
    int editMode;
    // Each routine gets an index beyond the list in the mode it reads: n + 1 for inserts, n for
    // edits and reads, -1 for the own-code insert and one header walk. LoadHeader gets a one-line
    // list whose head has a field but no following line.
    std::function<void(ProgramState&, VectorLineList&, ScriptOutput&)> run;
  } cases[] = {
      {"WriteHeader insert", 0,
       [&](auto& s, auto& l, auto&) { WriteHeader(s, l, "", n + 1, Header("B", "N")); }},
      {"WriteHeader edit", 1, [&](auto& s, auto& l, auto&) { WriteHeader(s, l, "", n, Header("B", "N")); }},
      {"WriteMessage insert", 0, [&](auto& s, auto& l, auto&) { WriteMessage(s, l, "    ", n + 1, {}); }},
      {"WriteMessage edit", 1,
       [&](auto& s, auto& l, auto&) {
         WriteMessage(s, l, "    ", n, {"a", "1", "b", {"x"}, {}});
       }},
      {"WriteOwnCode insert", 0, [&](auto& s, auto& l, auto&) { WriteOwnCode(s, l, "", -1, {"x"}); }},
      {"WriteOwnCode edit", 1, [&](auto& s, auto& l, auto&) { WriteOwnCode(s, l, "", n, {"x"}); }},
      {"WriteEndOfConversation", 0,
       [&](auto& s, auto& l, auto&) { WriteEndOfConversation(s, l, "    ", n + 1); }},
      {"LoadHeaderForEdit", 1, [&](auto& s, auto& l, auto&) { LoadHeaderForEdit(s, l, "", n); }},
      {"LoadHeader on the last line", 0,
       [&](auto& s, auto&, auto& o) { LoadHeader(s, VectorLineList({"<>Kopf: A | N | x | "}), o, "", 0); }},
      {"EmitMessage", 0, [&](auto& s, auto& l, auto& o) { EmitMessage(s, l, o, n); }},
      {"LoadMessageForEdit", 1, [&](auto& s, auto& l, auto&) { LoadMessageForEdit(s, l, n); }},
      {"LoadOwnCode", 0, [&](auto& s, auto& l, auto& o) { LoadOwnCode(s, l, o, n); }},
      {"LoadOwnCodeLines", 1, [&](auto& s, auto& l, auto&) { LoadOwnCodeLines(s, l, n); }},
      {"FindEnclosingHeader", 0, [&](auto& s, auto& l, auto&) { FindEnclosingHeader(s, l, n); }},
      {"FindEnclosingHeader before the first line", 0,
       [&](auto& s, auto& l, auto&) { FindEnclosingHeader(s, l, -1); }},
  };
  for (const auto& c : cases) {
    ProgramState state;
    state.EditMode = c.editMode;
    VectorLineList list(start);
    ScriptOutput out;
    // Each must throw ListIndexError and leave both the list and the script output exactly as they
    // were.
    EXPECT_THROW(c.run(state, list, out), ListIndexError) << c.what;
    EXPECT_EQ(list.lines(), start) << c.what;
    EXPECT_EQ(out.text(), "") << c.what;
  }
}

// --- message ----------------------------------------------------------------------------------------

TEST(SpeakerListenerArgs, SelfAndOtherByExactComparison) {
  // Exact comparisons. A speaker equal to the NPC becomes self and "Der Held" becomes other. A
  // listener equal to "Zu " plus the NPC becomes self and "Zum Helden" becomes other. Anything
  // else, including other letters or a trailing space, passes through unchanged. With an empty
  // NPC, "" and "Zu " both match, giving self,self.
  const struct {
    const char *speaker, *listener, *npc, *expected;
  } cases[] = {
      {"Der Held", "Zu Wirt", "Wirt", "other,self,"},
      {"Wirt", "Zum Helden", "Wirt", "self,other,"},
      {"Wirt", "Zu Wirt", "Wirt", "self,self,"},
      {"Der Held", "Zum Helden", "Wirt", "other,other,"},
      {"Bauer", "Zum Helden", "Wirt", "Bauer,other,"},
      {"wirt", "zu Wirt", "Wirt", "wirt,zu Wirt,"},
      {"Der Held", "Der Held", "Der Held", "self,Der Held,"},  // the NPC test comes first
      {"", "Zu ", "", "self,self,"},
      {"Wirt", "Zu Wirt ", "Wirt", "self,Zu Wirt ,"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpeakerListenerArgs(c.speaker, c.listener, c.npc), c.expected)
        << c.speaker << " / " << c.listener << " / " << c.npc;
  }
}

TEST(ParseMessageHead, FieldsAndTheirMarkers) {
  // The speaker runs to the first comma, the voice from there to " | ", and the listener from
  // there to the first " : ". Without a comma all three are not found; without " : " only the
  // listener is not found.
  const struct {
    const char* line;
    const char *speaker, *voice, *listener;
  } cases[] = {
      {"    <>Message: Der Held, 15 | Zu Wirt : ", "Der Held", "15", "Zu Wirt"},
      {"    <>Message: A, B, 15 | Zu Wirt : ", "A", "B, 15", "Zu Wirt"},  // cut at the first comma
      {"    <>Message: ,  |  : ", "", "", ""},
      {"    <>Message: Wirt, 5 | Zum Helden : x : ", "Wirt", "5", "Zum Helden"},
      {"    <>Message: Wirt 5 | Zum Helden : ", "nichts gefunden", "nichts gefunden", "nichts gefunden"},
      {"    <>Message: Wirt, 5 | Zum Helden", "Wirt", "5", "nichts gefunden"},
  };
  for (const auto& c : cases) {
    ProgramState state;
    ParseMessageHead(state, VectorLineList({c.line}), 0);
    EXPECT_EQ(state.MessageSpeaker, c.speaker) << c.line;
    EXPECT_EQ(state.MessageVoice, c.voice) << c.line;
    EXPECT_EQ(state.MessageListener, c.listener) << c.line;
  }
}

TEST(WriteMessage, TextLinesAndReadingThemBack) {
  const struct {
    Lines text;
    Lines written;
  } cases[] = {
      {{}, {}},
      {{"Hallo"}, {"    :  :Message: \"Hallo\""}},
      {{"Hallo", ""}, {"    :  :Message: \"Hallo\"", "    :  :Message: \"\""}},
      {{"a", "", "b"}, {"    :  :Message: \"a\"", "    :  :Message: \"\"", "    :  :Message: \"b\""}},
      {{"Er sagt \"Hallo\"!", "\""}, {"    :  :Message: \"Er sagt \"Hallo\"!\"", "    :  :Message: \"\"\""}},
  };
  // Each text line is wrapped in one pair of quotes exactly as typed, with no escaping, and empty
  // lines are kept. A lone quote thus becomes three quotes. The return value is the number of text
  // lines.
  for (const auto& c : cases) {
    ProgramState state;
    VectorLineList list({"<>Kopf: A | Wirt | ", "    <>", ":  :Ende von Kopf: \"A\"", "<>"});
    const MessageFields fields{"Der Held", "15", "Zu Wirt", c.text, {}};
    EXPECT_EQ(WriteMessage(state, list, "    ", 1, fields), static_cast<int>(c.text.size()));
    Lines expected{"<>Kopf: A | Wirt | ", "    <>Message: Der Held, 15 | Zu Wirt : "};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    expected.insert(expected.end(), {"    <>", ":  :Ende von Kopf: \"A\"", "<>"});
    EXPECT_EQ(list.lines(), expected);

    state.GenerateMode = 1;
    // Reading back strips only the outer pair of quotes, so inner quotes and empty lines come back
    // unchanged. It also resets GenerateMode.
    const MessageFields back = LoadMessageForEdit(state, list, 1);
    EXPECT_EQ(back.speaker, "Der Held");
    EXPECT_EQ(back.voice, "15");
    EXPECT_EQ(back.listener, "Zu Wirt");
    EXPECT_EQ(back.textLines, c.text);
    EXPECT_EQ(state.GenerateMode, 0);
  }
}

TEST(WriteMessage, EditReplacesTheBlockInPlace) {
  DialogueBuilder b;
  b.select(0).header(Header("A", "Wirt"));
  b.message("Der Held", "15", "Zu Wirt", {"eins", "zwei", "drei"})
      .message("Wirt", "5", "Zum Helden", {"Gut."});
  const Lines after{"    <>Message: Wirt, 5 | Zum Helden : ", "    :  :Message: \"Gut.\"", "    <>",
                    ":  :Ende von Kopf: \"A\"", "<>"};
  const struct {
    Lines text;
    Lines block;
  } cases[] = {
      {{"neu"}, {"    <>Message: Bauer, 2 | Zu Wirt : ", "    :  :Message: \"neu\""}},
      {{}, {"    <>Message: Bauer, 2 | Zu Wirt : "}},
      {{"1", "2", "3", "4"},
       {"    <>Message: Bauer, 2 | Zu Wirt : ", "    :  :Message: \"1\"", "    :  :Message: \"2\"",
        "    :  :Message: \"3\"", "    :  :Message: \"4\""}},
  };
  for (const auto& c : cases) {
    // Each case works on its own copy of the two-message list.
    DialogueBuilder e = b;
    e.select(1);
    e.state.EditMode = 1;
    // The edit at index 1 replaces the whole first block, whose three text lines give way to
    // however many the case has. m is the new text-line count.
    const int m = WriteMessage(e.state, e.list, "    ", 1, {"Bauer", "2", "Zu Wirt", c.text, {}});
    Lines expected{"<>Kopf: A | Wirt | "};
    expected.insert(expected.end(), c.block.begin(), c.block.end());
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(e.lines(), expected);
    // Head at 1, then m text lines, so 1 + m + 1 is the next message's head. That is index 3 for
    // one line, 2 for none and 6 for four.
    EXPECT_EQ(e.list.at(1 + m + 1), after.front());  // the line selected afterwards
    EXPECT_EQ(e.state.EditMode, 0);
  }
}

TEST(EmitMessage, OutputCounterIsPaddedBelowTen) {
  const struct {
    int counter;
    const char* number;
  } cases[] = {{0, "00"}, {1, "01"}, {9, "09"}, {10, "10"}, {11, "11"}, {123, "123"}};
  // The speaker and listener resolve to other,other. The text lines are joined into one comment
  // after "//", so "a" and " b" give "a b".
  const VectorLineList list({"    <>Message: Der Held,  | Zum Helden : ", "    :  :Message: \"a\"",
                             "    :  :Message: \" b\"", "    <>"});
  for (const auto& c : cases) {
    ProgramState state;
    state.HeaderName = "DIA_X";
    state.HeaderNpc = "Wirt";
    state.OutputCounter = c.counter;
    state.GenerateMode = 1;
    ScriptOutput out;
    EmitMessage(state, list, out, 0);
    // The output name ends in the counter, padded to two digits below ten: 9 gives 09, 123 stays
    // 123. The line ends in CRLF.
    EXPECT_EQ(out.text(), std::string("AI_Output (other,other,\"DIA_X__") + c.number + "\"); //a b\r\n");
    // Each emitted message advances the counter by one and resets GenerateMode.
    EXPECT_EQ(state.OutputCounter, c.counter + 1);
    EXPECT_EQ(state.GenerateMode, 0);
  }
}

TEST(ListenerNpcName, TextAfterZuInAnyCase) {
  const struct {
    const char *listener, *name;
  } cases[] = {{"Zu Wirt", "Wirt"},
               {"zu Wirt", "Wirt"},
               {"ZU Wirt", "Wirt"},
               {"Zum Helden", "Zum Helden"},
               {"Wirt", "Wirt"},
               {"Bauer zu Hause", "Hause"},
               {"", ""},
               {"Zu ", ""}};
  // The name is the text after "zu " in any letter case, wherever it stands, so "Bauer zu Hause"
  // gives "Hause". "Zum Helden" has no "zu " and stays whole, and "Zu " alone gives an empty name.
  for (const auto& c : cases) {
    ProgramState state;
    EXPECT_EQ(ListenerNpcName(state, c.listener), c.name) << c.listener;
  }
}

// --- own code and end of conversation --------------------------------------------------------------

TEST(WriteOwnCode, InsertAndEdit) {
  const Lines header{"<>Kopf: A | Wirt | ", "    <>", ":  :Ende von Kopf: \"A\"", "<>"};
  const std::string head = "    <>Eigener Code: ";
  // Code lines are written verbatim, even when they hold "<>", "Code:" or quotes, and empty lines
  // are kept. Editing to an empty box keeps the head line. The returned offset is 1, 2 or 4 for
  // these inserts and -1 for edits.
  const struct {
    const char* what;
    Lines before;  // the header's body lines before its slot line
    int editMode;
    Lines code;
    Lines body;
    int offset;
  } cases[] = {
      {"empty box inserts nothing", {}, 0, {}, {}, 1},
      {"one line", {}, 0, {"x;"}, {head, "    :  :Code: x;"}, 2},
      {"empty lines and markers kept",
       {},
       0,
       {" a <> b ", "", "Code: \"q\" :"},
       {head, "    :  :Code:  a <> b ", "    :  :Code: ", "    :  :Code: Code: \"q\" :"},
       4},
      {"edit to empty keeps the head line", {head, "    :  :Code: x;"}, 1, {}, {head}, -1},
      {"edit replaces the lines",
       {head, "    :  :Code: x;", "    :  :Code: y;"},
       1,
       {"z;"},
       {head, "    :  :Code: z;"},
       -1},
  };
  for (const auto& c : cases) {
    ProgramState state;
    Lines lines = header;
    lines.insert(lines.begin() + 1, c.before.begin(), c.before.end());
    VectorLineList list(lines);
    state.EditMode = c.editMode;
    EXPECT_EQ(WriteOwnCode(state, list, "    ", 1, c.code), c.offset) << c.what;
    Lines expected = header;
    expected.insert(expected.begin() + 1, c.body.begin(), c.body.end());
    EXPECT_EQ(list.lines(), expected) << c.what;
    EXPECT_EQ(state.EditMode, 0);
    // Reading back is only checked where a block exists. It must return the lines exactly as
    // typed.
    if (!c.body.empty()) {
      state.EditMode = 1;
      EXPECT_EQ(LoadOwnCodeLines(state, list, 1), c.code) << c.what;
      EXPECT_EQ(state.EditMode, 1) << "the dialog still has to rewrite in place";
    }
  }
}

TEST(LoadOwnCode, AppendsTheCodeAsTyped) {
  ProgramState state;
  state.EditMode = 1;
  state.GenerateMode = 1;
  const VectorLineList list(
      {"<>Eigener Code: ", ":  :Code: a <> Code: b", ":  :Code: ", ":  :Code:     c;", "<>"});
  ScriptOutput out;
  out.append("before");
  LoadOwnCode(state, list, out, 0);
  // Each line after ":  :Code: " is written as typed with CRLF. A further "Code:" or "<>" inside
  // it stays, as do leading spaces and an empty line. The output starts with the earlier "before"
  // and its line end.
  EXPECT_EQ(out.text(), "before\r\na <> Code: b\r\n\r\n    c;\r\n");
  // Both modes are reset after loading.
  EXPECT_EQ(state.EditMode, 0);
  EXPECT_EQ(state.GenerateMode, 0);
}

TEST(WriteEndOfConversation, OneLineAtTheSelection) {
  DialogueBuilder b;
  b.select(0).header(Header("A", "Wirt"));
  // The element is inserted at the selected slot even with EditMode set to 1, and EditMode comes
  // back as 0.
  b.state.EditMode = 1;
  b.endOfConversation();
  EXPECT_EQ(b.lines(), (Lines{"<>Kopf: A | Wirt | ", "    <>" + kGespraech, "    <>",
                              ":  :Ende von Kopf: \"A\"", "<>"}));
  EXPECT_EQ(b.state.EditMode, 0);
  // The selection moves to 2, the body slot below the new line.
  EXPECT_EQ(b.state.SelectedIndex, 2);
}

}  // namespace
}  // namespace pw

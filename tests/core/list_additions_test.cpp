// Further instance fields after the header's final " | " and a fixed sound name after a message's
// " : ": both sit where the older readers never look, so lists without them read as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile/convert.h"
#include "dialogue/header.h"
#include "dialogue/message.h"
#include "dialogue_builder.h"

namespace pw {
namespace {

using testing::CrLfLines;
using testing::DialogueBuilder;
using testing::Header;
using Lines = std::vector<std::string>;

// Extra fields are joined with "; " after the last " | ". For {"nr = 999", "trade = TRUE"} that
// gives "nr = 999; trade = TRUE". The separator is written even when there are no extra fields.
TEST(ExtraFields, WrittenAfterTheFinalSeparator) {
  HeaderFields f = Header("DIA_Wirt_EXIT", "Wirt");
  f.permanent = true;
  f.description = "Ende";
  f.extraFields = {"nr = 999", "trade = TRUE"};
  EXPECT_EQ(BuildHeaderHeadLine("", f),
            "<>Kopf: DIA_Wirt_EXIT | Wirt | permanent | \"Ende\" | nr = 999; trade = TRUE");
  // With no extra fields the line still ends in " | ". Nothing follows it, so a reader sees an
  // empty extra text.
  f.extraFields.clear();
  EXPECT_EQ(BuildHeaderHeadLine("", f), "<>Kopf: DIA_Wirt_EXIT | Wirt | permanent | \"Ende\" | ");
}

// Each case pairs a header line with the pairs SplitExtraFields must return for it.
struct ExtraCase {
  const char* line;
  Lines pairs;
};

class HeaderExtraTextTest : public ::testing::TestWithParam<ExtraCase> {};

// The line first goes through HeaderExtraText, so each case checks two things: locating the text
// after the final separator, and splitting that text.
TEST_P(HeaderExtraTextTest, SplitsThePairs) {
  EXPECT_EQ(SplitExtraFields(HeaderExtraText(GetParam().line)), GetParam().pairs);
}

// Only the text after the last " | " counts. "important | nr = 1; trade = 0" yields the two pairs
// and drops "important". An indented line with "kopf" in lower case still yields its field "x".
INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderExtraTextTest,
    ::testing::Values(ExtraCase{"<>Kopf: A | W | ", {}}, ExtraCase{"<>Kopf: A | W | nr = 1", {"nr = 1"}},
                      ExtraCase{"<>Kopf: A | W | important | nr = 1; trade = 0", {"nr = 1", "trade = 0"}},
                      // A string value keeps its "; ".
                      ExtraCase{"<>Kopf: A | W | description = \"a; b\"; nr = 2",
                                {"description = \"a; b\"", "nr = 2"}},
                      // Without the separator after the NPC there is no room for fields.
                      ExtraCase{"<>Kopf: A | W", {}}, ExtraCase{"<>Kopf: A", {}},
                      ExtraCase{"    <>kopf: A | W | x", {"x"}},
                      // Blank is none: blanks or a tab after the final separator, blank pieces.
                      ExtraCase{"<>Kopf: A | W |  ", {}}, ExtraCase{"<>Kopf: A | W | \t", {}},
                      ExtraCase{"<>Kopf: A | W | important |  \t ", {}},
                      ExtraCase{"<>Kopf: A | W | nr = 1;  ; \t", {"nr = 1"}}));

// A name counts once even when given in two spellings: "NPC" and "npc" give only "NPC".
// Description and important are reported only once their controls are set (non-empty text, true).
// The report follows the order of the extra fields.
TEST(ExtraFields, SetTwiceByAControlAndAFurtherField) {
  HeaderFields f = Header("DIA_A", "Wirt");
  f.extraFields = {"Description = DIALOG_ENDE", "nr = 1", "important = TRUE", "NPC = Bauer", "npc = Bauer"};
  EXPECT_EQ(FieldsSetTwice(f), (Lines{"NPC"}));
  f.description = "Ende";
  f.important = true;
  EXPECT_EQ(FieldsSetTwice(f), (Lines{"Description", "important", "NPC"}));
  // The lookup ignores case: "description" finds the extra field spelled "Description".
  EXPECT_TRUE(ExtraFieldsSet(f, "description"));
  EXPECT_FALSE(ExtraFieldsSet(f, "permanent"));
  // Blanks and a tab around the name are stripped. A piece without "=" has no name and gives "".
  EXPECT_EQ(ExtraFieldName("  nr\t= 1"), "nr");
  EXPECT_EQ(ExtraFieldName("kaputt"), "");
}

// A well-formed pair has a blank-free name, a non-empty value, and no "|" in the value, since "|"
// would split the header line. Blanks around "=" are optional, as "nr=3" shows.
TEST(ExtraFields, WellFormedPairs) {
  EXPECT_TRUE(IsWellFormedExtraField("nr = 999"));
  EXPECT_TRUE(IsWellFormedExtraField("description = DIALOG_ENDE"));
  EXPECT_FALSE(IsWellFormedExtraField("nr"));
  EXPECT_FALSE(IsWellFormedExtraField(" = 3"));
  EXPECT_FALSE(IsWellFormedExtraField("n r = 3"));
  EXPECT_TRUE(IsWellFormedExtraField("nr=3"));
  EXPECT_FALSE(IsWellFormedExtraField("nr = "));
  EXPECT_FALSE(IsWellFormedExtraField("nr = a | b"));
}

// The line sets condition, important and description as well. Extra fields come back as written,
// even the malformed "kaputt", so an edit does not lose them.
TEST(ExtraFields, EditReadsThemBackAndTheOldFieldsStayTheSame) {
  VectorLineList list({"<>Kopf: DIA_A | Wirt | DIA_B | important | \"Hallo\" | nr = 5; kaputt", "    <>",
                       ":  :Ende von Kopf: \"DIA_A\"", "<>"});
  ProgramState state;
  // The empty string is the header's indent and 0 is the header's line index in the list.
  const HeaderFields f = LoadHeaderForEdit(state, list, "", 0);
  EXPECT_EQ(f.name, "DIA_A");
  EXPECT_EQ(f.npc, "Wirt");
  EXPECT_EQ(f.condition, "DIA_B");
  EXPECT_TRUE(f.important);
  EXPECT_EQ(f.description, "Hallo");
  EXPECT_EQ(f.extraFields, (Lines{"nr = 5", "kaputt"}));
}

// Conversion writes each well-formed pair as its own "name = value;" line after description and
// before "};". The malformed "kaputt" is left out.
TEST(ExtraFields, ConversionWritesWellFormedPairsAfterTheOtherFields) {
  VectorLineList list({"<>Kopf: DIA_A | Wirt | permanent | \"Ende\" | nr = 999; kaputt; trade = TRUE",
                       "    <>", ":  :Ende von Kopf: \"DIA_A\"", "<>"});
  ProgramState state;
  const Lines script = CrLfLines(ConvertDialogueList(state, list));
  ASSERT_GE(script.size(), 10u);
  EXPECT_EQ(Lines(script.begin() + 2, script.begin() + 10),
            (Lines{"        npc = Wirt;", "        condition = DIA_A_Condition;",
                   "        information = DIA_A_Info;", "        permanent = 1;",
                   "        description = \"Ende\";", "        nr = 999;", "        trade = TRUE;", "};"}));
}

TEST(ExtraFields, EditOfTheHeaderKeepsThem) {
  DialogueBuilder b;
  HeaderFields f = Header("DIA_A", "Wirt");
  f.extraFields = {"nr = 3"};
  // With no condition and no description, the header is written with the extra field "nr = 3".
  b.select(0).header(f);
  HeaderFields loaded = LoadHeaderForEdit(b.state, b.list, "", 0);
  loaded.description = "Neu";
  b.state.EditMode = 1;
  WriteHeader(b.state, b.list, "", 0, loaded);
  EXPECT_EQ(b.lines().front(), "<>Kopf: DIA_A | Wirt | \"Neu\" | nr = 3");
}

TEST(SoundName, HeadLineReadAndEdit) {
  DialogueBuilder b;
  b.select(0).header(Header("DIA_Wirt_Hallo", "Wirt"));
  // EditMode 0 with line index 1 writes the message as a new line below the header.
  b.state.EditMode = 0;
  // The fifth field, the sound name, is written after the listener's " : ".
  WriteMessage(b.state, b.list, "    ", 1,
               MessageFields{"Wirt", "5", "Zum Helden", {"Hallo"}, "DIA_Wirt_Hallo_05_00"});
  EXPECT_EQ(b.lines()[1], "    <>Message: Wirt, 5 | Zum Helden : DIA_Wirt_Hallo_05_00");
  // ParseMessageHead reports its results through the state fields, not through a return value.
  ParseMessageHead(b.state, b.list, 1);
  EXPECT_EQ(b.state.MessageListener, "Zum Helden");
  EXPECT_EQ(b.state.MessageVoice, "5");
  const MessageFields loaded = LoadMessageForEdit(b.state, b.list, 1);
  EXPECT_EQ(loaded.soundName, "DIA_Wirt_Hallo_05_00");
  EXPECT_EQ(loaded.textLines, Lines{"Hallo"});
}

// The name is the text after the head line's last " : ", when that is not blank: a listener may hold
// " : " (the message dialog writes it as typed), and a hand-edited line may end in blanks or a tab.
TEST(SoundName, UsedInsteadOfTheGeneratedNameAndTheCounterAdvances) {
  // Each case changes only the first message. The second message always has an empty sound name,
  // so its call shows the generated name.
  const struct {
    const char* afterVoice;  // the head line after "Wirt, 5 | "
    const char* call;        // its AI_Output line up to the comment
  } cases[] = {
      {"Zum Helden : SVM_5_Hallo", "AI_Output (self,other,\"SVM_5_Hallo\");"},
      {"Zum Helden : ", "AI_Output (self,other,\"DIA_W_5_00\");"},
      {"a : b : ", "AI_Output (self,a,\"DIA_W_5_00\");"},
      {"a : b : SVM_5_Hallo", "AI_Output (self,a,\"SVM_5_Hallo\");"},
      {"Zum Helden : SVM_5_Hallo : x", "AI_Output (self,other,\"x\");"},
      {"Zum Helden :   ", "AI_Output (self,other,\"DIA_W_5_00\");"},
      {"Zum Helden : \t", "AI_Output (self,other,\"DIA_W_5_00\");"},
      {"Zum Helden :  \t ", "AI_Output (self,other,\"DIA_W_5_00\");"},
  };
  // Whatever name the first message uses, the second gets DIA_W_5_01. The counter advances for a
  // message with its own sound name too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterVoice);
    VectorLineList list({"<>Kopf: DIA_W | Wirt | ", std::string("    <>Message: Wirt, 5 | ") + c.afterVoice,
                         "    :  :Message: \"Eins\"", "    <>Message: Wirt, 5 | Zum Helden : ",
                         "    :  :Message: \"Zwei\"", "    <>", ":  :Ende von Kopf: \"DIA_W\"", "<>"});
    ProgramState state;
    const Lines script = CrLfLines(ConvertDialogueList(state, list));
    ASSERT_EQ(script.size(), 20u);
    EXPECT_EQ(script[15], std::string(c.call) + " //Eins");
    EXPECT_EQ(script[16], "AI_Output (self,other,\"DIA_W_5_01\"); //Zwei");
  }
}

// Without " : " the listener reads as "nichts gefunden" and the sound name stays empty.
TEST(SoundName, MissingListenerMarkerGivesNoSoundName) {
  VectorLineList list({"    <>Message: Wirt, 5 | Zum Helden"});
  ProgramState state;
  ParseMessageHead(state, list, 0);
  EXPECT_EQ(state.MessageListener, "nichts gefunden");
  EXPECT_EQ(state.MessageSound, "");
}

}  // namespace
}  // namespace pw

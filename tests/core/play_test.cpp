// The Probelauf: each of the game's dialogue rules with its near miss, the small machine's statements
// and expressions, the Annahmen, "Zurück" and "Neu starten", the list lines each transcript line leads
// to, the loop guard, cut-off scripts, and the example script played to its end.

#include "play/play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/line_list.h"
#include "play/outside_value_table.h"
#include "play/story.h"
#include "test_files.h"

namespace pw::play {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The example script, reached from the test data directory two levels up; the cut-off test and the
// full play-through both read it, and they expect more than 10000 bytes and 47 dialogues in it.
const fs::path kHedda = fs::path(PW_TEST_DATA) / ".." / ".." / "examples" / "Wirtin_Hedda.d";

// A C_INFO instance of the NPC Wirt with its condition and information functions. An empty
// condition returns TRUE.
std::string Dialog(const std::string& name, const std::string& fields, const std::string& condition,
                   const std::string& info, const std::string& npc = "Wirt") {
  // The condition and information function names are the instance name plus "_Condition" and
  // "_Info". The fields go in verbatim before the closing brace, so each field must bring its own
  // tab, semicolon and newline. The info text also goes in unindented, so callers add the tab
  // themselves.
  return "instance " + name + " (C_INFO)\n{\n\tnpc = " + npc + ";\n\tcondition = " + name +
         "_Condition;\n\tinformation = " + name + "_Info;\n" + fields + "};\n\nFUNC INT " + name +
         "_Condition()\n{\n" + (condition.empty() ? "\treturn TRUE;" : condition) + "\n};\n\nFUNC VOID " +
         name + "_Info()\n{\n" + info + "\n};\n\n";
}

// The note line the transcript is expected to show when no dialogue is left to choose. It comes
// just before "-- Ende --".
const std::string kNothingLeft =
    "(Kein Dialog ist zu w\xe4hlen: das Gespr\xe4"
    "ch endet.)";

// Every line built here uses the same sound name "S". The spoken text goes after the "//", which
// is where the transcript takes a speaker's text from.
std::string Say(const std::string& who, const std::string& text) {
  return "\tAI_Output (" + who + ", other, \"S\"); //" + text + "\n";
}

// A played script: the story and the play over it.
struct Game {
  // `play` is built over the member `story`, and members are initialised in declaration order.
  // `story` must therefore stay declared before `play`, or Play would receive an unconstructed
  // Story.
  explicit Game(const std::string& script, const std::string& npc = "Wirt",
                const OutsideValues* outside = nullptr)
      : story(ReadStoryOfScript(script)), play(std::make_unique<Play>(story, npc, outside)) {}

  // Every transcript line goes through PlainText. This yields forms such as "Wirt: Halt!", "> 1.
  // Frage", "[action]" and "-- Ende --".
  Texts lines() const {
    Texts out;
    for (const Line& line : play->transcript()) out.push_back(PlainText(line));
    return out;
  }
  // The menu shown now, entries as their texts.
  Texts menu() const {
    Texts out;
    const auto& t = play->transcript();
    for (size_t i = t.size() - static_cast<size_t>(play->menuSize()); i < t.size(); ++i)
      out.push_back(t[i].text);
    return out;
  }
  // Chooses the entry of the menu shown that has this text.
  void choose(const std::string& text) {
    const Texts entries = menu();
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == text) {
        // An ASSERT inside a void helper ends only this helper, not the calling test. The test
        // itself goes on after a failed choice.
        ASSERT_TRUE(play->choose(static_cast<int>(i) + 1));
        return;
      }
    }
    // Reached only when no entry matched. The message lists the entries so a wrong text can be
    // seen at once.
    FAIL() << "no entry \"" << text << "\" in the menu: " << ::testing::PrintToString(entries);
  }
  // The lookup goes through Assumptions::KeyOf, so "KAPITEL" finds the Annahme written "Kapitel".
  // A missing Annahme yields a negative index; the EXPECT fails but the test continues with that
  // index.
  int assumption(const std::string& written) const {
    const int i = play->assumptions().find(Assumptions::KeyOf(written));
    EXPECT_GE(i, 0) << written;
    return i;
  }

  Story story;
  std::unique_ptr<Play> play;
};

// --- rule 1: a dialogue counts only when its condition returns true ----------------------------------

struct ConditionCase {
  const char* condition;
  bool counts;
};

// Each case builds a fresh game with the question and a permanent ENDE at nr 999. The question
// shows up only when its condition yields non-zero. A condition that returns nothing counts as 0,
// and a negative value such as 0 - 7 counts as true.
TEST(Play, ADialogueCountsOnlyWhenItsConditionReturnsTrue) {
  const std::vector<ConditionCase> cases = {
      {"\treturn TRUE;", true},
      {"\treturn FALSE;", false},
      {"\tvar int unused;", false},  // returns nothing: 0
      {"\tif (1 < 2) { return 1; };", true},
      {"\tif (2 < 1) { return 1; };", false},
      {"\treturn 3 - 3;", false},
      {"\treturn 0 - 7;", true},
      {"\tvar int x; x = 4; return x == 4;", true},
      {"\tif (TRUE) { return FALSE; }; return TRUE;", false},
  };
  for (const ConditionCase& c : cases) {
    // An empty condition passed to Dialog becomes "return TRUE", so ENDE is always offered here.
    Game g(Dialog("DIA_Frage", "\tdescription = \"Frage\";\n", c.condition, "") +
           Dialog("DIA_Ende", "\tnr = 999;\n\tpermanent = TRUE;\n\tdescription = \"ENDE\";\n", "", ""));
    EXPECT_EQ(g.menu(), c.counts ? Texts({"Frage", "ENDE"}) : Texts({"ENDE"})) << c.condition;
  }
}

// --- rule 2: important dialogues start by themselves, lowest nr first ---------------------------------

TEST(Play, ImportantDialoguesStartByThemselvesLowestNrFirst) {
  // DIA_Zweiter is written first, but nr 1 runs before nr 2. DIA_Nie has the lowest nr, yet its
  // failed condition keeps it silent. After the important dialogues have spoken, the ordinary menu
  // follows.
  Game g(
      Dialog("DIA_Zweiter", "\tnr = 2;\n\timportant = TRUE;\n", "", Say("self", "Und noch etwas.")) +
      Dialog("DIA_Erster", "\tnr = 1;\n\timportant = TRUE;\n", "", Say("self", "Halt!")) +
      // The near miss: important, but its condition fails.
      Dialog("DIA_Nie", "\tnr = 0;\n\timportant = TRUE;\n", "\treturn FALSE;", Say("self", "Nie gesagt.")) +
      Dialog("DIA_Frage", "\tnr = 5;\n\tdescription = \"Frage\";\n", "", ""));
  // Neither important dialogue shows up as a menu line. Only their spoken lines and the later
  // "Frage" menu appear.
  EXPECT_EQ(g.lines(), Texts({"Wirt: Halt!", "Wirt: Und noch etwas.", "> 1. Frage"}));
}

TEST(Play, AnImportantDialogueWaitsForAnOpenChoiceMenu) {
  // DIA_Erster opens a choice menu. DIA_Zweiter, though also important and true, is expected only
  // after that menu has been cleared by the "Ja" handler.
  Game g(Dialog("DIA_Erster", "\tnr = 1;\n\timportant = TRUE;\n", "",
                "\tInfo_AddChoice (DIA_Erster, \"Ja\", DIA_Erster_Ja);") +
         "FUNC VOID DIA_Erster_Ja() { Info_ClearChoices (DIA_Erster); };\n" +
         Dialog("DIA_Zweiter", "\tnr = 2;\n\timportant = TRUE;\n", "", Say("self", "Danach.")) +
         Dialog("DIA_Frage", "\tnr = 5;\n\tdescription = \"Frage\";\n", "", ""));
  EXPECT_EQ(g.lines(), Texts({"> 1. Ja"}));
  g.choose("Ja");
  EXPECT_EQ(g.lines(), Texts({"> 1. Ja", "Wirt: Danach.", "> 1. Frage"}));
}

// Permanent, important and never ending the talk, this dialogue would start again after every run.
// The expected transcript is one spoken line, a note naming the dialogue, and the end.
TEST(Play, APermanentImportantDialogueThatWouldStartForeverIsCutOff) {
  Game g(
      Dialog("DIA_Immer", "\timportant = TRUE;\n\tpermanent = TRUE;\n", "", Say("self", "Schon wieder du.")));
  const Texts lines = g.lines();
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "Wirt: Schon wieder du.");
  EXPECT_NE(lines[1].find("DIA_Immer"), std::string::npos);
  EXPECT_EQ(lines[2], "-- Ende --");
  EXPECT_TRUE(g.play->ended());
  // One that ends the talk itself is fine.
  Game ends(Dialog("DIA_Immer", "\timportant = TRUE;\n\tpermanent = TRUE;\n", "",
                   Say("self", "Verschwinde!") + "\tAI_StopProcessInfos (self);"));
  // Because the talk ends within the dialogue's own information function, it is spoken once with
  // no note.
  EXPECT_EQ(ends.lines(), Texts({"Wirt: Verschwinde!", "-- Ende --"}));
}

// --- rule 3: the menu, by nr, equal nr in script order ------------------------------------------------

TEST(Play, TheMenuIsOrderedByNrAndEqualNrInScriptOrder) {
  // DIA_E has no nr and sorts as 0, ahead of A at 1. C and B share nr 5 and keep their script
  // order, C before B.
  Game g(Dialog("DIA_C", "\tnr = 5;\n\tdescription = \"C\";\n", "", "") +
         Dialog("DIA_A", "\tnr = 1;\n\tdescription = \"A\";\n", "", "") +
         Dialog("DIA_B", "\tnr = 5;\n\tdescription = \"B\";\n", "", "") +
         Dialog("DIA_D", "\tnr = 3;\n\tdescription = \"D\";\n", "", "") +
         Dialog("DIA_E", "\tdescription = \"E\";\n", "", ""));  // no nr: 0
  EXPECT_EQ(g.lines(), Texts({"> 1. E", "> 2. A", "> 3. D", "> 4. C", "> 5. B"}));
}

// DIALOG_BACK is declared nowhere in this script. It is shown by its own name and flagged as
// unknownConstant.
TEST(Play, AConstantChoiceTextIsShownByItsValueWhenKnown) {
  const std::string dialogs = Dialog("DIA_Ende", "\tdescription = DIALOG_ENDE;\n", "", "") +
                              Dialog("DIA_Zurueck", "\tdescription = DIALOG_BACK;\n", "", "");
  Game g("const string DIALOG_ENDE = \"ENDE\";\n" + dialogs);
  ASSERT_EQ(g.menu(), Texts({"ENDE", "DIALOG_BACK"}));
  EXPECT_FALSE(g.play->transcript()[0].unknownConstant);
  EXPECT_TRUE(g.play->transcript()[1].unknownConstant);
  // What the mod's scripts know fills in the rest; the list's own declaration comes first.
  OutsideValueTable outside;
  // The lowercase key still matches DIALOG_BACK, so outside names are looked up without regard to
  // letter case.
  outside.setString("dialog_back",
                    "Zur\xfc"
                    "ck");
  // This value is expected to lose against the script's own declaration of DIALOG_ENDE.
  outside.setString("DIALOG_ENDE", "nicht diese");
  Game known("const string DIALOG_ENDE = \"ENDE\";\n" + dialogs, "Wirt", &outside);
  EXPECT_EQ(known.menu(), Texts({"ENDE",
                                 "Zur\xfc"
                                 "ck"}));
}

// --- rule 4: told once unless permanent; Npc_KnowsInfo from the moment it is chosen -------------------

TEST(Play, ADialogueThatIsNotPermanentIsGoneOnceTold) {
  // Choosing the non-permanent dialogue removes it from the menu. The permanent one stays however
  // often it is chosen.
  Game g(Dialog("DIA_Einmal", "\tnr = 1;\n\tdescription = \"Einmal\";\n", "", "") +
         Dialog("DIA_Immer", "\tnr = 2;\n\tpermanent = TRUE;\n\tdescription = \"Immer\";\n", "", ""));
  g.choose("Einmal");
  EXPECT_EQ(g.menu(), Texts({"Immer"}));
  g.choose("Immer");
  g.choose("Immer");
  EXPECT_EQ(g.menu(), Texts({"Immer"}));
}

TEST(Play, NpcKnowsInfoHoldsFromTheMomentADialogueIsChosen) {
  // DIA_A tests Npc_KnowsInfo on itself inside its own information function. The expected "Schon
  // bekannt." shows the flag is set before the function runs. DIA_B asks via "hero" rather than
  // "other" and is still expected to appear.
  Game g(Dialog("DIA_A", "\tnr = 1;\n\tdescription = \"A\";\n", "",
                "\tif (Npc_KnowsInfo (other, DIA_A)) {\n" + Say("self", "Schon bekannt.") + "\t};") +
         Dialog("DIA_B", "\tnr = 2;\n\tdescription = \"B\";\n",
                "\tif (Npc_KnowsInfo (hero, DIA_A)) { return TRUE; };", ""));
  EXPECT_EQ(g.menu(), Texts({"A"}));
  g.choose("A");
  EXPECT_EQ(g.lines(), Texts({"> 1. A", "Wirt: Schon bekannt.", "> 1. B"}));
  // The menu line that was chosen carries the chosen mark.
  EXPECT_TRUE(g.play->transcript()[0].chosen);
}

// --- rule 5: spoken lines, choices --------------------------------------------------------------------

TEST(Play, SpokenLinesNameTheirSpeakerTextAndSound) {
  // The NPC is requested as "wirt", but the speaker is expected as "Wirt", the spelling its
  // dialogues use. "other" and "hero" both show as "Held", and Bauer shows by its own name.
  // Trailing blanks and the blank after "//" are dropped. A line with no comment gives an empty
  // text.
  Game g(Dialog("DIA_A", "\tdescription = \"A\";\n", "",
                "\tAI_Output (other, self, \"DIA_A_15_00\"); //Hallo!\n"
                "\tAI_Output (self, other, \"DIA_A_5_01\"); // Was willst du?  \n"
                "\tAI_Output (hero, self, \"DIA_A_15_02\"); //Nichts.\n"
                "\tAI_Output (Bauer, other, \"DIA_A_3_03\"); //Ich auch nicht.\n"
                "\tAI_Output (self, other, \"DIA_A_5_04\");\n"),
         "wirt");
  g.choose("A");
  EXPECT_EQ(g.lines(), Texts({"> 1. A", "Held: Hallo!", "Wirt: Was willst du?", "Held: Nichts.",
                              "Bauer: Ich auch nicht.", "Wirt: ", kNothingLeft, "-- Ende --"}))
      << "the NPC as its dialogues write it";
  // Index 2 is the "Wirt: Was willst du?" line, which keeps the sound name from AI_Output.
  EXPECT_EQ(g.play->transcript()[2].sound, "DIA_A_5_01");
}

// In this menu, Erste clears it and says a line, and Zweite adds Vierte without clearing. Dritte
// clears and adds only Nochmal, whose handler is Erste again. DIA_Arbeit is not permanent, so once
// the choices close only ENDE is left.
const std::string kChoices =
    Dialog("DIA_Arbeit", "\tnr = 1;\n\tdescription = \"Arbeit?\";\n", "",
           "\tInfo_ClearChoices (DIA_Arbeit);\n"
           "\tInfo_AddChoice (DIA_Arbeit, \"Erste\", DIA_Arbeit_Erste);\n"
           "\tInfo_AddChoice (DIA_Arbeit, \"Zweite\", DIA_Arbeit_Zweite);\n"
           "\tInfo_AddChoice (DIA_Arbeit, \"Dritte\", DIA_Arbeit_Dritte);") +
    Dialog("DIA_Ende", "\tnr = 999;\n\tpermanent = TRUE;\n\tdescription = \"ENDE\";\n", "", "") +
    "FUNC VOID DIA_Arbeit_Erste()\n{\n" + Say("other", "Die erste.") +
    "\tInfo_ClearChoices (DIA_Arbeit);\n};\n" +
    // Adds to the open menu without emptying it first.
    "FUNC VOID DIA_Arbeit_Zweite()\n{\n\tInfo_AddChoice (DIA_Arbeit, \"Vierte\", DIA_Arbeit_Erste);\n};\n" +
    // Empties the menu and fills it again.
    "FUNC VOID DIA_Arbeit_Dritte()\n{\n\tInfo_ClearChoices (DIA_Arbeit);\n"
    "\tInfo_AddChoice (DIA_Arbeit, \"Nochmal\", DIA_Arbeit_Erste);\n};\n";

TEST(Play, TheChoiceMenuShowsTheLastAddedChoiceOnTop) {
  Game g(kChoices);
  g.choose("Arbeit?");
  // The choices were added as Erste, Zweite, Dritte; they are shown newest first.
  EXPECT_EQ(g.menu(), Texts({"Dritte", "Zweite", "Erste"}));
}

TEST(Play, AClearedChoiceMenuGivesWayToTheDialogueMenu) {
  Game g(kChoices);
  g.choose("Arbeit?");
  g.choose("Erste");
  // The earlier menus stay in the transcript. After Erste clears the choices, the dialogue menu is
  // rebuilt without the dialogue already told.
  EXPECT_EQ(g.lines(), Texts({"> 1. Arbeit?", "> 2. ENDE", "> 1. Dritte", "> 2. Zweite", "> 3. Erste",
                              "Held: Die erste.", "> 1. ENDE"}));
}

TEST(Play, AHandlerThatAddsChoicesAgain) {
  Game kept(kChoices);
  kept.choose("Arbeit?");
  kept.choose("Zweite");
  // Vierte is added to the still-open menu and lands on top of the three older choices.
  EXPECT_EQ(kept.menu(), Texts({"Vierte", "Dritte", "Zweite", "Erste"}));
  Game renewed(kChoices);
  renewed.choose("Arbeit?");
  renewed.choose("Dritte");
  // Nochmal runs Erste, which clears the choices and so gives way to the dialogue menu.
  EXPECT_EQ(renewed.menu(), Texts({"Nochmal"}));
  renewed.choose("Nochmal");
  EXPECT_EQ(renewed.menu(), Texts({"ENDE"}));
}

TEST(Play, HelperFunctionsOfTheListRunAndOtherCallsAreActions) {
  // B_Sag and C_Mehr are defined in the script and run here with their arguments bound. B_Sag
  // (self, 2) takes the "Viele." branch, and B_Sag (Bauer, 1) speaks as Bauer. C_Mehr (2, 3)
  // yields 0, so DIA_Nie stays out. B_GiveInvItems and the aivar assignment are not defined here
  // and show as bracketed actions.
  Game g(
      "func void B_Sag (var C_NPC slf, var int n)\n{\n"
      "\tif (n > 1) { AI_Output (slf, other, \"X\"); //Viele.\n\t} else { AI_Output (slf, other, \"X\"); "
      "//Eins.\n\t};\n};\n"
      "func int C_Mehr (var int a, var int b) { return a > b; };\n"
      "func void B_Angebot () { Info_AddChoice (DIA_A, \"Angebot\", B_Nimm); };\n"
      "func void B_Nimm () { Info_ClearChoices (DIA_A); B_GiveInvItems (self, other, ItMi_Gold, 100); };\n" +
      Dialog("DIA_A", "\tdescription = \"A\";\n", "\treturn C_Mehr (3, 2);",
             "\tB_Sag (self, 2);\n\tB_Sag (Bauer, 1);\n\tB_Angebot ();\n\tself.aivar[AIV_Gruss] = 1;") +
      Dialog("DIA_Nie", "\tdescription = \"Nie\";\n", "\treturn C_Mehr (2, 3);", ""));
  g.choose("A");
  g.choose("Angebot");
  EXPECT_EQ(g.lines(),
            Texts({"> 1. A", "Wirt: Viele.", "Bauer: Eins.", "[self.aivar[AIV_Gruss] = 1]", "> 1. Angebot",
                   "[B_GiveInvItems (self, other, ItMi_Gold, 100)]", kNothingLeft, "-- Ende --"}));
}

// --- rule 6: AI_StopProcessInfos ends; otherwise the menu is built anew ------------------------------

TEST(Play, AiStopProcessInfosEndsTheTalkOnceItsFunctionReturns) {
  // AI_StopProcessInfos comes before the Say, yet the spoken line is still expected. The talk ends
  // only after the information function returns.
  Game g(Dialog("DIA_Tschuess",
                "\tnr = 1;\n\tpermanent = TRUE;\n\tdescription = \"Tsch\xfc"
                "ss\";\n",
                "", "\tAI_StopProcessInfos (self);\n" + Say("self", "Mach's gut.")) +
         Dialog("DIA_B", "\tnr = 2;\n\tdescription = \"B\";\n", "", ""));
  g.choose(
      "Tsch\xfc"
      "ss");
  EXPECT_EQ(g.lines(), Texts({"> 1. Tsch\xfc"
                              "ss",
                              "> 2. B", "Wirt: Mach's gut.", "-- Ende --"}));
  // Once ended, the menu is empty and every choice is refused.
  EXPECT_EQ(g.play->menuSize(), 0);
  EXPECT_FALSE(g.play->choose(1));
}

TEST(Play, AVariableSetInOneDialogueIsReadInAnothersCondition) {
  // Every name is declared in the list, so no Annahme arises. The += raises 1 to 2, which opens
  // DIA_Lohn.
  Game g("var int Wirt_Auftrag;\nconst int LOG_RUNNING = 1;\n" +
         Dialog("DIA_Auftrag", "\tnr = 1;\n\tdescription = \"Auftrag\";\n", "",
                "\tWirt_Auftrag = LOG_RUNNING;") +
         Dialog("DIA_Erledigt", "\tnr = 2;\n\tdescription = \"Erledigt\";\n",
                "\tif (Wirt_Auftrag == LOG_RUNNING) { return TRUE; };", "\tWirt_Auftrag += 1;") +
         Dialog("DIA_Lohn", "\tnr = 3;\n\tdescription = \"Lohn\";\n", "\treturn Wirt_Auftrag == 2;", ""));
  EXPECT_EQ(g.menu(), Texts({"Auftrag"}));
  g.choose("Auftrag");
  EXPECT_EQ(g.menu(), Texts({"Erledigt"}));
  g.choose("Erledigt");
  EXPECT_EQ(g.menu(), Texts({"Lohn"}));
  EXPECT_TRUE(g.play->assumptions().all().empty()) << "all of it is known from the list";
}

// --- the machine ---------------------------------------------------------------------------------------

struct ExpressionCase {
  const char* expression;
  int value;
};

TEST(Play, IntExpressions) {
  const std::vector<ExpressionCase> cases = {
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"10 / 3", 3},
      {"10 % 3", 1},
      {"-5 + 2", -3},
      {"- -4", 4},
      {"7 / 0", 0},
      {"2147483647 + 1", -2147483647 - 1},
      {"1 < 2 && 2 < 3", 1},
      {"1 > 2 || 0", 0},
      {"!0", 1},
      {"!5", 0},
      {"!(1 == 1)", 0},
      {"3 == 3", 1},
      {"3 != 3", 0},
      {"2 <= 2", 1},
      {"2 >= 3", 0},
      {"1 << 4", 16},
      {"256 >> 4", 16},
      {"6 & 3", 2},
      {"6 | 3", 7},
      {"TRUE + TRUE", 2},
      {"FALSE", 0},
      {"Zahl * 2", 42},
      {"Leer", 0},
      {"((((((1))))))", 1},
      {"1 + 2 == 3 && 4", 1},
      {"0 || 0 || 3 > 2", 1},
      {"Zahl - Zahl2", 11},
      {"-Zahl", -21},
  };
  for (const ExpressionCase& c : cases) {
    // The expression is checked by equality inside the condition, so the menu shows "A" only when
    // the value matches. Negative values are written as "0 - n", with the cast to long long so
    // that INT_MIN's negation fits. For example, -2147483648 becomes "0 - 2147483648". This relies
    // on the machine wrapping on overflow, as the "2147483647 + 1" case expects.
    const std::string condition =
        "\treturn (" + std::string(c.expression) + ") == " +
        (c.value < 0 ? "0 - " + std::to_string(-static_cast<long long>(c.value)) : std::to_string(c.value)) +
        ";";
    // Zahl2 is 21 / 2 = 10, so "Zahl - Zahl2" gives 11. Leer is declared but never assigned and
    // reads as 0, with no Annahme, which the second check confirms for every case.
    Game g("const int Zahl = 21;\nconst int Zahl2 = Zahl / 2;\nvar int Leer;\n" +
           Dialog("DIA_A", "\tdescription = \"A\";\n", condition, ""));
    EXPECT_EQ(g.menu(), Texts({"A"})) << c.expression;
    EXPECT_TRUE(g.play->assumptions().all().empty()) << c.expression;
  }
}

TEST(Play, IfElseIfElseLocalsAndReturn) {
  const std::string info =
      "\tvar int n;\n\tn = Wahl;\n"
      "\tif (n == 1) {\n" +
      Say("self", "eins") + "\t} else if (n == 2) {\n" + Say("self", "zwei") + "\t} else if (n == 2) {\n" +
      Say("self", "nie") + "\t} else {\n" + Say("self", "sonst") + "\t};\n" +
      "\tif (n > 0) { if (n > 1) { return; }; };\n" + Say("self", "weiter");
  // Choice 1 says "eins", then passes n > 0 but not n > 1, so it also says "weiter". Choice 2
  // matches the first of the two equal else-ifs and returns early, so "nie" and "weiter" never
  // appear. Choice 7 says "sonst" and returns. Choice 0 says "sonst", fails n > 0, and says
  // "weiter".
  for (const auto& [choice, expected] :
       std::vector<std::pair<int, Texts>>{{1, {"Wirt: eins", "Wirt: weiter"}},
                                          {2, {"Wirt: zwei"}},
                                          {7, {"Wirt: sonst"}},
                                          {0, {"Wirt: sonst", "Wirt: weiter"}}}) {
    Game g("const int Wahl = " + std::to_string(choice) + ";\n" +
           Dialog("DIA_A", "\tdescription = \"A\";\n", "", info));
    g.choose("A");
    Texts spoken;
    for (const Line& line : g.play->transcript()) {
      // Only spoken lines are compared; menu and end lines are left out.
      if (line.kind == LineKind::Spoken) spoken.push_back(PlainText(line));
    }
    EXPECT_EQ(spoken, expected) << choice;
  }
}

// --- Annahmen -------------------------------------------------------------------------------------------

const std::string kGold =
    Dialog("DIA_Zimmer", "\tnr = 1;\n\tdescription = \"Zimmer\";\n", "",
           "\tif (Npc_HasItems (other, ItMi_Gold) >= 20) { Info_AddChoice (DIA_Zimmer, \"Nehmen\", "
           "DIA_Zimmer_Ja); };\n"
           "\tInfo_AddChoice (DIA_Zimmer, \"Zu teuer\", DIA_Zimmer_Nein);") +
    "FUNC VOID DIA_Zimmer_Ja () { Info_ClearChoices (DIA_Zimmer); };\n"
    "FUNC VOID DIA_Zimmer_Nein () { Info_ClearChoices (DIA_Zimmer); };\n" +
    Dialog("DIA_Bruno", "\tnr = 2;\n\tdescription = \"Bruno\";\n",
           "\tif (Npc_IsDead (VLK_471_Bruno)) && (Kapitel >= 2) { return TRUE; };", "") +
    Dialog("DIA_Ende", "\tnr = 999;\n\tpermanent = TRUE;\n\tdescription = \"ENDE\";\n", "", "");

// Three Annahmen are expected, in the order the code meets them. Npc_HasItems sits in the
// information function yet is listed before that function has run.
TEST(Play, WhatCannotBeDecidedIsAnAnnahmeListedBeforeItIsRead) {
  Game g(kGold);
  const auto& all = g.play->assumptions().all();
  ASSERT_EQ(all.size(), 3u);
  // In the order the code meets them; the information function's too, before it runs.
  EXPECT_EQ(all[0].written, "Npc_HasItems (other, ItMi_Gold)");
  EXPECT_EQ(all[1].written, "Npc_IsDead (VLK_471_Bruno)");
  EXPECT_EQ(all[2].written, "Kapitel");
  // An Annahme that is compared with a number is not a truth value. One used directly as a
  // condition is a truth value.
  EXPECT_FALSE(all[0].yesNo) << "compared with a number";
  EXPECT_TRUE(all[1].yesNo) << "a truth value";
  EXPECT_FALSE(all[2].yesNo);
  EXPECT_FALSE(all[1].variable);
  EXPECT_TRUE(all[2].variable);
  // Every Annahme starts at 0.
  for (const Assumption& a : all) EXPECT_EQ(a.value, 0);
  // The Annahme points at the list line that holds the first "Npc_HasItems" of the script, found
  // through its byte offset.
  EXPECT_EQ(all[0].listLine, g.story.listLineAt(g.story.script.find("Npc_HasItems")));
}

TEST(Play, TheMenuFollowsAnAnnahmeAtOnce) {
  Game g(kGold);
  EXPECT_EQ(g.menu(), Texts({"Zimmer", "ENDE"}));
  // With Bruno dead but Kapitel still 0, the && keeps DIA_Bruno out. Only Kapitel at 2 opens it.
  g.play->setAssumption(g.assumption("Npc_IsDead (VLK_471_Bruno)"), 1);
  EXPECT_EQ(g.menu(), Texts({"Zimmer", "ENDE"})) << "Kapitel is still 0";
  g.play->setAssumption(g.assumption("KAPITEL"), 2);
  EXPECT_EQ(g.lines(), Texts({"> 1. Zimmer", "> 2. Bruno", "> 3. ENDE"}));
}

TEST(Play, AnAnnahmeChangedMidRun) {
  Game g(kGold);
  g.choose("Zimmer");
  EXPECT_EQ(g.menu(), Texts({"Zu teuer"})) << "no gold";
  g.choose("Zu teuer");
  // Written as the user types it, blanks and letter case as they come.
  g.play->setAssumption("npc_hasitems(OTHER,itmi_gold)", 20);
  g.play->setAssumption("Npc_IsDead(VLK_471_Bruno)", 1);
  g.play->setAssumption("Kapitel", 3);
  EXPECT_EQ(g.lines(), Texts({"> 1. Zimmer", "> 2. ENDE", "> 1. Zu teuer", "> 1. Bruno", "> 2. ENDE"}))
      << "what was played stays; the menu shown now follows";
  // The two backs undo "Zu teuer" and "Zimmer". The repeated Zimmer then runs with 20 gold: 20 >=
  // 20 adds "Nehmen", and "Zu teuer", added after it, is shown on top.
  ASSERT_TRUE(g.play->back());
  ASSERT_TRUE(g.play->back());
  g.choose("Zimmer");
  EXPECT_EQ(g.menu(), Texts({"Zu teuer", "Nehmen"})) << "chosen again with the gold";
}

TEST(Play, AnAssumedVariableTakesWhatThePlayedCodeGivesIt) {
  // MIS_Auftrag is declared nowhere, so it is an Annahme. DIA_Auftrag writes it, and the played
  // value is then expected from assumptionValue.
  Game g(Dialog("DIA_Auftrag", "\tnr = 1;\n\tdescription = \"Auftrag\";\n", "", "\tMIS_Auftrag = 1;") +
         Dialog("DIA_Fertig", "\tnr = 2;\n\tdescription = \"Fertig\";\n", "\treturn MIS_Auftrag == 1;", ""));
  const int mis = g.assumption("MIS_Auftrag");
  EXPECT_EQ(g.menu(), Texts({"Auftrag"}));
  g.choose("Auftrag");
  EXPECT_EQ(g.menu(), Texts({"Fertig"}));
  EXPECT_EQ(g.play->assumptionValue(mis), 1);
  // Set by the user now: holds from now on.
  g.play->setAssumption(mis, 5);
  EXPECT_TRUE(g.menu().empty());
  EXPECT_TRUE(g.play->ended());
  g.play->back();
  // Going back keeps the value the user set as the new start value. Auftrag is offered again,
  // while Fertig stays closed.
  EXPECT_EQ(g.play->assumptionValue(mis), 5) << "the user's value is the start value now";
  EXPECT_EQ(g.menu(), Texts({"Auftrag"}));
}

TEST(Play, ExpressionsItCannotReadAreAnnahmen) {
  // Each of these is written down as an Annahme by its exact text: a string function, a string
  // comparison, a member access, an undeclared constant, an undefined function and a float
  // comparison.
  Game g(
      Dialog("DIA_A", "\tnr = 1;\n\tdescription = \"A\";\n", "\treturn Hlp_StrCmp (Name, \"Bruno\");", "") +
      Dialog("DIA_B", "\tnr = 2;\n\tdescription = \"B\";\n", "\tif (Name == \"Bruno\") { return TRUE; };",
             "") +
      Dialog("DIA_C", "\tnr = 3;\n\tdescription = \"C\";\n",
             "\tif (other.guild == GIL_MIL) { return TRUE; };", "") +
      Dialog("DIA_D", "\tnr = 4;\n\tdescription = \"D\";\n", "\treturn Fehlt_Condition ();", "") +
      Dialog("DIA_E", "\tnr = 5;\n\tdescription = \"E\";\n", "\treturn 1.5 > 1;", ""));
  Texts written;
  for (const Assumption& a : g.play->assumptions().all()) written.push_back(a.written);
  EXPECT_EQ(written, Texts({"Hlp_StrCmp (Name, \"Bruno\")", "Name == \"Bruno\"", "other.guild", "GIL_MIL",
                            "Fehlt_Condition ()", "1.5 > 1"}));
  // With every Annahme at 0, only "other.guild == GIL_MIL" holds, since 0 == 0.
  EXPECT_EQ(g.menu(), Texts({"C"})) << "0 == 0";
  g.play->setAssumption(g.assumption("Name == \"Bruno\""), 1);
  // Guild 7 against GIL_MIL 0 closes C until GIL_MIL is set to 7 as well.
  g.play->setAssumption(g.assumption("other.guild"), 7);
  EXPECT_EQ(g.menu(), Texts({"B"}));
  g.play->setAssumption(g.assumption("GIL_MIL"), 7);
  EXPECT_EQ(g.menu(), Texts({"B", "C"}));
}

TEST(Play, ValuesKnownFromOutsideAreNoAnnahmen) {
  // The key "kapitel" is lowercase but is expected to answer the script's Kapitel. With the value
  // 2, "Kapitel >= 2" holds, and with LOG_RUNNING known only MIS_B is left as an Annahme.
  OutsideValueTable mod;
  mod.setInt("kapitel", 2);
  mod.setInt("LOG_RUNNING", 1);
  mod.addFunction("B_Handel");
  const std::string script =
      Dialog(
          "DIA_A", "\tnr = 1;\n\tdescription = \"A\";\n", "\treturn Kapitel >= 2;",
          "\tInfo_AddChoice (DIA_A, \"Handeln\", B_Handel);\n\tInfo_AddChoice (DIA_A, \"Fehlt\", B_Fehlt);") +
      Dialog("DIA_B", "\tnr = 2;\n\tpermanent = TRUE;\n\tdescription = \"B\";\n",
             "\treturn MIS_B == LOG_RUNNING;", "");
  Game known(script, "Wirt", &mod);
  Texts written;
  for (const Assumption& a : known.play->assumptions().all()) written.push_back(a.written);
  EXPECT_EQ(written, Texts({"MIS_B"}));
  EXPECT_EQ(known.menu(), Texts({"A"}));
  known.choose("A");
  known.choose("Handeln");
  // A function of the mod runs in the game, not here: an action. One that neither has: a note.
  ASSERT_GE(known.lines().size(), 4u);
  EXPECT_EQ(known.lines()[3], "[B_Handel ()]");
  ASSERT_TRUE(known.play->back());
  known.choose("Fehlt");
  // B_Fehlt is known to neither the script nor the table. It becomes a note in parentheses that
  // names it.
  EXPECT_NE(known.lines()[3].find("B_Fehlt"), std::string::npos);
  EXPECT_EQ(known.lines()[3].front(), '(');
  Game unknown(script);
  // Without the table, Kapitel, MIS_B and LOG_RUNNING are all Annahmen at 0. A is then closed and
  // B opens, because 0 == 0.
  EXPECT_EQ(unknown.play->assumptions().all().size(), 3u);
  EXPECT_EQ(unknown.menu(), Texts({"B"})) << "MIS_B and LOG_RUNNING both 0";
}

// --- Zurück and Neu starten ----------------------------------------------------------------------------

TEST(Play, BackTakesBackTheLastChoiceAndRestartBeginsAgain) {
  Game g(kChoices);
  const Texts first = g.lines();
  // Nothing has been chosen yet, so there is nothing to take back. A third back after the two
  // choices also fails.
  EXPECT_FALSE(g.play->canGoBack());
  g.choose("Arbeit?");
  const Texts second = g.lines();
  g.choose("Dritte");
  ASSERT_TRUE(g.play->back());
  EXPECT_EQ(g.lines(), second);
  ASSERT_TRUE(g.play->back());
  EXPECT_EQ(g.lines(), first);
  EXPECT_FALSE(g.play->back());
  Game gold(kGold);
  gold.play->setAssumption(gold.assumption("Kapitel"), 4);
  gold.choose("ENDE");
  // Restart begins the talk again but keeps the user's Annahme values; Kapitel stays 4. Bruno is
  // still not dead, so only Zimmer and ENDE are offered.
  gold.play->restart();
  EXPECT_EQ(gold.lines(), Texts({"> 1. Zimmer", "> 2. ENDE"}));
  EXPECT_EQ(gold.play->assumptions().all()[static_cast<size_t>(gold.assumption("Kapitel"))].value, 4);
}

// --- never a hang, never a crash ----------------------------------------------------------------------

TEST(Play, TheLoopGuardStopsCodeThatRunsTooLong) {
  struct Case {
    const char* code;
    const char* says;
  };
  for (const Case& c :
       {Case{"func void B_Zwei (var int n) { if (n > 0) { B_Zwei (n - 1); B_Zwei (n - 1); }; };\n",
             "10.000 Schritte"},
        Case{"func void B_Zwei (var int n) { B_Zwei (n); };\n", "64 tief"}}) {
    Game g(std::string(c.code) +
           Dialog("DIA_A", "\tnr = 1;\n\tpermanent = TRUE;\n\tdescription = \"A\";\n", "", "\tB_Zwei (40);") +
           Dialog("DIA_B", "\tnr = 2;\n\tdescription = \"B\";\n", "", ""));
    g.choose("A");
    const Texts lines = g.lines();
    // The four lines are the two menu lines, the guard's note, and the end.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[2].find(c.says), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "-- Ende --");
    // Going back after the guard is expected to restore the menu as it was before "A" was chosen.
    ASSERT_TRUE(g.play->back());
    EXPECT_EQ(g.menu(), Texts({"A", "B"}));
  }
  // A condition that loops leaves its dialogue out of the menu and ends the talk with a note.
  Game cond("func int C_Immer (var int n) { return C_Immer (n + 1); };\n" +
            Dialog("DIA_A", "\tdescription = \"A\";\n", "\treturn C_Immer (0);", ""));
  EXPECT_TRUE(cond.play->ended());
}

TEST(Play, CodeNestedDeeperThanTheMachineGoesIsNoCrash) {
  std::string deep;
  // Five thousand nested ifs, and below them five thousand nested parentheses. Playing these must
  // end without a crash and leave some transcript.
  for (int i = 0; i < 5000; ++i) deep += "if (1) { ";
  deep += "return 1;";
  for (int i = 0; i < 5000; ++i) deep += " };";
  std::string parens(5000, '(');
  parens += "1" + std::string(5000, ')');
  Game g(Dialog("DIA_A", "\tnr = 1;\n\tdescription = \"A\";\n", deep, "") +
         Dialog("DIA_B", "\tnr = 2;\n\tdescription = \"B\";\n", "\treturn " + parens + ";", "") +
         Dialog("DIA_C", "\tnr = 3;\n\tdescription = \"C\";\n", "", ""));
  EXPECT_FALSE(g.lines().empty());
  // Each call deep inside parentheses holds another such expression.
  const std::string open(150, '('), close(150, ')');
  Game calls("func int C_Tief (var int n) { if (n == 0) { return 1; }; return " + open + "C_Tief (n - 1)" +
             close + "; };\n" + Dialog("DIA_A", "\tdescription = \"A\";\n", "\treturn C_Tief (60);", ""));
  EXPECT_TRUE(calls.play->ended());
  EXPECT_NE(calls.lines().front().find("zu tief verschachtelte Ausdr"), std::string::npos)
      << calls.lines().front();
  Game shallow("func int C_Tief (var int n) { if (n == 0) { return 1; }; return " + open + "C_Tief (n - 1)" +
               close + "; };\n" + Dialog("DIA_A", "\tdescription = \"A\";\n", "\treturn C_Tief (5);", ""));
  EXPECT_EQ(shallow.menu(), Texts({"A"}));
}

TEST(Play, ScriptsCutAnywhereAreNoCrash) {
  const std::string script = test::ReadBytes(kHedda);
  ASSERT_GT(script.size(), 10000u);
  // The script is cut every 997 bytes, starting from the empty cut. Each NPC found in a cut is
  // played by choosing the last menu entry, at most six times. No transcript may come out empty.
  for (size_t cut = 0; cut < script.size(); cut += 997) {
    const Story story = ReadStoryOfScript(script.substr(0, cut));
    for (const std::string& npc : story.npcs) {
      Play play(story, npc);
      for (int k = 0; k < 6 && !play.ended(); ++k) play.choose(play.menuSize());
      EXPECT_FALSE(play.transcript().empty()) << cut;
    }
  }
}

// --- lists --------------------------------------------------------------------------------------------

TEST(Play, EveryTranscriptLineLeadsToItsListLine) {
  // The trailing comments give each list line's index. The expected pairs below map transcript
  // lines to these indices: a spoken line to its Message header (1, not its text at 2), and code
  // to its Code line. A choice maps to the Info_AddChoice line, the menu to its Kopf, and the end
  // to the line at index 16.
  const VectorLineList list(std::vector<std::string>{
      "<>Kopf: DIA_Wirt_Hallo | Wirt | important | ",                               // 0
      "    <>Message: Wirt, 5 | Zum Helden : ",                                     // 1
      "    :  :Message: \"Was darf es sein?\"",                                     // 2
      "    <>Eigener Code: ",                                                       // 3
      "    :  :Code: B_GiveInvItems (self, other, ItFo_Bier, 1);",                  // 4
      "    :  :Code: Info_AddChoice (DIA_Wirt_Hallo, \"Danke\", DIA_Wirt_Danke);",  // 5
      "    <>",                                                                     // 6
      ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",                                      // 7
      "<>Eigener Code: ",                                                           // 8
      ":  :Code: FUNC VOID DIA_Wirt_Danke ()",                                      // 9
      ":  :Code: {",                                                                // 10
      ":  :Code:     Info_ClearChoices (DIA_Wirt_Hallo);",                          // 11
      ":  :Code: };",                                                               // 12
      "<>Kopf: DIA_Wirt_Bier | Wirt | \"Noch ein Bier!\" | ",                       // 13
      "    <>Message: Der Held, 15 | Zu Wirt : ",                                   // 14
      "    :  :Message: \"Noch eins.\"",                                            // 15
      "    <>Gespr\xe4"
      "ch beenden:",                           // 16
      "    <>",                                // 17
      ":  :Ende von Kopf: \"DIA_Wirt_Bier\"",  // 18
      "<>"});
  const Story story = ReadStory(list);
  ASSERT_EQ(story.npcs, Texts({"Wirt"}));
  Play play(story, "Wirt");
  // The first dialogue is important and speaks by itself. The first choice then takes "Danke", and
  // the second takes "Noch ein Bier!".
  play.choose(1);
  play.choose(1);
  std::vector<std::pair<std::string, int>> got;
  for (const Line& line : play.transcript()) got.emplace_back(PlainText(line), line.listLine);
  const std::vector<std::pair<std::string, int>> expected = {
      {"Wirt: Was darf es sein?", 1},
      {"[B_GiveInvItems (self, other, ItFo_Bier, 1)]", 4},
      {"> 1. Danke", 5},
      {"> 1. Noch ein Bier!", 13},
      {"Held: Noch eins.", 14},
      {"-- Ende --", 16}};
  EXPECT_EQ(got, expected);
}

TEST(Play, SeveralNpcsInOneListPlayApart) {
  Game g(Dialog("DIA_Wirt_A", "\tdescription = \"Wirt A\";\n", "", "") +
         Dialog("DIA_Bauer_A", "\tdescription = \"Bauer A\";\n",
                "\treturn Npc_KnowsInfo (other, DIA_Wirt_A);", "", "Bauer"));
  // NPCs are listed in the order their dialogues appear.
  EXPECT_EQ(g.story.npcs, Texts({"Wirt", "Bauer"}));
  EXPECT_EQ(g.menu(), Texts({"Wirt A"}));
  g.choose("Wirt A");
  // "BAUER" is matched to the NPC regardless of letter case, and npc() reports it as the dialogues
  // write it. This Play shares nothing with the first one: the hero's knowledge of DIA_Wirt_A
  // becomes Annahme 0, which starts at 0 and so ends the talk at once.
  Play bauer(g.story, "BAUER");
  EXPECT_EQ(bauer.npc(), "Bauer");
  // Another NPC's dialogue: whether the hero knows it is an Annahme.
  ASSERT_EQ(bauer.assumptions().all().size(), 1u);
  EXPECT_TRUE(bauer.ended());
  // Setting the Annahme rebuilds the menu at once, with Bauer's single dialogue.
  bauer.setAssumption(0, 1);
  ASSERT_EQ(bauer.menuSize(), 1);
  EXPECT_EQ(bauer.transcript().back().text, "Bauer A");
}

// --- the example script ---------------------------------------------------------------------------------

TEST(Play, TheExampleScriptPlaysFromStartToItsEndThroughTheMenus) {
  Game g(test::ReadBytes(kHedda), "VLK_470_Hedda");
  ASSERT_EQ(g.story.dialogues.size(), 47u);
  // These two are Annahmen in the example script. They are set first so that the quest states
  // compare as the game would have them.
  g.play->setAssumption("LOG_RUNNING", 1);
  g.play->setAssumption("LOG_SUCCESS", 2);
  // The greeting starts by itself: the NPC is talking.
  const Texts start = g.lines();
  ASSERT_GE(start.size(), 4u);
  EXPECT_EQ(start[0], "VLK_470_Hedda: Na, noch ein durstiges Gesicht. Willkommen im Krummen Anker.");
  EXPECT_EQ(g.menu(),
            Texts({"Wer bist du?", "Hast du ein Zimmer frei?", "Was gibt es zu essen?", "DIALOG_ENDE"}));
  g.choose("Hast du ein Zimmer frei?");
  EXPECT_EQ(g.menu(), Texts({"Zu teuer.", "Kann ich daf\xfcr arbeiten?"}));
  g.choose("Kann ich daf\xfcr arbeiten?");
  EXPECT_EQ(g.menu(), Texts({"Abwaschen.", "Holz hacken.", "DIALOG_BACK"}));
  g.choose("Holz hacken.");
  g.choose("Das Holz ist gehackt.");
  // The last transcript line is expected to be the bottom entry of the menu just shown, numbered
  // menuSize().
  EXPECT_EQ(g.lines().back(), "> " + std::to_string(g.play->menuSize()) + ". DIALOG_ENDE");
  g.choose("Wer bist du?");
  g.choose("Was gibt es zu essen?");
  g.choose("Ein Bier (4 Gold)");
  EXPECT_EQ(g.menu().front(), "Fischsuppe (6 Gold)") << "the handler leaves the choices open";
  g.choose("DIALOG_BACK");
  // Chapter two: an important dialogue starts by itself as soon as the menu is built.
  g.play->setAssumption("Kapitel", 2);
  g.choose("Was hat sich getan?");
  g.choose("Wie komme ich trotzdem zur Insel?");
  g.play->setAssumption("Npc_KnowsInfo (other, DIA_Jorin_Ablegen)", 1);
  g.choose("Ich verlasse die Stadt.");
  EXPECT_TRUE(g.play->ended());
  EXPECT_EQ(g.lines().back(), "-- Ende --");
  // A full run through the example must never produce a note line.
  for (const Line& line : g.play->transcript()) EXPECT_NE(line.kind, LineKind::Note) << line.text;
}

}  // namespace
}  // namespace pw::play

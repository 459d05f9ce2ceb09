// Import of Daedalus scripts: the structural reader, the mapping to elements, the warnings, the
// sample scripts written in the style of the game's own, and the round trip of lists the editor writes.

#include "daedalus/import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "compile/convert.h"
#include "daedalus/compare.h"
#include "daedalus/tokens.h"
#include "dialogue/dia_file.h"
#include "dialogue_builder.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using testing::DialogueBuilder;
using testing::Header;
using Lines = std::vector<std::string>;

// A fresh ProgramState for each call, so no state from one conversion reaches the next.
std::string Convert(const Lines& lines) {
  VectorLineList list(lines);
  ProgramState state;
  return ConvertDialogueList(state, list);
}

// One "A.d:<line>: ..." line per warning, each ending in a newline, so "" means no warning at all.
std::string WarningsOf(const ImportResult& r) {
  std::string all;
  for (const ImportWarning& w : r.warnings) all += FormatImportWarning("A.d", w) + "\n";
  return all;
}

// convert(import(convert(L))) == convert(L), byte for byte, with no warning.
void ExpectRoundTrip(const Lines& list) {
  // The list is converted, the script imported, and the imported lines converted again; only a
  // byte-for-byte equal script with no warning passes.
  const std::string script = Convert(list);
  const ImportResult imported = ImportScript(script);
  EXPECT_EQ(WarningsOf(imported), "");
  EXPECT_EQ(Convert(imported.lines), script);
}

// --- the reader -------------------------------------------------------------------------------

std::vector<std::string> TokenTexts(std::string_view text) {
  std::vector<std::string> out;
  for (const daedalus::Token& t : daedalus::Tokenize(text)) out.emplace_back(daedalus::TokenText(text, t));
  return out;
}

// A string stops at its line's end even without a closing quote, a block comment spans lines, and
// a line comment or an unclosed block comment leaves out the trailing blank and CR LF.
TEST(DaedalusTokens, StringsEndAtTheirLineAndCommentsRunOn) {
  EXPECT_EQ(TokenTexts("a=\"x;y\";//c d\r\n/* 1\n2 */b"),
            (Lines{"a", "=", "\"x;y\"", ";", "//c d", "/* 1\n2 */", "b"}));
  EXPECT_EQ(TokenTexts("s = \"offen;\nt"), (Lines{"s", "=", "\"offen;", "t"}));
  EXPECT_EQ(TokenTexts("x /* bis zum Ende \r\n"), (Lines{"x", "/* bis zum Ende"}));
  EXPECT_EQ(TokenTexts("\tK\xe4se_1 12.5e3"), (Lines{"K\xe4se_1", "12.5e3"}));
}

std::vector<std::string> StatementTexts(std::string_view text) {
  const std::vector<daedalus::Token> tokens = daedalus::Tokenize(text);
  std::vector<std::string> out;
  for (const daedalus::Span& s :
       daedalus::SplitStatements(text, tokens, 0, static_cast<uint32_t>(tokens.size()))) {
    // last is one past the span's final token, so the text runs from the first token's begin to
    // the end of token last - 1; blanks and comments between statements are dropped.
    out.emplace_back(text.substr(tokens[s.first].begin, tokens[s.last - 1].end - tokens[s.first].begin));
  }
  return out;
}

// The else branches, in any case, and the ';' after the final brace belong to the if statement.
TEST(DaedalusStatements, IfWithItsElsePartsIsOneStatement) {
  EXPECT_EQ(StatementTexts("a(); if (x) { b(); } else if (y) { c(); } ELSE { d(); }; e();"),
            (Lines{"a();", "if (x) { b(); } else if (y) { c(); } ELSE { d(); };", "e();"}));
  // Without the ';' after the closing brace the statement ends there.
  EXPECT_EQ(StatementTexts("if (x) { b(); } e();"), (Lines{"if (x) { b(); }", "e();"}));
  EXPECT_EQ(StatementTexts("func void F() { a(); }; const int X = 1;"),
            (Lines{"func void F() { a(); };", "const int X = 1;"}));
  // A stray closing brace stands alone; a statement without its end runs to the end.
  EXPECT_EQ(StatementTexts("a(); } b(); c("), (Lines{"a();", "}", "b();", "c("}));
}

// Keywords and names compare without regard to case, TRUE equals 1 and field order inside an
// instance does not count; string contents and statement order do. The third argument says whether
// comments are compared.
TEST(DaedalusCompare, CaseBlankSpaceTrueFalseAndFieldOrder) {
  EXPECT_TRUE(daedalus::SameTokens("INSTANCE A (C_INFO) { npc = X; nr = 1; important = TRUE; };",
                                   "instance a(c_info)\n{\n\timportant = 1;\n\tNR = 1;\n\tnpc = x;\n};",
                                   false));
  EXPECT_FALSE(daedalus::SameTokens("a = \"Text\";", "a = \"text\";", false));
  EXPECT_FALSE(daedalus::SameTokens("f(); g();", "g(); f();", false));
  EXPECT_TRUE(daedalus::SameTokens("f(); // eins", "f(); // zwei", false));
  EXPECT_FALSE(daedalus::SameTokens("f(); // eins", "f(); // zwei", true));
  // An empty line comment counts as no comment even when comments are compared.
  EXPECT_TRUE(daedalus::SameTokens("f(); //", "f();", true));
}

// A byte order mark, a leading comment or a declaration keyword in any case marks a script; list
// lines, empty or blank text and a keyword run into a name ("instanceX") do not.
TEST(ImportScript, ScriptsAreToldFromDialogueLists) {
  const struct {
    const char* text;
    bool script;
  } cases[] = {
      {"instance DIA_A (C_INFO)\r\n{", true},
      {"\xef\xbb\xbf\r\n\tFUNC VOID X () {};", true},
      {"  // Dialoge des Wirts\r\n", true},
      {"/* Kopf */ const int A = 1;", true},
      {"var int x;", true},
      {"Prototype P (C_NPC) {};", true},
      {"class C_X { };", true},
      {"<>", false},
      {"<>Kopf: DIA_A | Wirt | \r\n    <>\r\n", false},
      {"    :  :Code: func void A () {};", false},
      {"", false},
      {"   \r\n", false},
      {"instanceX", false},
      {"Hallo Welt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeDaedalusScript(c.text), c.script) << c.text;
}

// Whatever the input, ImportScript returns at least one line, and converting those lines gives the
// input's tokens and comments back.
TEST(ImportScript, NeverRejectsAText) {
  for (const std::string& text :
       {std::string(), std::string("}}}{{{"), std::string("instance"), std::string("\"\"\"/*"),
        std::string("func int A_Condition() { return TRUE; };"), std::string("\0\x01\xff", 3)}) {
    const ImportResult r = ImportScript(text);
    ASSERT_FALSE(r.lines.empty());
    // Comparison stops at the first NUL byte: for the three-byte text starting with '\0', find
    // gives 0 and the script must match "".
    EXPECT_TRUE(daedalus::SameTokens(Convert(r.lines), text.substr(0, text.find('\0')), true)) << text;
  }
}

// --- the mapping --------------------------------------------------------------------------------

constexpr const char* kHandWritten =
    "INSTANCE DIA_Wirt_EXIT (C_INFO)\n"
    "{\n"
    "\tnpc = Wirt;\n"
    "\tnr = 999;\n"
    "\tcondition = DIA_Wirt_EXIT_Condition;\n"
    "\tinformation = DIA_Wirt_EXIT_Info;\n"
    "\tpermanent = TRUE;\n"
    "\tdescription = DIALOG_ENDE;\n"
    "};\n"
    "FUNC INT DIA_Wirt_EXIT_Condition ()\n"
    "{\n"
    "\tif (Npc_KnowsInfo (hero, DIA_Wirt_Hallo)) { return TRUE; };\n"
    "};\n"
    "FUNC VOID DIA_Wirt_EXIT_Info ()\n"
    "{\n"
    "\tAI_Output (self, other, \"DIA_Wirt_EXIT_05_00\"); //Bis bald.\n"
    "\tAI_Output (other, self, \"DIA_Wirt_EXIT_15_07\");\n"
    "\tAI_Output (Bauer, self, \"SVM_2_Tach\"); //Tach.\n"
    "\tB_GiveInvItems (self, other, ItMi_Gold, 5);\n"
    "\t// Geld\n"
    "\tAI_StopProcessInfos (self);\n"
    "};\n";

TEST(ImportScript, DialogueBecomesHeaderAndElements) {
  const ImportResult r = ImportScript(kHandWritten);
  EXPECT_EQ(WarningsOf(r), "");
  // dialogues counts the C_INFO instances found, mappedDialogues those turned into elements; a
  // dialogue kept as own code adds only to the first.
  EXPECT_EQ(r.dialogues, 1);
  EXPECT_EQ(r.mappedDialogues, 1);
  // The Npc_KnowsInfo test becomes the head's condition, permanent a flag, other fields stay as
  // extras; self speaks as the NPC with the sound name's voice, a trailing comment becomes the
  // message text, items and comments become own code with their tab, and AI_StopProcessInfos
  // becomes an end of conversation.
  EXPECT_EQ(
      r.lines,
      (Lines{
          "<>Kopf: DIA_Wirt_EXIT | Wirt | DIA_Wirt_Hallo | permanent | nr = 999; description = DIALOG_ENDE",
          "    <>Message: Wirt, 05 | Zum Helden : ",
          "    :  :Message: \"Bis bald.\"",
          "    <>Message: Der Held, 15 | Zu Wirt : DIA_Wirt_EXIT_15_07",
          "    <>Message: Bauer,  | Zu Wirt : SVM_2_Tach",
          "    :  :Message: \"Tach.\"",
          "    <>Eigener Code: ",
          "    :  :Code: \tB_GiveInvItems (self, other, ItMi_Gold, 5);",
          "    :  :Code: \t// Geld",
          "    <>Gespr\xe4"
          "ch beenden:",
          "    <>",
          ":  :Ende von Kopf: \"DIA_Wirt_EXIT\"",
          "<>",
      }));
  // With comments compared, the reconverted script still matches the hand-written one in every
  // token, though its layout differs.
  EXPECT_TRUE(daedalus::SameTokens(Convert(r.lines), kHandWritten, true));
}

struct ConditionCase {
  const char* body;
  const char* headTail;  // what follows the NPC in the head line
  // Whether the condition is kept as a Condition element, i.e. whether the second list line is "
  // <>Condition:".
  bool block;
};

class ImportCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ImportCondition, SimpleConditionOrBlock) {
  // A minimal dialogue around the case's body; a head tail of " | " means no condition name, " |
  // D_X | " that D_X became the condition.
  const std::string script =
      std::string("instance D (C_INFO) { npc = W; condition = D_Condition; information = D_Info; };\n") +
      "func int D_Condition ()\n{" + GetParam().body + "};\nfunc void D_Info () { };\n";
  const ImportResult r = ImportScript(script);
  ASSERT_EQ(r.mappedDialogues, 1) << WarningsOf(r);
  EXPECT_EQ(r.lines[0], std::string("<>Kopf: D | W") + GetParam().headTail);
  EXPECT_EQ(r.lines[1] == "    <>Condition:", GetParam().block);
  EXPECT_TRUE(daedalus::SameTokens(Convert(r.lines), script, true));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ImportCondition,
    ::testing::Values(
        ConditionCase{"\n\treturn TRUE;\n", " | ", false},
        ConditionCase{" if (NPC_KNOWSINFO (Hero, D_X)) { return true; }; ", " | D_X | ", false},
        // Another test of the hero, or several, or "return 1" in another layout: own code.
        ConditionCase{" if (Npc_KnowsInfo (other, D_X)) { return TRUE; }; ", " | ", true},
        ConditionCase{" if (Npc_KnowsInfo (hero, D_X)) && (Kapitel > 1) { return TRUE; }; ", " | ", true},
        ConditionCase{" return 1; ", " | ", true},
        ConditionCase{"\n\t// immer\n\treturn TRUE;\n", " | ", true},
        ConditionCase{" if (Npc_KnowsInfo (hero, important)) { return TRUE; }; ", " | ", true}));

// name becomes the test's suffix; warning is the whole expected WarningsOf text.
struct VerbatimCase {
  const char* name;
  std::string script;
  const char* warning;
};

class ImportVerbatim : public ::testing::TestWithParam<VerbatimCase> {};

TEST_P(ImportVerbatim, StaysOwnCodeWithAWarning) {
  const ImportResult r = ImportScript(GetParam().script);
  EXPECT_EQ(WarningsOf(r), GetParam().warning);
  EXPECT_EQ(r.mappedDialogues, 0);
  // Verbatim, line for line.
  EXPECT_EQ(Convert(r.lines), GetParam().script);
}

const std::string kInst =
    "instance D (C_INFO)\r\n{\r\n        npc = W;\r\n        condition = D_Condition;\r\n"
    "        information = D_Info;\r\n};\r\n";
const std::string kCond = "func int D_Condition ()\r\n{\r\n        return TRUE;\r\n};\r\n";
const std::string kInfo =
    "func void D_Info ()\r\n{\r\n        AI_Output (self, other, \"D_1_00\");\r\n};\r\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, ImportVerbatim,
    ::testing::Values(
        VerbatimCase{
            "FunctionsElsewhere", kInst + "const int X = 1;\r\n" + kCond + kInfo,
            "A.d:1: Warnung: Dialog D bleibt eigener Code: die Funktionen D_Condition und D_Info folgen "
            "nicht direkt.\n"},
        VerbatimCase{"CommentBetween", kInst + "// x\r\n" + kCond + kInfo,
                     "A.d:1: Warnung: Dialog D bleibt eigener Code: Kommentar zwischen der Instanz und ihren "
                     "Funktionen.\n"},
        VerbatimCase{"CommentInInstance",
                     "instance D (C_INFO) { npc = W; // x\r\ncondition = D_Condition; "
                     "information = D_Info; };\r\n" +
                         kCond + kInfo,
                     "A.d:1: Warnung: Dialog D bleibt eigener Code: Kommentar im Instanzblock.\n"},
        VerbatimCase{"OtherFunctionName",
                     "instance D (C_INFO) { npc = W; condition = E_Condition; "
                     "information = D_Info; };\r\n" +
                         kCond + kInfo,
                     "A.d:1: Warnung: Dialog D bleibt eigener Code: condition nennt nicht D_Condition.\n"},
        VerbatimCase{"SeparatorInAValue",
                     "instance D (C_INFO) { npc = W; condition = D_Condition; "
                     "information = D_Info; description = \"a | b\"; };\r\n" +
                         kCond + kInfo,
                     "A.d:1: Warnung: Dialog D bleibt eigener Code: ein Wert enth\xc3\xa4lt \" | \".\n"},
        VerbatimCase{
            "NoNpc",
            "instance D (C_INFO) { condition = D_Condition; information = D_Info; };\r\n" + kCond + kInfo,
            "A.d:1: Warnung: Dialog D bleibt eigener Code: npc, condition oder information fehlt oder "
            "steht doppelt.\n"},
        VerbatimCase{
            "OtherDeclarations",
            "prototype P (C_NPC)\r\n{\r\n};\r\ninstance N (P) { };\r\nfunc void F () { };\r\nfoo;\r\nfunc "
            "void G () {\r\n",
            "A.d:6: Warnung: Unbekannte Deklaration \"foo\"; sie bleibt eigener Code.\n"
            "A.d:7: Warnung: Deklaration ohne Abschluss (fehlende Klammer oder fehlendes Semikolon); sie "
            "bleibt eigener Code.\n"}),
    [](const ::testing::TestParamInfo<VerbatimCase>& info) { return std::string(info.param.name); });

// Each warning names the list line of the own code that holds its script line; a dialogue kept as
// own code begins an element of its own there.
TEST(ImportScript, WarningsLeadToTheOwnCodeThatHoldsTheirLine) {
  // A plain function: own code of its own, without a warning.
  const std::string handler = "func void Helfer ()\r\n{\r\n        B_Say ();\r\n};\r\n";
  const std::string broken =
      "instance E (C_INFO) { npc = W; condition = X_Condition; information = E_Info; };\r\n"
      "func int E_Condition () { return TRUE; };\r\nfunc void E_Info () { };\r\n";
  const std::string mapped =
      "instance D (C_INFO)\r\n{\r\n\tnpc = W;\r\n\tcondition = D_Condition;\r\n\tinformation = "
      "D_Info;\r\n};\r\n"
      "func int D_Condition ()\r\n{\r\n\treturn TRUE;\r\n};\r\n"
      "func void D_Info ()\r\n{\r\n\tAI_Output (self, other, \"D_1_00\");\r\n};\r\n";
  const std::string script = mapped + handler + broken + "const int A = 1; foo;\r\n" + handler;
  const ImportResult r = ImportScript(script);
  ASSERT_EQ(r.mappedDialogues, 1);
  ASSERT_EQ(r.warnings.size(), 2u) << WarningsOf(r);
  const ImportWarning& dialogue = r.warnings[0];
  EXPECT_EQ(dialogue.line, 19);
  ASSERT_GE(dialogue.listLine, 0);
  ASSERT_LT(static_cast<size_t>(dialogue.listLine) + 1, r.lines.size());
  // listLine indexes r.lines and points at the "<>Eigener Code: " that opens the element; the next
  // line is broken's first script line.
  EXPECT_EQ(r.lines[static_cast<size_t>(dialogue.listLine)], "<>Eigener Code: ");
  EXPECT_EQ(r.lines[static_cast<size_t>(dialogue.listLine) + 1],
            ":  :Code: " + broken.substr(0, broken.find('\r')));
  // The handler before it is an element of its own, without a warning.
  EXPECT_EQ(r.lines[static_cast<size_t>(dialogue.listLine) - 5], "<>Eigener Code: ");
  EXPECT_EQ(r.lines[static_cast<size_t>(dialogue.listLine) - 4], ":  :Code: func void Helfer ()");
  // "foo" does not begin a line of its own: its warning leads to the element it shares.
  EXPECT_EQ(r.warnings[1].line, 22);
  EXPECT_EQ(r.warnings[1].listLine, dialogue.listLine);
  EXPECT_TRUE(daedalus::SameTokens(Convert(r.lines), script, true));
}

TEST(ImportScript, ChoiceHandlersAndOtherOwnCodeByDesignNeedNoWarning) {
  // An Info_AddChoice target (D_Ja), a prototype, an NPC instance and a helper function are all
  // kept as own code without a warning, while D itself still maps.
  const std::string script =
      "instance D (C_INFO)\r\n{\r\n\tnpc = W;\r\n\tcondition = D_Condition;\r\n"
      "\tinformation = D_Info;\r\n};\r\n"
      "func int D_Condition ()\r\n{\r\n\treturn TRUE;\r\n};\r\n"
      "func void D_Info ()\r\n{\r\n\tInfo_ClearChoices (D);\r\n"
      "\tInfo_AddChoice (D, \"Ja\", D_Ja);\r\n};\r\n"
      "func void D_Ja ()\r\n{\r\n\tAI_Output (other, self, \"D_Ja_15_00\");\r\n};\r\n"
      "prototype P (C_NPC) { };\r\ninstance Bauer (P) { };\r\nfunc void Helfer () { };\r\n";
  const ImportResult r = ImportScript(script);
  EXPECT_EQ(r.mappedDialogues, 1);
  EXPECT_EQ(WarningsOf(r), "");
  EXPECT_TRUE(daedalus::SameTokens(Convert(r.lines), script, true));
}

TEST(ImportScript, ConstantsVariablesAndCommentsNeedNoWarning) {
  const std::string script = "// Kopf\r\nconst int A = 1;\r\nvar string B;\r\n/* Ende */\r\n";
  const ImportResult r = ImportScript(script);
  EXPECT_EQ(WarningsOf(r), "");
  // Byte for byte, not just by tokens: top-level comments, constants and variables pass through
  // unchanged.
  EXPECT_EQ(Convert(r.lines), script);
}

TEST(ImportScript, SpeakerWrittenAsTheNpcStaysOwnCode) {
  // The conversion would write "self" for it.
  const std::string script =
      "instance D (C_INFO) { npc = W; condition = D_Condition; information = D_Info; };\n" +
      std::string("func int D_Condition () { return TRUE; };\n") +
      "func void D_Info ()\n{\n\tAI_Output (W, other, \"D_1_00\"); //x\n};\n";
  const ImportResult r = ImportScript(script);
  ASSERT_EQ(r.mappedDialogues, 1);
  // The message with W as speaker is kept as own code in the header, comment included.
  EXPECT_EQ(r.lines[1], "    <>Eigener Code: ");
  EXPECT_EQ(r.lines[2], "    :  :Code: \tAI_Output (W, other, \"D_1_00\"); //x");
}

// --- round trip of lists the editor writes ---------------------------------------------------------

TEST(ImportRoundTrip, GoldenFixtures) {
  // Each folder under convert holds a list and the script it converts to; the script must import
  // without a warning and convert back exactly.
  for (const auto& entry : fs::directory_iterator(fs::path(PW_TEST_DATA) / "convert")) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string script = ReadBytes(entry.path() / "expected.d");
    const ImportResult imported = ImportScript(script);
    EXPECT_EQ(WarningsOf(imported), "");
    EXPECT_EQ(Convert(imported.lines), script);
    // The list the script came from converts to it as well.
    EXPECT_EQ(Convert(SplitLines(ReadBytes(entry.path() / "input.dia"))), script);
  }
}

// Both lists go through ExpectRoundTrip: a with important, description, own condition code and an
// end of conversation; b with two plain messages, one of two text lines.
TEST(ImportRoundTrip, WorkedExamplesOfTheElements) {
  // The list of the line grammar, and the message example, built as the dialogs build them.
  DialogueBuilder a;
  HeaderFields gruss = Header("Gruss", "Bauer");
  gruss.important = true;
  gruss.description = "Hallo!";
  gruss.profiConditions = true;
  a.select(0).header(gruss);
  a.select(2).code({"return 1;"});
  a.select(6).message("Der Held", "15", "Zu Bauer", {"Hallo!"});
  // message returns the builder, so the end of conversation is written at the selection it leaves.
  a.message("Bauer", "2", "Zum Helden", {"Was willst du?"}).endOfConversation();
  ExpectRoundTrip(a.lines());

  DialogueBuilder b;
  b.select(0).header(Header("DIA_Wirt_Hallo", "Wirt"));
  b.message("Der Held", "15", "Zu Wirt", {"Hallo!", "Wie geht's?"});
  b.message("Wirt", "5", "Zum Helden", {"Gut."});
  ExpectRoundTrip(b.lines());
}

// A list may end with a header's end line; its Info function then stays open at the end of the
// script, and blank lines at its end are the list's own, not the conversion's.
TEST(ImportRoundTrip, ListEndingInsideAHeader) {
  // Tails: none, one blank, a statement then a blank, and two empty lines; each list ends with the
  // header's end line, without a closing "<>".
  for (const Lines& tail : {Lines{}, Lines{" "}, Lines{"x = 1;", " "}, Lines{"", ""}}) {
    Lines list = {"<>Kopf: DIA_A | Wirt | ", "    <>Gespr\xe4" "ch beenden:"};
    if (!tail.empty()) {
      list.push_back("    <>Eigener Code: ");
      for (const std::string& l : tail) list.push_back("    :  :Code: " + l);
    }
    list.push_back("    <>");
    list.push_back(":  :Ende von Kopf: \"DIA_A\"");
    SCOPED_TRACE(::testing::PrintToString(tail));
    ExpectRoundTrip(list);
  }
}

// Lists as a user composes them: every kind of element, with the list-line additions.
Lines GeneratedList(unsigned seed) {
  // The same seed gives the same list; rng() % size picks an entry, rng() % 100 < percent makes a
  // chance.
  std::mt19937 rng(seed);
  const auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
  const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  const std::vector<std::string> npcs = {"Wirt", "VLK_400_Bauer", "Npc"};
  const std::vector<std::string> texts = {"Hallo!",
                                          "Was willst du?",
                                          "Er sagt \"Hallo\"!",
                                          "// kein Kommentar",
                                          "F\xfcr dich: drei M\xfcnzen.",
                                          " mit Leerzeichen ",
                                          "a | b : c"};
  const std::vector<std::string> code = {"B_GiveInvItems (self, other, ItMi_Gold, 5);",
                                         "if (Kapitel > 1) { Npc_ExchangeRoutine (self, \"START\"); };",
                                         "\t// Kommentar",
                                         "",
                                         "Log_CreateTopic (TOPIC_X, LOG_MISSION);",
                                         "/* mehrere */ x = 1;"};
  const std::vector<std::string> topLevel = {"// Dialoge", "const int PREIS = 5;", "", "var int Zaehler;",
                                             "/* Banner */"};
  const std::vector<std::string> extras = {"nr = 999", "trade = TRUE", "description = DIALOG_ENDE",
                                           "permanent = FALSE", "nr = 3"};

  DialogueBuilder b;
  // One to four headers.
  const int headers = 1 + static_cast<int>(rng() % 4);
  std::vector<std::string> names;
  for (int h = 0; h < headers; ++h) {
    // 30 percent of headers get two top-level lines as own code at the list's last line ahead of
    // them.
    if (chance(30)) {
      Lines lines = {pick(topLevel), pick(topLevel)};
      b.select(b.list.count() - 1).code(lines);
    }
    // The seed in the name keeps the generated dialogues' names apart between seeds.
    HeaderFields f = Header("DIA_Gen_" + std::to_string(seed) + "_" + std::to_string(h), pick(npcs));
    f.important = chance(40);
    f.permanent = chance(40);
    if (chance(60)) f.description = pick({"Hallo!", "Was gibt's?", "Tsch\xfcss"});
    f.profiConditions = chance(30);
    // A plain condition names a header generated before this one.
    if (!f.profiConditions && !names.empty() && chance(50)) f.condition = pick(names);
    // Zero to two extra fields; the same field may come twice, e.g. "nr = 999" and "nr = 3".
    for (int e = static_cast<int>(rng() % 3); e > 0; --e) f.extraFields.push_back(pick(extras));
    names.push_back(f.name);
    const int head = b.list.count() - 1;
    b.select(head).header(f);
    // Own condition code goes two lines below the head, spread over four lines with an "&&" test.
    if (f.profiConditions && chance(70)) {
      b.select(head + 2).code(
          {"if (Npc_KnowsInfo (hero, X) && Kapitel > 1)", "{", "        return 1;", "};"});
    }
    // The header's slot line is the line above its end line.
    const auto slot = [&] {
      // Searches down from the head for the first "    <>"; the loop relies on the header having
      // one.
      int i = head;
      while (b.list.at(i) != "    <>") ++i;
      return i;
    };
    const std::string& npc = f.npc;
    for (int e = static_cast<int>(rng() % 7); e > 0; --e) {
      b.select(slot());
      // Kinds 0 to 2 give a message (half the draws), 3 and 4 own code, 5 an end of conversation.
      const int kind = static_cast<int>(rng() % 6);
      if (kind <= 2) {
        const std::string speaker = pick({"Der Held", npc, "Bauer"});
        const std::string listener = pick({"Zum Helden", "Zu " + npc, "Wirt2"});
        Lines text;
        for (int t = static_cast<int>(rng() % 3); t > 0; --t) text.push_back(pick(texts));
        // Voices may be empty or carry a leading zero, and the listener may be "Wirt2", outside
        // the usual "Zu"/"Zum" forms.
        MessageFields m{speaker, pick({"15", "5", "", "09"}), listener, text, {}};
        if (chance(25)) m.soundName = pick({"SVM_5_Hallo", "dia_gen_05_00", "Name mit Blank"});
        b.state.EditMode = 0;
        // WriteMessage is called directly so a soundName can be set; the builder's selection then
        // moves below the line it returns.
        const int written = WriteMessage(b.state, b.list, b.state.CurrentIndent, b.state.SelectedIndex, m);
        b.selectBelow(written + 1);
      } else if (kind <= 4) {
        Lines lines = {pick(code), pick(code)};
        b.code(lines);
      } else {
        b.endOfConversation();
      }
    }
  }
  return b.lines();
}

TEST(ImportRoundTrip, GeneratedLists) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    const Lines list = GeneratedList(seed);
    ExpectRoundTrip(list);
    // Stops at the first failing seed, so one fault is not reported 300 times.
    if (::testing::Test::HasFailure()) break;
  }
}

// --- the samples ----------------------------------------------------------------------------------

std::vector<fs::path> Samples() {
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(fs::path(PW_TEST_DATA) / "import")) {
    if (e.path().extension() == ".d") paths.push_back(e.path());
  }
  // Sorted so the samples come in the same order whatever order the directory yields.
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(ImportSamples, EachScriptGivesItsList) {
  const std::vector<fs::path> samples = Samples();
  // At least twelve samples, so an emptied or missing data folder fails instead of passing with
  // nothing checked.
  ASSERT_GE(samples.size(), 12u);
  for (const fs::path& d : samples) {
    SCOPED_TRACE(d.filename().string());
    fs::path dia = d;
    dia.replace_extension(".dia");
    // Each sample's expected list is the .dia file with the same stem beside it.
    EXPECT_EQ(ImportScript(ReadBytes(d)).lines, SplitLines(ReadBytes(dia)));
  }
}

TEST(ImportSamples, ConversionHoldsTheScriptsDeclarationsFieldsAndStatements) {
  for (const fs::path& d : Samples()) {
    SCOPED_TRACE(d.filename().string());
    const std::string script = ReadBytes(d);
    std::string where;
    // First without comments, then with them; where receives the place where the two differ,
    // printed on failure.
    EXPECT_TRUE(daedalus::SameTokens(Convert(ImportScript(script).lines), script, false, &where)) << where;
    // The comments too, which the elements keep as message texts and own code.
    EXPECT_TRUE(daedalus::SameTokens(Convert(ImportScript(script).lines), script, true, &where)) << where;
  }
}

TEST(ImportSamples, NineDialoguesInTenBecomeElements) {
  int dialogues = 0, mapped = 0;
  for (const fs::path& d : Samples()) {
    const ImportResult r = ImportScript(ReadBytes(d));
    dialogues += r.dialogues;
    mapped += r.mappedDialogues;
  }
  // The counts go into the test report as properties and onto standard output.
  RecordProperty("dialogues", dialogues);
  RecordProperty("mapped", mapped);
  std::printf("Dialoge in den Beispielen: %d, davon als Elemente: %d\n", dialogues, mapped);
  ASSERT_GT(dialogues, 20);
  // Integer form of mapped >= 90 percent of dialogues: with 30 dialogues at least 27 must be
  // mapped.
  EXPECT_GE(mapped * 10, dialogues * 9);
}

}  // namespace
}  // namespace pw

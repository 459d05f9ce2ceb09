// The check against the mod's scripts (tests/data/mod): every report has a case folder in
// tests/data/mod_check with a list that triggers it (hit.dia, the expected problems in hit.txt) and a
// near miss that must give no problem at all (the names declared in another file, in other letter
// cases, through a prototype chain, as externals, locals, parameters and array elements).

#include "check/mod_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "check/list_script.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "mod/mod_scripts.h"
#include "problem_text.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::Format;
using pw::test::ReadBytes;

const fs::path kMod = fs::path(PW_TEST_DATA) / "mod";
const fs::path kCases = fs::path(PW_TEST_DATA) / "mod_check";

const mod::ModScripts& TestMod() {
  static const std::unique_ptr<mod::ModScripts> scripts = mod::LoadModScripts((kMod / "Content").u8string());
  return *scripts;
}

VectorLineList ReadList(const fs::path& path) { return VectorLineList(SplitLines(ReadBytes(path))); }

std::string Errors(const std::vector<Problem>& problems) {
  std::vector<Problem> errors;
  for (const Problem& p : problems) {
    if (p.severity == Severity::Error) errors.push_back(p);
  }
  return Format(errors);
}

TEST(ModCheckCases, EachHitGivesItsProblemsAndItsNearMissNone) {
  ASSERT_TRUE(TestMod().ok());
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    if (!entry.is_directory()) continue;
    ++cases;
    const fs::path dir = entry.path();
    const std::string expected = ReadBytes(dir / "hit.txt");
    ASSERT_FALSE(expected.empty()) << dir.filename();
    EXPECT_EQ(
        Format(CheckAgainstMod(ReadList(dir / "hit.dia"), TestMod().index, (dir / "hit.dia").u8string())),
        expected)
        << dir.filename();
    EXPECT_EQ(Format(CheckAgainstMod(ReadList(dir / "near_miss.dia"), TestMod().index,
                                     (dir / "near_miss.dia").u8string())),
              "")
        << dir.filename();
  }
  EXPECT_EQ(cases, 5);
}

// The claim for the game: every dialogue file of the mod, imported, checks without an error against
// the mod's own scripts, under its own name (the file it replaces) and under any other name (a list
// whose dialogues are exactly the file's).
TEST(ModCheck, EveryDialogueFileOfTheModImportedChecksWithoutAnError) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kMod / "Content" / "Story" / "Dialoge")) {
    const std::string name = entry.path().stem().u8string();
    if (name == "DIA_Zz_Kaputt") continue;  // the broken file the index reports
    ++files;
    const VectorLineList list(ImportScript(ReadBytes(entry.path())).lines);
    for (const std::string& listPath : {"/irgendwo/" + name + ".dia", std::string("/irgendwo/Neu.dia")}) {
      EXPECT_EQ(Errors(CheckDialogueListWithMod(list, nullptr, &TestMod().index, listPath)), "")
          << name << " as " << listPath;
    }
  }
  EXPECT_EQ(files, 2);
}

TEST(ModCheck, TheFileOfTheListsNameIsReplacedAndItsDeclarationsCountForNothing) {
  const VectorLineList list({
      "<>Kopf: DIA_Lobart_Hallo | BAU_950_Lobart | important | ",
      "    <>Eigener Code: ",
      "    :  :Code: Info_AddChoice (DIA_Lobart_Hallo, DIALOG_BACK, DIA_Lobart_Hallo_Back);",
      "    <>",
      ":  :Ende von Kopf: \"DIA_Lobart_Hallo\"",
      "<>",
  });
  // Under the file's own name: no second declaration, but its handler is gone with the file.
  EXPECT_EQ(Format(CheckAgainstMod(list, TestMod().index, "/Mod/Listen/dia_bau_950_lobart.DIA")),
            "3: Fehler: Unbekannter Name \xe2\x80\x9e"
            "DIA_Lobart_Hallo_Back\xe2\x80\x9c\n");
  // Under another name the file stays: the dialogue is declared twice, the handler is known.
  EXPECT_EQ(Format(CheckAgainstMod(list, TestMod().index, "/Mod/Listen/Lobart_Neu.dia")),
            "1: Fehler: Der Dialog \xe2\x80\x9e"
            "DIA_Lobart_Hallo\xe2\x80\x9c steht schon in "
            "Story/Dialoge/DIA_BAU_950_Lobart.d (Zeile 27): das Spiel lehnt eine zweite Deklaration ab\n");
}

TEST(ModCheck, ListsCheckedTogetherKnowEachOthersDeclarations) {
  const VectorLineList first({"<>Kopf: DIA_Neu_Eins | VLK_400_Wirt | important | ", "    <>",
                              ":  :Ende von Kopf: \"DIA_Neu_Eins\"", "<>"});
  const VectorLineList second({"<>Kopf: DIA_Neu_Zwei | VLK_400_Wirt | DIA_Neu_Eins | \"Und?\" | ", "    <>",
                               ":  :Ende von Kopf: \"DIA_Neu_Zwei\"", "<>"});
  const auto together = CheckAgainstMod({&first, &second}, {"a.dia", "b.dia"}, TestMod().index);
  ASSERT_EQ(together.size(), 2u);
  EXPECT_EQ(Format(together[0]), "");
  EXPECT_EQ(Format(together[1]), "");
  EXPECT_EQ(Format(CheckAgainstMod(second, TestMod().index, "b.dia")),
            "1: Fehler: Unbekannter Name \xe2\x80\x9e"
            "DIA_Neu_Eins\xe2\x80\x9c\n");
}

TEST(ModCheck, WithoutTheModTheCheckStaysAsItWas) {
  const VectorLineList list = ReadList(kCases / "unknown_name" / "hit.dia");
  EXPECT_EQ(Format(CheckDialogueListWithMod(list, nullptr, nullptr)), Format(CheckDialogueList(list)));
  const std::vector<VectorLineList> lists{list, ReadList(kCases / "kinds" / "hit.dia")};
  const auto without = CheckDialogueListsWithMod({&lists[0], &lists[1]}, {"", ""}, nullptr, nullptr);
  const auto plain = CheckDialogueLists({&lists[0], &lists[1]});
  ASSERT_EQ(without.size(), 2u);
  EXPECT_EQ(Format(without[0]), Format(plain[0]));
  EXPECT_EQ(Format(without[1]), Format(plain[1]));
}

// A condition naming a dialogue of another file is a guess of the list check alone; with the mod the
// name is looked up there: no warning where the mod declares it, an error where nothing does.
TEST(ModCheck, WithTheModADialogueOfAnotherFileIsLookedUpNotWarnedAbout) {
  const std::string warning = "Warnung: Die Bedingung nennt den Dialog";
  const std::string together = "Warnung: Die Bedingung fragt nach dem Dialog";
  const VectorLineList known = ReadList(kCases / "unknown_name" / "near_miss.dia");
  ASSERT_NE(Format(CheckDialogueListWithMod(known, nullptr, nullptr)).find(warning), std::string::npos);
  EXPECT_EQ(Format(CheckDialogueListWithMod(known, nullptr, &TestMod().index, "x.dia")), "");
  const VectorLineList unknown = ReadList(kCases / "unknown_name" / "hit.dia");
  const std::string withMod = Format(CheckDialogueListWithMod(unknown, nullptr, &TestMod().index, "x.dia"));
  EXPECT_EQ(withMod.find(warning), std::string::npos) << withMod;
  EXPECT_NE(withMod.find("1: Fehler: Unbekannter Name \xe2\x80\x9e"
                         "DIA_Lobart_Halo\xe2\x80\x9c"),
            std::string::npos)
      << withMod;
  // Checked together: the same, for the warning at a dialogue that none of the lists holds.
  const std::vector<const LineList*> both{&known, &unknown};
  ASSERT_NE(Format(CheckDialogueListsWithMod(both, {"a.dia", "b.dia"}, nullptr, nullptr)[0]).find(together),
            std::string::npos);
  const auto checked = CheckDialogueListsWithMod(both, {"a.dia", "b.dia"}, nullptr, &TestMod().index);
  EXPECT_EQ(Format(checked[0]), "");
  EXPECT_EQ(Format(checked[1]).find(together), std::string::npos) << Format(checked[1]);
  EXPECT_EQ(Format(checked[1]), withMod);
}

TEST(ModCheck, TheListChecksProblemsComeFirstOnALine) {
  const VectorLineList list = ReadList(kCases / "kinds" / "hit.dia");
  const std::string all = Format(CheckDialogueListWithMod(list, nullptr, &TestMod().index, "x.dia"));
  const std::string twice = "8: Fehler: Das Feld \"npc\" wird zweimal gesetzt";
  const std::string notNpc =
      "8: Fehler: \xe2\x80\x9e"
      "DIA_Wirt_Bier\xe2\x80\x9c ist keine Instanz";
  ASSERT_NE(all.find(twice), std::string::npos) << all;
  ASSERT_NE(all.find(notNpc), std::string::npos) << all;
  EXPECT_LT(all.find(twice), all.find(notNpc));
  EXPECT_LT(all.find("1: Fehler"), all.find("3: Fehler"));
}

TEST(ModCheck, OddListsGiveProblemsNotFaults) {
  const std::vector<std::vector<std::string>> lists = {
      {},
      {"<>"},
      {"<>Kopf: | | ", "<>"},
      {"<>Kopf: DIA_X | VLK_400_Wirt | ", "    <>Eigener Code: ", "    :  :Code: func (((", "<>"},
      {"<>Eigener Code: ", ":  :Code: }}} instance ; func void ( { \"", "<>"},
      {"    :  :Code: AI_Output (", "<>Message: Der Held, 15 | Zum Helden : ", "<>"},
  };
  for (const auto& lines : lists) {
    const VectorLineList list(lines);
    EXPECT_NO_THROW(CheckDialogueListWithMod(list, nullptr, &TestMod().index, "x.dia"));
  }
}

// A list full of typos stays linear: a name mistyped on many lines is looked up once, and after a few
// hundred different ones no more suggestions are looked for (each search reads every name).
TEST(ModCheck, SuggestionsForManyTyposAreBounded) {
  std::vector<std::string> lines{"<>Eigener Code: "};
  for (int k = 0; k < 1000; ++k)
    lines.push_back(":  :Code: var int a" + std::to_string(k) + "; const int b" + std::to_string(k) +
                    " = XP_Ambiant;");
  std::vector<std::string> typos;
  for (const std::string base : {"ItMi_Gold", "ItMi_Fackel"}) {
    for (size_t at = 0; at < base.size(); ++at) {
      for (char c = 'a'; c <= 'y'; ++c) {
        std::string typo = base;
        if (typo[at] == c || typo[at] == c - 32 || typo[at] == '_') continue;
        typo[at] = c;
        typos.push_back(typo);
      }
    }
  }
  ASSERT_GT(typos.size(), 420u);
  for (const std::string& typo : typos) lines.push_back(":  :Code: const int c_" + typo + " = " + typo + ";");
  lines.push_back("<>");
  const std::vector<Problem> problems = CheckAgainstMod(VectorLineList(lines), TestMod().index, "x.dia");
  ASSERT_EQ(problems.size(), 1000 + typos.size());
  size_t suggested = 0;
  for (const Problem& p : problems) suggested += p.text.find("meinten Sie") != std::string::npos ? 1 : 0;
  // The 1000 lines of one typo all got theirs; then 399 further searches.
  EXPECT_EQ(suggested, 1000u + 399u);
  EXPECT_NE(problems[1].text.find("meinten Sie \x84XP_Ambient\x93"), std::string::npos) << problems[1].text;
}

TEST(ListScript, EveryPartOfTheScriptKnowsItsListLine) {
  const VectorLineList list({
      "<>Kopf: DIA_A | Wirt | important | ",     // 0
      "    <>Message: Wirt, 5 | Zum Helden : ",  // 1
      "    :  :Message: \"Hallo\"",              // 2
      "    <>Eigener Code: ",                    // 3
      "    :  :Code: erste ();",                 // 4
      "    :  :Code: zweite ();",                // 5
      "    <>",                                  // 6
      ":  :Ende von Kopf: \"DIA_A\"",            // 7
      "<>",                                      // 8
  });
  const ListScript script = ScriptOfList(list);
  const auto lineOf = [&](std::string_view piece) {
    const size_t at = script.text.find(piece);
    EXPECT_NE(at, std::string::npos) << piece;
    return script.lineAt(static_cast<uint32_t>(at));
  };
  EXPECT_EQ(lineOf("instance DIA_A"), 0);
  EXPECT_EQ(lineOf("DIA_A_Condition()"), 0);
  EXPECT_EQ(lineOf("AI_Output"), 1);
  EXPECT_EQ(lineOf("erste"), 4);
  EXPECT_EQ(lineOf("zweite"), 5);
  EXPECT_EQ(lineOf("};"), 0);  // the instance's end, written with the header
  EXPECT_EQ(script.lineAt(static_cast<uint32_t>(script.text.rfind("};"))), 7);
}

}  // namespace
}  // namespace pw

// The list check: every check has a case folder in tests/data/check with a list that triggers it
// (hit.dia, the expected problems in hit.txt) and a near miss that must give no problem at all; a
// folder that holds NPC lists is checked with them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/daedalus_name.h"
#include "check/list_check.h"
#include "dialogue/dia_file.h"
#include "generated_lists.h"
#include "problem_text.h"
#include "test_files.h"
#include "text/cp1252.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using Lines = std::vector<std::string>;

const fs::path kCases = fs::path(PW_TEST_DATA) / "check";

VectorLineList ReadList(const fs::path& path) { return VectorLineList(SplitLines(ReadBytes(path))); }

using pw::test::Format;

std::vector<Problem> CheckFile(const fs::path& path, const NpcLists* lists = nullptr) {
  return CheckDialogueList(ReadList(path), lists);
}

TEST(CheckCases, EachHitGivesItsProblemsAndItsNearMissNone) {
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    if (!entry.is_directory()) continue;
    ++cases;
    const fs::path dir = entry.path();
    const std::optional<NpcLists> lists = NpcListsIfPresent(dir.string() + "/");
    const NpcLists* npc = lists ? &*lists : nullptr;
    const std::string expected = ReadBytes(dir / "hit.txt");
    ASSERT_FALSE(expected.empty()) << dir.filename();
    EXPECT_EQ(Format(CheckFile(dir / "hit.dia", npc)), expected) << dir.filename();
    EXPECT_EQ(Format(CheckFile(dir / "near_miss.dia", npc)), "") << dir.filename();
  }
  EXPECT_GE(cases, 28);  // every folder was found
}

TEST(CheckCases, ChecksThatNeedTheNpcListsAreSkippedWithoutThem) {
  EXPECT_EQ(Format(CheckFile(kCases / "npc_listed" / "hit.dia")), "");
  // The voice warnings that need no list stay.
  EXPECT_EQ(Format(CheckFile(kCases / "voice" / "hit.dia")),
            "2: Warnung: Die Message hat keine Stimmennummer\n"
            "4: Warnung: Die Stimmennummer \"5a\" ist keine Zahl\n"
            "6: Warnung: Die Stimmennummer \"B, 15\" ist keine Zahl\n");
}

TEST(CheckDialogueList, ListedNamesNeedNotBeDaedalusNames) {
  // A speaker the instance list holds is an NPC of the game, whatever the script makes of it.
  const VectorLineList list({"<>Kopf: DIA_A | Wirt | important | ",
                             "    <>Message: Der Fremde, 3 | Zum Helden : ", "    :  :Message: \"Na?\"",
                             "    <>", ":  :Ende von Kopf: \"DIA_A\"", "<>"});
  const NpcLists lists{{"Wirt", "der fremde"}, {"5", "3"}};
  EXPECT_EQ(Format(CheckDialogueList(list, &lists)), "");
  EXPECT_EQ(Format(CheckDialogueList(list)),
            "2: Fehler: Der Sprecher \"Der Fremde\" ist weder der Held noch der Npc des Dialoges und kein "
            "Daedalus-Name: so kann das Skript ihn nicht nennen\n");
}

TEST(CheckDialogueList, ShortListsAndOddEndsGiveProblemsNotFaults) {
  const NpcLists shortVoices{{"Wirt", "Bauer"}, {"5"}};  // Bauer has no voice line
  const struct {
    Lines lines;
    std::string problems;
  } cases[] = {
      {{}, ""},
      {{"<>"}, ""},
      {{"<>Kopf: DIA_A | Wirt | important | "},
       "1: Fehler: Der Kopf \"DIA_A\" hat keine Endzeile (\"Ende von Kopf\")\n"
       "1: Fehler: Die letzte Zeile ist nicht die Einf\xc3\xbcgezeile \"<>\": die Umwandlung l\xc3\xa4sst "
       "die "
       "letzte Zeile aus\n"},
      {{"<>Kopf: DIA_A | Wirt | important | ", "    <>Message: Bauer, 77 | Zum Helden : ",
        "    :  :Message: \"Na?\"", "    <>", ":  :Ende von Kopf: \"DIA_A\"", "<>"},
       ""},
      {{"    <>Message: Wirt, 5 | Zum Helden : "},
       "1: Fehler: Die Zeile ist falsch einger\xc3\xbc"
       "ckt (vier Leerzeichen je Ebene)\n"
       "1: Fehler: Die letzte Zeile ist nicht die Einf\xc3\xbcgezeile \"<>\": die Umwandlung l\xc3\xa4sst "
       "die "
       "letzte Zeile aus\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(CheckDialogueList(VectorLineList(c.lines), &shortVoices)), c.problems);
  }
}

TEST(CheckDialogueList, AnNpcMissingFromTheListIsNamedOnceWithItsDialogues) {
  // Many dialogues of one NPC the list does not know: one warning, at the first of them.
  std::vector<std::string> lines;
  for (int d = 0; d < 922; ++d) {
    const std::string name = "DIA_Vatras_" + std::to_string(d);
    for (const std::string& line :
         {"<>Kopf: " + name + " | " + (d % 2 == 0 ? "Vatras" : "VATRAS") + " | important | ",
          std::string("    <>"), ":  :Ende von Kopf: \"" + name + "\""}) {
      lines.push_back(line);
    }
  }
  lines.push_back("<>");
  const NpcLists lists{{"Wirt"}, {"5"}};
  EXPECT_EQ(Format(CheckDialogueList(VectorLineList(lines), &lists)),
            "1: Warnung: Der Npc \"Vatras\" steht nicht in der Npc-Liste (922 Dialoge)\n");
}

TEST(CheckDialogueList, ListsMadeByTheWritersAreClean) {
  const NpcLists lists = testing::GeneratedNpcLists();
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const VectorLineList list = testing::ListGenerator(seed).generate(30);
    EXPECT_EQ(Format(CheckDialogueList(list, &lists)), "") << "seed " << seed;
  }
}

TEST(DaedalusName, LettersDigitsAndUnderscore) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"DIA_Wirt_Hallo", true},
      {"_1", true},
      {"a", true},
      {"Gr\xfc\xdf"
       "e",
       true},                                      // ü ß
      {"\xc0\xd6\xd8\xf6\xf8\xff", true},          // À Ö Ø ö ø ÿ
      {"\x8a\x8c\x8e\x9a\x9c\x9e\x9f\x83", true},  // Š Œ Ž š œ ž Ÿ ƒ
      {"\xaa\xb5\xba", true},                      // ª µ º
      {"", false},
      {"1DIA", false},
      {"DIA Wirt", false},
      {"DIA-Wirt", false},
      {"DIA\xd7", false},  // ×
      {"DIA\xf7", false},  // ÷
      {"DIA\x80", false},  // €
      {"DIA\xa0", false},  // no-break space
      {"DIA\"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDaedalusName(c.name), c.valid) << Cp1252ToUtf8(c.name);
  EXPECT_EQ(DaedalusNameKey("dia_gr\xfc\xdf"
                            "e_\xff"),
            DaedalusNameKey("DIA_GR\xdc\xdf"
                            "E_\x9f"));
  EXPECT_NE(DaedalusNameKey("DIA_A"), DaedalusNameKey("DIA_B"));
}

}  // namespace
}  // namespace pw

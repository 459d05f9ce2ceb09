// Several lists checked together: a condition may name a dialogue of another list, and a
// Npc_KnowsInfo that names a dialogue in none of them is a warning at its line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/list_check.h"
#include "problem_text.h"
#include "text/cp1252.h"

namespace pw {
namespace {

using pw::test::Format;

const VectorLineList kFirst({
    "<>Kopf: DIA_Wirt_Hallo | VLK_900_Wirt | important | ",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    "<>",
});

const VectorLineList kSecond({
    "<>Kopf: DIA_Magd_Bier | VLK_901_Magd | DIA_Wirt_Hallo | \"Bier?\" | ",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Magd_Bier\"",
    "<>Kopf: DIA_Magd_Wein | VLK_901_Magd | \"Wein?\" | ",
    "    <>Condition:",
    "        <>Eigener Code: ",
    "        :  :Code: if (Npc_KnowsInfo (other, DIA_Wirt_Hallo))",
    "        :  :Code: && (Npc_KnowsInfo (other, DIA_Wirt_Umbenannt)) { return TRUE; };",
    "        :  :Code: // Npc_KnowsInfo (other, DIA_Wirt_Kommentar)",
    "        <>",
    "    :  :Ende von Condition:",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Magd_Wein\"",
    "<>Kopf: DIA_Magd_Met | VLK_901_Magd | DIA_Wirt_Weg | \"Met?\" | ",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Magd_Met\"",
    "<>",
});

const std::string kUnknown = "Die Bedingung fragt nach dem Dialog ";
const std::string kNowhere =
    ", der in keiner der gepr\xc3\xbc"
    "ften Listen steht (umbenannt oder gel\xc3\xb6"
    "scht?)\n";

TEST(CheckSeveralLists, ConditionsNameDialoguesOfAnyListAndDanglingOnesAreWarnings) {
  const std::vector<std::vector<Problem>> problems = CheckDialogueLists({&kFirst, &kSecond});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(Format(problems[0]), "");
  EXPECT_EQ(Format(problems[1]), "8: Warnung: " + kUnknown + "\"DIA_Wirt_Umbenannt\"" + kNowhere +  //
                                     "14: Warnung: " + kUnknown + "\"DIA_Wirt_Weg\"" + kNowhere);
  // Alone, the second list names dialogues it does not hold: the check of one list says so.
  const std::string alone = Format(CheckDialogueList(kSecond));
  EXPECT_NE(
      alone.find("1: Warnung: Die Bedingung nennt den Dialog \"DIA_Wirt_Hallo\", der nicht in dieser Liste"),
      std::string::npos)
      << alone;
  EXPECT_EQ(alone.find("DIA_Wirt_Umbenannt"), std::string::npos)
      << "a condition block is read only across lists";
}

TEST(CheckSeveralLists, TheWarningsStandAmongTheOtherProblemsByLine) {
  const VectorLineList broken({
      "<>Kopf: DIA_Magd_Bier | VLK_901_Magd | DIA_Wirt_Fort | ",  // no choice text: a warning too
      "    <>Message: VLK_901_Magd,  | Zum Helden : ",            // no voice
      "    :  :Message: \"Bier?\"",
      "    <>",
      ":  :Ende von Kopf: \"DIA_Magd_Bier\"",
      "<>",
  });
  const std::vector<std::vector<Problem>> problems = CheckDialogueLists({&kFirst, &broken});
  const std::string text = Format(problems[1]);
  const size_t dangling = text.find("\n1: Warnung: " + kUnknown + "\"DIA_Wirt_Fort\"");
  ASSERT_NE(dangling, std::string::npos) << text;
  EXPECT_LT(dangling, text.find("2: Warnung: Die Message hat keine Stimmennummer")) << text;
}

}  // namespace
}  // namespace pw

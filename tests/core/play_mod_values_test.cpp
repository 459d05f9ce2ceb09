// The Probelauf with the mod's scripts (tests/data/mod): their int constants, string constants and
// functions answer what the list does not declare; their variables, and a name they do not declare,
// stay Annahmen.

#include "play/mod_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mod/mod_scripts.h"
#include "play/play.h"
#include "play/story.h"
#include "test_files.h"

namespace pw::play {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const fs::path kMod = fs::path(PW_TEST_DATA) / "mod";

std::shared_ptr<const mod::ModScripts> Scripts() {
  static const std::shared_ptr<const mod::ModScripts> scripts = mod::LoadModScripts(kMod.string());
  return scripts;
}

struct IntCase {
  const char* name;
  std::optional<int32_t> value;
};

TEST(ModValues, IntConstantsByTheirValueAndVariablesNot) {
  ASSERT_TRUE(Scripts()->ok()) << Scripts()->error;
  const ModValues values(Scripts());
  const std::vector<IntCase> cases = {
      {"LOG_RUNNING", 1},
      {"log_running", 1},       // letter case ignored
      {"AIV_Geld", 10},         // a constant expression over other constants
      {"XP_Lobart_Arbeit", 100},
      {"Kapitel", std::nullopt},     // a variable: what the game has come to stays an Annahme
      {"Wirt_Wein", std::nullopt},   // a variable declared in one line after an array
      {"LOG_RUNING", std::nullopt},  // not declared
      {"RTN_Pause", std::nullopt},   // a float
      {"DIALOG_ENDE", std::nullopt},  // a string
      {"Lobart_Name", std::nullopt},  // a string variable
      {"B_GivePlayerXP", std::nullopt},
      {"DIA_Lobart_EXIT", std::nullopt},  // an instance
  };
  for (const IntCase& c : cases) EXPECT_EQ(values.intValue(c.name), c.value) << c.name;
}

TEST(ModValues, StringConstantsAndFunctions) {
  const ModValues values(Scripts());
  EXPECT_EQ(values.stringConstant("dialog_ende"), std::optional<std::string>("ENDE"));
  EXPECT_EQ(values.stringConstant("TOPIC_Kopie"), std::optional<std::string>("Die R\xfc"
                                                                              "ben des Lobart"));
  EXPECT_EQ(values.stringConstant("Lobart_Name"), std::nullopt) << "a variable is no constant";
  EXPECT_EQ(values.stringConstant("LOG_RUNNING"), std::nullopt);
  EXPECT_EQ(values.stringConstant("DIALOG_ENDEN"), std::nullopt);
  EXPECT_TRUE(values.isFunction("b_giveplayerxp"));
  EXPECT_TRUE(values.isFunction("Npc_HasItems")) << "the engine's built-ins are functions too";
  EXPECT_FALSE(values.isFunction("Kapitel"));
  EXPECT_FALSE(values.isFunction("DIA_Lobart_EXIT"));
  EXPECT_FALSE(values.isFunction("B_GivePlayerXPP"));
  const ModValues none(nullptr);
  EXPECT_EQ(none.intValue("LOG_RUNNING"), std::nullopt);
  EXPECT_FALSE(none.isFunction("B_GivePlayerXP"));
}

std::string Dialog(const std::string& name, const std::string& fields, const std::string& condition,
                   const std::string& info) {
  return "instance " + name + " (C_INFO)\n{\n\tnpc = Wirt;\n\tcondition = " + name +
         "_Condition;\n\tinformation = " + name + "_Info;\n" + fields + "};\n\nFUNC INT " + name +
         "_Condition()\n{\n\t" + condition + "\n};\n\nFUNC VOID " + name + "_Info()\n{\n\t" + info +
         "\n};\n\n";
}

// A quest of the list's own variable with the mod's LOG_RUNNING, a variable of the mod counted up,
// choice texts that are the mod's constants, and a misspelt constant.
const std::string kQuest =
    "var int MIS_Wirt;\n" +
    Dialog("DIA_Arbeit", "\tnr = 1;\n\tdescription = \"Gib mir Arbeit.\";\n", "return MIS_Wirt == FALSE;",
           "MIS_Wirt = LOG_RUNNING;\n\tKapitel = Kapitel + AIV_Geld;") +
    Dialog("DIA_Fertig", "\tnr = 2;\n\tdescription = TOPIC_Kopie;\n", "return MIS_Wirt == LOG_RUNNING;",
           "MIS_Wirt = LOG_SUCCESS;") +
    Dialog("DIA_Kapitel", "\tnr = 3;\n\tdescription = \"Kapitel\";\n", "return Kapitel == 10;", "") +
    Dialog("DIA_Tippfehler", "\tnr = 4;\n\tdescription = \"Tippfehler\";\n", "return MIS_Wirt == LOG_RUNING;",
           "") +
    Dialog("DIA_Ende", "\tnr = 999;\n\tpermanent = TRUE;\n\tdescription = DIALOG_ENDE;\n", "return TRUE;",
           "AI_StopProcessInfos (self);");

Texts Menu(const Play& play) {
  Texts out;
  const auto& t = play.transcript();
  for (size_t i = t.size() - static_cast<size_t>(play.menuSize()); i < t.size(); ++i) out.push_back(t[i].text);
  return out;
}

Texts Annahmen(const Play& play) {
  Texts out;
  for (const Assumption& a : play.assumptions().all()) out.push_back(a.written);
  return out;
}

TEST(ModValues, TheMenuAndTheConditionsFollowTheModsValues) {
  const Story story = ReadStoryOfScript(kQuest);
  const ModValues mod(Scripts());
  Play play(story, "Wirt", &mod);
  // LOG_RUNNING is 1, so the quest is not yet running. The mod's variable Kapitel and the misspelt
  // name are Annahmen (0, as the list's MIS_Wirt is): a variable holds what the game has come to.
  EXPECT_EQ(Menu(play), Texts({"Gib mir Arbeit.", "Tippfehler", "ENDE"}));
  EXPECT_EQ(Annahmen(play), Texts({"Kapitel", "LOG_RUNING"}));
  ASSERT_TRUE(play.choose(1));
  // MIS_Wirt = 1, and the mod's Kapitel counted up from 0 by its constant 10.
  EXPECT_EQ(Menu(play), Texts({"Die R\xfc"
                               "ben des Lobart",
                               "Kapitel", "ENDE"}));
  EXPECT_FALSE(play.transcript()[play.transcript().size() - 3].unknownConstant);
  play.setAssumption(1, 1);
  EXPECT_EQ(Menu(play), Texts({"Die R\xfc"
                               "ben des Lobart",
                               "Kapitel", "Tippfehler", "ENDE"}));
  // The user may put the chapter elsewhere, as for any Annahme.
  play.setAssumption(0, 3);
  EXPECT_EQ(Menu(play), Texts({"Die R\xfc"
                               "ben des Lobart",
                               "Tippfehler", "ENDE"}));

  // Without the mod's scripts LOG_RUNNING is an Annahme at 0: the quest seems to run from the start.
  Play alone(story, "Wirt");
  EXPECT_EQ(Menu(alone), Texts({"Gib mir Arbeit.", "TOPIC_Kopie", "Tippfehler", "DIALOG_ENDE"}));
  EXPECT_EQ(Annahmen(alone), Texts({"LOG_RUNNING", "Kapitel", "AIV_Geld", "LOG_SUCCESS", "LOG_RUNING"}));
}

}  // namespace
}  // namespace pw::play

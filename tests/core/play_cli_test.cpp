// plauderwerk-convert --play end to end: the binary run in a child process on a list, on the example
// script and on standard input; its transcript, where it stops, its exit status and its messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using Result = pw::test::ChildResult;

const fs::path kHedda = fs::path(PW_TEST_DATA) / ".." / ".." / "examples" / "Wirtin_Hedda.d";
const fs::path kWirt = fs::path(PW_TEST_DATA) / "play" / "wirt.dia";
const fs::path kMod = fs::path(PW_TEST_DATA) / "mod";

class PlayCli : public pw::test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(fs::exists(fs::u8path(pw::test::ConverterPath()))) << pw::test::ConverterPath();
  }
  Result run(const std::vector<std::string>& args, const pw::test::ChildStreams& streams = {}) {
    std::vector<std::string> all{"--play"};
    all.insert(all.end(), args.begin(), args.end());
    return pw::test::RunChild(pw::test::ConverterPath(), all, dir_, {}, streams);
  }
};

TEST_F(PlayCli, AListPlayedThroughItsMenusAndChoices) {
  const Result r = run({kWirt.string(), "--choose", "1,2,1,1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // UTF-8 out; the choice menu last added on top; an action; the variable the own code counts up
  // opens "genug" after the second beer; it stops after the first menu no choice is left for.
  EXPECT_EQ(r.out,
            "Wirt: Was darf es sein?\n"
            "> 1. Ein Bier, bitte.\n"
            "> 2. Hast du Arbeit f\xc3\xbcr mich?\n"
            "> 3. ENDE\n"
            "Held: Ein Bier, bitte.\n"
            "[B_GiveInvItems (other, self, ItMi_Gold, 4)]\n"
            "> 1. Hell\n"
            "> 2. Dunkel\n"
            "Wirt: Dunkles ist aus. Nimm ein Helles.\n"
            "> 1. Hell\n"
            "> 2. Dunkel\n"
            "Wirt: Hier, ein Helles. Zum Wohl!\n"
            "> 1. Ein Bier, bitte.\n"
            "> 2. Hast du Arbeit f\xc3\xbcr mich?\n"
            "> 3. ENDE\n"
            "Held: Ein Bier, bitte.\n"
            "[B_GiveInvItems (other, self, ItMi_Gold, 4)]\n"
            "> 1. Hell\n"
            "> 2. Dunkel\n");
  // What else could be assumed, in the form --assume takes.
  EXPECT_NE(r.err.find("Annahme: Npc_HasItems (other, ItMi_Gold)=0\n"), std::string::npos) << r.err;
}

TEST_F(PlayCli, AnAnnahmeAndTheEndOfTheConversation) {
  const Result r = run({kWirt.string(), "--assume", "Npc_HasItems(other,ItMi_Gold) = 50", "--choose", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Wirt: Was darf es sein?\n"
            "> 1. Ein Bier, bitte.\n"
            "> 2. ENDE\n"
            "-- Ende --\n");
  EXPECT_EQ(r.err, "") << "the only Annahme was given";
  // Choices left over when the talk has ended are named, not an error.
  const Result over = run({kWirt.string(), "--choose", "3,1"});
  EXPECT_EQ(over.exitCode, 0);
  EXPECT_EQ(over.out.substr(over.out.size() - 11), "-- Ende --\n");
  EXPECT_NE(over.err.find("vor der Wahl Nr. 2"), std::string::npos) << over.err;
}

TEST_F(PlayCli, TheExampleScriptThroughTheImport) {
  const Result r = run({kHedda.string(), "--assume", "LOG_RUNNING=1", "--choose", "2,2,2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "VLK_470_Hedda: Na, noch ein durstiges Gesicht. Willkommen im Krummen Anker.\n"
            "Held: Krummer Anker?\n"
            "VLK_470_Hedda: Frag nicht. Setz dich, aber mach keinen \xc3\x84rger.\n"
            "> 1. Wer bist du?\n"
            "> 2. Hast du ein Zimmer frei?\n"
            "> 3. Was gibt es zu essen?\n"
            "> 4. DIALOG_ENDE\n"
            "Held: Hast du ein Zimmer frei?\n"
            "VLK_470_Hedda: Eins unterm Dach. Zwanzig Goldst\xc3\xbc"
            "cke die Nacht.\n"
            "> 1. Zu teuer.\n"
            "> 2. Kann ich daf\xc3\xbcr arbeiten?\n"
            "Held: Kann ich daf\xc3\xbcr arbeiten?\n"
            "VLK_470_Hedda: Arbeit gibt es immer. Was kannst du?\n"
            "> 1. Abwaschen.\n"
            "> 2. Holz hacken.\n"
            "> 3. DIALOG_BACK\n"
            "Held: Holz hacken.\n"
            "VLK_470_Hedda: Hinterm Haus liegt genug. Bis heute Abend.\n"
            "> 1. Wer bist du?\n"
            "> 2. Das Holz ist gehackt.\n"
            "> 3. Was gibt es zu essen?\n"
            "> 4. DIALOG_ENDE\n");
  // The same script on standard input.
  const Result piped =
      run({"-", "--assume", "LOG_RUNNING=1", "--choose", "2,2,2"}, {kHedda.string(), {}, -1});
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, r.out);
}

// With the mod's scripts their constants are no Annahmen: LOG_RUNNING is 1, so Hedda's tasks are
// not running before she gives them, and the choice texts that are constants show their values.
TEST_F(PlayCli, TheModsScriptsGiveTheirConstants) {
  const Result r = run({kHedda.string(), "--scripts", kMod.string(), "--choose", "2,2,2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "VLK_470_Hedda: Na, noch ein durstiges Gesicht. Willkommen im Krummen Anker.\n"
            "Held: Krummer Anker?\n"
            "VLK_470_Hedda: Frag nicht. Setz dich, aber mach keinen \xc3\x84rger.\n"
            "> 1. Wer bist du?\n"
            "> 2. Hast du ein Zimmer frei?\n"
            "> 3. Was gibt es zu essen?\n"
            "> 4. ENDE\n"
            "Held: Hast du ein Zimmer frei?\n"
            "VLK_470_Hedda: Eins unterm Dach. Zwanzig Goldst\xc3\xbc"
            "cke die Nacht.\n"
            "> 1. Zu teuer.\n"
            "> 2. Kann ich daf\xc3\xbcr arbeiten?\n"
            "Held: Kann ich daf\xc3\xbcr arbeiten?\n"
            "VLK_470_Hedda: Arbeit gibt es immer. Was kannst du?\n"
            "> 1. Abwaschen.\n"
            "> 2. Holz hacken.\n"
            "> 3. Zur\xc3\xbc"
            "ck\n"
            "Held: Holz hacken.\n"
            "VLK_470_Hedda: Hinterm Haus liegt genug. Bis heute Abend.\n"
            "> 1. Wer bist du?\n"
            "> 2. Das Holz ist gehackt.\n"
            "> 3. Was gibt es zu essen?\n"
            "> 4. ENDE\n");
  // The scripts' own messages once; the mod does not declare Hedda's quests, so they stay Annahmen.
  EXPECT_EQ(r.err.find("Story\\Fehlt.d"), r.err.rfind("Story\\Fehlt.d")) << r.err;
  EXPECT_NE(r.err.find("Story\\Fehlt.d"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Annahme: LOG_RUNNING"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Annahme: MIS_Hedda_Abwasch=0\n"), std::string::npos) << r.err;
  // Without them, LOG_RUNNING is an Annahme at 0, equal to the quest's 0: the task seems done.
  const Result alone = run({kHedda.string()});
  EXPECT_NE(alone.out.find("> 3. Der Abwasch ist erledigt.\n"), std::string::npos) << alone.out;
  EXPECT_NE(alone.err.find("Annahme: LOG_RUNNING=0\n"), std::string::npos) << alone.err;
}

TEST_F(PlayCli, AnotherNpcOfTheList) {
  const Result r = run({kWirt.string(), "--npc", "bauer", "--choose", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "> 1. Sch\xc3\xb6nes Wetter.\n"
            "Bauer: Wenn's nicht regnet.\n"
            "-- Ende --\n");
  EXPECT_NE(r.err.find("Hinweis: Kein Dialog ist zu w\xc3\xa4hlen"), std::string::npos) << r.err;
}

struct FailureCase {
  std::vector<std::string> args;
  int status;
  const char* says;  // on standard error
};

TEST_F(PlayCli, WrongCommandLinesAndInputsThatDoNotFit) {
  const std::string wirt = kWirt.string();
  const std::vector<FailureCase> cases = {
      {{}, 2, "keine Eingabedatei"},
      {{wirt, wirt}, 2, "genau eine Eingabedatei"},
      {{wirt, "--npc"}, 2, "--npc ohne Angabe"},
      {{wirt, "--assume", "Kapitel"}, 2, "AUSDRUCK=ZAHL"},
      {{wirt, "--assume", "Kapitel=zwei"}, 2, "AUSDRUCK=ZAHL"},
      {{wirt, "--assume", "=2"}, 2, "AUSDRUCK=ZAHL"},
      {{wirt, "--assume", "Kapitel=99999999999"}, 2, "AUSDRUCK=ZAHL"},
      {{wirt, "--choose", "1,,2"}, 2, "--choose erwartet"},
      {{wirt, "--choose", "0"}, 2, "--choose erwartet"},
      {{wirt, "--choose", "1", "--choose", "2"}, 2, "mehrfach"},
      {{wirt, "--schnell"}, 2, "unbekannte Option --schnell"},
      {{wirt, "--scripts"}, 2, "--scripts ohne Angabe"},
      {{wirt, "--scripts", kMod.string(), "--scripts", kMod.string()}, 2, "--scripts mehrfach"},
      {{wirt, "--scripts", dir_.string()}, 1, "Gothic.src"},
      {{(dir_ / "fehlt.dia").string()}, 1, "fehlt.dia"},
      {{wirt, "--npc", "Schmied"}, 1, "kein Dialog des Npc Schmied (da sind: Wirt, Bauer)"},
      {{wirt, "--choose", "1,5"}, 1, "Wahl 5 gibt es nicht: das Men\xc3\xbc hat 2 Eintr\xc3\xa4ge"},
  };
  for (const FailureCase& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.exitCode, c.status) << ::testing::PrintToString(c.args) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << r.err;
  }
  // A choice its menu does not have: the transcript up to that menu is printed.
  const Result r = run({wirt, "--choose", "1,5"});
  EXPECT_EQ(r.out.substr(r.out.size() - 22), "> 1. Hell\n> 2. Dunkel\n");
  // An Annahme the play never reads is named.
  const Result unused = run({wirt, "--assume", "Kapitel=2"});
  EXPECT_EQ(unused.exitCode, 0);
  EXPECT_NE(unused.err.find("Annahme \"Kapitel\" kommt im Probelauf nicht vor"), std::string::npos)
      << unused.err;
}

}  // namespace
}  // namespace pw

// plauderwerk-convert with the mod's scripts, end to end: --check --scripts, --map --scripts and
// --npc-lists, the binary run in a child process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using Result = pw::test::ChildResult;

// The test mod's tree, with its Gothic.src under Content, and the case folders whose hit and
// near-miss lists the command line is run on.
const fs::path kMod = fs::path(PW_TEST_DATA) / "mod";
const fs::path kCases = fs::path(PW_TEST_DATA) / "mod_check";

// The index's messages about the test mod, once each.
const std::string kModMessages =
    "plauderwerk-convert: Gothic.src:12: Die Datei \xe2\x80\x9eStory\\Fehlt.d\xe2\x80\x9c fehlt\n"
    "plauderwerk-convert: Gothic.src:14: Der Ordner von \xe2\x80\x9eStory\\Weg\\*.d\xe2\x80\x9c fehlt\n"
    "plauderwerk-convert: Story/Dialoge/DIA_Zz_Kaputt.d:6: Erwartet: \xe2\x80\x9evar\xe2\x80\x9c, hier steht "
    "\xe2\x80\x9e{\xe2\x80\x9c\n";

// Each test gets its own temporary folder (dir_) from TempDirTest and starts the converter as a
// child process for every run.
class ModCli : public pw::test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // A missing binary fails here once, naming its path, instead of showing up as a wrong exit
    // code in every check that follows.
    ASSERT_TRUE(fs::exists(fs::u8path(pw::test::ConverterPath()))) << pw::test::ConverterPath();
  }
  Result run(const std::vector<std::string>& args) {
    // RunChild is handed the temporary folder along with the arguments, and the result carries the
    // exit code, stdout and stderr.
    return pw::test::RunChild(pw::test::ConverterPath(), args, dir_);
  }
};

// hit.txt's lines as --check prints them for `input`.
std::string AsCheckOutput(const std::string& input, const std::string& hitText) {
  // Puts `input:` in front of each line of hitText and keeps its newline, because the substring
  // runs through the '\n' (end - start + 1). For example, "3: Fehler: X\n" read for "a.dia"
  // becomes "a.dia:3: Fehler: X\n".
  std::string out;
  size_t start = 0;
  while (start < hitText.size()) {
    const size_t end = hitText.find('\n', start);
    out += input + ":" + hitText.substr(start, end - start + 1);
    start = end + 1;
  }
  return out;
}

// With --scripts, names are resolved against the mod. The hit list then fails with exit code 1,
// and stderr carries the index's messages about the mod.
TEST_F(ModCli, CheckWithTheScriptsResolvesEveryName) {
  const std::string hit = (kCases / "arguments" / "hit.dia").string();
  const Result r = run({"--check", "--scripts", (kMod / "Content").string(), hit});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, AsCheckOutput(hit, ReadBytes(kCases / "arguments" / "hit.txt")));
  EXPECT_EQ(r.err, kModMessages);

  // The near miss has no error; the folder above Content and the file itself name the same scripts.
  const std::string near = (kCases / "arguments" / "near_miss.dia").string();
  // Both the folder above Content and Gothic.src itself are accepted as the setting. Here
  // --scripts comes after the input, so the option's place on the command line does not matter.
  for (const fs::path& setting : {kMod, kMod / "Content" / "Gothic.src"}) {
    const Result clean = run({"--check", near, "--scripts", setting.string()});
    EXPECT_EQ(clean.exitCode, 0) << clean.out;
    EXPECT_EQ(clean.out, "");
  }
  // Without them the check is the list check alone.
  const Result plain = run({"--check", hit});
  // Without the scripts the same hit list passes with exit code 0, so the errors expected above
  // come from the mod lookup alone.
  EXPECT_EQ(plain.exitCode, 0) << plain.out;
  EXPECT_EQ(plain.err, "");
}

// The second list's header names DIA_Neu_Eins as its condition, and that dialogue is declared only
// in the first list.
TEST_F(ModCli, SeveralListsAreCheckedTogetherAgainstTheScripts) {
  const std::string first = (dir_ / "eins.dia").string();
  const std::string second = (dir_ / "zwei.dia").string();
  // The lists are written with CRLF line ends.
  pw::test::WriteBytes(first,
                       "<>Kopf: DIA_Neu_Eins | VLK_400_Wirt | important | \r\n    <>\r\n"
                       ":  :Ende von Kopf: \"DIA_Neu_Eins\"\r\n<>\r\n");
  pw::test::WriteBytes(second,
                       "<>Kopf: DIA_Neu_Zwei | VLK_400_Wirt | DIA_Neu_Eins | \"Und?\" | \r\n    <>\r\n"
                       ":  :Ende von Kopf: \"DIA_Neu_Zwei\"\r\n<>\r\n");
  const Result together = run({"--check", "--scripts", kMod.string(), first, second});
  EXPECT_EQ(together.exitCode, 0) << together.out;
  const Result alone = run({"--check", "--scripts", kMod.string(), second});
  EXPECT_EQ(alone.exitCode, 1);
  EXPECT_NE(alone.out.find(second + ":1: Fehler: Unbekannter Name \xe2\x80\x9e"
                                    "DIA_Neu_Eins\xe2\x80\x9c"),
            std::string::npos)
      << alone.out;
}

// A scripts setting that cannot be used makes the check fail with exit code 1, with the reason on
// stderr and nothing on stdout.
TEST_F(ModCli, ScriptsThatCannotBeFoundGiveOne) {
  const std::string input = (kCases / "arguments" / "near_miss.dia").string();
  const Result nowhere = run({"--check", "--scripts", (dir_ / "nirgends").string(), input});
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_NE(nowhere.err.find("gibt es nicht"), std::string::npos) << nowhere.err;
  EXPECT_EQ(nowhere.out, "");
  // dir_ exists but holds no Gothic.src, which gives a different message than a folder that does
  // not exist.
  const Result empty = run({"--check", "--scripts", dir_.string(), input});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.err.find("steht keine Gothic.src"), std::string::npos) << empty.err;
}

TEST_F(ModCli, MapWithTheScriptsShowsTheTextOfAChoiceConstant) {
  const std::string list = (kCases / "duplicate_dialogue" / "near_miss.dia").string();
  const std::string dot = (dir_ / "karte.dot").string();
  // The first run, without the scripts, is the baseline: the map shows the constant's name.
  ASSERT_EQ(run({"--map", list, "-o", dot}).exitCode, 0);
  EXPECT_NE(ReadBytes(dot).find("DIALOG_ENDE"), std::string::npos);
  const Result r = run({"--map", "--scripts", kMod.string(), list, "-o", dot});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // --map reports the same index messages on stderr as --check does.
  EXPECT_EQ(r.err, kModMessages);
  const std::string text = ReadBytes(dot);
  EXPECT_EQ(text.find("DIALOG_ENDE"), std::string::npos) << text;
  EXPECT_NE(text.find("\xe2\x80\x9e"
                      "ENDE\xe2\x80\x9c"),
            std::string::npos)
      << text;
}

// An Info_AddChoice's text given as a constant is drawn as the constant's text on its edge.
TEST_F(ModCli, MapWithTheScriptsShowsTheTextOfAnAddChoiceConstant) {
  // The input is one of the mod's own .d scripts rather than a .dia list.
  const std::string script = (kMod / "Content" / "Story" / "Dialoge" / "DIA_BAU_950_Lobart.d").string();
  const std::string dot = (dir_ / "karte.dot").string();
  ASSERT_EQ(run({"--map", script, "-o", dot}).exitCode, 0);
  EXPECT_NE(ReadBytes(dot).find("DIALOG_BACK"), std::string::npos);
  const Result r = run({"--map", "--scripts", kMod.string(), script, "-o", dot});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string text = ReadBytes(dot);
  EXPECT_EQ(text.find("DIALOG_BACK"), std::string::npos) << text;
  // The index holds the text in CP1252 ("Zur\xfc" + "ck"), but the dot file carries it in UTF-8.
  EXPECT_NE(text.find("Zur\xc3\xbc"
                      "ck"),
            std::string::npos)
      << text;
}

TEST_F(ModCli, NpcListsFromTheScriptsAreReplacedOnlyWhenAskedTo) {
  const Result made = run({"--npc-lists", "--scripts", kMod.string(), "-d", dir_.string()});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, "");
  // Every C_NPC instance in the compiler's order; a voice through a constant, none for the sheep.
  EXPECT_EQ(ReadBytes(dir_ / "Npc_Instancen.GothicList"),
            "BAU_950_Lobart\r\nPC_Hero\r\nSchaf\r\nVLK_400_Wirt\r\n");
  // One line per instance, in the same order as the names. Schaf's line is empty because it sets
  // no voice.
  EXPECT_EQ(ReadBytes(dir_ / "Npc_voices.GothicList"), "5\r\n15\r\n\r\n12\r\n");
  const fs::path npcFolder = kMod / "Content" / "Story" / "NPC";
  const auto line = [&](const char* name) { return (npcFolder / name).string() + "\r\n"; };
  // PC_Hero.d appears twice because Schaf is declared in the same file as PC_Hero.
  EXPECT_EQ(ReadBytes(dir_ / "Npc_Pfade.GothicList"),
            line("BAU_950_Lobart.d") + line("PC_Hero.d") + line("PC_Hero.d") + line("VLK_400_Wirt.d"));

  // Only one of the three files exists now, yet the whole write is refused and none of the three
  // files is written.
  pw::test::WriteBytes(dir_ / "Npc_voices.GothicList", "eigene\r\n");
  const Result refused = run({"--npc-lists", "--scripts", kMod.string(), "-d", dir_.string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Npc_Instancen.GothicList, Npc_voices.GothicList, Npc_Pfade.GothicList; nichts "
                             "geschrieben (--replace ersetzt sie)"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadBytes(dir_ / "Npc_voices.GothicList"), "eigene\r\n");
  // --replace overwrites the existing file with the generated voices.
  const Result replaced = run({"--npc-lists", "--replace", "--scripts", kMod.string(), "-d", dir_.string()});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_EQ(ReadBytes(dir_ / "Npc_voices.GothicList"), "5\r\n15\r\n\r\n12\r\n");
}

TEST_F(ModCli, WrongCommandLinesGiveTwo) {
  const std::string a = (kCases / "arguments" / "near_miss.dia").string();
  // The cases are: --scripts with no value, given twice, or given an empty value; --scripts
  // combined with --voice-script; --map with a trailing --scripts; --npc-lists without --scripts
  // or -d, with an input file, or with -d lacking its folder.
  const std::vector<std::vector<std::string>> cases = {
      {"--check", "--scripts"},
      {"--check", "--scripts", kMod.string(), "--scripts", kMod.string(), a},
      {"--check", "--scripts", "", a},
      {"--voice-script", "--scripts", kMod.string(), a},
      {"--map", a, "--scripts"},
      {"--npc-lists"},
      {"--npc-lists", "--scripts", kMod.string()},
      {"--npc-lists", "-d", dir_.string()},
      {"--npc-lists", "--scripts", kMod.string(), "-d", dir_.string(), a},
      {"--npc-lists", "--scripts", kMod.string(), "-d"},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    std::string line;
    for (const auto& arg : args) line += arg + " ";
    EXPECT_EQ(r.exitCode, 2) << line;
    EXPECT_NE(r.err.find("Aufruf:"), std::string::npos) << line << r.err;
  }
  // None of the rejected command lines wrote the NPC lists.
  EXPECT_FALSE(fs::exists(dir_ / "Npc_Instancen.GothicList"));
}

TEST_F(ModCli, HelpNamesTheNewOptions) {
  const Result help = run({"--help"});
  // Only the part from the options heading on is searched, so a mention in the usage text above it
  // does not count.
  const std::string options = help.out.substr(help.out.find("\nOptionen:\n"));
  for (const std::string option : {"--scripts", "--npc-lists", "--replace"}) {
    // Each option must begin a line with a two-space indent and be followed by a space, as an
    // entry of the options list.
    EXPECT_NE(options.find("\n  " + option + " "), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace pw

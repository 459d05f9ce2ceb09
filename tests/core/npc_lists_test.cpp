#include "settings/npc_lists.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogue/line_list.h"

#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::WriteBytes;
using pw::test::TempDirTest;
using Lines = std::vector<std::string>;

// The fixture lists (tests/data/npc), line by line:
//   instances: PC_Hero, Bauer, VLK_Diego, Ältester, (blank), bauer, " Grd_Wache", Letzter
//   voices:    15, 11, 12, 7, 3, 99, 5                      (one line short)
//   paths:     ...PC_Hero.d, ...Bau_900_Bauer.d, ...VLK_Diego.d, ...Ältester.d, ...Leer.d,
//              ...Bau_901_Bauer.d                           (two lines short)
class NpcDir : public TempDirTest {
 protected:
  void CopyLists() {
    for (const char* name : {kNpcInstanceList, kNpcVoiceList, kNpcPathList}) {
      fs::copy_file(fs::path(PW_TEST_DATA) / "npc" / name, dir_ / name);
    }
  }
  SearchState search_;
};

constexpr const char* kPathPrefix = "C:\\Gothic\\_work\\Data\\Scripts\\Content\\Story\\NPC\\";

TEST_F(NpcDir, LookupVoice) {
  CopyLists();
  const struct {
    Lines remembered;
    const char* name;
    std::string voice;
  } cases[] = {
      {{}, "PC_Hero", "15"},
      {{}, "pc_hero", "15"},
      {{}, "\xe4LTESTER", "7"},  // Windows-1252 letters fold
      {{}, "BAUER", "11"},       // the first match counts
      {{}, "Bau", ""},           // a whole line must match
      {{}, "Grd_Wache", ""},     // leading blanks of the line must match too
      {{}, " grd_wache", "5"},
      {{}, "", "3"},  // the empty name matches the first blank line
      {{}, "Xardas", ""},
      {{"Der Held = 15"}, "der held", "15"},
      {{"PC_Hero = 1"}, "PC_Hero", "1"},  // remembered wins over listed
      {{"Xardas = 9", "Bauer = 42"}, "bauer", "42"},
      {{"Bauer = 11"}, "Bau", ""},                     // the line mentions Bau but holds no voice for it
      {{"VLK_Diego_Schatten = 40"}, "VLK_Diego", ""},  // ... and the lists are not asked
      {{"Milten =  3 "}, "Milten", " 3 "},             // nothing is trimmed
      {{"Milten = 3"}, "", "3"},                       // no remembered line contains the empty name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookupVoice(search_, appDir_, c.remembered, c.name), c.voice) << '"' << c.name << '"';
  }
}

TEST_F(NpcDir, ShorterListsGiveTheIndexError) {
  CopyLists();
  try {
    LookupVoice(search_, appDir_, {}, "letzter");
    FAIL() << "no error";
  } catch (const ListIndexError& e) {
    EXPECT_EQ(e.index(), 7);
    EXPECT_STREQ(e.what(),
                 "Listenindex \xc3\xbc"
                 "berschreitet das Maximum (7)");
  }
  try {
    NpcScriptPath(search_, appDir_, " Grd_Wache");
    FAIL() << "no error";
  } catch (const ListIndexError& e) {
    EXPECT_EQ(e.index(), 6);
  }
}

TEST_F(NpcDir, NpcScriptPath) {
  CopyLists();
  EXPECT_EQ(NpcScriptPath(search_, appDir_, "vlk_diego"), std::string(kPathPrefix) + "VLK_Diego.d");
  EXPECT_EQ(NpcScriptPath(search_, appDir_, "BAUER"), std::string(kPathPrefix) + "Bau_900_Bauer.d");
  EXPECT_EQ(NpcScriptPath(search_, appDir_, ""), std::string(kPathPrefix) + "Leer.d");
  EXPECT_EQ(NpcScriptPath(search_, appDir_, "Xardas"), "");
}

TEST_F(NpcDir, ListsAreReadAnewAtEachLookup) {
  CopyLists();
  EXPECT_EQ(LookupVoice(search_, appDir_, {}, "PC_Hero"), "15");
  WriteBytes(dir_ / kNpcVoiceList, "16\r\n");
  EXPECT_EQ(LookupVoice(search_, appDir_, {}, "PC_Hero"), "16");
}

TEST_F(NpcDir, RememberVoice) {
  CopyLists();
  Lines remembered = {"Bauer = 11", "Der Held = 15"};
  RememberVoice(search_, appDir_, remembered, "Bau", "4");
  EXPECT_EQ(remembered, (Lines{"Bau = 4", "Der Held = 15"}));
  RememberVoice(search_, appDir_, remembered, "Gorn", "8");
  EXPECT_EQ(remembered, (Lines{"Bau = 4", "Der Held = 15", "Gorn = 8"}));
  RememberVoice(search_, appDir_, remembered, "GORN", "");
  EXPECT_EQ(remembered, (Lines{"Bau = 4", "Der Held = 15", "GORN = "}));
  EXPECT_EQ(LookupVoice(search_, appDir_, remembered, "gorn"), "");

  // Listed NPCs take their voice from the voice list, in any letter case.
  RememberVoice(search_, appDir_, remembered, "pc_hero", "1");
  RememberVoice(search_, appDir_, remembered, "", "1");  // the list's blank line
  EXPECT_EQ(remembered, (Lines{"Bau = 4", "Der Held = 15", "GORN = "}));
}

TEST_F(NpcDir, WithoutListsNothingIsKnownAndEverythingRemembered) {
  EXPECT_EQ(LookupVoice(search_, appDir_, {}, "PC_Hero"), "");
  Lines remembered;
  RememberVoice(search_, appDir_, remembered, "PC_Hero", "15");
  EXPECT_EQ(remembered, (Lines{"PC_Hero = 15"}));
  EXPECT_EQ(LoadNpcNames(appDir_), std::nullopt);
  EXPECT_EQ(MissingListWarnings(appDir_),
            (Lines{"Sie haben keine Npc Instanz Liste in ihrem Ordner.\r\n"
                   "Um alle Funktionen auszunutzen, m\xc3\xbcssen Sie eine Instance Liste\r\n"
                   "mit dem Listenpfleger erstellen.",
                   "Sie haben keine Npc Voice Liste in ihrem Ordner.\r\n"
                   "Um alle Funktionen auszunutzen, m\xc3\xbcssen Sie eine Voice Liste\r\n"
                   "mit dem Listenpfleger erstellen."}));

  // With no test whether they exist, the path list is opened first and named.
  try {
    NpcScriptPath(search_, appDir_, "PC_Hero");
    FAIL() << "no error";
  } catch (const NpcListOpenError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Datei " + appDir_ + kNpcPathList +
                                              " kann nicht ge\xc3\xb6"
                                              "ffnet werden. ",
                                          0),
              0u)
        << e.what();
  }
  WriteBytes(dir_ / kNpcPathList, "C:\\x.d\r\n");
  try {
    NpcScriptPath(search_, appDir_, "PC_Hero");
    FAIL() << "no error";
  } catch (const NpcListOpenError& e) {
    EXPECT_NE(std::string(e.what()).find(kNpcInstanceList), std::string::npos) << e.what();
  }
}

// After the notes as they always were: the folder the lists belong in, as the system writes it
// (UTF-8, whatever letters its name holds), and where the program's example lists lie.
TEST_F(NpcDir, WarningsNameTheFolderAndTheExamples) {
  const ListPlaces places{"C:\\Users\\J\xc3\xb6rg\\AppData\\Local\\Plauderwerk",
                          "C:\\Program Files\\Plauderwerk\\examples"};
  const Lines warnings = MissingListWarnings(appDir_, places);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0],
            "Sie haben keine Npc Instanz Liste in ihrem Ordner.\r\n"
            "Um alle Funktionen auszunutzen, m\xc3\xbcssen Sie eine Instance Liste\r\n"
            "mit dem Listenpfleger erstellen.\r\n"
            "\r\n"
            "Ihr Ordner: C:\\Users\\J\xc3\xb6rg\\AppData\\Local\\Plauderwerk\r\n"
            "Legen Sie die Liste dort als Npc_Instancen.GothicList ab.\r\n"
            "Zum Ausprobieren k\xc3\xb6nnen Sie die Beispiel-Listen aus C:\\Program Files\\Plauderwerk\\examples "
            "dorthin kopieren.");
  EXPECT_EQ(warnings[1].rfind("Sie haben keine Npc Voice Liste in ihrem Ordner.\r\n", 0), 0u);
  EXPECT_NE(warnings[1].find("\r\nLegen Sie die Liste dort als Npc_voices.GothicList ab.\r\nZum Ausprobieren"),
            std::string::npos);
  // Without example lists, no word of them.
  const Lines withoutExamples = MissingListWarnings(appDir_, {"/root/.config/Plauderwerk", ""});
  ASSERT_EQ(withoutExamples.size(), 2u);
  EXPECT_EQ(withoutExamples[0].substr(withoutExamples[0].find("Ihr Ordner")),
            "Ihr Ordner: /root/.config/Plauderwerk\r\nLegen Sie die Liste dort als Npc_Instancen.GothicList ab.");
}

TEST_F(NpcDir, OneMissingListGivesOneWarningAndNoVoices) {
  CopyLists();
  fs::remove(dir_ / kNpcVoiceList);
  const Lines warnings = MissingListWarnings(appDir_);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("Sie haben keine Npc Voice Liste", 0), 0u);
  EXPECT_EQ(LookupVoice(search_, appDir_, {}, "PC_Hero"), "");
  ASSERT_TRUE(LoadNpcNames(appDir_).has_value());
  EXPECT_EQ(LoadNpcNames(appDir_)->size(), 8u);
  EXPECT_EQ(LoadNpcNames(appDir_)->at(6), " Grd_Wache");

  fs::remove(dir_ / kNpcPathList);
  EXPECT_EQ(MissingListWarnings(appDir_).size(), 1u);  // a missing path list is not warned about
}

TEST_F(NpcDir, UnreadableListIsAnError) {
  CopyLists();
  fs::remove(dir_ / kNpcInstanceList);
  fs::create_directory(dir_ / kNpcInstanceList);  // a folder: there, but not a file
  EXPECT_EQ(LoadNpcNames(appDir_), std::nullopt);
  EXPECT_THROW(NpcScriptPath(search_, appDir_, "PC_Hero"), NpcListOpenError);
}

TEST_F(NpcDir, GamePathDisablesNpcButtons) {
  const struct {
    const char* file;
    bool disables;
  } cases[] = {
      {"", false},  // no Options.ini: "Kein Eintag"
      {"[Gothic]\r\nPfad=Kein Gothic vorhanden\r\n", true},
      {"[gothic]\r\npfad=buggy pfad\r\n", true},
      {"[Gothic]\r\nPfad=BUGGY PFAD\r\n", true},
      {"[Gothic]\r\nPfad=Buggy Pfad!\r\n", false},
      {"[Gothic]\r\nPfad=D:\\Spiele\\Gothic\r\n", false},
      {"[Gothic]\r\nPfad=Kein Eintag\r\n", false},
      {"[Einstellungen]\r\nPfad=Buggy Pfad\r\n", false},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "Options.ini");
    if (*c.file) WriteBytes(dir_ / "Options.ini", c.file);
    EXPECT_EQ(GamePathDisablesNpcButtons(appDir_), c.disables) << c.file;
  }
}

}  // namespace
}  // namespace pw

/*
 * These tests cover the settings layer. They check which number forms ParseInteger accepts and how
 * TextToColour and ColourToText map colour names and values both ways. LoadSettings and
 * SaveSettings work on Options.ini in a temporary application directory, ReadGamePath reads the
 * [Gothic] section, and the recent-file list has a section of its own. LoadSettings returns a
 * LoadedSettings holding the values, the first error message and the keys whose colour text could
 * not be read. Passing that result back to SaveSettings keeps such text until the value changes.
 * Saves edit the existing file in place, and a file that cannot be read blocks the write.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using pw::test::WriteBytes;
using pw::test::TempDirTest;

// Decimal input may carry a sign and leading blanks. Hexadecimal input uses "$" or "0x", with the
// sign only in front of the "$". The whole text must be consumed, so "12 " fails. Up to 32 hex
// bits wrap into int32, so $FFFFFFFF gives -1. Decimal input beyond the int32 range is rejected,
// as is hex beyond 32 bits.
TEST(ParseInteger, AcceptsTheNumberFormsOnly) {
  const struct {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"   42", 42},
      {"+7", 7},
      {"-5", -5},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1f", 31},
      {"0X1F", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$000080FF", 0x80FF},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"4294967295", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"12 ", std::nullopt},
      {"1a", std::nullopt},
      {"- 5", std::nullopt},
      {"$-5", std::nullopt},
      {"$0G", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

// Each named colour must map to its value and back to the same spelling. No two names may
// therefore share a value.
TEST(Colours, TheWholeTableRoundTrips) {
  const struct {
    const char* name;
    uint32_t value;
  } table[] = {
      {"clBlack", 0x00000000},
      {"clMaroon", 0x00000080},
      {"clGreen", 0x00008000},
      {"clOlive", 0x00008080},
      {"clNavy", 0x00800000},
      {"clPurple", 0x00800080},
      {"clTeal", 0x00808000},
      {"clGray", 0x00808080},
      {"clSilver", 0x00C0C0C0},
      {"clRed", 0x000000FF},
      {"clLime", 0x0000FF00},
      {"clYellow", 0x0000FFFF},
      {"clBlue", 0x00FF0000},
      {"clFuchsia", 0x00FF00FF},
      {"clAqua", 0x00FFFF00},
      {"clWhite", 0x00FFFFFF},
      {"clMoneyGreen", 0x00C0DCC0},
      {"clSkyBlue", 0x00F0CAA6},
      {"clCream", 0x00F0FBFF},
      {"clMedGray", 0x00A4A0A0},
      {"clActiveBorder", 0xFF00000A},
      {"clActiveCaption", 0xFF000002},
      {"clAppWorkSpace", 0xFF00000C},
      {"clBackground", 0xFF000001},
      {"clBtnFace", 0xFF00000F},
      {"clBtnHighlight", 0xFF000014},
      {"clBtnShadow", 0xFF000010},
      {"clBtnText", 0xFF000012},
      {"clCaptionText", 0xFF000009},
      {"clDefault", 0x20000000},
      {"clGradientActiveCaption", 0xFF00001B},
      {"clGradientInactiveCaption", 0xFF00001C},
      {"clGrayText", 0xFF000011},
      {"clHighlight", 0xFF00000D},
      {"clHighlightText", 0xFF00000E},
      {"clHotLight", 0xFF00001A},
      {"clInactiveBorder", 0xFF00000B},
      {"clInactiveCaption", 0xFF000003},
      {"clInactiveCaptionText", 0xFF000013},
      {"clInfoBk", 0xFF000018},
      {"clInfoText", 0xFF000017},
      {"clMenu", 0xFF000004},
      {"clMenuBar", 0xFF00001E},
      {"clMenuHighlight", 0xFF00001D},
      {"clMenuText", 0xFF000007},
      {"clNone", 0x1FFFFFFF},
      {"clScrollBar", 0xFF000000},
      {"cl3DDkShadow", 0xFF000015},
      {"cl3DLight", 0xFF000016},
      {"clWindow", 0xFF000005},
      {"clWindowFrame", 0xFF000006},
      {"clWindowText", 0xFF000008},
  };
  // A row dropped from or added to the table fails here, before the loop runs.
  ASSERT_EQ(std::size(table), 52u);
  for (const auto& entry : table) {
    EXPECT_EQ(TextToColour(entry.name), entry.value) << entry.name;
    EXPECT_EQ(ColourToText(entry.value), entry.name) << entry.name;
  }
}

// Names ignore case but not a trailing blank. Numbers follow ParseInteger, so "-1" reads as
// 0xFFFFFFFF. Values without a name are written as "$" plus eight uppercase hex digits.
TEST(Colours, ReadAndWrittenForms) {
  const struct {
    const char* text;
    std::optional<uint32_t> colour;
  } read[] = {
      {"clred", 0xFF},         {"CLRED", 0xFF},    {"255", 0xFF},
      {"$000000FF", 0xFF},     {"0xff", 0xFF},     {"-1", 0xFFFFFFFF},
      {"clRot", std::nullopt}, {"", std::nullopt}, {"clRed ", std::nullopt},
  };
  for (const auto& c : read) EXPECT_EQ(TextToColour(c.text), c.colour) << '"' << c.text << '"';

  EXPECT_EQ(ColourToText(0x000080FF), "$000080FF");  // orange has no name
  EXPECT_EQ(ColourToText(0xFFFFFFFF), "$FFFFFFFF");
  EXPECT_EQ(ColourToText(0x00ABCDEF), "$00ABCDEF");
}

// SaveSettings joins the directory string and "Options.ini" as given, as the missing-directory
// message shows, so appDir_ and dir_ name the same file here.
class SettingsDir : public TempDirTest {
 protected:
  fs::path ini() const { return dir_ / "Options.ini"; }
};

// Without a file, LoadSettings gives the defaults with no error, and ReadGamePath gives a fixed
// text. The first save writes both sections in a fixed key order: named colours by name, the
// others as $ hex. Reading that back gives the defaults again.
TEST_F(SettingsDir, WithoutAFileTheDefaultsAreUsedAndWrittenFresh) {
  const LoadedSettings loaded = LoadSettings(appDir_);
  EXPECT_EQ(loaded.settings, Settings());
  EXPECT_EQ(loaded.error, "");
  EXPECT_EQ(ReadGamePath(appDir_), "Kein Eintag");

  ASSERT_TRUE(SaveSettings(appDir_, loaded.settings, loaded));
  EXPECT_EQ(ReadBytes(ini()),
            "[Einstellungen]\r\nSearchNpc=1\r\nSearchHeads=1\r\nAutovoice=1\r\n"
            "[Highlight]\r\nCondition1=$000080FF\r\nCondition2=$00004080\r\nKopf1=clRed\r\n"
            "Kopf2=clMaroon\r\nMessage1=clBlue\r\nMessage2=clNavy\r\nCode1=clGreen\r\nCode2=clTeal\r\n"
            "Gespraech=$00404080\r\n");
  EXPECT_EQ(LoadSettings(appDir_).settings, Settings());
}

// The hand-edited data file is copied in, so the test never alters the checked-in copy.
TEST_F(SettingsDir, HandEditedFileLoadsAndKeepsEverythingElse) {
  const fs::path data = fs::path(PW_TEST_DATA) / "settings" / "hand_edited";
  fs::copy_file(data / "Options.ini", ini());

  const LoadedSettings loaded = LoadSettings(appDir_);
  EXPECT_EQ(loaded.error, "");
  const Settings& s = loaded.settings;
  EXPECT_EQ(s.SearchNpc, 0);
  EXPECT_EQ(s.SearchHeads, 2);  // kept as stored; only exactly 1 counts as on
  EXPECT_EQ(s.Autovoice, 1);    // "abc" is no number: default
  EXPECT_EQ(s.Kopf1, 0xFFu);    // "255"
  EXPECT_EQ(s.Kopf2, 0x80u);
  EXPECT_EQ(s.Message1, 0xFF0000u);  // quoted
  EXPECT_EQ(s.Message2, 0x800000u);
  EXPECT_EQ(s.Code1, 0xFF00u);
  EXPECT_EQ(s.Code2, Settings().Code2);
  EXPECT_EQ(s.Condition1, 0xFFFFFFFFu);
  EXPECT_EQ(s.Condition2, 0xC0DCC0u);
  EXPECT_EQ(s.Gespraech, Settings().Gespraech);
  EXPECT_EQ(ReadGamePath(appDir_), "D:\\Spiele\\Gothic");

  // Saving the unchanged values must give exactly expected.ini. The file's other lines and layout
  // therefore survive a save.
  ASSERT_TRUE(SaveSettings(appDir_, s, loaded));
  EXPECT_EQ(ReadBytes(ini()), ReadBytes(data / "expected.ini"));
}

// 0x000080FF has no name, so it is stored as "$000080FF", and loading returns an equal Settings.
TEST_F(SettingsDir, UnnamedColourRoundTrips) {
  Settings s;
  s.Kopf1 = 0x000080FF;  // orange
  s.SearchHeads = 0;
  ASSERT_TRUE(SaveSettings(appDir_, s));
  EXPECT_NE(ReadBytes(ini()).find("\r\nKopf1=$000080FF\r\n"), std::string::npos);
  EXPECT_EQ(LoadSettings(appDir_).settings, s);
}

// Only the first unreadable text, Kopf1's "Grün", goes into the error, converted to UTF-8. The
// empty Code2 is also listed as unreadable, in reading order. Reading goes on past the bad value,
// so Message1 and Gespraech still load.
TEST_F(SettingsDir, BadColourIsReportedOnceAndItsTextKeptUntilChanged) {
  WriteBytes(ini(),
             "[Einstellungen]\r\nSearchNpc=0\r\n"
             "[Highlight]\r\nCondition1=$00112233\r\nKopf1=Gr\xfcn\r\nMessage1=clLime\r\nCode2=\r\n"
             "Gespraech=clPurple\r\n");
  const LoadedSettings loaded = LoadSettings(appDir_);
  EXPECT_EQ(loaded.error, "'Gr\xc3\xbcn' ist kein g\xc3\xbcltiger Integerwert");
  EXPECT_EQ(loaded.unreadableColours, (std::vector<std::string>{"Kopf1", "Code2"}));
  Settings expected;
  expected.SearchNpc = 0;
  expected.Condition1 = 0x00112233;
  expected.Message1 = 0x0000FF00;  // read after the bad value
  expected.Gespraech = 0x00800080;
  EXPECT_EQ(loaded.settings, expected);

  // Saving with the loaded result leaves the unreadable text of Kopf1 and Code2 as stored. Keys
  // missing from the file, such as Kopf2, are written with their defaults.
  ASSERT_TRUE(SaveSettings(appDir_, loaded.settings, loaded));
  std::string text = ReadBytes(ini());
  EXPECT_NE(text.find("\r\nKopf1=Gr\xfcn\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nCode2=\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nCondition1=$00112233\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nKopf2=clMaroon\r\n"), std::string::npos) << text;

  // Once Kopf1 changes, its new value is written by name. The still-unreadable Code2 stays empty.
  Settings changed = loaded.settings;
  changed.Kopf1 = 0x00FF0000;
  ASSERT_TRUE(SaveSettings(appDir_, changed, loaded));
  text = ReadBytes(ini());
  EXPECT_NE(text.find("\r\nKopf1=clBlue\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nCode2=\r\n"), std::string::npos) << text;
}

// A directory that does not exist makes the save fail with a message built from the path.
TEST_F(SettingsDir, UnwritableFileGivesTheMessageAndKeepsTheOldOne) {
  const std::string missingDir = (dir_ / "fehlt").string() + "/";
  const FileResult r = SaveSettings(missingDir, Settings());
  EXPECT_FALSE(r);
  EXPECT_EQ(r.message, "In " + missingDir + "Options.ini kann nicht geschrieben werden");

  // A file that exists but cannot be read is never replaced by one without its other lines.
  fs::create_directory(ini());
  // The file inside the folder shows that the failed save left the existing entry untouched.
  WriteBytes(ini() / "inhalt", "x");
  const FileResult blocked = SaveSettings(appDir_, Settings());
  EXPECT_FALSE(blocked);
  EXPECT_EQ(blocked.message, "In " + ini().string() + " kann nicht geschrieben werden");
  EXPECT_EQ(ReadBytes(ini() / "inhalt"), "x");
}

// The save keeps the [Gothic] section, with its quotes, verbatim at the start of the file.
TEST_F(SettingsDir, GothicSectionIsReadNeverWritten) {
  const std::string gothic = "[Gothic]\r\nPfad=\"Kein Gothic vorhanden\"\r\n";
  WriteBytes(ini(), gothic);
  EXPECT_EQ(ReadGamePath(appDir_), "Kein Gothic vorhanden");
  ASSERT_TRUE(SaveSettings(appDir_, Settings()));
  EXPECT_EQ(ReadBytes(ini()).substr(0, gothic.size()), gothic);
}

// WithRecentFile puts the new path first and removes an earlier copy of it. It keeps at most eight
// entries, dropping the last one when a ninth path arrives.
TEST(RecentFiles, NewestFirstWithoutDuplicatesAtMostEight) {
  using Files = std::vector<std::string>;
  const struct {
    Files before;
    std::string added;
    Files after;
  } cases[] = {
      {{}, "/a.dia", {"/a.dia"}},
      {{"/a.dia", "/b.dia"}, "/c.dia", {"/c.dia", "/a.dia", "/b.dia"}},
      {{"/a.dia", "/b.dia", "/c.dia"}, "/c.dia", {"/c.dia", "/a.dia", "/b.dia"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
       "/9",
       {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
       "/5",
       {"/5", "/1", "/2", "/3", "/4", "/6", "/7", "/8"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WithRecentFile(c.before, c.added), c.after) << c.added;
}

// The list lives in its own section, under keys Datei1 onward, and is read in key order. A save
// touches only those keys: the comments, the [Gothic] section and its LF-only last line stay byte
// for byte.
TEST_F(SettingsDir, RecentFilesKeepTheirOwnSectionAndEveryOtherByte) {
  const std::string before =
      "; eigene Notiz\r\n[Einstellungen]\r\nSearchNpc=0\r\n\r\n"
      "[Zuletzt ge\xf6"
      "ffnet]\r\nDatei1=/alt/eins.dia\r\nDatei2=/alt/zwei.dia\r\n"
      "Datei3=/alt/drei.dia\r\n; bleibt\r\n\r\n[Gothic]\r\nPfad=C:\\Gothic\n";
  WriteBytes(ini(), before);
  EXPECT_EQ(LoadRecentFiles(appDir_),
            (std::vector<std::string>{"/alt/eins.dia", "/alt/zwei.dia", "/alt/drei.dia"}));

  // UTF-8 paths come back as they were; blanks at the ends survive through quotes.
  const std::vector<std::string> files = {"/neu/K\xc3\xa4se.dia", " /leer am Rand.dia ", "/alt/eins.dia"};
  // UTF-8 path bytes are written unchanged. A path with blanks at its ends is quoted so the blanks
  // survive reading.
  ASSERT_TRUE(SaveRecentFiles(appDir_, files));
  EXPECT_EQ(ReadBytes(ini()),
            "; eigene Notiz\r\n[Einstellungen]\r\nSearchNpc=0\r\n\r\n"
            "[Zuletzt ge\xf6"
            "ffnet]\r\nDatei1=/neu/K\xc3\xa4se.dia\r\nDatei2=\" /leer am Rand.dia \"\r\n"
            "Datei3=/alt/eins.dia\r\n; bleibt\r\n\r\n[Gothic]\r\nPfad=C:\\Gothic\n");
  EXPECT_EQ(LoadRecentFiles(appDir_), files);

  // A shorter list removes the keys beyond its end; the settings written at exit leave the section.
  ASSERT_TRUE(SaveRecentFiles(appDir_, {"/x.dia"}));
  ASSERT_TRUE(SaveSettings(appDir_, Settings()));
  EXPECT_EQ(LoadRecentFiles(appDir_), std::vector<std::string>{"/x.dia"});
  const std::string text = ReadBytes(ini());
  // Datei1 is rewritten in place and Datei2 and Datei3 are removed, so the comment now follows
  // Datei1 directly.
  EXPECT_NE(text.find("ffnet]\r\nDatei1=/x.dia\r\n; bleibt\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Datei2"), std::string::npos) << text;

  // An empty list removes every key, and loading then gives an empty list.
  ASSERT_TRUE(SaveRecentFiles(appDir_, {}));
  EXPECT_TRUE(LoadRecentFiles(appDir_).empty());
}

TEST_F(SettingsDir, RecentFilesFromAHandEditedOrMissingFile) {
  EXPECT_TRUE(LoadRecentFiles(appDir_).empty());
  // A missing file gives an empty list, and the save creates the section alone. The path holding a
  // line break is dropped, and the rest are numbered without a gap.
  ASSERT_TRUE(SaveRecentFiles(appDir_, {"/a.dia", "/b\nc.dia", "/d.dia"}));
  EXPECT_EQ(ReadBytes(ini()),
            "[Zuletzt ge\xf6"
            "ffnet]\r\nDatei1=/a.dia\r\nDatei2=/d.dia\r\n");

  // Gaps, empty values, twice-named files and keys past the eighth are skipped.
  WriteBytes(ini(),
             "[ZULETZT GE\xd6"
             "FFNET]\nDatei2=/b.dia\nDatei3=\nDatei4=/b.dia\nDatei5=/e.dia\nDatei9=/z.dia\n");
  // The header matches ignoring case, Windows-1252 Ö included, and LF-only lines are read. Datei3
  // is empty, Datei4 repeats /b.dia and Datei9 lies past the eighth key, so only two files remain.
  EXPECT_EQ(LoadRecentFiles(appDir_), (std::vector<std::string>{"/b.dia", "/e.dia"}));
}

}  // namespace
}  // namespace pw

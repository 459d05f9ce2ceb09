/*
 * These tests pin down how IniFile reads, edits and stores INI text. Reading goes through Find and
 * ReadString on text built in memory, and Find tells an absent key (std::nullopt) from an empty
 * value. WriteString changes only what it must, and Text() gives back every other byte as it was
 * given. ReadIniFile, LoadIniForUpdate and SaveIniFile run against a temporary directory from
 * TempDirTest. LoadIniForUpdate replaces whatever the object held, so it comes before WriteString
 * and SaveIniFile.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "settings/ini_file.h"

#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::TempDirTest;

// Most lines end in CRLF, but "[HIGHLIGHT] ; Farben" ends in LF alone and the last line has no
// break, so the parser sees mixed line ends. A header with a trailing comment still opens its
// section.
TEST(IniFile, ReadsLikeTheProfileFunctions) {
  const IniFile ini(
      "; Kopf1=clLime\r\n"
      "Global=1\r\n"
      "[Einstellungen]\r\n"
      "SearchNpc=0\r\n"
      "  searchheads  =   2   \r\n"
      "Autovoice\r\n"
      ";Kopf2=clRed\r\n"
      "[HIGHLIGHT] ; Farben\n"
      "Kopf1=\"clLime\"\r\n"
      "Kopf2='x\r\n"
      "Code1=\r\n"
      "Code2 = a = b\r\n"
      "Message2=\t'  '\t\r\n"
      "[Highlight]\r\n"
      "Message1=clBlue\r\n"
      "[Gespr\xe4"
      "ch]\r\n"
      "\xc4nderung=ja");
  // A case expecting std::nullopt means Find reports no key at all. That differs from the empty
  // string that Code1 yields.
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"Einstellungen", "SearchNpc", "0"},
      {"einstellungen", "SEARCHHEADS", "2"},         // names ignore case, blanks around name and value go
      {"Einstellungen", "Autovoice", std::nullopt},  // a line without "=" is no key
      {"Einstellungen", "Global", std::nullopt},     // keys before the first section belong to none
      {"Einstellungen", "Kopf2", std::nullopt},      // comment
      {"Einstellungen", "; Kopf1", std::nullopt},
      {"Highlight", "Kopf1", "clLime"},         // a matching pair of quotes goes
      {"Highlight", "Kopf2", "'x"},             // a lone quote stays
      {"Highlight", "Code1", ""},               // present but empty: not the default
      {"Highlight", "Code2", "a = b"},          // the first "=" splits
      {"Highlight", "Message2", "  "},          // blanks inside the quotes are the value
      {"Highlight", "Message1", std::nullopt},  // a second section of the same name is not read
      {"GESPR\xc4"
       "CH",
       "\xe4nderung", "ja"},  // Windows-1252 letters fold too
      {"Gothic", "Pfad", std::nullopt},
  };
  // Each case is looked up on the same object, so a lookup must not change what later lookups see.
  for (const auto& c : cases) {
    EXPECT_EQ(ini.Find(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  // ReadString falls back to its default only for an absent key: the present but empty Code1
  // yields "" and not "clRed".
  EXPECT_EQ(ini.ReadString("Highlight", "Code1", "clRed"), "");
  EXPECT_EQ(ini.ReadString("Highlight", "Fehlt", "clRed"), "clRed");
}

// The UTF-8 mark is skipped when looking for the first header, so "[Einstellungen]" still opens a
// section. Text() keeps the mark, so a later save writes it back.
TEST(IniFile, SkipsAUtf8MarkBeforeTheFirstSection) {
  const IniFile ini("\xef\xbb\xbf[Einstellungen]\r\nSearchNpc=0\r\n");
  EXPECT_EQ(ini.Find("Einstellungen", "SearchNpc"), "0");
  EXPECT_EQ(ini.Text(), "\xef\xbb\xbf[Einstellungen]\r\nSearchNpc=0\r\n");
}

// One edit case: the text given to the constructor, one WriteString call, and the whole text
// expected afterwards. The name labels a failing case in the output.
struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// After the edit, the whole text is compared, and Find must return the written value. That proves
// the line landed in the section Find reads, for example the first of two sections spelled [A] and
// [a].
TEST(IniFile, WritesOnlyWhatChanges) {
  const WriteCase cases[] = {
      {"replaces where it stands, keeping spelling, blanks and line end",
       "x\r\n[A]\r\n  KEY =  old  \n[B]\r\n", "a", "Key", "new", "x\r\n[A]\r\n  KEY =  new  \n[B]\r\n"},
      {"an equal value leaves the line alone, quotes and all", "[A]\r\nk = \"v\"  \r\n", "A", "k", "v",
       "[A]\r\nk = \"v\"  \r\n"},
      {"a new value replaces the quotes too", "[A]\r\nk=\"v\"\r\n", "A", "k", "w", "[A]\r\nk=w\r\n"},
      {"an empty value gets the new one", "[A]\r\nk=   \r\n", "A", "k", "v", "[A]\r\nk=v   \r\n"},
      {"a missing key goes after the last key line, before blank lines and comments",
       "[A]\r\nk1=1\r\n\r\n; B folgt\r\n[B]\r\nk=2\r\n", "A", "k2", "9",
       "[A]\r\nk1=1\r\nk2=9\r\n\r\n; B folgt\r\n[B]\r\nk=2\r\n"},
      {"an odd line counts as content of its section", "[A]\r\nk1=1\r\nkaputt\r\n\r\n", "A", "k2", "9",
       "[A]\r\nk1=1\r\nkaputt\r\nk2=9\r\n\r\n"},
      {"a section without keys gets it right after its header", "[A]\r\n\r\n[B]\r\n", "A", "k", "v",
       "[A]\r\nk=v\r\n\r\n[B]\r\n"},
      {"a last line without a break gets one first", "[A]\r\nk1=1", "A", "k2", "2",
       "[A]\r\nk1=1\r\nk2=2\r\n"},
      {"a header as the last line", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"a missing section goes at the end", "[A]\r\nk=1\r\n\r\n", "B", "k", "2",
       "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n"},
      {"a missing section after a line without a break", "; nur ein Kommentar", "B", "k", "2",
       "; nur ein Kommentar\r\n[B]\r\nk=2\r\n"},
      {"an empty file", "", "B", "k", "2", "[B]\r\nk=2\r\n"},
      {"the first of two sections of a name is written", "[A]\r\nx=1\r\n[a]\r\nk=old\r\n", "A", "k", "new",
       "[A]\r\nx=1\r\nk=new\r\n[a]\r\nk=old\r\n"},
      {"a commented key is not the key", "[A]\r\n;k=1\r\n", "A", "k", "2", "[A]\r\nk=2\r\n;k=1\r\n"},
  };
  for (const auto& c : cases) {
    IniFile ini(c.before);
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ini.Text(), c.after) << c.name;
    EXPECT_EQ(ini.Find(c.section, c.key), std::string(c.value)) << c.name;
  }
}

// With no write, Text() returns the input unchanged. This holds even with a lone CR, bytes 0x80
// and 0xFF, an unmatched quote, and a header followed by text on the same line.
TEST(IniFile, UntouchedTextRoundTripsByteForByte) {
  const std::string text = "odd line\n[A]\r\r\nk=1\r\n\x80\xff garbage = \"\r\n\r\n[B]k=2";
  EXPECT_EQ(IniFile(text).Text(), text);
}

using IniFileDir = TempDirTest;

// LoadIniForUpdate on a missing file succeeds and replaces the "junk" text with empty text. The
// first save therefore creates the file holding only the written section, with CRLF line ends.
TEST_F(IniFileDir, MissingFileReadsAsEmptyAndIsCreated) {
  const std::string path = (dir_ / "Options.ini").string();
  EXPECT_EQ(ReadIniFile(path).Text(), "");
  IniFile ini("junk");
  ASSERT_TRUE(LoadIniForUpdate(path, ini));
  EXPECT_EQ(ini.Text(), "");
  ini.WriteString("A", "k", "v");
  ASSERT_TRUE(SaveIniFile(path, ini));
  EXPECT_EQ(ReadIniFile(path).Text(), "[A]\r\nk=v\r\n");
}

TEST_F(IniFileDir, UnreadableFileIsNoEmptyFileForAnUpdate) {
  // A folder in the file's place cannot be read, whatever the user's rights.
  const fs::path path = dir_ / "Options.ini";
  fs::create_directory(path);
  EXPECT_EQ(ReadIniFile(path.string()).Text(), "");
  IniFile ini;
  // ReadIniFile still reads the unreadable path as empty, but LoadIniForUpdate fails. A caller can
  // thus tell a missing file from an unreadable one and must not save over the latter. The message
  // is UTF-8: the ö is C3 B6.
  const FileResult r = LoadIniForUpdate(path.string(), ini);
  EXPECT_FALSE(r);
  EXPECT_NE(r.message.find("kann nicht ge\xc3\xb6"
                           "ffnet werden"),
            std::string::npos)
      << r.message;
}

}  // namespace
}  // namespace pw

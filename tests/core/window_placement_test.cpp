// The main window's place between starts: its own section of Options.ini, read back as written,
// ignored when it is incomplete or broken, and written without touching any other byte of the file.

#include "settings/window_placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/settings.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using pw::test::WriteBytes;

class WindowPlacementDir : public pw::test::TempDirTest {
 protected:
  fs::path ini() const { return dir_ / "Options.ini"; }
};

TEST_F(WindowPlacementDir, ReadBackAsWritten) {
  const WindowPlacement cases[] = {
      {120, 80, 900, 700, false},
      {-1200, 10, 648, 543, false},  // on a screen left of the first one
      {30, 40, 1000, 800, true},     // maximised: the place it goes back to
  };
  for (const WindowPlacement& placement : cases) {
    ASSERT_TRUE(SaveWindowPlacement(appDir_, placement));
    EXPECT_EQ(LoadWindowPlacement(appDir_), placement) << placement.left;
  }
}

TEST_F(WindowPlacementDir, WrittenFreshItIsOneSection) {
  ASSERT_TRUE(SaveWindowPlacement(appDir_, {10, 20, 700, 600, false}));
  EXPECT_EQ(ReadBytes(ini()),
            "[Hauptfenster]\r\nLinks=10\r\nOben=20\r\nBreite=700\r\nHoehe=600\r\nMaximiert=0\r\n");
}

TEST_F(WindowPlacementDir, IncompleteOrBrokenMeansTheDefault) {
  const struct {
    const char* file;  // nullptr: no Options.ini at all
    std::optional<WindowPlacement> expected;
  } cases[] = {
      {nullptr, std::nullopt},
      {"[Einstellungen]\r\nSearchNpc=1\r\n", std::nullopt},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=300\r\n", std::nullopt},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=breit\r\nHoehe=200\r\n", std::nullopt},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=0\r\nHoehe=200\r\n", std::nullopt},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=300\r\nHoehe=-200\r\n", std::nullopt},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=300\r\nHoehe=99999999999\r\n", std::nullopt},
      // Written by hand: any letter case, blanks, no Maximiert; a flag counts only as 1.
      {"[hauptfenster]\r\nLINKS = -5\r\noben=$10\r\nBreite=300\r\nHoehe=200\r\n",
       WindowPlacement{-5, 16, 300, 200, false}},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=300\r\nHoehe=200\r\nMaximiert=2\r\n",
       WindowPlacement{1, 2, 300, 200, false}},
      {"[Hauptfenster]\r\nLinks=1\r\nOben=2\r\nBreite=300\r\nHoehe=200\r\nMaximiert=1\r\n",
       WindowPlacement{1, 2, 300, 200, true}},
  };
  for (const auto& c : cases) {
    fs::remove(ini());
    if (c.file != nullptr) WriteBytes(ini(), c.file);
    EXPECT_EQ(LoadWindowPlacement(appDir_), c.expected) << (c.file != nullptr ? c.file : "(no file)");
  }
}

TEST_F(WindowPlacementDir, EveryOtherByteOfTheFileStays) {
  const std::string before =
      "; von Hand\r\n[Einstellungen]\r\nSearchNpc=0\r\n\r\n[Hauptfenster]\r\nBreite=1\r\nNotiz=bleibt\r\n"
      "[Gothic]\r\nPfad=D:\\Spiele\\Gothic\r\n";
  WriteBytes(ini(), before);
  ASSERT_TRUE(SaveWindowPlacement(appDir_, {5, 6, 800, 600, true}));
  EXPECT_EQ(
      ReadBytes(ini()),
      "; von Hand\r\n[Einstellungen]\r\nSearchNpc=0\r\n\r\n[Hauptfenster]\r\nBreite=800\r\nNotiz=bleibt\r\n"
      "Links=5\r\nOben=6\r\nHoehe=600\r\nMaximiert=1\r\n[Gothic]\r\nPfad=D:\\Spiele\\Gothic\r\n");
  // The settings written at the end leave the section as it is, and it the settings.
  ASSERT_TRUE(SaveSettings(appDir_, LoadSettings(appDir_).settings));
  EXPECT_EQ(LoadWindowPlacement(appDir_), (WindowPlacement{5, 6, 800, 600, true}));
  EXPECT_EQ(LoadSettings(appDir_).settings.SearchNpc, 0);
}

TEST_F(WindowPlacementDir, UnwritableFileGivesTheSettingsMessage) {
  fs::create_directory(ini());
  WriteBytes(ini() / "inhalt", "x");
  const FileResult blocked = SaveWindowPlacement(appDir_, {1, 2, 300, 200, false});
  EXPECT_FALSE(blocked);
  EXPECT_EQ(blocked.message, "In " + ini().string() + " kann nicht geschrieben werden");
  EXPECT_EQ(ReadBytes(ini() / "inhalt"), "x");
}

}  // namespace
}  // namespace pw

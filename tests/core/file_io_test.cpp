// Whole files read and written through the system's own calls, alike on every system: names beyond
// ASCII (UTF-8 inside the program), replacing a file, the German reasons of the errors.

#include "io/file_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using pw::test::TempDirTest;
using pw::test::WriteBytes;

using FileIo = TempDirTest;

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().u8string());
  return names;
}

TEST_F(FileIo, NamesBeyondAsciiAreWrittenReplacedAndRead) {
  const std::string name =
      "Gr\xc3\xbc\xc3\x9f"
      "e \xc3\xa4 \xe2\x82\xac \xe6\xbc\xa2.d";  // Grüße ä € 漢.d
  const std::string path = (dir_ / fs::u8path(name)).u8string();
  ASSERT_TRUE(WriteFileSafely(path, "alt\r\n")) << WriteFileSafely(path, "alt\r\n").message;
  EXPECT_EQ(Names(dir_), std::vector<std::string>{name});  // not bent through a code page
  EXPECT_TRUE(FileExists(path));

  const FileResult replaced = WriteFileSafely(path, "neu\r\n");
  ASSERT_TRUE(replaced) << replaced.message;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "neu\r\n");
  EXPECT_EQ(Names(dir_), std::vector<std::string>{name}) << "temporary file left behind";
}

TEST_F(FileIo, ErrorsCarryTheSystemsReasonInGerman) {
  std::string bytes = "bleibt nicht";
  const std::string missing = (dir_ / "fehlt.dia").string();
  const FileResult read = ReadWholeFile(missing, bytes);
  EXPECT_FALSE(read);
  EXPECT_EQ(read.message, "Datei " + missing +
                              " kann nicht ge\xc3\xb6"
                              "ffnet werden. Das System kann die angegebene Datei nicht finden");
  EXPECT_EQ(bytes, "");

  const FileResult readFolder = ReadWholeFile(dir_.string(), bytes);
  EXPECT_FALSE(readFolder);
  EXPECT_NE(readFolder.message.find(" werden. Zugriff verweigert (ein Ordner)"), std::string::npos)
      << readFolder.message;

  const FileResult writeFolder = WriteFileSafely(dir_.string(), "x");
  EXPECT_EQ(writeFolder.message,
            "Datei \"" + dir_.string() + "\" kann nicht erstellt werden. Zugriff verweigert (ein Ordner)");

  const std::string inMissingFolder = (dir_ / "fehlt" / "x.d").string();
  const FileResult writeMissing = WriteFileSafely(inMissingFolder, "x");
  EXPECT_NE(writeMissing.message.find("Datei \"" + inMissingFolder +
                                      "\" kann nicht erstellt werden. Das System kann "),
            std::string::npos)
      << writeMissing.message;
  EXPECT_EQ(Names(dir_), std::vector<std::string>{});
}

// Refused also for root, who could write it: no write bit for anybody is the user's "read-only".
TEST_F(FileIo, WriteProtectedFileIsRefusedAndKept) {
  const struct {
    const char* what;
    fs::perms perms;
    bool folderWritable;
  } cases[] = {
      {"read for all", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
      {"read for the owner", fs::perms::owner_read, true},
      {"no rights at all", fs::perms::none, true},
      {"in a write-protected folder", fs::perms::owner_read, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / "ordner";
    fs::create_directory(folder);
    const fs::path file = folder / "geschuetzt.d";
    WriteBytes(file, "alt\r\n");
    fs::permissions(file, c.perms);
    if (!c.folderWritable) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    struct Writable {  // again afterwards, so that the folder can be removed
      fs::path folder, file;
      ~Writable() {
        fs::permissions(folder, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove_all(folder);
      }
    } writable{folder, file};
    const FileResult r = WriteFileSafely(file.string(), "neu\r\n");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Datei \"" + file.string() + "\" kann nicht erstellt werden. Zugriff verweigert");
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);  // to look, not being root
    EXPECT_EQ(ReadBytes(file), "alt\r\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"geschuetzt.d"});
  }
}

// A rename would part the names; the file itself is written, so both names see the new bytes.
TEST_F(FileIo, HardLinkedFileIsWrittenInPlace) {
  const fs::path file = dir_ / "Dialog.d";
  WriteBytes(file, "alt\r\n");
  fs::create_hard_link(file, dir_ / "Kopie.d");
  ASSERT_TRUE(WriteFileSafely(file.string(), "neu und l\xe4nger\r\n"));
  EXPECT_EQ(ReadBytes(dir_ / "Kopie.d"), "neu und l\xe4nger\r\n");
  ASSERT_TRUE(WriteFileSafely(file.string(), "k\r\n"));
  EXPECT_EQ(ReadBytes(dir_ / "Kopie.d"), "k\r\n");
}

TEST_F(FileIo, ExistingAndMissingPaths) {
  WriteBytes(dir_ / "da.txt", "x");
  EXPECT_TRUE(FileExists((dir_ / "da.txt").string()));
  EXPECT_FALSE(FileExists(dir_.string()));
  EXPECT_FALSE(FileExists((dir_ / "fehlt").string()));
  EXPECT_TRUE(IsMissing((dir_ / "fehlt").string()));
  EXPECT_TRUE(IsMissing((dir_ / "fehlt" / "auch").string()));
  EXPECT_FALSE(IsMissing(dir_.string()));
  EXPECT_FALSE(IsMissing((dir_ / "da.txt").string()));
}

// The converter's way of reading: a large file is mapped, a small one read; both give the file's bytes,
// and the errors are those of ReadWholeFile.
TEST_F(FileIo, FileBytesMapLargeFilesAndReadSmallOnes) {
  std::string large(3 << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7919 % 251 + 1);
  WriteBytes(dir_ / "gross.dia", large);
  WriteBytes(dir_ / "klein.dia", "<>\r\n");

  FileBytes bytes;
  ASSERT_TRUE(ReadFileBytes((dir_ / "gross.dia").string(), bytes));
  EXPECT_TRUE(bytes.isMapped());
  EXPECT_TRUE(bytes.view() == large);
  // Moved on, the bytes stay where they are.
  const char* data = bytes.view().data();
  FileBytes moved(std::move(bytes));
  EXPECT_EQ(moved.view().data(), data);
  EXPECT_TRUE(bytes.view().empty());

  ASSERT_TRUE(ReadFileBytes((dir_ / "klein.dia").string(), moved));
  EXPECT_FALSE(moved.isMapped());
  EXPECT_EQ(moved.view(), "<>\r\n");

  std::string expected;
  for (const fs::path& bad : {dir_ / "fehlt.dia", dir_}) {
    const FileResult read = ReadFileBytes(bad.string(), moved);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, ReadWholeFile(bad.string(), expected).message);
    EXPECT_TRUE(moved.view().empty());
  }
}

#ifndef _WIN32
// Another program cuts a mapped input short while it is read: the next read past the new end would
// be a bus error; the process ends with a message and status 1 instead.
TEST_F(FileIo, CutMappedInputEndsWithAMessageNotACrash) {
  const fs::path path = dir_ / "gross.dia";
  WriteBytes(path, std::string(4 << 20, 'x'));
  EXPECT_EXIT(
      {
        FileBytes bytes;
        if (!ReadFileBytes(path.string(), bytes) || !bytes.isMapped()) std::_Exit(3);
        fs::resize_file(path, 0);
        volatile char c = bytes.view()[3 << 20];
        (void)c;
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "Eingabedatei wurde w\xc3\xa4hrend des Lesens gek\xc3\xbcrzt");
}
#endif

TEST(FilePaths, NameAndJoinUseTheSystemsSeparator) {
  const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
  EXPECT_EQ(FileNameOf((fs::path("ordner") / "unter" / "Hallo.dia").string()), "Hallo.dia");
  EXPECT_EQ(FileNameOf("Hallo.dia"), "Hallo.dia");
  EXPECT_EQ(FileNameOf("ordner/"), "");
  EXPECT_EQ(JoinPath("ordner", "Hallo.d"), "ordner" + separator + "Hallo.d");
  EXPECT_EQ(JoinPath("ordner/", "Hallo.d"), "ordner/Hallo.d");
  EXPECT_EQ(JoinPath("ordner" + separator, "Hallo.d"), "ordner" + separator + "Hallo.d");
}

}  // namespace
}  // namespace pw

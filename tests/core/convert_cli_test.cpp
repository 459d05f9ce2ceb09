// plauderwerk-convert end to end: the binary run in a child process with files for its output.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ConverterPath;
using pw::test::ReadBytes;
using pw::test::TempDirTest;

const fs::path kCases = fs::path(PW_TEST_DATA) / "convert";

using Result = pw::test::ChildResult;

class ConvertCli : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(fs::exists(fs::u8path(ConverterPath()))) << ConverterPath();
  }

  // Runs the converter with stdout and stderr captured in files; optionally under a file-size limit.
  Result run(const std::vector<std::string>& args, std::optional<unsigned long> fileSizeLimit = {}) {
    return pw::test::RunChild(ConverterPath(), args, dir_, fileSizeLimit);
  }

  std::vector<fs::path> files() const {
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      names.push_back(e.path().lexically_relative(dir_));
    return names;
  }
};

TEST_F(ConvertCli, StdoutFileAndFolderGiveTheSameBytes) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const std::string other = (kCases / "counters_and_messages" / "input.dia").string();
  const std::string expected = ReadBytes(kCases / "worked_example" / "expected.d");

  const Result toStdout = run({example});
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, expected);
  EXPECT_EQ(toStdout.err, "");

  const Result toFile = run({example, "-o", (dir_ / "one.d").string()});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(ReadBytes(dir_ / "one.d"), expected);

  // Output names: the base name without ".dia" (any case), or the whole base name.
  fs::create_directory(dir_ / "out");
  fs::copy_file(example, dir_ / "Hallo.dia");
  fs::copy_file(example, dir_ / "Wirt.DIA");
  fs::copy_file(example, dir_ / "plain");
  fs::copy_file(other, dir_ / "Zaehler.dia");
  const Result toFolder =
      run({"-d", (dir_ / "out").string(), (dir_ / "Hallo.dia").string(), (dir_ / "Wirt.DIA").string(),
           (dir_ / "plain").string(), (dir_ / "Zaehler.dia").string()});
  EXPECT_EQ(toFolder.exitCode, 0) << toFolder.err;
  EXPECT_EQ(toFolder.out, "");
  EXPECT_EQ(ReadBytes(dir_ / "out" / "Hallo.d"), expected);
  EXPECT_EQ(ReadBytes(dir_ / "out" / "Wirt.d"), expected);
  EXPECT_EQ(ReadBytes(dir_ / "out" / "plain.d"), expected);
  EXPECT_EQ(ReadBytes(dir_ / "out" / "Zaehler.d"),
            ReadBytes(kCases / "counters_and_messages" / "expected.d"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 4);

  // An existing target that is no regular file is written directly.
  EXPECT_EQ(run({example, "-o", pw::test::NullDevice()}).exitCode, 0);
}

// The golden scripts are the Linux output; wherever the converter runs, it gives the same bytes.
TEST_F(ConvertCli, EveryGoldenCaseByteForByte) {
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    if (!entry.is_directory()) continue;
    ++cases;
    const std::string name = entry.path().filename().string();
    const std::string expected = ReadBytes(entry.path() / "expected.d");
    const Result toStdout = run({(entry.path() / "input.dia").string()});
    EXPECT_EQ(toStdout.exitCode, 0) << name << toStdout.err;
    EXPECT_EQ(toStdout.out, expected) << name;
    const fs::path output = dir_ / (name + ".d");
    const Result toFile = run({(entry.path() / "input.dia").string(), "-o", output.string()});
    EXPECT_EQ(toFile.exitCode, 0) << name << toFile.err;
    EXPECT_EQ(ReadBytes(output), expected) << name;
  }
  EXPECT_GE(cases, 9);
}

// Arguments reach the converter as UTF-8 on every system (Windows hands them over in UTF-16).
TEST_F(ConvertCli, NamesBeyondAsciiOnTheCommandLine) {
  const fs::path example = kCases / "worked_example" / "input.dia";
  const std::string expected = ReadBytes(kCases / "worked_example" / "expected.d");
  // "Grüße € 漢": the last letter is in no Windows ANSI code page of Western Europe.
  const std::string base =
      "Gr\xc3\xbc\xc3\x9f"
      "e \xe2\x82\xac \xe6\xbc\xa2";
  const fs::path input = dir_ / fs::u8path(base + ".dia");
  const fs::path output = dir_ / fs::u8path("Ausgabe \xc3\xa4.d");
  const fs::path folder = dir_ / fs::u8path("Ordner \xc3\xbc");
  fs::copy_file(example, input);
  fs::create_directory(folder);

  const Result toFile = run({input.u8string(), "-o", output.u8string()});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(ReadBytes(output), expected);
  const Result toFolder = run({"-d", folder.u8string(), input.u8string()});
  EXPECT_EQ(toFolder.exitCode, 0) << toFolder.err;
  EXPECT_EQ(ReadBytes(folder / fs::u8path(base + ".d")), expected);
}

TEST_F(ConvertCli, UnreadableInputGivesOneAndTheGermanText) {
  const std::string missing = (dir_ / "fehlt.dia").string();
  const Result r = run({missing});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Datei " + missing +
                       " kann nicht ge\xc3\xb6"
                       "ffnet werden. "),
            std::string::npos)
      << r.err;

  // In a batch the readable files are still converted.
  fs::create_directory(dir_ / "out");
  const std::string good = (kCases / "one_line" / "input.dia").string();
  EXPECT_EQ(run({"-d", (dir_ / "out").string(), missing, good}).exitCode, 1);
  EXPECT_TRUE(fs::exists(dir_ / "out" / "input.d"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "fehlt.d"));
}

TEST_F(ConvertCli, UnwritableOutputGivesOneAndLeavesNothing) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const fs::path target = dir_ / "missing" / "x.d";
  const Result toFile = run({example, "-o", target.string()});
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_NE(toFile.err.find("Datei \"" + target.string() + "\" kann nicht erstellt werden. "),
            std::string::npos)
      << toFile.err;

  const Result toFolder = run({"-d", (dir_ / "missing").string(), example});
  EXPECT_EQ(toFolder.exitCode, 1);
  EXPECT_NE(toFolder.err.find("kann nicht erstellt werden"), std::string::npos) << toFolder.err;
  EXPECT_EQ(files(), std::vector<fs::path>{});
}

TEST_F(ConvertCli, FileSizeLimitIsAnErrorNotAKill) {
  if (!pw::test::HasFileSizeLimit()) GTEST_SKIP() << "no file-size limit on this system";
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  // Room for the message on stderr, not for the script.
  const Result toFile = run({example, "-o", (dir_ / "big.d").string()}, 400);
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_NE(toFile.err.find("kann nicht erstellt werden"), std::string::npos) << toFile.err;
  EXPECT_FALSE(fs::exists(dir_ / "big.d"));
  EXPECT_EQ(files(), std::vector<fs::path>{}) << "no temporary file left behind";

  const Result toStdout = run({example}, 400);  // stdout is a file here too
  EXPECT_EQ(toStdout.exitCode, 1);
  EXPECT_NE(toStdout.err.find("Standardausgabe"), std::string::npos) << toStdout.err;
}

TEST_F(ConvertCli, ListThatReadsPastItsEndGivesOne) {
  const fs::path input = dir_ / "kaputt.dia";
  std::ofstream(input, std::ios::binary) << "    :  :Ende von Condition:\r\n<>\r\n";
  const Result r = run({input.string(), "-o", (dir_ / "kaputt.d").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Listenindex \xc3\xbc"
                       "berschreitet das Maximum (-1)"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "kaputt.d"));
}

TEST_F(ConvertCli, WrongCommandLinesGiveTwoAndTheUsage) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--frobnicate", example},
      {example, "-o"},
      {"-d"},
      {example, example},
      {example, example, "-o", (dir_ / "x.d").string()},
      {example, "-o", (dir_ / "x.d").string(), "-d", dir_.string()},
      {example, "-o", (dir_ / "x.d").string(), "-o", (dir_ / "y.d").string()},
      {"-d", dir_.string()},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(r.exitCode, 2) << line;
    EXPECT_NE(r.err.find("plauderwerk-convert EINGABE.dia"), std::string::npos) << line << r.err;
    EXPECT_EQ(r.out, "") << line;
  }
  EXPECT_EQ(files(), std::vector<fs::path>{});
}

TEST_F(ConvertCli, HelpAndVersion) {
  const Result version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "plauderwerk-convert 1.3\n");
  const Result help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("-d ORDNER"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace pw

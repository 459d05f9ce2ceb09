// plauderwerk-convert end to end: the binary run in a child process with files for its output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using pw::test::TempDirTest;

const fs::path kCases = fs::path(PW_TEST_DATA) / "convert";

// ctest passes the path; run by hand, the binary sits beside the test executable.
std::string ConverterPath() {
  if (const char* env = std::getenv("PW_CONVERT"); env != nullptr && *env != '\0') return env;
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "plauderwerk-convert";
  self[n] = '\0';
  return (fs::path(self).parent_path() / "plauderwerk-convert").string();
}

struct Result {
  int exitCode = -1;  // -1 when killed by a signal
  std::string out, err;
};

class ConvertCli : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(fs::exists(ConverterPath())) << ConverterPath();
  }

  // Runs the converter with stdout and stderr captured in files; optionally under a file-size limit.
  Result run(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    const fs::path outFile = dir_ / ".stdout";
    const fs::path errFile = dir_ / ".stderr";
    const std::string program = ConverterPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(125);
      if (fileSizeLimit != RLIM_INFINITY) {
        struct rlimit limit {
          fileSizeLimit, fileSizeLimit
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      ::execv(program.c_str(), argv.data());
      ::_exit(126);
    }
    Result r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = ReadBytes(outFile);
    r.err = ReadBytes(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return r;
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
  EXPECT_EQ(run({example, "-o", "/dev/null"}).exitCode, 0);
}

TEST_F(ConvertCli, LongScriptOnStdoutIsTheSameAsInAFile) {
  // The worked example's headers again and again: a script of more than two megabytes, which goes to
  // standard output in blocks while the run goes on.
  std::string one = ReadBytes(kCases / "worked_example" / "input.dia");
  ASSERT_EQ(one.substr(one.size() - 4), "<>\r\n");
  one.resize(one.size() - 4);
  std::string many;
  for (int k = 0; k < 3000; ++k) many += one;
  many += "<>\r\n";
  const fs::path input = dir_ / "lang.dia";
  std::ofstream(input, std::ios::binary) << many;

  const Result toStdout = run({input.string()});
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  ASSERT_EQ(run({input.string(), "-o", (dir_ / "lang.d").string()}).exitCode, 0);
  const std::string inFile = ReadBytes(dir_ / "lang.d");
  EXPECT_GT(inFile.size(), size_t{2} << 20);
  EXPECT_TRUE(toStdout.out == inFile) << toStdout.out.size() << " bytes against " << inFile.size();

  // A limit that cuts the script in the middle: the failure is reported, not a success.
  const Result cut = run({input.string()}, 2 << 20);
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.err.find("Standardausgabe"), std::string::npos) << cut.err;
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

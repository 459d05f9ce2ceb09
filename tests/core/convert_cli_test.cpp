// plauderwerk-convert end to end: the binary run in a child process with files for its output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

// Where the child's standard streams go besides the defaults.
struct Streams {
  std::string in;         // a file for standard input
  std::string appendOut;  // standard output appended to this file (as ">>" does), kept afterwards
  int err = -1;           // a descriptor for standard error
};

class ConvertCli : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(fs::exists(ConverterPath())) << ConverterPath();
  }

  // Runs the converter with stdout and stderr captured in files; optionally under a file-size limit.
  Result run(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY,
             const Streams& streams = {}) {
    const fs::path outFile = dir_ / ".stdout";
    const fs::path errFile = dir_ / ".stderr";
    const std::string program = ConverterPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = streams.appendOut.empty() ? ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                                : ::open(streams.appendOut.c_str(), O_WRONLY | O_APPEND);
      const int err =
          streams.err >= 0 ? streams.err : ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(125);
      if (!streams.in.empty()) {
        const int in = ::open(streams.in.c_str(), O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0) ::_exit(125);
      }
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

TEST_F(ConvertCli, ImportWritesTheListAndItsWarnings) {
  const fs::path samples = fs::path(PW_TEST_DATA) / "import";
  const std::string script = (samples / "lehrer_kampf.d").string();
  const std::string expected = ReadBytes(samples / "lehrer_kampf.dia");

  const Result toFile = run({"--import", script, "-o", (dir_ / "ulf.dia").string()});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(ReadBytes(dir_ / "ulf.dia"), expected);
  EXPECT_EQ(toFile.err, script + ":31: Warnung: Funktion DIA_Ulf_Lehre_Back geh\xc3\xb6rt zu keinem Dialog; sie "
                                 "bleibt eigener Code.\n" +
                             script + ":36: Warnung: Funktion DIA_Ulf_Lehre_1h_1 geh\xc3\xb6rt zu keinem Dialog; "
                                      "sie bleibt eigener Code.\n" +
                             script + ":43: Warnung: Funktion DIA_Ulf_Lehre_1h_5 geh\xc3\xb6rt zu keinem Dialog; "
                                      "sie bleibt eigener Code.\n");

  const Result toStdout = run({"--import", script});
  EXPECT_EQ(toStdout.exitCode, 0);
  EXPECT_EQ(toStdout.out, expected);

  // The list converts back to the script the editor would write for it.
  const Result back = run({(dir_ / "ulf.dia").string()});
  EXPECT_EQ(back.exitCode, 0);
  EXPECT_FALSE(back.out.empty());
}

TEST_F(ConvertCli, ImportFailuresGiveOneOrTwo) {
  const std::string missing = (dir_ / "fehlt.d").string();
  const Result unreadable = run({"--import", missing, "-o", (dir_ / "x.dia").string()});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_NE(unreadable.err.find("Datei " + missing + " kann nicht ge\xc3\xb6"
                                                     "ffnet werden. "),
            std::string::npos)
      << unreadable.err;

  const std::string script = (fs::path(PW_TEST_DATA) / "import" / "wache_tor.d").string();
  const fs::path target = dir_ / "missing" / "x.dia";
  const Result unwritable = run({"--import", script, "-o", target.string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("kann nicht erstellt werden"), std::string::npos) << unwritable.err;
  EXPECT_EQ(files(), std::vector<fs::path>{});

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--import"}, {"--import", script, "-o"}, {"--import", script, "other.d"}, {"--import", script, "-d", "x"}}) {
    const Result r = run(args);
    EXPECT_EQ(r.exitCode, 2) << args.size();
    EXPECT_NE(r.err.find("--import"), std::string::npos) << r.err;
  }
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

TEST_F(ConvertCli, DescriptorAndDevicePathsAreWrittenAsTheyStand) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const std::string script = ReadBytes(kCases / "worked_example" / "expected.d");
  // "plauderwerk-convert A.dia -o /dev/stdout >> build.log" appends, as every other way to stdout.
  const fs::path log = dir_ / "build.log";
  pw::test::WriteBytes(log, "fr\xfchere Zeilen\n");
  fs::create_symlink("/dev/stdout", dir_ / "link.d");
  const std::vector<std::vector<std::string>> toStdout = {
      {example, "-o", "/dev/stdout"},
      {example, "-o", "/proc/self/fd/1"},
      {example, "-o", (dir_ / "link.d").string()},
      {example, "-o", "-"},
      {"-", "-o", "-"},
      {"-"},
  };
  std::string expected = "fr\xfchere Zeilen\n";
  for (const auto& args : toStdout) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 2 ? args[2] : ""));
    Streams streams;
    streams.appendOut = log.string();
    streams.in = example;
    const Result r = run(args, RLIM_INFINITY, streams);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    expected += script;
    EXPECT_EQ(ReadBytes(log), expected);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.d"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "nothing else made";

  // A link to a device is written through, not replaced by a file.
  fs::create_symlink("/dev/null", dir_ / "leer.d");
  EXPECT_EQ(run({example, "-o", (dir_ / "leer.d").string()}).exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "leer.d"));

  // Standard input with -d has no name to give its output.
  EXPECT_EQ(run({"-d", dir_.string(), "-"}).exitCode, 2);
}

TEST_F(ConvertCli, TwoInputsWithTheSameOutputAreRefusedBeforeAnyWrite) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  fs::create_directories(dir_ / "out");
  for (const char* name : {"a/Hallo.dia", "b/Hallo.dia", "b/Hallo.DIA", "Wirt.dia"}) {
    fs::copy_file(example, dir_ / name);
  }
  const std::string a = (dir_ / "a" / "Hallo.dia").string();
  const std::string b = (dir_ / "b" / "Hallo.DIA").string();
  const std::string out = (dir_ / "out" / "Hallo.d").string();
  const std::vector<std::vector<std::string>> cases = {
      {"-d", (dir_ / "out").string(), (dir_ / "Wirt.dia").string(), a, b},
      {"-d", (dir_ / "out").string(), a, (dir_ / "Wirt.dia").string(), a},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("\"" + a + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"" + args.back() + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"" + out + "\""), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(dir_ / "out")) << "nothing may be written, not even Wirt.d";
  }
}

TEST_F(ConvertCli, BatchShowsItsProgressOnATerminalOnly) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  fs::create_directory(dir_ / "out");
  fs::copy_file(kCases / "one_line" / "input.dia", dir_ / "Zeile.dia");
  const std::vector<std::string> args = {"-d", (dir_ / "out").string(), example,
                                         (dir_ / "fehlt.dia").string(), (dir_ / "Zeile.dia").string()};
  // Not a terminal: only the failed input is reported.
  const Result quiet = run(args);
  EXPECT_EQ(quiet.exitCode, 1);
  EXPECT_EQ(quiet.err.find("Dateien"), std::string::npos) << quiet.err;

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    GTEST_SKIP() << "no pseudo terminal to be the converter's standard error";
  }
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  fs::remove_all(dir_ / "out");
  fs::create_directory(dir_ / "out");
  Streams streams;
  streams.err = terminal;
  const Result shown = run(args, RLIM_INFINITY, streams);
  ::close(terminal);
  std::string screen;
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
    screen.append(buffer, static_cast<size_t>(n));
  ::close(master);

  EXPECT_EQ(shown.exitCode, 1);
  for (const char* step : {"1/3 Dateien", "2/3 Dateien", "3/3 Dateien", "fehlt.dia"}) {
    EXPECT_NE(screen.find(step), std::string::npos) << step << " in " << screen;
  }
  EXPECT_TRUE(fs::exists(dir_ / "out" / "input.d"));
  EXPECT_TRUE(fs::exists(dir_ / "out" / "Zeile.d"));
}

// Holds a read lease on a file: another process's open for writing then waits until the lease is
// given up, and this process learns of it. The writer opens the target only after it has made its
// temporary file, so the converter is caught in the middle of its write.
class Lease {
 public:
  explicit Lease(const fs::path& file) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGIO);
    sigaddset(&signals_, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &signals_, &previous_);
    fd_ = ::open(file.c_str(), O_RDONLY);
    held_ = fd_ >= 0 && ::fcntl(fd_, F_SETOWN, ::getpid()) == 0 && ::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0;
  }
  ~Lease() {
    if (fd_ >= 0) ::close(fd_);
    // A notice that came meanwhile is taken before the signals are let through again.
    const struct timespec now {};
    while (::sigtimedwait(&signals_, nullptr, &now) > 0) {
    }
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  bool held() const { return held_; }

  // True when a writer waits for the lease; false when the child ended first or nothing came.
  bool writerWaits() {
    const struct timespec patience { 60, 0 };
    return ::sigtimedwait(&signals_, nullptr, &patience) == SIGIO;
  }

 private:
  sigset_t signals_, previous_;
  int fd_ = -1;
  bool held_ = false;
};

std::vector<std::string> TemporaryFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".pw-save-", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST_F(ConvertCli, InterruptedRunLeavesNothingAndEndsWithTheSignal) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const fs::path target = dir_ / "Dialog.d";
  const std::string old = "alter Inhalt\r\n";
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    pw::test::WriteBytes(target, old);
    Lease lease(target);
    if (!lease.held()) GTEST_SKIP() << "file leases are not available here: " << std::strerror(errno);

    const std::string program = ConverterPath();
    const std::string output = target.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      // As started from a terminal, whatever this test's parent ignores.
      for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(program.c_str(), program.c_str(), example.c_str(), "-o", output.c_str(), nullptr);
      ::_exit(126);
    }
    const bool caught = lease.writerWaits();
    const std::vector<std::string> during = TemporaryFiles(dir_);
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(caught) << "the converter never waited to open its target";
    EXPECT_EQ(during.size(), 1u) << "the interrupt came while the temporary file existed";
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig) << "the shell shows 128 + the signal";
    EXPECT_EQ(TemporaryFiles(dir_), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(target), old);
  }
}

}  // namespace
}  // namespace pw

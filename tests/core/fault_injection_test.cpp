// Failing disks and hostile files. Every save runs in a child as an ordinary user (tests run as root
// in CI, where permissions stop no write: the child drops to "nobody"), and the faults are a missing
// folder, a path through a regular file, a folder where the file should be, write-protected files and
// folders, and a file-size limit (RLIMIT_FSIZE with SIGXFSZ ignored) standing in for a full disk.
// Every saver must report the program's German text and leave the old file byte for byte, with no
// temporary file behind; every reader must answer a folder, an unreadable path, NUL bytes and a
// 200 MB line without a crash or a hang.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "io/file_io.h"
#include "settings/npc_lists.h"
#include "settings/settings.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using pw::test::WriteBytes;
using namespace std::string_literals;

// Every file below `dir` with its bytes; folders as an empty marker.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    files[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : std::string("<folder>");
  }
  return files;
}

// ctest passes the converter's path; run by hand, it sits beside the test executable. The children
// that drop to another user run a copy in the scratch folder (see CopyConverter).
std::string BuiltConverterPath() {
  if (const char* env = std::getenv("PW_CONVERT"); env != nullptr && *env != '\0') return env;
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "plauderwerk-convert";
  self[n] = '\0';
  return (fs::path(self).parent_path() / "plauderwerk-convert").string();
}

struct Outcome {
  bool ok = false;
  bool killed = false;  // ended by a signal
  std::string message;
  // Set when the test itself broke (a program that did not start, an input it could not read): the
  // case then fails, whatever the save did.
  std::string broken;
};

// A test's own input, read by the parent; a missing or unreadable fixture fails the test.
std::string ReadFixture(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read the fixture " << path;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Child exit statuses of the harness itself, told apart from the converter's 0, 1 and 2.
constexpr int kCannotRedirect = 125;
constexpr int kCannotStart = 126;

// Runs the converter at `program` with `args`; the message is its stderr without the program's name.
Outcome RunConverter(const std::string& program, const std::vector<std::string>& args,
                     const fs::path& errFile) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The child reports a failed exec through this pipe (closed on a successful exec).
  int startPipe[2];
  if (::pipe2(startPipe, O_CLOEXEC) != 0) return {false, false, "", "pipe failed"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(startPipe[0]);
    const int out = ::open("/dev/null", O_WRONLY);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
      const int why = errno;
      (void)!::write(startPipe[1], &why, sizeof why);
      ::_exit(kCannotRedirect);
    }
    ::execv(program.c_str(), argv.data());
    const int why = errno;
    (void)!::write(startPipe[1], &why, sizeof why);
    ::_exit(kCannotStart);
  }
  ::close(startPipe[1]);
  int why = 0;
  const bool notStarted = ::read(startPipe[0], &why, sizeof why) == static_cast<ssize_t>(sizeof why);
  ::close(startPipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome outcome;
  outcome.killed = !WIFEXITED(status);
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  outcome.message = ReadBytes(errFile);
  fs::remove(errFile);
  if (notStarted) {
    outcome.ok = false;
    outcome.broken = "cannot start " + program + " (or redirect its output to " + errFile.string() +
                     "): " + std::strerror(why);
    // Recorded here when this is the test process; a child passes it on through InChild.
    ADD_FAILURE() << outcome.broken;
    return outcome;
  }
  const std::string prefix = "plauderwerk-convert: ";
  if (outcome.message.compare(0, prefix.size(), prefix) == 0) outcome.message.erase(0, prefix.size());
  if (!outcome.message.empty() && outcome.message.back() == '\n') outcome.message.pop_back();
  return outcome;
}

// The ordinary user the saves run as: ourselves, or "nobody" when the tests run as root.
struct User {
  bool usable = false;
  bool drop = false;  // root must drop to it
  uid_t uid = 0;
  gid_t gid = 0;
  std::string whyNot;
};

User OrdinaryUser() {
  User user;
  if (::geteuid() != 0) {
    user.usable = true;
    user.uid = ::geteuid();
    user.gid = ::getegid();
    return user;
  }
  const struct passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) {
    user.whyNot = "running as root and there is no user \"nobody\" to drop to";
    return user;
  }
  user.usable = true;
  user.drop = true;
  user.uid = nobody->pw_uid;
  user.gid = nobody->pw_gid;
  return user;
}

// Hands a folder and everything in it to `user`, links included.
void GiveTo(const fs::path& dir, const User& user) {
  if (!user.drop) return;
  ::lchown(dir.c_str(), user.uid, user.gid);
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    ::lchown(entry.path().c_str(), user.uid, user.gid);
  }
}

// Child exit statuses of InChild's own failures.
constexpr int kBrokenTest = 123;
constexpr int kCannotBecomeUser = 124;

// Runs `save` in a child as `user`, its files limited to `limit` bytes (a full disk) when given. The
// message comes back through a pipe, which the limit does not touch. A child that cannot become the
// user, or whose save reports a broken test, fails the test here in the parent (a failure recorded
// in the child would be lost).
Outcome InChild(const User& user, rlim_t limit, const std::function<Outcome()>& save) {
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {false, false, "", "pipe failed"};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (user.drop && (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
                      ::setresuid(user.uid, user.uid, user.uid) != 0)) {
      ::_exit(kCannotBecomeUser);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    if (limit != RLIM_INFINITY) {
      struct rlimit rl {
        limit, limit
      };
      ::setrlimit(RLIMIT_FSIZE, &rl);
    }
    const Outcome outcome = save();
    const std::string& report = outcome.broken.empty() ? outcome.message : outcome.broken;
    size_t done = 0;
    while (done < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(!outcome.broken.empty() ? kBrokenTest : outcome.ok ? 0 : 1);
  }
  ::close(fds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    outcome.message.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.killed = !WIFEXITED(status);
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotBecomeUser) {
    outcome.broken = "could not become the user";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kBrokenTest) {
    outcome.broken = std::move(outcome.message);
  }
  if (!outcome.broken.empty()) {
    outcome.ok = false;
    ADD_FAILURE() << "the child broke: " << outcome.broken;
  }
  return outcome;
}

// Old contents of 8 KB for every file, so that a limit of 1 KB stops the new one.
std::string OldDia() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "    :  :Code: // alte Zeile " + std::to_string(i) + "\r\n";
  return text + "<>\r\n";
}

std::string OldOptions() {
  std::string text = "[Gothic]\r\nPfad=C:\\Gothic\r\n";
  for (int i = 0; i < 200; ++i) text += "; Kommentar " + std::to_string(i) + " von Hand\r\n";
  return text + "[Einstellungen]\r\nSearchNpc=0\r\n";
}

// A list of about 200 KB: one own-code element at the top level, whose script is as long.
std::vector<std::string> NewLines() {
  std::vector<std::string> lines{"<>Eigener Code: "};
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(":  :Code: B_GiveInvItems (self, hero, ItMi_Gold, " + std::to_string(i) + ");");
  }
  lines.emplace_back("<>");
  return lines;
}

const std::string kCannotCreate = " kann nicht erstellt werden. ";

// One way of saving a file: the file's name, its old bytes, the save itself and the message it must
// give for `target` (its full name) and the system's reason.
struct Saver {
  const char* what;
  const char* fileName;
  std::string oldBytes;
  std::function<Outcome(const fs::path& target, const fs::path& scratch)> save;
  std::function<std::string(const std::string& target, const std::string& reason)> message;
};

// The converter as the children run it: a copy in the scratch folder, which the user they drop to can
// reach even when the build folder lies in a folder only its owner may enter.
std::string ScratchConverter(const fs::path& scratch) { return (scratch / "plauderwerk-convert").string(); }

std::vector<Saver> Savers() {
  // The code view's text as "Speichern" writes it: a script, here 50 times over. Made here, in the
  // parent: the child may not be able to read the test data.
  const std::string script =
      ConvertDiaText(ReadFixture(fs::path(PW_TEST_DATA) / "convert" / "counters_and_messages" / "input.dia"));
  EXPECT_FALSE(script.empty()) << "the fixture gave no script";
  std::string codeViewText;
  for (int i = 0; i < 50; ++i) codeViewText += script;
  const auto createText = [](const std::string& target, const std::string& reason) {
    return "Datei \"" + target + "\"" + kCannotCreate + reason;
  };
  return {
      {".dia (SaveDiaFile)", "Dialog.dia", OldDia(),
       [](const fs::path& target, const fs::path&) {
         const FileResult r = SaveDiaFile(target.string(), VectorLineList(NewLines()));
         return Outcome{r.ok, false, r.message, {}};
       },
       createText},
      {".d (WriteFileSafely)", "Dialog.d", OldDia(),
       [codeViewText](const fs::path& target, const fs::path&) {
         const FileResult r = WriteFileSafely(target.string(), codeViewText);
         return Outcome{r.ok, false, r.message, {}};
       },
       createText},
      {".d (plauderwerk-convert -o)", "Dialog.d", OldDia(),
       [](const fs::path& target, const fs::path& scratch) {
         return RunConverter(ScratchConverter(scratch),
                             {(scratch / "gross.dia").string(), "-o", target.string()}, scratch / "stderr");
       },
       createText},
      {"Options.ini (SaveSettings)", "Options.ini", OldOptions(),
       [](const fs::path& target, const fs::path&) {
         Settings changed;
         changed.Kopf1 = 0x00123456;
         const FileResult r = SaveSettings(target.parent_path().string() + "/", changed);
         return Outcome{r.ok, false, r.message, {}};
       },
       [](const std::string& target, const std::string&) {
         return "In " + target + " kann nicht geschrieben werden";
       }},
  };
}

const char* const kDenied = "Zugriff verweigert";
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadOnlyFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// One way a save fails: it prepares `work` and gives the target path and the system's reason. The
// work folder then belongs to the user the save runs as, and `restrict` takes rights away.
struct Fault {
  const char* what;
  const char* reason;
  std::function<fs::path(const fs::path& work, const Saver& saver)> prepare;
  bool fullDisk = false;
  std::function<void(const fs::path& work, const fs::path& target)> restrict = {};
};

std::vector<Fault> Faults() {
  const auto oldFile = [](const fs::path& work, const Saver& s) {
    WriteBytes(work / s.fileName, s.oldBytes);
    return work / s.fileName;
  };
  const auto protectFile = [](const fs::path&, const fs::path& target) {
    fs::permissions(target, kReadOnly);
  };
  const auto protectFolder = [](const fs::path& work, const fs::path&) {
    fs::permissions(work, kReadOnlyFolder);
  };
  return {
      {"missing folder", "Das System kann den angegebenen Pfad nicht finden",
       [](const fs::path& work, const Saver& s) { return work / "fehlt" / s.fileName; }},
      {"path through a regular file", "Das System kann den angegebenen Pfad nicht finden",
       [](const fs::path& work, const Saver& s) {
         WriteBytes(work / "datei", s.oldBytes);
         return work / "datei" / s.fileName;
       }},
      {"folder in the file's place", "Zugriff verweigert (ein Ordner)",
       [](const fs::path& work, const Saver& s) {
         fs::create_directory(work / s.fileName);
         WriteBytes(work / s.fileName / "inhalt", s.oldBytes);
         return work / s.fileName;
       }},
      {"full disk (file-size limit)", "Die Datei ist zu gro\xc3\x9f", oldFile, true},
      // A rename would replace a write-protected file; opening it for writing would not.
      {"write-protected file", kDenied, oldFile, false, protectFile},
      {"write-protected file in a write-protected folder", kDenied, oldFile, false,
       [](const fs::path& work, const fs::path& target) {
         fs::permissions(target, kReadOnly);
         fs::permissions(work, kReadOnlyFolder);
       }},
      {"new file in a write-protected folder", kDenied,
       [](const fs::path& work, const Saver& s) { return work / s.fileName; }, false, protectFolder},
      // Written in place; the failed write puts the old bytes back.
      {"full disk, writable file in a write-protected folder", "Die Datei ist zu gro\xc3\x9f", oldFile, true,
       protectFolder},
      {"full disk, file with a second link", "Die Datei ist zu gro\xc3\x9f",
       [](const fs::path& work, const Saver& s) {
         WriteBytes(work / s.fileName, s.oldBytes);
         fs::create_hard_link(work / s.fileName, work / "zweiter Name");
         return work / s.fileName;
       },
       true},
  };
}

class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pw-faults-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    fs::create_directory(root_ / "scratch");
    // The converter's input, made here: under the file-size limit it could not be written.
    ASSERT_TRUE(SaveDiaFile((root_ / "scratch" / "gross.dia").string(), VectorLineList(NewLines())));
    // The converter itself, copied where a child that dropped to another user can start it.
    const fs::path converter = ScratchConverter(root_ / "scratch");
    ASSERT_TRUE(fs::copy_file(BuiltConverterPath(), converter)) << BuiltConverterPath();
    fs::permissions(converter, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    // The ordinary user reaches its work folders and writes the converter's messages to scratch.
    fs::permissions(root_, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::permissions(root_ / "scratch", fs::perms::all);
  }
  void TearDown() override {
    // Write-protected folders of the cases first get their rights back, so that all can go.
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.is_directory() && !entry.is_symlink())
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(root_);
  }

  // A fresh, empty folder for one case.
  fs::path freshWork() {
    const fs::path work = root_ / ("work" + std::to_string(cases_++));
    fs::create_directory(work);
    return work;
  }

  fs::path root_;
  int cases_ = 0;
};

TEST_F(FaultInjection, FailedSavesReportAndKeepTheOldFile) {
  const User user = OrdinaryUser();
  if (!user.usable) GTEST_SKIP() << user.whyNot;
  for (const Saver& saver : Savers()) {
    for (const Fault& fault : Faults()) {
      SCOPED_TRACE(std::string(saver.what) + ", " + fault.what);
      const fs::path work = freshWork();
      const fs::path target = fault.prepare(work, saver);
      GiveTo(work, user);
      if (fault.restrict) fault.restrict(work, target);
      const auto before = Snapshot(work);
      const fs::path scratch = root_ / "scratch";
      const Outcome outcome =
          InChild(user, fault.fullDisk ? 1024 : RLIM_INFINITY, [&] { return saver.save(target, scratch); });
      EXPECT_FALSE(outcome.killed);
      EXPECT_FALSE(outcome.ok);
      EXPECT_EQ(outcome.message, saver.message(target.string(), fault.reason));
      EXPECT_EQ(Snapshot(work), before) << "the old file changed, or a temporary file was left";
    }
  }
}

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  uid_t owner = 0;
  bool operator==(const FileId& o) const {
    return device == o.device && inode == o.inode && owner == o.owner;
  }
};

FileId IdOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return {st.st_dev, st.st_ino, st.st_uid};
}

// A file that a save must write and leave as the same kind of thing it was.
struct Situation {
  const char* what;
  // Prepares `work` (which then belongs to the user) and gives the target.
  std::function<fs::path(const fs::path& work, const Saver& saver)> prepare;
  std::function<void(const fs::path& work, const fs::path& target)> restrict;
  bool sameFile;           // the same inode and owner afterwards: written in place
  size_t entries;          // what the work folder holds afterwards
  const char* also;        // another name that must show the new bytes, or nullptr
  bool needsRoot = false;  // to make a file of another owner
};

std::vector<Situation> Situations() {
  const auto plain = [](const fs::path& work, const Saver& s) {
    WriteBytes(work / s.fileName, s.oldBytes);
    return work / s.fileName;
  };
  return {
      {"a plain file", plain, {}, false, 1, nullptr},
      // Options.ini beside a program an administrator installed: no temporary file can be made.
      {"a writable file in a write-protected folder", plain,
       [](const fs::path& work, const fs::path&) { fs::permissions(work, kReadOnlyFolder); }, true, 1,
       nullptr},
      // A rename would break the link.
      {"a file with a second link",
       [](const fs::path& work, const Saver& s) {
         WriteBytes(work / s.fileName, s.oldBytes);
         fs::create_hard_link(work / s.fileName, work / "zweiter Name");
         return work / s.fileName;
       },
       {},
       true,
       2,
       "zweiter Name"},
      // A rename would hand the file to the user.
      {"another owner's file that everyone may write", plain,
       [](const fs::path&, const fs::path& target) {
         ::chown(target.c_str(), 0, 0);
         fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read |
                                     fs::perms::others_write);
       },
       true, 1, nullptr, true},
      {"a symbolic link to a file",
       [](const fs::path& work, const Saver& s) {
         WriteBytes(work / "echt", s.oldBytes);
         fs::create_symlink("echt", work / s.fileName);
         return work / s.fileName;
       },
       {},
       false,
       2,
       "echt"},
  };
}

TEST_F(FaultInjection, SavesKeepWhatTheFileIs) {
  const User user = OrdinaryUser();
  if (!user.usable) GTEST_SKIP() << user.whyNot;
  for (const Saver& saver : Savers()) {
    for (const Situation& situation : Situations()) {
      SCOPED_TRACE(std::string(saver.what) + ", " + situation.what);
      if (situation.needsRoot && !user.drop) continue;  // reported once below
      const fs::path work = freshWork();
      const fs::path target = situation.prepare(work, saver);
      GiveTo(work, user);
      if (situation.restrict) situation.restrict(work, target);
      const FileId before = IdOf(target);
      const Outcome outcome =
          InChild(user, RLIM_INFINITY, [&] { return saver.save(target, root_ / "scratch"); });
      EXPECT_TRUE(outcome.ok) << outcome.message;
      const std::string now = ReadBytes(target);
      EXPECT_NE(now, saver.oldBytes);
      if (situation.also != nullptr) {
        EXPECT_EQ(ReadBytes(work / situation.also), now);
      }
      if (situation.sameFile) {
        EXPECT_TRUE(IdOf(target) == before) << "the file was replaced";
      }
      EXPECT_EQ(Snapshot(work).size(), situation.entries) << "a temporary file was left";
    }
  }
  if (!user.drop) GTEST_SKIP() << "not root: another owner's file could not be made, that case was left out";
}

TEST_F(FaultInjection, RootSavingAnotherUsersFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file another owner";
  const User user = OrdinaryUser();
  if (!user.usable) GTEST_SKIP() << user.whyNot;
  const fs::path work = freshWork();
  WriteBytes(work / "Dialog.d", OldDia());
  GiveTo(work, user);
  ASSERT_TRUE(WriteFileSafely((work / "Dialog.d").string(), "neu\r\n"));
  EXPECT_EQ(ReadBytes(work / "Dialog.d"), "neu\r\n");
  EXPECT_EQ(IdOf(work / "Dialog.d").owner, user.uid);
  EXPECT_EQ(Snapshot(work).size(), 1u);
}

TEST_F(FaultInjection, MissingFolderAndMissingFileAreToldApart) {
  const fs::path work = freshWork();
  const std::string file = "Das System kann die angegebene Datei nicht finden";
  const std::string folder = "Das System kann den angegebenen Pfad nicht finden";
  const std::string openError =
      " kann nicht ge\xc3\xb6"
      "ffnet werden. ";
  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {{work / "fehlt.dia", file}, {work / "fehlt" / "x.dia", folder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(c.path.string(), bytes).message,
              "Datei " + c.path.string() + openError + c.reason);
    const Outcome converted =
        RunConverter(BuiltConverterPath(), {c.path.string()}, root_ / "scratch" / "stderr");
    EXPECT_EQ(converted.message, "Datei " + c.path.string() + openError + c.reason);
  }
  // A new file in a missing folder: the path is missing, not the file that is to be made.
  EXPECT_EQ(WriteFileSafely((work / "fehlt" / "x.d").string(), "x").message,
            "Datei \"" + (work / "fehlt" / "x.d").string() + "\"" + kCannotCreate + folder);
}

// A hostile thing where a file is read: the path to read and whether it can be opened.
struct HostileFile {
  const char* what;
  std::function<fs::path(const fs::path& work, const std::string& fileName)> prepare;
  bool opens;
};

const std::string kWithNul = "<>Kopf: A | B | \r\n    <>\r\n\0\r\n:  :Ende\r\n<>\r\n"s;

std::vector<HostileFile> HostileFiles() {
  return {
      {"a folder",
       [](const fs::path& work, const std::string& name) {
         fs::create_directory(work / name);
         WriteBytes(work / name / "inhalt", "<>\r\n");
         return work / name;
       },
       false},
      {"a path through a regular file (unreadable as root can make it)",
       [](const fs::path& work, const std::string& name) {
         WriteBytes(work / "datei", "<>\r\n");
         return work / "datei" / name;
       },
       false},
      {"NUL bytes",
       [](const fs::path& work, const std::string& name) {
         WriteBytes(work / name, kWithNul);
         return work / name;
       },
       true},
  };
}

TEST_F(FaultInjection, HostileDiaFilesLoadAndConvertWithoutAFault) {
  const std::string openError =
      " kann nicht ge\xc3\xb6"
      "ffnet werden. ";
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.what);
    const fs::path path = hostile.prepare(freshWork(), "Dialog.dia");
    VectorLineList list({"bleibt"});
    const FileResult loaded = LoadDiaFile(path.string(), list);
    EXPECT_EQ(loaded.ok, hostile.opens);
    if (loaded) {
      // A NUL byte ends the text.
      EXPECT_EQ(list.lines(), (std::vector<std::string>{"<>Kopf: A | B | ", "    <>"}));
      EXPECT_NO_THROW(ConvertDiaText(ReadBytes(path)));
    } else {
      EXPECT_EQ(loaded.message.rfind("Datei " + path.string() + openError, 0), 0u) << loaded.message;
      EXPECT_EQ(list.lines(), std::vector<std::string>{"bleibt"});
    }

    const Outcome converted =
        RunConverter(BuiltConverterPath(), {path.string()}, root_ / "scratch" / "stderr");
    EXPECT_FALSE(converted.killed);
    EXPECT_EQ(converted.ok, hostile.opens) << converted.message;
    if (!hostile.opens) {
      EXPECT_EQ(converted.message.rfind("Datei " + path.string() + openError, 0), 0u) << converted.message;
    }
  }
}

TEST_F(FaultInjection, HostileOptionsAndNpcListsAreReadWithoutAFault) {
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.what);
    const fs::path work = freshWork();
    fs::path options = hostile.prepare(work, kOptionsFileName);
    const std::string appDir = options.parent_path().string() + "/";
    // Unreadable settings read as the defaults; the NUL file holds no key either.
    EXPECT_EQ(LoadSettings(appDir).settings, Settings());

    for (const char* list : {kNpcInstanceList, kNpcVoiceList, kNpcPathList}) hostile.prepare(work, list);
    SearchState search;
    try {
      EXPECT_EQ(LookupVoice(search, appDir, {}, "Bauer"), "");
      const auto names = LoadNpcNames(appDir);
      EXPECT_EQ(names.has_value(), hostile.opens);
      EXPECT_EQ(NpcScriptPath(search, appDir, ":  :Ende"), "") << "a NUL ends the list";
      EXPECT_TRUE(hostile.opens);
    } catch (const NpcListOpenError& e) {
      // Only the script path reads a list without looking whether it is there, and says so.
      EXPECT_FALSE(hostile.opens) << e.what();
    }
  }
}

TEST_F(FaultInjection, UnreadableFileByPermissions) {
  const User user = OrdinaryUser();
  if (!user.usable) GTEST_SKIP() << user.whyNot;
  const fs::path work = freshWork();
  const fs::path path = work / "Dialog.dia";
  WriteBytes(path, "<>\r\n");
  GiveTo(work, user);
  fs::permissions(path, fs::perms::none);
  const Outcome loaded = InChild(user, RLIM_INFINITY, [&] {
    VectorLineList list({"bleibt"});
    const FileResult r = LoadDiaFile(path.string(), list);
    return Outcome{r.ok || list.lines() != std::vector<std::string>{"bleibt"}, false, r.message, {}};
  });
  EXPECT_FALSE(loaded.ok) << "read, or the list changed";
  EXPECT_EQ(loaded.message, "Datei " + path.string() +
                                " kann nicht ge\xc3\xb6"
                                "ffnet werden. Zugriff verweigert");
}

TEST_F(FaultInjection, TwoHundredMegabytesWithoutALineBreak) {
  // One line of 200 MB: it loads as one line and converts, and memory stays a small multiple of it.
  constexpr size_t kSize = 200u << 20;
  const fs::path path = freshWork() / "Riesig.dia";
  {
    std::ofstream out(path, std::ios::binary);
    const std::string head = "<>Kopf: Riesig | ";
    out << head;
    const std::string chunk(1 << 20, 'x');
    for (size_t written = head.size(); written < kSize; written += chunk.size())
      out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), kSize - written)));
  }
  ASSERT_EQ(fs::file_size(path), kSize);

  struct rusage before {};
  ::getrusage(RUSAGE_SELF, &before);
  {
    VectorLineList list;
    ASSERT_TRUE(LoadDiaFile(path.string(), list));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).size(), kSize);
    ProgramState state;
    // Alone it is the last line and never converted; with a root slot line below it, it is a header
    // whose NPC field has no end: every field reads "nichts gefunden".
    EXPECT_EQ(ConvertDialogueList(state, list), "");
    list.insert(1, "<>");
    const std::string script = ConvertDialogueList(state, list);
    EXPECT_EQ(script.rfind("instance Riesig (C_INFO)\r\n{\r\n        npc = nichts gefunden;\r\n", 0), 0u);
    EXPECT_LT(script.size(), 1024u);
  }
  struct rusage after {};
  ::getrusage(RUSAGE_SELF, &after);
  const long grownKb = after.ru_maxrss - before.ru_maxrss;
  EXPECT_LT(grownKb, static_cast<long>(4 * (kSize >> 10))) << "peak memory grew by " << grownKb << " KB";

  const Outcome converted =
      RunConverter(BuiltConverterPath(), {path.string(), "-o", (root_ / "scratch" / "riesig.d").string()},
                   root_ / "scratch" / "stderr");
  EXPECT_TRUE(converted.ok) << converted.message;
  EXPECT_EQ(ReadBytes(root_ / "scratch" / "riesig.d"), "");
  fs::remove(path);
}

}  // namespace
}  // namespace pw

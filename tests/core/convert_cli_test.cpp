// plauderwerk-convert end to end: the binary run in a child process with files for its output.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "check/voice_script.h"
#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "support/child_process.h"
#include "text/cp1252.h"
#include "test_files.h"
#include "text/cp1252.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ConverterPath;
using pw::test::ReadBytes;
using pw::test::TempDirTest;
using pw::test::WriteBytes;

// Each subfolder here is one golden case: input.dia and the expected.d that the converter must
// write for it.
const fs::path kCases = fs::path(PW_TEST_DATA) / "convert";

using Result = pw::test::ChildResult;
using Streams = pw::test::ChildStreams;
// The empty optional that run() takes as "no file-size limit" for the child.
constexpr std::optional<unsigned long> kNoLimit;

// Each test works in dir_, the folder TempDirTest provides. run() starts the converter there, and
// files() lists what is left afterwards, so a test can demand that a failed run wrote nothing at
// all.
class ConvertCli : public TempDirTest {
 protected:
  // A missing converter binary stops every test of the fixture here, with its path in the message,
  // instead of failing later through odd child results.
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(fs::exists(fs::u8path(ConverterPath()))) << ConverterPath();
  }

  // Runs the converter with stdout and stderr captured in files; optionally under a file-size limit.
  Result run(const std::vector<std::string>& args, std::optional<unsigned long> fileSizeLimit = kNoLimit,
             const Streams& streams = {}) {
    return pw::test::RunChild(ConverterPath(), args, dir_, fileSizeLimit, streams);
  }

  // Gives every path below dir_, recursively and relative to dir_. Tests compare it with an exact
  // list, so any stray output or temporary file makes them fail.
  std::vector<fs::path> files() const {
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      names.push_back(e.path().lexically_relative(dir_));
    return names;
  }
};

// One input written three ways (standard output, -o and -d) must give identical bytes. The -d part
// also fixes how output names are derived from input names.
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
  // Hallo.dia gives Hallo.d and Wirt.DIA gives Wirt.d, because the suffix is dropped in any case.
  // plain has no suffix and gives plain.d.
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
  // Exactly the four outputs: no temporary or extra file stays in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 4);

  // An existing target that is no regular file is written directly.
  EXPECT_EQ(run({example, "-o", pw::test::NullDevice()}).exitCode, 0);
}

// The golden scripts are the Linux output; wherever the converter runs, it gives the same bytes.
TEST_F(ConvertCli, EveryGoldenCaseByteForByte) {
  // Every subfolder of kCases counts as a case. Plain files in the folder are skipped.
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    if (!entry.is_directory()) continue;
    ++cases;
    const std::string name = entry.path().filename().string();
    const std::string expected = ReadBytes(entry.path() / "expected.d");
    const Result toStdout = run({(entry.path() / "input.dia").string()});
    EXPECT_EQ(toStdout.exitCode, 0) << name << toStdout.err;
    EXPECT_EQ(toStdout.out, expected) << name;
    // Each case writes to a file named after its folder, so the -o results of different cases stay
    // apart in dir_.
    const fs::path output = dir_ / (name + ".d");
    const Result toFile = run({(entry.path() / "input.dia").string(), "-o", output.string()});
    EXPECT_EQ(toFile.exitCode, 0) << name << toFile.err;
    EXPECT_EQ(ReadBytes(output), expected) << name;
  }
  // At least nine cases must be found. A data path that holds no cases then fails instead of
  // passing with nothing checked.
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
  // The input, output and folder names are all built with u8path, so their non-ASCII bytes are
  // read as UTF-8 on every system.
  const fs::path input = dir_ / fs::u8path(base + ".dia");
  const fs::path output = dir_ / fs::u8path("Ausgabe \xc3\xa4.d");
  const fs::path folder = dir_ / fs::u8path("Ordner \xc3\xbc");
  fs::copy_file(example, input);
  fs::create_directory(folder);

  // u8string() hands the paths over as UTF-8, the encoding the converter must receive them in.
  const Result toFile = run({input.u8string(), "-o", output.u8string()});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(ReadBytes(output), expected);
  const Result toFolder = run({"-d", folder.u8string(), input.u8string()});
  EXPECT_EQ(toFolder.exitCode, 0) << toFolder.err;
  // With -d the full non-ASCII base name is kept and only ".dia" becomes ".d".
  EXPECT_EQ(ReadBytes(folder / fs::u8path(base + ".d")), expected);
}

TEST_F(ConvertCli, LongScriptOnStdoutIsTheSameAsInAFile) {
  // The worked example's headers again and again: a script of more than two megabytes, which goes to
  // standard output in blocks while the run goes on.
  std::string one = ReadBytes(kCases / "worked_example" / "input.dia");
  // The sample must end with the root slot line "<>" and CRLF, four bytes. These are cut off so
  // the headers can be repeated, and one closing line is added after the copies.
  ASSERT_EQ(one.substr(one.size() - 4), "<>\r\n");
  one.resize(one.size() - 4);
  std::string many;
  // 3000 copies make a script larger than the two megabytes demanded below.
  for (int k = 0; k < 3000; ++k) many += one;
  many += "<>\r\n";
  const fs::path input = dir_ / "lang.dia";
  std::ofstream(input, std::ios::binary) << many;

  const Result toStdout = run({input.string()});
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  ASSERT_EQ(run({input.string(), "-o", (dir_ / "lang.d").string()}).exitCode, 0);
  const std::string inFile = ReadBytes(dir_ / "lang.d");
  // size_t{2} << 20 is 2,097,152 bytes.
  EXPECT_GT(inFile.size(), size_t{2} << 20);
  // EXPECT_TRUE keeps a failure from printing megabytes of script; the stream prints only the two
  // sizes.
  EXPECT_TRUE(toStdout.out == inFile) << toStdout.out.size() << " bytes against " << inFile.size();
  // The input is large enough to be mapped rather than read: the script is still the conversion's.
  EXPECT_TRUE(inFile == ConvertDiaText(std::string_view(many)));

#ifndef _WIN32
  // A limit that cuts the script in the middle: the failure is reported, not a success (Windows has
  // no file-size limit).
  const Result cut = run({input.string()}, 2 << 20);
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.err.find("Standardausgabe"), std::string::npos) << cut.err;
#endif
}

// A missing input gives exit code 1, nothing on standard output, and the German "cannot be opened"
// text with the path on standard error.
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
  // The exit code is 1 because one input failed. The readable input still gives out/input.d, named
  // after its base name, and nothing is made for the missing one.
  EXPECT_EQ(run({"-d", (dir_ / "out").string(), missing, good}).exitCode, 1);
  EXPECT_TRUE(fs::exists(dir_ / "out" / "input.d"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "fehlt.d"));
}

TEST_F(ConvertCli, UnwritableOutputGivesOneAndLeavesNothing) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  // The folder "missing" does not exist, so the target cannot be created.
  const fs::path target = dir_ / "missing" / "x.d";
  const Result toFile = run({example, "-o", target.string()});
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_NE(toFile.err.find("Datei \"" + target.string() + "\" kann nicht erstellt werden. "),
            std::string::npos)
      << toFile.err;

  // With -d into a folder that does not exist the same message comes. files() then shows that
  // neither run left even a temporary file.
  const Result toFolder = run({"-d", (dir_ / "missing").string(), example});
  EXPECT_EQ(toFolder.exitCode, 1);
  EXPECT_NE(toFolder.err.find("kann nicht erstellt werden"), std::string::npos) << toFolder.err;
  EXPECT_EQ(files(), std::vector<fs::path>{});
}

// A file without any write permission is refused also for root, who could write it.
TEST_F(ConvertCli, WriteProtectedOutputIsRefusedAndKept) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const fs::path target = dir_ / "input.d";
  std::ofstream(target, std::ios::binary) << "alt\r\n";
  // Read permission only, for owner, group and others: no write bit at all.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The refusal message must carry the "Zugriff verweigert" text, for -o as well as for -d.
  const std::string denied =
      "Datei \"" + target.string() + "\" kann nicht erstellt werden. Zugriff verweigert";
  const Result toFile = run({example, "-o", target.string()});
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_NE(toFile.err.find(denied), std::string::npos) << toFile.err;
  // -d into dir_ aims at dir_/input.d, the same protected file as the -o run.
  const Result toFolder = run({"-d", dir_.string(), example});
  EXPECT_EQ(toFolder.exitCode, 1);
  EXPECT_NE(toFolder.err.find(denied), std::string::npos) << toFolder.err;
  // The owner gets write permission back, so the file is left as an ordinary file for what
  // follows.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(target), "alt\r\n");
  // Only the protected file remains: neither refused write left a temporary file beside it.
  EXPECT_EQ(files(), std::vector<fs::path>{"input.d"});
}

// A list with thousands of problems: --check's report (written in blocks) and the errors of the
// conversion (its check on a thread beside the conversion) hold each problem once, in line order.
TEST_F(ConvertCli, ManyProblemsAreEachReportedOnceInOrder) {
  // Every third header (k = 0, 3, 6, …) reuses the name DIA_Doppelt, 1000 headers in all. So the
  // list holds many problems spread over its whole length.
  std::string text;
  for (int k = 0; k < 3000; ++k) {
    const std::string name = k % 3 == 0 ? "DIA_Doppelt" : "DIA_" + std::to_string(k);
    text += "<>Kopf: " + name + " | Wirt | important | \r\n    <>Message: Wirt, 5 | Zum Helden : \r\n"
            "    :  :Message: \"\"\r\n    <>\r\n:  :Ende von Kopf: \"" + name + "\"\r\n";
  }
  text += "<>\r\n";
  const fs::path input = dir_ / "viele.dia";
  WriteBytes(input, text);
  std::string all;
  std::string errors;
  // The expected report is built from the core check itself, in the converter's format: path,
  // one-based line (problem.line is counted from zero, hence + 1), severity word and text, the
  // last two converted from CP1252 to UTF-8.
  for (const Problem& problem : CheckDialogueList(BufferLineList(text))) {
    const std::string line = input.string() + ":" + std::to_string(problem.line + 1) + ": " +
                             Cp1252ToUtf8(SeverityWord(problem.severity)) + ": " +
                             Cp1252ToUtf8(problem.text) + "\n";
    all += line;
    // Only errors are expected on standard error during a conversion; warnings appear in the
    // --check report alone.
    if (problem.severity == Severity::Error) errors += line;
  }
  // The report must exceed 256u << 10 = 262,144 bytes, which forces --check to write it in blocks.
  ASSERT_GT(all.size(), 256u << 10);
  ASSERT_FALSE(errors.empty());

  const Result check = run({"--check", input.string()});
  // --check gives 1 because the list holds errors.
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out == all) << check.out.size() << " bytes, expected " << all.size();
  const Result converted = run({input.string()});
  // Without --strict the conversion gives 0 despite the errors, and its script must equal the core
  // conversion.
  EXPECT_EQ(converted.exitCode, 0);
  EXPECT_TRUE(converted.err == errors) << converted.err.size() << " bytes, expected " << errors.size();
  EXPECT_TRUE(converted.out == ConvertDiaText(std::string_view(text)));
}

// The check's errors go to standard error as --check prints them; the script is written all the
// same, unless --strict, which writes nothing and gives 1.
TEST_F(ConvertCli, ListErrorsAreReportedAndStrictWritesNothing) {
  const fs::path broken = fs::path(PW_TEST_DATA) / "check" / "header_end" / "hit.dia";
  const std::string errors =
      broken.string() + ":1: Fehler: Der Kopf \"DIA_A\" hat keine Endzeile (\"Ende von Kopf\")\n" +
      broken.string() + ":8: Fehler: Der Kopf \"DIA_C\" hat keine Endzeile (\"Ende von Kopf\")\n";
  // The expected script comes straight from the core conversion: the errors do not change or stop
  // it.
  const std::string script = ConvertDiaText(ReadBytes(broken));
  const fs::path target = dir_ / "hit.d";

  const Result toStdout = run({broken.string()});
  EXPECT_EQ(toStdout.exitCode, 0);
  EXPECT_EQ(toStdout.err, errors);
  EXPECT_EQ(toStdout.out, script);
  const Result toFile = run({broken.string(), "-o", target.string()});
  EXPECT_EQ(toFile.exitCode, 0);
  EXPECT_EQ(toFile.err, errors);
  EXPECT_EQ(ReadBytes(target), script);

  // Old content in the target: each --strict run must leave it untouched.
  std::ofstream(target, std::ios::binary) << "alt\r\n";
  // The count in the refusal, "2 Fehler", is the number of errors reported above it.
  const std::string refused =
      "plauderwerk-convert: " + broken.string() + ": 2 Fehler, kein Skript geschrieben (--strict)\n";
  // The three forms are standard output, -o with --strict after the input, and -d. The -d run into
  // dir_ would write dir_/hit.d, the same target, so its old content proves that none of them
  // wrote.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--strict", broken.string()},
        std::vector<std::string>{broken.string(), "--strict", "-o", target.string()},
        std::vector<std::string>{"--strict", "-d", dir_.string(), broken.string()}}) {
    const Result strict = run(args);
    // args.back() labels the failing form in the message.
    EXPECT_EQ(strict.exitCode, 1) << args.back();
    EXPECT_EQ(strict.err, errors + refused) << args.back();
    EXPECT_EQ(strict.out, "") << args.back();
    EXPECT_EQ(ReadBytes(target), "alt\r\n") << args.back();
  }

  // A list without errors: nothing on standard error, and --strict changes nothing.
  const std::string good = (kCases / "worked_example" / "input.dia").string();
  const Result clean = run({"--strict", good});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.err, "");
  EXPECT_EQ(clean.out, ReadBytes(kCases / "worked_example" / "expected.d"));
}

// Under a file-size limit the converter must end with exit code 1 and a message, not be killed by
// the signal that exceeding the limit raises.
TEST_F(ConvertCli, FileSizeLimitIsAnErrorNotAKill) {
  if (!pw::test::HasFileSizeLimit()) GTEST_SKIP() << "no file-size limit on this system";
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  // Room for the message on stderr, not for the script.
  const Result toFile = run({example, "-o", (dir_ / "big.d").string()}, 400);
  EXPECT_EQ(toFile.exitCode, 1);
  EXPECT_NE(toFile.err.find("kann nicht erstellt werden"), std::string::npos) << toFile.err;
  // Neither the target nor any temporary file may remain after the failed write.
  EXPECT_FALSE(fs::exists(dir_ / "big.d"));
  EXPECT_EQ(files(), std::vector<fs::path>{}) << "no temporary file left behind";

  const Result toStdout = run({example}, 400);  // stdout is a file here too
  EXPECT_EQ(toStdout.exitCode, 1);
  EXPECT_NE(toStdout.err.find("Standardausgabe"), std::string::npos) << toStdout.err;
}

// The list opens with a closing line that no block matches. The conversion fails with the
// list-index error, gives 1 and leaves no output file.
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
  // A sample script and the list that --import must make from it.
  const std::string script = (samples / "lehrer_kampf.d").string();
  const std::string expected = ReadBytes(samples / "lehrer_kampf.dia");

  const Result toFile = run({"--import", script, "-o", (dir_ / "ulf.dia").string()});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(ReadBytes(dir_ / "ulf.dia"), expected);
  // Its choice handlers are own code by design: no warning.
  EXPECT_EQ(toFile.err, "");

  // A dialogue that cannot become elements is named with the script's line.
  const std::string broken = (dir_ / "kaputt.d").string();
  WriteBytes(dir_ / "kaputt.d",
             "const int A = 1;\r\ninstance D (C_INFO) { npc = W; condition = D_Condition; };\r\n"
             "func int D_Condition () { return TRUE; };\r\nfunc void D_Info () { };\r\n");
  const Result warned = run({"--import", broken, "-o", (dir_ / "kaputt.dia").string()});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.err, broken +
                            ":2: Warnung: Dialog D bleibt eigener Code: npc, condition oder information "
                            "fehlt oder steht doppelt.\n");

  const Result toStdout = run({"--import", script});
  EXPECT_EQ(toStdout.exitCode, 0);
  EXPECT_EQ(toStdout.out, expected);

  // The list converts back to the script the editor would write for it.
  const Result back = run({(dir_ / "ulf.dia").string()});
  EXPECT_EQ(back.exitCode, 0);
  EXPECT_FALSE(back.out.empty());
}

// Import failures give 1 for an unreadable or unwritable file and 2 for a wrong command line.
TEST_F(ConvertCli, ImportFailuresGiveOneOrTwo) {
  const std::string missing = (dir_ / "fehlt.d").string();
  const Result unreadable = run({"--import", missing, "-o", (dir_ / "x.dia").string()});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_NE(unreadable.err.find("Datei " + missing +
                                " kann nicht ge\xc3\xb6"
                                "ffnet werden. "),
            std::string::npos)
      << unreadable.err;

  const std::string script = (fs::path(PW_TEST_DATA) / "import" / "wache_tor.d").string();
  const fs::path target = dir_ / "missing" / "x.dia";
  const Result unwritable = run({"--import", script, "-o", target.string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("kann nicht erstellt werden"), std::string::npos) << unwritable.err;
  EXPECT_EQ(files(), std::vector<fs::path>{});

  // These four call forms give 2: no script, -o without a path, a second file, and -d, which the
  // import does not take. Each usage message must name --import.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--import"},
                                             {"--import", script, "-o"},
                                             {"--import", script, "other.d"},
                                             {"--import", script, "-d", "x"}}) {
    const Result r = run(args);
    EXPECT_EQ(r.exitCode, 2) << args.size();
    EXPECT_NE(r.err.find("--import"), std::string::npos) << r.err;
  }
}

TEST_F(ConvertCli, WrongCommandLinesGiveTwoAndTheUsage) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  // Command lines that must give 2. They are: no input, an unknown option, -o or -d without a
  // value, two inputs without -d, -o together with two inputs or with -d, two -o, and -d without
  // any input.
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
  // Checked after all cases: no wrong command line created any file.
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

// --help prints the file the manual page is made from, and that file lists every option and mode.
TEST_F(ConvertCli, HelpIsTheManualPageSourceAndNamesEveryOption) {
  const Result help = run({"--help"});
  // --help must print the manual page's source file byte for byte.
  EXPECT_EQ(help.out, ReadBytes(PW_CONVERT_HELP));
  // Only the text after the "Optionen:" heading is searched, so names that appear in the usage
  // lines do not count.
  const std::string options = help.out.substr(help.out.find("\nOptionen:\n"));
  for (const std::string option : {"-o", "-d", "--strict", "--import", "--check", "--npc-dir",
                                   "--voice-script", "--map", "--play", "--npc", "--assume", "--choose", "--help",
                                   "--version", "--"}) {
    // Each option must begin an indented line ("\n  " plus the option and a space), so a mere
    // mention in prose does not satisfy the test.
    EXPECT_NE(options.find("\n  " + option + " "), std::string::npos) << option;
  }
  // A wrong call of any mode shows every call, the import's included.
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--import"}, {"--check"}, {"-x"}}) {
    const Result r = run(wrong);
    EXPECT_EQ(r.exitCode, 2) << wrong.front();
    EXPECT_NE(r.err.find("plauderwerk-convert --import SKRIPT.d [-o LISTE.dia]"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("plauderwerk-convert -d ORDNER A.dia B.dia"), std::string::npos) << r.err;
  }
}

#ifndef _WIN32
// Device paths, terminals and signals are POSIX's.
TEST_F(ConvertCli, DescriptorAndDevicePathsAreWrittenAsTheyStand) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  const std::string script = ReadBytes(kCases / "worked_example" / "expected.d");
  // "plauderwerk-convert A.dia -o /dev/stdout >> build.log" appends, as every other way to stdout.
  const fs::path log = dir_ / "build.log";
  pw::test::WriteBytes(log, "fr\xfchere Zeilen\n");
  // A symbolic link in dir_ that points at the standard output device.
  fs::create_symlink("/dev/stdout", dir_ / "link.d");
  // Six ways to reach standard output: the device path, the descriptor path, a link to it, "-" as
  // the output, and "-" as the input with or without "-o -". In every run standard input is the
  // example file, so "-" reads the same list.
  const std::vector<std::vector<std::string>> toStdout = {
      {example, "-o", "/dev/stdout"},
      {example, "-o", "/proc/self/fd/1"},
      {example, "-o", (dir_ / "link.d").string()},
      {example, "-o", "-"},
      {"-", "-o", "-"},
      {"-"},
  };
  // The log keeps its earlier content, and each run must add one script after it. A run that
  // truncated the file instead of appending would lose the earlier bytes.
  std::string expected = "fr\xfchere Zeilen\n";
  for (const auto& args : toStdout) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 2 ? args[2] : ""));
    Streams streams;
    streams.appendOut = log.string();
    streams.in = example;
    const Result r = run(args, kNoLimit, streams);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    expected += script;
    EXPECT_EQ(ReadBytes(log), expected);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.d"));
  // Only the log and the link are in dir_: no output went to a regular file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "nothing else made";

  // A link to a device is written through, not replaced by a file.
  fs::create_symlink("/dev/null", dir_ / "leer.d");
  // Writing through a link to /dev/null must succeed and keep the link, not replace it with a
  // file.
  EXPECT_EQ(run({example, "-o", (dir_ / "leer.d").string()}).exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "leer.d"));

  // Standard input with -d has no name to give its output.
  EXPECT_EQ(run({"-d", dir_.string(), "-"}).exitCode, 2);
}

// Where the script and the messages reach one file, the check's errors stand before the script there,
// as the reader of that file sees them.
TEST_F(ConvertCli, ErrorsStandBeforeTheScriptInTheFileTheyShare) {
  // The same case with two unclosed headers; its two errors must reach the shared log before the
  // script.
  const fs::path broken = fs::path(PW_TEST_DATA) / "check" / "header_end" / "hit.dia";
  const std::string errors =
      broken.string() + ":1: Fehler: Der Kopf \"DIA_A\" hat keine Endzeile (\"Ende von Kopf\")\n" +
      broken.string() + ":8: Fehler: Der Kopf \"DIA_C\" hat keine Endzeile (\"Ende von Kopf\")\n";
  const std::string script = ConvertDiaText(ReadBytes(broken));
  const fs::path log = dir_ / "build.log";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{broken.string()},
        std::vector<std::string>{broken.string(), "-o", "/dev/stderr"}}) {
    SCOPED_TRACE(args.back());
    pw::test::WriteBytes(log, "");
    Streams streams;
    streams.appendOut = log.string();
    // Standard error is opened on the same log with O_APPEND, like standard output. So the log
    // shows both streams in the order in which they were written.
    streams.err = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(streams.err, 0);
    const Result r = run(args, kNoLimit, streams);
    ::close(streams.err);
    EXPECT_EQ(r.exitCode, 0);
    // The order in the shared file: errors first, then the script.
    EXPECT_EQ(ReadBytes(log), errors + script);
  }
}

#endif

// A list large enough to be mapped rather than read, checked as the core checks its lines: --check
// prints every problem, the conversion (its check beside the script) the errors among them.
TEST_F(ConvertCli, LargeListIsCheckedAsTheCoreChecksIt) {
  std::string bytes;
  // 3u << 19 is 1,572,864 bytes. The hit lists of all check cases are joined again and again until
  // the list is at least that large.
  while (bytes.size() < (3u << 19)) {
    for (const auto& e : fs::directory_iterator(fs::path(PW_TEST_DATA) / "check")) {
      if (fs::exists(e.path() / "hit.dia")) bytes += ReadBytes(e.path() / "hit.dia");
    }
  }
  const fs::path input = dir_ / "gross.dia";
  pw::test::WriteBytes(input, bytes);
  std::string problems;
  std::string errors;
  // Here the list is split into lines with SplitLines, as the core reads a file; the expected text
  // is formatted as in the many-problems test.
  for (const pw::Problem& problem : pw::CheckDialogueList(pw::VectorLineList(pw::SplitLines(bytes)))) {
    const std::string line = input.string() + ":" + std::to_string(problem.line + 1) + ": " +
                             pw::Cp1252ToUtf8(pw::SeverityWord(problem.severity)) + ": " +
                             pw::Cp1252ToUtf8(problem.text) + "\n";
    problems += line;
    if (problem.severity == pw::Severity::Error) errors += line;
  }
  ASSERT_FALSE(errors.empty());

  const Result checked = run({"--check", input.string()});
  EXPECT_EQ(checked.exitCode, 1);
  EXPECT_EQ(checked.out, problems);
  // --check reports its problems on standard output and writes nothing to standard error.
  EXPECT_EQ(checked.err, "");

  const fs::path script = dir_ / "gross.d";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{input.string()},
        std::vector<std::string>{input.string(), "-o", script.string()}}) {
    SCOPED_TRACE(args.back());
    const Result converted = run(args);
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.err, errors);
    // With a single argument the script goes to standard output; otherwise it goes to the -o file.
    EXPECT_EQ(args.size() == 1 ? converted.out : ReadBytes(script), ConvertDiaText(bytes));
  }
}

TEST_F(ConvertCli, TwoInputsWithTheSameOutputAreRefusedBeforeAnyWrite) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  fs::create_directories(dir_ / "out");
  // On Windows "Hallo.dia" and "Hallo.DIA" are one file.
  for (const char* name : {"a/Hallo.dia", "b/Hallo.dia", "b/Hallo.DIA", "Wirt.dia"}) {
    fs::copy_file(example, dir_ / name, fs::copy_options::overwrite_existing);
  }
  const std::string a = (dir_ / "a" / "Hallo.dia").string();
  const std::string b = (dir_ / "b" / "Hallo.DIA").string();
  const std::string out = (dir_ / "out" / "Hallo.d").string();
  // In the first case a and b map to out/Hallo.d, because the suffix is dropped in any case. In
  // the second case a is named twice. Wirt.dia comes first in both.
  const std::vector<std::vector<std::string>> cases = {
      {"-d", (dir_ / "out").string(), (dir_ / "Wirt.dia").string(), a, b},
      {"-d", (dir_ / "out").string(), a, (dir_ / "Wirt.dia").string(), a},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    // The message must name the first input, the clashing input and the output they share, each in
    // quotes.
    EXPECT_NE(r.err.find("\"" + a + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"" + args.back() + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"" + out + "\""), std::string::npos) << r.err;
    // The clash is found before any conversion: even Wirt.d, which comes before the clash, must
    // not exist.
    EXPECT_TRUE(fs::is_empty(dir_ / "out")) << "nothing may be written, not even Wirt.d";
  }
}

#ifndef _WIN32
TEST_F(ConvertCli, BatchShowsItsProgressOnATerminalOnly) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  fs::create_directory(dir_ / "out");
  fs::copy_file(kCases / "one_line" / "input.dia", dir_ / "Zeile.dia");
  // Three inputs, the middle one missing, so the run gives 1 either way.
  const std::vector<std::string> args = {"-d", (dir_ / "out").string(), example,
                                         (dir_ / "fehlt.dia").string(), (dir_ / "Zeile.dia").string()};
  // Not a terminal: only the failed input is reported.
  const Result quiet = run(args);
  EXPECT_EQ(quiet.exitCode, 1);
  // When standard error is a file, no progress text ("Dateien") appears.
  EXPECT_EQ(quiet.err.find("Dateien"), std::string::npos) << quiet.err;

  // A pseudo terminal is made. Its other side becomes the converter's standard error, so the
  // converter sees a terminal.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    GTEST_SKIP() << "no pseudo terminal to be the converter's standard error";
  }
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  // The folder is emptied so the outputs checked at the end come from the terminal run.
  fs::remove_all(dir_ / "out");
  fs::create_directory(dir_ / "out");
  Streams streams;
  streams.err = terminal;
  const Result shown = run(args, kNoLimit, streams);
  ::close(terminal);
  std::string screen;
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
    screen.append(buffer, static_cast<size_t>(n));
  ::close(master);

  EXPECT_EQ(shown.exitCode, 1);
  // Each of the three steps must be counted on the screen, and the missing input must be named
  // there.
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
  // SIGIO and SIGCHLD are blocked so that they stay pending and writerWaits() can collect them
  // with sigtimedwait. F_SETOWN sends the lease-break SIGIO to this process; F_SETLEASE with
  // F_RDLCK takes the read lease.
  explicit Lease(const fs::path& file) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGIO);
    sigaddset(&signals_, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &signals_, &previous_);
    fd_ = ::open(file.c_str(), O_RDONLY);
    held_ = fd_ >= 0 && ::fcntl(fd_, F_SETOWN, ::getpid()) == 0 && ::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0;
  }
  // Closing the descriptor gives up the lease, which lets a waiting open go on.
  ~Lease() {
    if (fd_ >= 0) ::close(fd_);
    // A notice that came meanwhile is taken before the signals are let through again.
    const struct timespec now {};
    // A zero timeout collects pending signals without waiting.
    while (::sigtimedwait(&signals_, nullptr, &now) > 0) {
    }
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  bool held() const { return held_; }

  // True when a writer waits for the lease; false when the child ended first or nothing came.
  bool writerWaits() {
    // Waits up to 60 seconds. SIGCHLD ends the wait early when the child exits, and then the
    // result is false.
    const struct timespec patience { 60, 0 };
    return ::sigtimedwait(&signals_, nullptr, &patience) == SIGIO;
  }

 private:
  // The blocked set and the mask that the destructor puts back.
  sigset_t signals_, previous_;
  int fd_ = -1;
  bool held_ = false;
};

// Names in dir that start with ".pw-save-": rfind with position 0 matches only a prefix.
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
  // Each signal is tried in turn, on a target reset to its old content.
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    pw::test::WriteBytes(target, old);
    // The lease is taken before the fork, so the converter's open for writing blocks on it.
    Lease lease(target);
    if (!lease.held()) GTEST_SKIP() << "file leases are not available here: " << std::strerror(errno);

    const std::string program = ConverterPath();
    const std::string output = target.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The child inherits the blocked SIGIO and SIGCHLD from the Lease. It unblocks every signal
      // so the signal sent below can end it.
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      // As started from a terminal, whatever this test's parent ignores.
      for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
      // The converter's output is discarded; only its exit status and the files matter.
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(program.c_str(), program.c_str(), example.c_str(), "-o", output.c_str(), nullptr);
      ::_exit(126);
    }
    // Returns once the converter blocks opening the target, after its temporary file exists.
    const bool caught = lease.writerWaits();
    // Taken while the converter is still blocked, so exactly one temporary file should be seen.
    const std::vector<std::string> during = TemporaryFiles(dir_);
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(caught) << "the converter never waited to open its target";
    EXPECT_EQ(during.size(), 1u) << "the interrupt came while the temporary file existed";
    // The child must end by the signal itself, not with an exit code. A shell then shows 128 plus
    // the signal number.
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig) << "the shell shows 128 + the signal";
    // After the signal no temporary file remains, and the target keeps its old content.
    EXPECT_EQ(TemporaryFiles(dir_), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(target), old);
  }
}

// --- the modes that read a list as a whole: --check and --voice-script ------------------------------

const fs::path kCheckCases = fs::path(PW_TEST_DATA) / "check";

TEST_F(ConvertCli, CheckPrintsOneLinePerProblemAsCompilersDo) {
  const std::string input = (kCheckCases / "duplicate_name" / "hit.dia").string();
  const Result r = run({"--check", input});
  EXPECT_EQ(r.exitCode, 1);
  // Each problem takes one line: path, list line, severity and text. The second duplicate is
  // written in lower case, yet it still counts as the same name.
  EXPECT_EQ(
      r.out,
      input + ":12: Fehler: Der Dialog \"DIA_Wirt_Hallo\" steht zweimal in der Liste (auch in Zeile 3)\n" +
          input + ":17: Fehler: Der Dialog \"dia_wirt_bier\" steht zweimal in der Liste (auch in Zeile 9)\n");
  EXPECT_EQ(r.err, "");
  // --check never writes any file.
  EXPECT_EQ(files(), std::vector<fs::path>{}) << "writes nothing";
}

// Warnings alone give 0; an error or an unreadable input gives 1.
TEST_F(ConvertCli, CheckExitsOneOnlyForErrorsAndUnreadableInputs) {
  const std::string clean = (kCheckCases / "duplicate_name" / "near_miss.dia").string();
  const std::string warnings = (kCheckCases / "no_choice" / "hit.dia").string();
  const std::string errors = (kCheckCases / "last_line" / "hit.dia").string();
  const std::string missing = (dir_ / "fehlt.dia").string();

  const Result none = run({"--check", clean});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, "");
  const Result warned = run({"--check", clean, warnings});
  EXPECT_EQ(warned.exitCode, 0);
  // rfind with position 0 checks that the report starts with this warning.
  EXPECT_EQ(warned.out.rfind(warnings + ":1: Warnung: Der Dialog \"DIA_A\" ist weder important", 0), 0u)
      << warned.out;
  const Result failed = run({"--check", warnings, errors});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.out.find(errors + ":5: Fehler: Die letzte Zeile ist nicht die Einf\xc3\xbcgezeile"),
            std::string::npos)
      << failed.out;
  // The reports follow the inputs in command-line order.
  EXPECT_LT(failed.out.find(warnings + ":"), failed.out.find(errors + ":")) << "inputs in their order";

  // A file that cannot be read is named on stderr; the others are still checked.
  const Result unreadable = run({"--check", missing, warnings});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_NE(unreadable.err.find("Datei " + missing +
                                " kann nicht ge\xc3\xb6"
                                "ffnet werden. "),
            std::string::npos)
      << unreadable.err;
  EXPECT_NE(unreadable.out.find(warnings + ":1: Warnung:"), std::string::npos);
}

TEST_F(ConvertCli, CheckReadsTheNpcListsOnlyFromNpcDir) {
  const fs::path caseDir = kCheckCases / "voice";
  const std::string input = (caseDir / "hit.dia").string();
  // This warning, about the voice 7 against the list's 5, can only come from the NPC lists.
  const std::string mismatch =
      input + ":8: Warnung: Die Stimmennummer 7 passt nicht zu \"Wirt\": die Npc-Liste gibt 5\n";

  const Result withLists = run({"--check", "--npc-dir", caseDir.string(), input});
  EXPECT_EQ(withLists.exitCode, 0) << withLists.err;
  EXPECT_NE(withLists.out.find(mismatch), std::string::npos) << withLists.out;
  // A trailing slash and --npc-dir after the input must give the same report.
  const Result withSlash = run({"--check", input, "--npc-dir", caseDir.string() + "/"});
  EXPECT_EQ(withSlash.out, withLists.out);

  // Without --npc-dir no check that needs the NPC lists runs.
  const Result without = run({"--check", input});
  EXPECT_EQ(without.exitCode, 0);
  EXPECT_EQ(without.out.find("Npc-Liste"), std::string::npos) << without.out;

  // dir_ holds no NPC lists: the run gives 1, names the instance list it cannot open, and checks
  // nothing.
  const Result noLists = run({"--check", "--npc-dir", dir_.string(), input});
  EXPECT_EQ(noLists.exitCode, 1);
  EXPECT_NE(noLists.err.find("Npc_Instancen.GothicList kann nicht ge\xc3\xb6"
                             "ffnet werden"),
            std::string::npos)
      << noLists.err;
  EXPECT_EQ(noLists.out, "");
}

TEST_F(ConvertCli, VoiceScriptToStandardOutputAndToAFile) {
  const std::string example = (kCases / "worked_example" / "input.dia").string();
  // The expected table is built by the core from the same list.
  const std::string expected =
      pw::FormatVoiceScriptCsv(pw::CollectSpokenLines(VectorLineList(pw::SplitLines(ReadBytes(example)))));
  // A known row must be present, so the comparison below cannot pass with two empty tables.
  ASSERT_NE(
      expected.find(
          "DIA_Wirt_Arbeit_7_00;DIA_Wirt_Arbeit;Der Held;Zu Wirt;7;Hast du Arbeit f\xc3\xbcr mich?\r\n"),
      std::string::npos);

  const Result toStdout = run({"--voice-script", example});
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, expected);
  EXPECT_EQ(toStdout.err, "");

  const Result toFile = run({"--voice-script", example, "-o", (dir_ / "A.csv").string()});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(ReadBytes(dir_ / "A.csv"), expected);
}

TEST_F(ConvertCli, VoiceScriptOfAnUnreadableOrBrokenListGivesOneAndNoFile) {
  const Result missing =
      run({"--voice-script", (dir_ / "fehlt.dia").string(), "-o", (dir_ / "A.csv").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("kann nicht ge\xc3\xb6"
                             "ffnet werden"),
            std::string::npos)
      << missing.err;

  const fs::path broken = dir_ / "kaputt.dia";
  std::ofstream(broken, std::ios::binary) << "    :  :Ende von Condition:\r\n<>\r\n";
  const Result r = run({"--voice-script", broken.string(), "-o", (dir_ / "A.csv").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Listenindex \xc3\xbc"
                       "berschreitet das Maximum (-1)"),
            std::string::npos)
      << r.err;
  // Only the input file remains: the failed run wrote no A.csv.
  EXPECT_EQ(files(), std::vector<fs::path>{fs::path("kaputt.dia")});

  // The target's folder does not exist, so the table cannot be created and the run gives 1.
  const Result unwritable = run({"--voice-script", (kCases / "worked_example" / "input.dia").string(), "-o",
                                 (dir_ / "fehlt" / "A.csv").string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("kann nicht erstellt werden"), std::string::npos) << unwritable.err;
}

TEST_F(ConvertCli, WrongCommandLinesOfTheListModesGiveTwo) {
  const std::string a = (kCases / "worked_example" / "input.dia").string();
  // Wrong lines for the list modes: --npc-dir without a value, without an input or given twice,
  // and -o or -d with --check. Also: two modes, an unknown option, --voice-script without an
  // input, with two inputs, with --npc-dir, with -o missing or given twice, and an empty -o path.
  const std::vector<std::vector<std::string>> cases = {
      {"--check"},
      {"--check", "--npc-dir"},
      {"--check", "--npc-dir", dir_.string()},
      {"--check", "--npc-dir", dir_.string(), "--npc-dir", dir_.string(), a},
      {"--check", "-o", (dir_ / "x.txt").string(), a},
      {"--check", "-d", dir_.string(), a},
      {"--check", "--voice-script", a},
      {"--check", "--frobnicate", a},
      {"--voice-script"},
      {"--voice-script", a, a},
      {"--voice-script", "--npc-dir", dir_.string(), a},
      {"--voice-script", a, "-o"},
      {"--voice-script", a, "-o", (dir_ / "x.csv").string(), "-o", (dir_ / "y.csv").string()},
      {a, "--voice-script", "-o", ""},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    std::string line;
    for (const auto& arg : args) line += arg + " ";
    EXPECT_EQ(r.exitCode, 2) << line;
    // Each of them prints the usage that includes the --check call.
    EXPECT_NE(r.err.find("plauderwerk-convert --check [--npc-dir ORDNER]"), std::string::npos)
        << line << r.err;
    EXPECT_EQ(r.out, "") << line;
  }
  // No wrong command line created any file.
  EXPECT_EQ(files(), std::vector<fs::path>{});
  // After "--" a name that looks like a mode is an input file.
  EXPECT_EQ(run({"--", "--check"}).exitCode, 1);
  // --help must list the --voice-script call with its optional -o.
  EXPECT_NE(run({"--help"}).out.find("--voice-script EINGABE.dia [-o AUSGABE.csv]"), std::string::npos);
}
#endif

}  // namespace
}  // namespace pw

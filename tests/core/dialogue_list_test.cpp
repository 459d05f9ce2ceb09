/*
 * Tests for the dialogue line list: how far an element's block reaches and how much of it a delete
 * removes, how one line is classified, how raw bytes split into lines, and how .dia files load and
 * save. Block and classification tests build a VectorLineList from the sample list or from small
 * hand-made lists and pass a SearchState to each call. Two tests compare fast code with a plain
 * reference over many generated inputs: ClassifyLine against the search helpers, including the
 * search cursor they leave, and SplitLines against a byte walk. File tests use the TempDirTest
 * fixture's dir_, and the POSIX-only ones fork a child for the file-size limit and the named pipe.
 */
#include "common/sample_lists.h"
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/dia_file.h"
#include "dialogue/lines.h"
#include "dialogue/selection.h"
#include "io/file_io.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using pw::test::TempDirTest;
using pw::test::WriteBytes;

// Returns a new vector on each call, so every test starts from the same 14 lines whatever an
// earlier call did to its own copy.
std::vector<std::string> ExampleList() { return pw::test::GrussList(); }

using TempDir = TempDirTest;

// Worked numbers: the header at 0 spans the 12 lines after it and the condition at 1 spans 4; a
// zero means the head has no block below it.
TEST(BlockLength, WorkedExample) {
  VectorLineList list(ExampleList());
  SearchState s;
  EXPECT_EQ(BlockLength(s, list, 0, "Kopf"), 12);
  EXPECT_EQ(BlockLength(s, list, 1, "Condition"), 4);
  EXPECT_EQ(BlockLength(s, list, 2, "Code"), 1);
  EXPECT_EQ(BlockLength(s, list, 6, "Message"), 1);
  EXPECT_EQ(BlockLength(s, list, 8, "Message"), 1);
  EXPECT_EQ(BlockLength(s, list, 10,
                        "Gespr\xe4"
                        "ch beenden"),
            0);
  EXPECT_EQ(BlockLength(s, list, 0, "kopf"), 0);  // kinds are compared exactly
}

// Covers a head followed at once by a slot (0), a header with no end line that counts to the end
// of the list (2), a head that is the last line (0), a blank-only line that stops a code block
// after 1, and a condition whose count of 3 includes its end line but not the "x" after it.
TEST(BlockLength, EdgesOfTheList) {
  SearchState s;
  struct Case {
    std::vector<std::string> lines;
    int head;
    const char* kind;
    int expected;
  } cases[] = {
      {{"    <>Message: a, 1 | b : ", "    <>"}, 0, "Message", 0},
      {{"    <>Message: a, 1 | b : ", "    :  :Message: \"x\"", "    :  :Message: \"y\""}, 0, "Message", 2},
      {{"<>Kopf: a | b | ", "    <>", "    <>Message: a, 1 | b : "}, 0, "Kopf", 2},  // no end line
      {{"<>Kopf: a | b | "}, 0, "Kopf", 0},                                          // last line
      {{"    <>Eigener Code: ", "    :  :Code: a", "   ", "    :  :Code: b"}, 0, "Code", 1},
      {{"    <>Condition:", "  ", "        <>", "    :  :Ende von Condition:", "x"}, 0, "Condition", 3},
  };
  for (const auto& c : cases) {
    VectorLineList list(c.lines);
    EXPECT_EQ(BlockLength(s, list, c.head, c.kind), c.expected) << c.lines.front() << " " << c.kind;
  }
}

TEST(BlockLength, ConditionEndLineDoesNotEndTheHeader) {
  VectorLineList list(ExampleList());
  SearchState s;
  // Line 5 is the condition end line at level 1: it has a blank at position 1.
  EXPECT_EQ(BlockLength(s, list, 0, "Kopf"), 12);
}

// A one-line list has only index 0, so 1 is just past the end; the second call checks that the
// message names the list's count in parentheses.
TEST(BlockLength, PastTheEndIsAnIndexError) {
  VectorLineList list({"<>"});
  SearchState s;
  EXPECT_THROW(BlockLength(s, list, 1, "Kopf"), ListIndexError);
  try {
    BlockLength(s, list, 1, "Kopf");
  } catch (const ListIndexError& e) {
    EXPECT_STREQ(e.what(),
                 "Listenindex \xc3\xbc"
                 "berschreitet das Maximum (1)");
  }
}

// Deleting the header keeps its head and the root slot: 14 - 12 = 2 lines. Deleting the condition
// leaves 14 - 4 = 10, and the message that was at index 6 moves up to 2. A head with a block
// length of 0 changes nothing.
TEST(DeleteBlock, RemovesTheBlockAndKeepsTheHead) {
  SearchState s;
  VectorLineList list(ExampleList());
  DeleteBlock(s, list, 0, "Kopf");
  EXPECT_EQ(list.lines(), (std::vector<std::string>{ExampleList()[0], "<>"}));

  VectorLineList other(ExampleList());
  DeleteBlock(s, other, 1, "Condition");
  EXPECT_EQ(other.count(), 10);
  EXPECT_EQ(other.at(2), "    <>Message: Der Held, 15 | Zu Bauer : ");

  VectorLineList untouched(ExampleList());
  DeleteBlock(s, untouched, 10,
              "Gespr\xe4"
              "ch beenden");
  EXPECT_EQ(untouched.count(), 14);
}

// A block whose end line is missing (a hand-edited file) loses only its own lines; the elements that
// follow it, the root slot line included, stay.
TEST(DeleteBlock, BlockWithoutEndLineStopsAtTheNextElement) {
  // In each case the deletion stops before the next line that starts an element at the block's
  // indent or shallower, and the head itself always stays.
  SearchState s;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int head;
    const char* kind;
    std::vector<std::string> expected;
  } cases[] = {
      {"header before a header",
       {"<>Kopf: a | b | ", "    <>Message: a, 1 | b : ", "    :  :Message: \"x\"", "    <>",
        "<>Kopf: c | d | ", "    <>", ":  :Ende von Kopf: \"c\"", "<>"},
       0,
       "Kopf",
       {"<>Kopf: a | b | ", "<>Kopf: c | d | ", "    <>", ":  :Ende von Kopf: \"c\"", "<>"}},
      {"header before the root slot line",
       {"<>Kopf: a | b | ", "    <>", "<>"},
       0,
       "Kopf",
       {"<>Kopf: a | b | ", "<>"}},
      {"header before own code",
       {"<>Kopf: a | b | ", "    <>", "<>Eigener Code: ", ":  :Code: x", "<>"},
       0,
       "Kopf",
       {"<>Kopf: a | b | ", "<>Eigener Code: ", ":  :Code: x", "<>"}},
      {"condition before a message of its header",
       {"<>Kopf: a | b | ", "    <>Condition:", "        <>", "    <>Message: a, 1 | b : ", "    <>",
        ":  :Ende von Kopf: \"a\"", "<>"},
       1,
       "Condition",
       {"<>Kopf: a | b | ", "    <>Condition:", "    <>Message: a, 1 | b : ", "    <>",
        ":  :Ende von Kopf: \"a\"", "<>"}},
      {"condition before the next header",
       {"<>Kopf: a | b | ", "    <>Condition:", "        <>", "<>Kopf: c | d | ", "<>"},
       1,
       "Condition",
       {"<>Kopf: a | b | ", "    <>Condition:", "<>Kopf: c | d | ", "<>"}},
      {"whole header keeps working", ExampleList(), 0, "Kopf", {ExampleList()[0], "<>"}},
  };
  for (const auto& c : cases) {
    VectorLineList list(c.lines);
    DeleteBlock(s, list, c.head, c.kind);
    EXPECT_EQ(list.lines(), c.expected) << c.name;
  }
}

// BlockLength itself still counts to the end of the list; only deleting is bounded.
TEST(DeleteLength, BoundsOnlyTheDeletion) {
  // The list has 4 lines, so BlockLength 3 reaches the end; DeleteLength 1 stops before the second
  // header at index 2. A head asked for with the wrong kind gives 0.
  SearchState s;
  VectorLineList list({"<>Kopf: a | b | ", "    <>", "<>Kopf: c | d | ", "<>"});
  EXPECT_EQ(BlockLength(s, list, 0, "Kopf"), 3);
  EXPECT_EQ(DeleteLength(s, list, 0, "Kopf"), 1);
  EXPECT_EQ(DeleteLength(s, list, 0, "Message"), 0);
}

// The context is checked to be Full before deleting; the list shrinks from 6 to 4 lines, the two
// removed being the header head and its slot, and the second header moves to index 0.
TEST(DeleteSelectedElement, HeaderWithoutEndLineLeavesTheNextHeader) {
  ProgramState state;
  VectorLineList list(
      {"<>Kopf: a | b | ", "    <>", "<>Kopf: c | d | ", "    <>", ":  :Ende von Kopf: \"c\"", "<>"});
  state.SelectedIndex = 0;
  EXPECT_EQ(ReadSelectionContext(state, list), ContextMenu::Full);
  EXPECT_EQ(DeleteSelectedElement(state, list), 2);
  EXPECT_EQ(list.lines(),
            (std::vector<std::string>{"<>Kopf: c | d | ", "    <>", ":  :Ende von Kopf: \"c\"", "<>"}));
}

// A head with no colon after its marker yields the word "nichts gefunden", and an empty line
// yields the error text in both indent and word, so callers get those strings, not empty ones.
TEST(ClassifyLine, KindsOfTheGrammar) {
  SearchState s;
  struct Case {
    std::string line;
    LineKind kind;
    std::string indent, word;
  } cases[] = {
      {"<>", LineKind::Slot, "", ""},
      {"    <>", LineKind::Slot, "    ", ""},
      {"    <> ", LineKind::Head, "    ", "nichts gefunden"},  // blanks after the slot marker
      {"<>Kopf: a | b | ", LineKind::Head, "", "Kopf"},
      {"    <>Gespr\xe4"
       "ch beenden:",
       LineKind::Head, "    ",
       "Gespr\xe4"
       "ch beenden"},
      {"    :  :Message: \"<>\"", LineKind::TextOrEnd, "    ", "Message"},
      {":  :Ende von Kopf: \"x\"", LineKind::TextOrEnd, "", "Ende von Kopf"},
      {"", LineKind::TextOrEnd, "Error, leere String(s)", "Error, leere String(s)"},
  };
  for (const auto& c : cases) {
    const LineInfo info = ClassifyLine(s, c.line);
    EXPECT_EQ(info.kind, c.kind) << c.line;
    EXPECT_EQ(info.indent, c.indent) << c.line;
    EXPECT_EQ(info.kindWord, c.word) << c.line;
  }
}

// ClassifyLine as the searches spell it, one after another: what the one scan must give, the search
// cursor included.
LineInfo ClassifyLineBySearches(SearchState& search, std::string_view line) {
  LineInfo info;
  // The slot marker found before any ":" means a slot or head line; otherwise the line is text or
  // an end line.
  if (SearchNeedle(search, kSlotMarker, ":", line, 0) == kSlotMarker) {
    info.indent = std::string(ExtractBetween(search, "", kSlotMarker, line, 0));
    // Anything after the indent and the two marker bytes makes a head: "    <>" has 6 = 4 + 2
    // bytes and is a slot, "    <> " has 7 and is a head.
    if (line.size() > info.indent.size() + 2) {
      info.kind = LineKind::Head;
      info.kindWord = std::string(ExtractBetween(search, info.indent + "<>", ":", line, 0));
    } else {
      info.kind = LineKind::Slot;
    }
    return info;
  }
  info.kind = LineKind::TextOrEnd;
  // For ":  :Ende von Kopf: \"x\"" the indent is "" and the word is what lies between ":  :" and
  // the next ":", that is "Ende von Kopf".
  info.indent = std::string(ExtractBetween(search, "", kTextMarker, line, 0));
  info.kindWord = std::string(ExtractBetween(search, info.indent + ":  :", ":", line, 0));
  return info;
}

TEST(ClassifyLine, SameAsTheSearchesOnEveryShortLine) {
  // Every line of up to seven of these bytes: markers, their parts, a blank, letters of both cases.
  constexpr std::string_view kBytes = "<>: kK";
  std::vector<std::string> lines{""};
  // Grows the list breadth first: each line is extended by every byte until the line being
  // extended already has 7, so all strings of 0 to 7 bytes appear, 1 + 6 + 36 + ... + 279936 =
  // 335923 of them.
  for (size_t from = 0; lines[from].size() < 7; ++from) {
    for (const char c : kBytes) lines.push_back(lines[from] + c);
  }
  // Adds 24 longer lines, each tail behind each head, so real element syntax appears at several
  // indents and behind stray markers.
  for (const std::string tail : {"Kopf: a | b | ", "Message: \"x\"", "Ende von Kopf: \"<>\"", " :  :x: y"}) {
    for (const std::string head : {"", "    ", "    <>", "    :  :", "  :", ":  :"})
      lines.push_back(head + tail);
  }
  for (const std::string& line : lines) {
    // Both scans start with the same cursor, and comparing SearchCursor afterwards demands that
    // the one scan leaves it exactly where the sequence of searches would.
    SearchState fast{7};
    SearchState slow{7};
    const LineInfo got = ClassifyLine(fast, line);
    const LineInfo want = ClassifyLineBySearches(slow, line);
    // ASSERT stops at the first differing line, which the message prints quoted so that blanks are
    // visible.
    ASSERT_EQ(got.kind, want.kind) << '"' << line << '"';
    ASSERT_EQ(got.indent, want.indent) << '"' << line << '"';
    ASSERT_EQ(got.kindWord, want.kindWord) << '"' << line << '"';
    ASSERT_EQ(fast.SearchCursor, slow.SearchCursor) << '"' << line << '"';
  }
  EXPECT_GT(lines.size(), 300000u);
}

// CR, LF and CR LF each end a line; "\n\r\n" and "\r\r" give an empty line between; a last line
// without a break is kept; input ends at the first NUL, so "b\0c" gives "b" and a leading NUL
// gives no lines.
TEST(SplitLines, LineEndsAndNul) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {std::string("\0abc", 4), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.bytes), c.lines);
    // The read-only list over the bytes sees the same lines, as views.
    const BufferLineList views(c.bytes);
    std::vector<std::string> seen;
    for (int i = 0; i < views.count(); ++i) seen.emplace_back(views.at(i));
    EXPECT_EQ(seen, c.lines) << testing::PrintToString(c.bytes);
    // Both one past the end and -1 must throw, not return a view.
    EXPECT_THROW(views.at(views.count()), ListIndexError);
    EXPECT_THROW(views.at(-1), ListIndexError);
  }
}

// Line breaks and NUL bytes anywhere, also across the 64-byte steps of the scan: the lines of a plain
// walk that ends at the first NUL.
TEST(SplitLines, AgreesWithAWalkByteByByte) {
  // A fixed seed makes the 3000 rounds the same on every run.
  uint32_t seed = 99;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const char alphabet[] = {'\r', '\n', 'a', '\xe4', ' ', '\0'};
  for (int round = 0; round < 3000; ++round) {
    // Every third round the string may reach 299 bytes, so lines and breaks fall across several
    // 64-byte steps.
    std::string bytes(next(round % 3 == 0 ? 300 : 70), 'x');
    // A NUL in one round of four, late enough to follow some lines.
    for (char& c : bytes) c = next(3) == 0 ? alphabet[next(round % 4 == 0 ? 6 : 5)] : 'x';
    std::vector<std::string> expected;
    std::string line;
    for (size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
      if (bytes[i] != '\r' && bytes[i] != '\n') {
        line += bytes[i];
        continue;
      }
      expected.push_back(line);
      line.clear();
      // A CR directly followed by LF is one break, not two.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    // An unfinished last line counts only when it has bytes, which matches "\r\n" giving a single
    // empty line.
    if (!line.empty()) expected.push_back(line);
    ASSERT_EQ(SplitLines(bytes), expected) << testing::PrintToString(bytes);
    const BufferLineList views(bytes);
    ASSERT_EQ(views.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < views.count(); ++i) ASSERT_EQ(views.at(i), expected[static_cast<size_t>(i)]);
  }
}

// A list whose line table outgrows its first guess several times, on memory of its own kind (huge
// pages where the system has them): every line is still where it was.
TEST(BufferLineList, ALargeListOfShortLinesKeepsEveryLine) {
  // Lines hold i % 100000, at most 5 digits, plus at most 2 break bytes, so 9 bytes per line is
  // enough to reserve; every third line ends with LF alone.
  constexpr int kLines = 3'000'000;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(kLines) * 9);
  for (int i = 0; i < kLines; ++i) bytes.append(std::to_string(i % 100000)).append(i % 3 == 0 ? "\n" : "\r\n");
  const BufferLineList list(bytes);
  ASSERT_EQ(list.count(), kLines);
  // FAIL on the first wrong line, instead of an EXPECT, keeps a broken table from printing
  // millions of failures.
  for (int i = 0; i < kLines; ++i) {
    if (list.at(i) != std::to_string(i % 100000)) FAIL() << "line " << i << ": " << list.at(i);
  }
}

// Every line is written with CR LF, the last included; loading replaces the single "<>" the list
// started with.
TEST_F(TempDir, DiaRoundTripIsByteForByte) {
  VectorLineList list(ExampleList());
  const fs::path file = dir_ / "gruss.dia";
  ASSERT_TRUE(SaveDiaFile(file.string(), list));
  std::string expected;
  for (const auto& line : ExampleList()) expected += line + "\r\n";
  EXPECT_EQ(ReadBytes(file), expected);

  VectorLineList loaded({"<>"});
  ASSERT_TRUE(LoadDiaFile(file.string(), loaded));
  EXPECT_EQ(loaded.lines(), ExampleList());
}

// A failed load leaves the list as it was, both for a file that does not exist and for a path
// naming a folder.
TEST_F(TempDir, LoadingAMissingFileKeepsTheList) {
  VectorLineList list({"keep"});
  const FileResult r = LoadDiaFile((dir_ / "nope.dia").string(), list);
  EXPECT_FALSE(r);
  EXPECT_NE(r.message.find("Datei " + (dir_ / "nope.dia").string() +
                           " kann nicht ge\xc3\xb6"
                           "ffnet werden. "),
            std::string::npos)
      << r.message;
  EXPECT_EQ(list.lines(), std::vector<std::string>{"keep"});

  const FileResult folder = LoadDiaFile(dir_.string(), list);
  EXPECT_FALSE(folder);
  EXPECT_EQ(list.lines(), std::vector<std::string>{"keep"});
}

TEST_F(TempDir, SaveIntoAMissingFolderReportsAndWritesNothing) {
  VectorLineList list(ExampleList());
  const fs::path file = dir_ / "missing" / "x.dia";
  const FileResult r = SaveDiaFile(file.string(), list);
  EXPECT_FALSE(r);
  EXPECT_NE(r.message.find("Datei \"" + file.string() + "\" kann nicht erstellt werden. "), std::string::npos)
      << r.message;
  // A failed save must not leave a file at the target path.
  EXPECT_FALSE(fs::exists(file));
}

// The path runs through a regular file, so the save fails and that file keeps its one byte.
TEST_F(TempDir, SaveThroughARegularFileFails) {
  WriteBytes(dir_ / "plain", "x");
  VectorLineList list({"<>"});
  EXPECT_FALSE(SaveDiaFile((dir_ / "plain" / "x.dia").string(), list));
  EXPECT_EQ(ReadBytes(dir_ / "plain"), "x");
}

#ifndef _WIN32
// Resource limits, file modes and named pipes are POSIX's; Windows has none of them.
TEST_F(TempDir, FullDiskKeepsTheOldFile) {
  // A file-size limit stands in for a full disk; the writer runs in a child with SIGXFSZ ignored.
  const fs::path file = dir_ / "old.dia";
  WriteBytes(file, "old contents\r\n");
  // The child takes the limit so the parent's own files stay unlimited; 2000 lines of 100 bytes
  // exceed the 1024-byte limit.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      1024, 1024
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<std::string> big(2000, std::string(100, 'x'));
    VectorLineList list(big);
    const FileResult r = SaveDiaFile(file.string(), list);
    // Exit code 0 only when the save reports failure with the create message; _Exit skips the test
    // framework's teardown in the child.
    std::_Exit(!r && r.message.find("kann nicht erstellt werden") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(file), "old contents\r\n");
  // After the failed save only old.dia may remain in the folder, with its old bytes.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "old.dia") << "temporary file left behind";
  }
}

// Owner read and write plus group read must survive the save unchanged.
TEST_F(TempDir, SaveKeepsTheFileMode) {
  const fs::path file = dir_ / "mode.dia";
  WriteBytes(file, "x");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  VectorLineList list({"<>"});
  ASSERT_TRUE(SaveDiaFile(file.string(), list));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The child writes while the parent reads, since opening either end of a FIFO waits for the other;
// afterwards the path must still be a FIFO, not a regular file put in its place.
TEST_F(TempDir, SaveToAPipeWritesDirectly) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    VectorLineList list({"<>"});
    std::_Exit(SaveDiaFile(fifo.string(), list) ? 0 : 1);
  }
  EXPECT_EQ(ReadBytes(fifo), "<>\r\n");
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_fifo(fifo));
}
#endif

}  // namespace
}  // namespace pw

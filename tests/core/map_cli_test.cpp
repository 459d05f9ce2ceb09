// plauderwerk-convert --map end to end, and --check over several lists: the binary run in a child
// process with files for its output.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/dia_file.h"
#include "support/child_process.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using Result = pw::test::ChildResult;

// An example script that lies two levels above the test data directory. It is passed to --map as a
// script, and the import turns it into a list when one is needed.
const fs::path kHedda = fs::path(PW_TEST_DATA) / ".." / ".." / "examples" / "Wirtin_Hedda.d";
// A small script from the test data. Its three dialogues are counted below as three boxed nodes.
const fs::path kRamon = fs::path(PW_TEST_DATA) / "map" / "ramon.d";

// Counts overlapping hits, because each search resumes one character after the last match start;
// Count("aaa", "aa") gives 2.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test gets its own temporary directory dir_. Every output path is built inside it, so the
// "nothing written" checks can list dir_ and expect it to be empty.
class MapCli : public pw::test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Asserting in SetUp stops the test before its body. A missing binary then gives one failure
    // that names its path, instead of one failure per child run.
    ASSERT_TRUE(fs::exists(fs::u8path(pw::test::ConverterPath()))) << pw::test::ConverterPath();
  }
  // Runs the converter with the given arguments and dir_. The result carries the exit code and the
  // captured standard output and error.
  Result run(const std::vector<std::string>& args) {
    return pw::test::RunChild(pw::test::ConverterPath(), args, dir_);
  }
  // Builds a path inside dir_, so files the child writes land where the fixture can read and list
  // them.
  std::string path(const char* name) const { return (dir_ / name).string(); }
};

// Mixes a script and an imported list in one --map call. Edges between their dialogues must be
// drawn in both directions.
TEST_F(MapCli, DotOfAScriptAndAListTogether) {
  // The second input as a list: what the import makes of it.
  ASSERT_EQ(run({"--import", kRamon.string(), "-o", path("ramon.dia")}).exitCode, 0);
  // The first input is a script and the second is the list made just above. --map takes both kinds
  // in one call.
  const Result r = run({"--map", kHedda.string(), path("ramon.dia"), "-o", path("karte.dot")});
  // On success with -o, standard output stays empty; the whole drawing goes to the file.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string dot = ReadBytes(dir_ / "karte.dot");
  // 47 dialogues of Hedda and 3 of Ramon, each a node with its own name.
  EXPECT_EQ(Count(dot, "shape=box, style=\"rounded,filled\""), 50) << dot;
  // A condition in one file that names a dialogue of the other becomes an edge across the two
  // files.
  EXPECT_NE(dot.find("\"DIA_Hedda_Ramon\" -> \"DIA_Ramon_Lagerhaus\""), std::string::npos);
  EXPECT_NE(dot.find("\"DIA_Ramon_Keller\" -> \"DIA_Hedda_Keller\""), std::string::npos);
  // The NPC's name appears as an HTML-like table cell, which is how the cluster label is drawn.
  EXPECT_NE(dot.find(">VLK_472_Ramon</td>"), std::string::npos) << "a cluster per NPC";
  // Dialogues of files not given are drawn as missing.
  EXPECT_NE(dot.find("\"DIA_Bosun_Kisten\" [id="), std::string::npos);
  // The doubled backslash matches a literal \n escape inside a DOT label, here the line break
  // before the word marking a dialogue as missing.
  EXPECT_NE(dot.find("\\nfehlt"), std::string::npos);
}

#ifdef PW_CONVERT_DRAWS_SVG
// Only built when the converter can render SVG itself. Each node and edge group is checked against
// the DOT of the same input.
TEST_F(MapCli, SvgHasANodeGroupWithItsNamePerDialogueAndAGroupPerEdge) {
  const Result r = run({"--map", kHedda.string(), "-o", path("karte.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string svg = ReadBytes(dir_ / "karte.svg");
  // rfind with position 0 only looks at the start, so this asserts the file begins with an XML
  // declaration.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  for (const char* name : {"DIA_Hedda_EXIT", "DIA_Hedda_Hallo", "DIA_Hedda_Keller", "DIA_Hedda_PICKPOCKET"}) {
    // Each named dialogue must have exactly one title; a second would mean a duplicate node.
    EXPECT_EQ(Count(svg, std::string("<title>") + name + "</title>"), 1) << name;
  }
  // The DOT of the same input tells how many nodes and edges there are.
  ASSERT_EQ(run({"--map", kHedda.string(), "-o", path("karte.dot")}).exitCode, 0);
  const std::string dot = ReadBytes(dir_ / "karte.dot");
  // Node groups in the SVG must equal node statements in the DOT, which carry ids starting with
  // "n".
  EXPECT_EQ(Count(svg, "class=\"node\""), Count(dot, " [id=\"n"));
  // Edge groups must equal the arrows in the DOT, so the renderer neither drops nor adds edges.
  EXPECT_EQ(Count(svg, "class=\"edge\""), Count(dot, " -> "));
  // A lower bound so that both counts can't agree at zero.
  EXPECT_GE(Count(svg, "class=\"edge\""), 60);

  // Without -o, and with "-o -", the SVG goes to standard output.
  const Result out = run({"--map", kRamon.string()});
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_NE(out.out.find("<title>DIA_Ramon_Keller</title>"), std::string::npos);
  // "-o -" must give byte for byte the same standard output as leaving -o out.
  EXPECT_EQ(run({"--map", kRamon.string(), "-o", "-"}).out, out.out);
}

#ifdef _WIN32
// The Graphviz built for Windows has no PNG renderer: the refusal names the SVG instead.
TEST_F(MapCli, PngIsRefusedWhereGraphvizHasNoPngOutput) {
  // The extension is upper case on purpose: it must still be recognised as PNG before it is
  // refused.
  const Result r = run({"--map", kRamon.string(), "-o", path("karte.PNG")});
  // Exit code 2 is used for refused requests here and for usage errors further down.
  EXPECT_EQ(r.exitCode, 2);
  // The refusal must suggest an SVG output containing "-o KARTE.svg".
  EXPECT_NE(r.err.find("-o KARTE.svg"), std::string::npos) << r.err;
  // The refusal comes before any file is created.
  EXPECT_FALSE(fs::exists(dir_ / "karte.PNG"));
}
#else
// Renders PNG through Graphviz, with an upper-case extension as above.
TEST_F(MapCli, PngIsWrittenThroughGraphviz) {
  const Result r = run({"--map", kRamon.string(), "-o", path("karte.PNG")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The file must start with the eight-byte PNG signature.
  EXPECT_EQ(ReadBytes(dir_ / "karte.PNG").rfind("\x89PNG\r\n\x1a\n", 0), 0u);
}
#endif
#else
// Without SVG rendering, both drawing formats are refused with exit code 2 and a hint towards
// .dot. A DOT output still succeeds.
TEST_F(MapCli, WithoutGraphvizDrawingsAreRefusedAndDotStillWritten) {
  for (const char* name : {"karte.svg", "karte.png"}) {
    const Result r = run({"--map", kRamon.string(), "-o", path(name)});
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_NE(r.err.find("-o KARTE.dot"), std::string::npos) << r.err;
    // No partial drawing is left behind after a refusal.
    EXPECT_FALSE(fs::exists(dir_ / name));
  }
  EXPECT_EQ(run({"--map", kRamon.string(), "-o", path("karte.dot")}).exitCode, 0);
}
#endif

// Reads the same script once from a file and once from standard input. The two DOT outputs must
// match byte for byte.
TEST_F(MapCli, AScriptOnStandardInputIsImportedAsOeffnenDoes) {
  // A DOT written from the file, used as the reference for the other inputs.
  ASSERT_EQ(run({"--map", kRamon.string(), "-o", path("datei.dot")}).exitCode, 0);
  pw::test::ChildStreams streams;
  // streams.in names a file whose contents become the child's standard input.
  streams.in = kRamon.string();
  const Result fromStdin = pw::test::RunChild(pw::test::ConverterPath(),
                                              {"--map", "-", "-o", path("eingabe.dot")}, dir_, {}, streams);
  ASSERT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
  const std::string dot = ReadBytes(dir_ / "eingabe.dot");
  EXPECT_EQ(dot, ReadBytes(dir_ / "datei.dot"));
  // Three boxed nodes, one per dialogue of the script.
  EXPECT_EQ(Count(dot, "shape=box, style=\"rounded,filled\""), 3) << dot;
  // A script under another name is recognised by its text too; a list stays a list.
  fs::copy_file(kRamon, dir_ / "ramon.txt");
  // A .txt extension gives no hint, so the script is recognised by its contents. The result
  // matches the .d input.
  ASSERT_EQ(run({"--map", path("ramon.txt"), "-o", path("txt.dot")}).exitCode, 0);
  EXPECT_EQ(ReadBytes(dir_ / "txt.dot"), dot);
  ASSERT_EQ(run({"--import", kRamon.string(), "-o", path("ramon.dia")}).exitCode, 0);
  // The imported list is fed through standard input. It must be read as a list, not re-imported as
  // a script.
  streams.in = path("ramon.dia");
  ASSERT_EQ(pw::test::RunChild(pw::test::ConverterPath(), {"--map", "-", "-o", path("liste.dot")}, dir_, {},
                               streams)
                .exitCode,
            0);
  // A list and its source script give the same map.
  EXPECT_EQ(ReadBytes(dir_ / "liste.dot"), dot);
}

// Unsupported extensions are refused by the output name alone. The input does not exist, so
// reading it would produce a different error.
TEST_F(MapCli, AnOutputItCannotWriteIsRefusedBeforeAnythingIsRead) {
  for (const char* name : {"karte.jpg", "karte.pdf", "karte.d"}) {
    const Result r = run({"--map", path("fehlt.dia"), "-o", path(name)});
    EXPECT_EQ(r.exitCode, 2) << name;
    // The message lists the accepted extensions.
    EXPECT_NE(r.err.find("als .svg, .png, .dot oder .gv geschrieben"), std::string::npos) << r.err;
    // The missing input's name must not appear in the error, which shows the input was never
    // opened.
    EXPECT_EQ(r.err.find("fehlt.dia"), std::string::npos) << "refused before reading: " << r.err;
  }
  // An empty dir_ means not even an empty output file was created.
  EXPECT_EQ(fs::directory_iterator(dir_), fs::directory_iterator()) << "nothing written";
}

// Exit code 1 is used for input and output failures and 2 for usage errors. In every case no file
// is written.
TEST_F(MapCli, FailuresGiveOneOrTwoAndWriteNothing) {
  const std::string missing = path("fehlt.dia");
  // The first input is readable and the second is missing. One unreadable input fails the whole
  // run.
  const Result unreadable = run({"--map", kRamon.string(), missing, "-o", path("karte.dot")});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_NE(unreadable.err.find("Datei " + missing +
                                " kann nicht ge\xc3\xb6"
                                "ffnet werden."),
            std::string::npos)
      << unreadable.err;
  // The parent directory does not exist, so creating the output fails with exit code 1.
  const Result unwritable = run({"--map", kRamon.string(), "-o", path("fehlt/karte.dot")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("kann nicht erstellt werden"), std::string::npos) << unwritable.err;

  // Usage errors: no input, -o without a value, an empty -o, -o given twice, and an unknown
  // option.
  const std::vector<std::vector<std::string>> wrong = {
      {"--map"},
      {"--map", kRamon.string(), "-o"},
      {"--map", kRamon.string(), "-o", ""},
      {"--map", kRamon.string(), "-o", path("a.dot"), "-o", path("b.dot")},
      {"--map", "--frobnicate", kRamon.string()},
  };
  for (const auto& args : wrong) {
    const Result r = run(args);
    // args.back() identifies the failing case in the test output.
    EXPECT_EQ(r.exitCode, 2) << args.back();
    // Each usage error prints the --map synopsis.
    EXPECT_NE(r.err.find("plauderwerk-convert --map A.dia"), std::string::npos) << r.err;
  }
  // The earlier failures in this test must not have created any file either.
  EXPECT_EQ(fs::directory_iterator(dir_), fs::directory_iterator()) << "nothing written";
  // --help lists the --map synopsis, with optional further inputs after the first list.
  EXPECT_NE(run({"--help"}).out.find("--map A.dia [B.d ...]"), std::string::npos);
}

// --- --check over several lists -----------------------------------------------------------------

TEST_F(MapCli, CheckOfSeveralListsWarnsAboutADanglingKnowsInfo) {
  // Both lists are imported into dir_, so the warnings report their paths.
  const std::string hedda = path("hedda.dia");
  const std::string ramon = path("ramon.dia");
  ASSERT_EQ(run({"--import", kHedda.string(), "-o", hedda}).exitCode, 0);
  ASSERT_EQ(run({"--import", kRamon.string(), "-o", ramon}).exitCode, 0);

  // Checking both lists together lets a condition in one resolve against the dialogues of the
  // other.
  const Result r = run({"--check", hedda, ramon});
  // A dangling reference is only a warning, so the exit code stays 0.
  EXPECT_EQ(r.exitCode, 0) << "warnings only";
  const std::string dangling =
      ": Warnung: Die Bedingung fragt nach dem Dialog \"DIA_Bosun_Kisten\", der in keiner der gepr\xc3\xbc"
      "ften Listen steht (umbenannt oder gel\xc3\xb6scht?)\n";
  // Exactly one warning names the dialogue that is in neither list.
  EXPECT_EQ(Count(r.out, dangling), 1) << r.out;
  // At the line of the call in Hedda's list.
  const std::vector<std::string> lines = SplitLines(ReadBytes(hedda));
  // Finds the first 0-based line of the list that names the dialogue. The warning reports it
  // 1-based, hence the +1.
  int callLine = 0;
  while (callLine < static_cast<int>(lines.size()) &&
         lines[static_cast<size_t>(callLine)].find("DIA_Bosun_Kisten") == std::string::npos) {
    ++callLine;
  }
  EXPECT_NE(r.out.find(hedda + ":" + std::to_string(callLine + 1) + dangling), std::string::npos) << r.out;
  // Ramon's dialogue that Hedda's condition names is found in the other list; his own condition
  // names one of Hedda's.
  EXPECT_EQ(r.out.find("DIA_Ramon_Keller"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("DIA_Hedda_Ramon"), std::string::npos) << r.out;
  // Dialogues from files that were not passed still get the dangling warning.
  for (const char* other : {"DIA_Tilo_Gestaendnis", "DIA_Jorin_Ablegen"}) {
    EXPECT_NE(r.out.find(std::string("\"") + other + "\", der in keiner"), std::string::npos) << other;
  }

  // One list alone keeps its own warning for a condition of another file.
  const Result alone = run({"--check", ramon});
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.out.find("der in keiner"), std::string::npos) << alone.out;
}

}  // namespace
}  // namespace pw

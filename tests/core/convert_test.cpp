// The conversion run: lists built as the dialogs build them, golden .dia -> .d cases, progress.

#include "compile/convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/program_states.h"
#include "common/sample_lists.h"
#include "dialogue/dia_file.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "dialogue_builder.h"
#include "test_files.h"
#include "text/search.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using testing::CrLfLines;
using testing::DialogueBuilder;
using testing::Header;
using Lines = std::vector<std::string>;

const fs::path kCases = fs::path(PW_TEST_DATA) / "convert";

// Starts from the two-field header that Header gives and fills in the important flag, the
// description and the profi-conditions flag, so a test can state all five header dialog fields in
// one call.
HeaderFields Fields(std::string name, std::string npc, bool important, std::string description, bool profi) {
  HeaderFields f = Header(std::move(name), std::move(npc));
  f.important = important;
  f.description = std::move(description);
  f.profiConditions = profi;
  return f;
}

TEST(BuildingLists, ExampleListOfTheLineGrammar) {
  DialogueBuilder b;
  // Index 0 is the empty list's only slot line, so the header goes in at the top.
  b.select(0).header(Fields("Gruss", "Bauer", true, "Hallo!", true));
  // Index 2 is the condition block's slot inside the new header; the own code element is inserted
  // there.
  b.select(2).code({"return 1;"});
  EXPECT_EQ(b.state.SelectedIndex, 4);  // the condition slot line, below the new element
  // After the code block the next free slot is index 6, inside the header's info part, where the
  // hero's message goes.
  b.select(6).message("Der Held", "15", "Zu Bauer", {"Hallo!"});
  b.message("Bauer", "2", "Zum Helden", {"Was willst du?"}).endOfConversation();
  // The whole list must match the shared sample, line for line, so the builder and the sample
  // describe the same grammar.
  EXPECT_EQ(b.lines(), pw::test::GrussList());
  EXPECT_EQ(b.state.SelectedIndex, 11);
}

TEST(BuildingLists, MessageExampleAndItsScript) {
  DialogueBuilder b;
  b.select(0).header(Header("DIA_Wirt_Hallo", "Wirt"));
  // A head line plus two text lines fill indexes 1 to 3, so the selection moves from slot 1 to the
  // slot line at 4, where the next message is written.
  b.message("Der Held", "15", "Zu Wirt", {"Hallo!", "Wie geht's?"});
  EXPECT_EQ(b.state.SelectedIndex, 4);
  b.message("Wirt", "5", "Zum Helden", {"Gut."});
  EXPECT_EQ(b.state.SelectedIndex, 6);
  // Each message text line is stored quoted under a ":  :Message: " prefix at the element's
  // indent, and the header closes with an "Ende von Kopf" line naming it.
  EXPECT_EQ(b.lines(), (Lines{"<>Kopf: DIA_Wirt_Hallo | Wirt | ", "    <>Message: Der Held, 15 | Zu Wirt : ",
                              "    :  :Message: \"Hallo!\"", "    :  :Message: \"Wie geht's?\"",
                              "    <>Message: Wirt, 5 | Zum Helden : ", "    :  :Message: \"Gut.\"", "    <>",
                              ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"", "<>"}));
  // CrLfLines splits the script at CRLF, so each expected entry is one script line without its
  // line ending.
  const Lines script = CrLfLines(ConvertDialogueList(b.state, b.list));
  ASSERT_EQ(script.size(), 20u);
  // The hero speaks first, giving (other,self); the output name is header, voice 15 and counter
  // 00, and the two text lines are joined after // with nothing between them.
  EXPECT_EQ(script[15], "AI_Output (other,self,\"DIA_Wirt_Hallo_15_00\"); //Hallo!Wie geht's?");
  // The second message in the same header takes counter 01, and Wirt as speaker gives
  // (self,other).
  EXPECT_EQ(script[16], "AI_Output (self,other,\"DIA_Wirt_Hallo_5_01\"); //Gut.");
  // The info function ends with a blank line, the closing "};" and another blank line.
  EXPECT_EQ(Lines(script.begin() + 17, script.end()), (Lines{" ", "};", " "}));
}

// The two-header example: built through the writers it must equal the golden input, and its
// script the golden output.
DialogueBuilder TwoHeaderExample() {
  DialogueBuilder b;
  // The first header is important and has no profi conditions; the second, built next, is the
  // reverse, so both flag settings reach the golden files.
  b.select(0).header(Fields("DIA_Wirt_Hallo", "Wirt", true, "Hallo!", false));
  b.message("Wirt", "5", "Zum Helden", {"Was darf es sein?"}).endOfConversation();
  // Index 6 is the top-level slot after the first header's end line.
  b.select(6).header(Fields("DIA_Wirt_Arbeit", "Wirt", false, "Hast du Arbeit?", true));
  // Index 8 is the second header's condition slot; four code lines take indexes 9 to 12 under the
  // head at 8, so the selection lands on the slot at 13.
  b.select(8).code({"if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))", "{", "        return 1;", "};"});
  EXPECT_EQ(b.state.SelectedIndex, 13);
  // The text holds one non-ASCII byte, and both golden files are compared byte for byte, so that
  // byte must come through unchanged.
  b.select(15).message("Der Held", "7", "Zu Wirt", {"Hast du Arbeit f\xfcr mich?"}).endOfConversation();
  return b;
}

TEST(BuildingLists, ConversionExampleByteForByte) {
  DialogueBuilder b = TwoHeaderExample();
  const fs::path dir = kCases / "worked_example";
  EXPECT_EQ(FormatDiaText(b.list), ReadBytes(dir / "input.dia"));
  // A counter left at 7 from before must not show in the script, and a stale edit mode must not
  // change the run either.
  b.state.OutputCounter = 7;
  b.state.EditMode = 1;  // an edit dialog closed by its frame does not spoil the run
  const Lines before = b.lines();
  const std::string script = ConvertDialogueList(b.state, b.list);
  EXPECT_EQ(script, ReadBytes(dir / "expected.d"));
  // The run neither edits the list nor depends on state from a previous run: the second call, the
  // unchanged lines and GenerateMode back at 0 show it.
  EXPECT_EQ(ConvertDialogueList(b.state, b.list), script) << "a second run gives the same text";
  EXPECT_EQ(b.lines(), before);
  EXPECT_EQ(b.state.GenerateMode, 0);
  EXPECT_EQ(b.state.CurrentIndent, "    ");  // the last slot line read, line 18
}

TEST(BuildingLists, OwnCodeInAConditionBlockEditedInPlace) {
  DialogueBuilder b = TwoHeaderExample();
  // The head line is copied now so it can be compared after the edit.
  const std::string line8(b.list.at(8));
  b.select(8);
  b.state.EditMode = 1;
  // Loading from the head at index 8 yields the four code lines below it, without their list
  // prefix.
  const std::vector<std::string> code = LoadOwnCodeLines(b.state, b.list, 8);
  ASSERT_EQ(code.size(), 4u);
  std::vector<std::string> changed = code;
  changed[2] = "        return 0;";
  // With EditMode 1 the write is expected to return -1 and to overwrite the block where it stands.
  EXPECT_EQ(WriteOwnCode(b.state, b.list, b.state.CurrentIndent, 8, changed), -1);
  EXPECT_EQ(b.list.at(8), line8);
  // The rewritten lines get the element's eight-space indent and the ":  :Code: " prefix again,
  // and the slot line still follows them.
  EXPECT_EQ(Lines(b.lines().begin() + 9, b.lines().begin() + 14),
            (Lines{"        :  :Code: if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))", "        :  :Code: {",
                   "        :  :Code:         return 0;", "        :  :Code: };", "        <>"}));
  // The count stays at 21, so the four old lines were replaced rather than new ones added.
  EXPECT_EQ(b.list.count(), 21);
}

TEST(ConvertGolden, EveryCaseFolder) {
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    // Loose files in the case directory are not cases.
    if (!entry.is_directory()) continue;
    ++cases;
    const std::string input = ReadBytes(entry.path() / "input.dia");
    const std::string expected = ReadBytes(entry.path() / "expected.d");
    // First route: the raw file text in, the whole script out as one string.
    EXPECT_EQ(ConvertDiaText(input), expected) << entry.path().filename();

    // The same script through the editor's kind of list, and streamed out in small blocks.
    ProgramState state;
    // Second route: the same text split into the editable vector list that the editor works on.
    VectorLineList editable(SplitLines(input));
    EXPECT_EQ(ConvertDialogueList(state, editable), expected) << entry.path().filename();
    std::string streamed;
    size_t blocks = 0;
    ScriptOutput output;
    // Third route: a BufferLineList over the raw text, with the script handed to the callback in
    // blocks of 64 bytes.
    output.streamTo(
        [&](std::string_view block) {
          streamed += block;
          ++blocks;
        },
        64);
    ProgramState streamState;
    ConvertDialogueList(streamState, BufferLineList(input), output);
    // The last partial block goes out only on flush; without it the streamed text would be short.
    output.flush();
    EXPECT_EQ(streamed, expected) << entry.path().filename();
    EXPECT_EQ(output.text(), "") << "a flush hands over everything";
    // A script over 200 bytes must reach the callback more than twice, which a single hand-over at
    // the end would not do.
    if (expected.size() > 200) {
      EXPECT_GT(blocks, 2u) << "the script went out while it grew";
    }
  }
  // At least nine case folders must exist, so a missing or empty data directory fails instead of
  // passing with no cases.
  EXPECT_GE(cases, 9);
}

// Without hooks the run reads each line once, in one pass; with any hook it goes line by line. Both
// leave the same script, the same index error and the same program state, also for broken lists and
// for a state that held texts before (a field the run never sets keeps them).
TEST(ConvertDialogueList, WithoutHooksTheSameRunAndState) {
  struct Run {
    bool indexError = false;
    std::string script;
    ProgramState state;
  };
  // A ListIndexError is recorded rather than passed on, so the state it leaves behind is compared
  // just like that of a run that finished.
  const auto convert = [](const LineList& list, bool filled, const ConvertHooks& hooks) {
    Run run;
    // The filled state starts with texts in its fields, so a field one path sets and the other
    // leaves alone would show up as a difference.
    if (filled) run.state = pw::test::FilledProgramState();
    try {
      run.script = ConvertDialogueList(run.state, list, hooks);
    } catch (const ListIndexError&) {
      run.indexError = true;
    }
    return run;
  };
  const auto expectSame = [](const Run& a, const Run& b, const std::string& what) {
    EXPECT_EQ(a.indexError, b.indexError) << what;
    EXPECT_EQ(a.script, b.script) << what;
    EXPECT_EQ(a.state.search.SearchCursor, b.state.search.SearchCursor) << what;
    EXPECT_EQ(a.state.CurrentIndent, b.state.CurrentIndent) << what;
    EXPECT_EQ(a.state.EditMode, b.state.EditMode) << what;
    EXPECT_EQ(a.state.GenerateMode, b.state.GenerateMode) << what;
    EXPECT_EQ(a.state.HeaderName, b.state.HeaderName) << what;
    EXPECT_EQ(a.state.HeaderNpc, b.state.HeaderNpc) << what;
    EXPECT_EQ(a.state.HeaderCondition, b.state.HeaderCondition) << what;
    EXPECT_EQ(a.state.MessageSpeaker, b.state.MessageSpeaker) << what;
    EXPECT_EQ(a.state.MessageVoice, b.state.MessageVoice) << what;
    EXPECT_EQ(a.state.MessageListener, b.state.MessageListener) << what;
    EXPECT_EQ(a.state.MessageSound, b.state.MessageSound) << what;
    EXPECT_EQ(a.state.OutputCounter, b.state.OutputCounter) << what;
  };
  std::vector<std::pair<std::string, Lines>> lists;
  // Every .dia file under the three data folders, at any depth, becomes a test list.
  for (const char* folder : {"convert", "import", "check"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PW_TEST_DATA) / folder)) {
      if (entry.path().extension() == ".dia")
        lists.emplace_back(entry.path().string(), SplitLines(ReadBytes(entry.path())));
    }
  }
  // Lines that break the grammar, each at the top, in the middle and as the last two lines of a list.
  const Lines broken = {":  :Ende von Condition:",
                        "<>Kopf: DIA_Halb",
                        "<>Kopf DIA_Ohne | Doppelpunkt | ",
                        "    <>Message: Bauer 4 Zum Helden",
                        "    <>Message: Der Held, 15 | Zu Bauer :  \t",
                        "    :  :MESSAGE: \"Gross\"",
                        "    :",
                        "    <>Eigener Code: ",
                        "    <>Message: Der Held, 15 | Zu Bauer : ",
                        "    <>Message: Bauer, 4 | Zu Bauer : BAUER_GRUSS",
                        "    :  :code: klein;",
                        "    :x",
                        "  <>Kopf: DIA_Innen | Bauer | important | permanent | \"Text\" | DIA_B |  | x = 1; y",
                        "<>Kopf: DIA_S | Bauer | important | Error, leere String(s) | \"Hallo\" | ",
                        "<>Kopf: DIA_N | Bauer | nichts gefunden | permanent | ",
                        "    <>Condition:",
                        "        <>",
                        "    :  :Ende von Condition:",
                        ":  :Ende von Kopf: \"DIA_Halb\""};
  const Lines base = SplitLines(ReadBytes(kCases / "conditions" / "input.dia"));
  for (size_t k = 0; k < broken.size(); ++k) {
    // Each broken line goes in at index 0, at the middle and before the base list's last line.
    for (const size_t at : {size_t{0}, base.size() / 2, base.size() - 1}) {
      Lines lines = base;
      lines.insert(lines.begin() + static_cast<long>(at), broken[k]);
      lists.emplace_back("broken line " + std::to_string(k) + " at " + std::to_string(at), lines);
    }
    lists.emplace_back("broken line " + std::to_string(k) + " alone", Lines{broken[k], "<>"});
    // The list's last line is read only as part of a block: what the block's reading leaves stands.
    for (const std::string last : {"    :  :Code: x;", "    :  :Message: \"Hallo\"", "    :  :Code:", "    :"}) {
      Lines lines = base;
      lines.push_back(broken[k]);
      lines.push_back(last);
      lists.emplace_back("broken line " + std::to_string(k) + " before " + last, lines);
    }
  }
  // The 19 broken lines give eight lists each, 152 in all, so this floor holds even before the
  // data files are counted.
  ASSERT_GE(lists.size(), 60u);
  ConvertHooks progress;
  // A hook that does nothing is enough to switch the run to its line-by-line path.
  progress.progress = [](int) {};
  for (const auto& [name, lines] : lists) {
    const VectorLineList list(lines);
    for (const bool filled : {false, true}) {
      expectSame(convert(list, filled, {}), convert(list, filled, progress), name);
    }
  }
}

TEST(ConvertDialogueList, ProgressAfterEveryLineThenHundred) {
  // Progress is sent after each line but the last, as its number times 100 divided by the count,
  // cut down to a whole number, and then 100 once at the end: for seven lines that gives 14, 28
  // (200/7 is 28.57), 42, 57, 71, 85, then 100. An empty list or one of a single line gives only
  // the closing 100.
  const struct {
    Lines lines;
    std::vector<int> progress;
  } cases[] = {
      {{}, {100}},
      {{"<>"}, {100}},
      {{"<>Eigener Code: ", ":  :Code: x", "<>"}, {33, 66, 100}},
      {{"a", "b", "c", "d", "e", "f", "g"}, {14, 28, 42, 57, 71, 85, 100}},
  };
  for (const auto& c : cases) {
    ProgramState state;
    VectorLineList list(c.lines);
    std::vector<int> seen;
    int before = 0;
    ConvertHooks hooks;
    hooks.beforeLine = [&] { ++before; };
    hooks.progress = [&](int p) { seen.push_back(p); };
    ConvertDialogueList(state, list, hooks);
    EXPECT_EQ(seen, c.progress);
    // beforeLine runs once for each line that gets its own progress value, so one time fewer than
    // progress.
    EXPECT_EQ(before, static_cast<int>(c.progress.size()) - 1);
  }
}

TEST(ConvertDialogueList, TakesTheCountAnewBeforeEveryLine) {
  ProgramState state;
  VectorLineList list({"<>Eigener Code: ", ":  :Code: a", "<>"});
  std::vector<int> seen;
  ConvertHooks hooks;
  bool added = false;
  hooks.beforeLine = [&] {
    // The first beforeLine call adds a second code block at index 2, growing the list from three
    // lines to five.
    if (!added) list.insertMany(2, {"<>Eigener Code: ", ":  :Code: late"});
    added = true;
  };
  hooks.progress = [&](int p) { seen.push_back(p); };
  EXPECT_EQ(ConvertDialogueList(state, list, hooks), "a\r\nlate\r\n");
  EXPECT_EQ(seen, (std::vector<int>{33, 66, 100, 133, 100})) << "percent against the count at the start";
}

TEST(ConvertDialogueList, ConditionEndLinesFindTheirHeader) {
  // The script a "<>Kopf: A | N | " header writes, up to the opened info function.
  const std::string headerA =
      "instance A (C_INFO)\r\n{\r\n        npc = N;\r\n        condition = A_Condition;\r\n"
      "        information = A_Info;\r\n};\r\n \r\nFUNC int A_Condition()\r\n{\r\n        return 1;\r\n"
      "};\r\n \r\nFUNC VOID A_Info()\r\n{\r\n \r\n";
  // The condition end closes the condition function and opens an info function whose name is the
  // text the header lookup gives when its line is no header.
  const std::string openInfoOfNoHeader = "};\r\n \r\nFUNC VOID nichts gefunden_Info()\r\n{\r\n \r\n";
  const struct {
    Lines lines;
    std::string script;
  } cases[] = {
      // the nearest line above that starts with "<>" counts, even when it is no header
      {{"<>Kopf: A | N | ", "<>Eigener Code: ", ":  :Code: x", "    :  :Ende von Condition:", "<>"},
       headerA + "x\r\n" + openInfoOfNoHeader},
      // none above: line 0, whatever it holds
      {{" x", "    :  :Ende von Condition:", "<>"}, openInfoOfNoHeader},
  };
  for (const auto& c : cases) {
    ProgramState state;
    VectorLineList list(c.lines);
    EXPECT_EQ(ConvertDialogueList(state, list), c.script);
  }
}

// The run reads each line's markers with plain finds; what it makes of a line, and the search cursor it
// leaves, are those of the search routines it stands for.
TEST(ConvertDialogueList, ReadsEachLineAsTheSearchRoutinesDo) {
  // Lines with and without either marker, cut-off end lines, wrong case and markers in the wrong
  // order.
  const std::string lines[] = {"",
                               "ohne Marker",
                               ":",
                               ":  :",
                               "    :  :",
                               "    :  :Message: \"Hallo\"",
                               ":  :Ende von Kopf: \"DIA_X\"",
                               ":  :Ende von Kopf",
                               ":  :ENDE VON KOPF: x",
                               "a:b<>c:",
                               "a:  :b<>c",
                               "    <>",
                               "<>:",
                               "x<>y",
                               "    <>Unbekannt: x",
                               "    <>Gespr\xe4"
                               "ch beenden:",
                               "        <>Gespr\xe4"
                               "ch beenden",
                               "<><>Gespr\xe4"
                               "ch beenden:"};
  for (const std::string& line : lines) {
    // What the routines make of the line, step by step.
    SearchState s;
    std::string expected;
    // This step-by-step reading decides the expected output: a line without the slot marker before
    // its first ":" only counts if its text marker is followed by "Ende von Kopf", which closes
    // the info function; otherwise only the end-of-conversation word after the indent and slot
    // marker writes kStopProcessInfos.
    if (SearchNeedle(s, kSlotMarker, ":", line, 0) != kSlotMarker) {
      const std::string marker =
          std::string(ExtractBetween(s, "", kTextMarker, line, 0)) + std::string(kTextMarker);
      if (ExtractBetween(s, marker, ":", line, 0) == "Ende von Kopf") expected = " \r\n};\r\n \r\n";
    } else {
      const std::string indent(ExtractBetween(s, "", kSlotMarker, line, 0));
      // Only a line with more than two characters after its indent is read for a kind word.
      if (indent.size() + 2 < line.size()) {
        const std::string_view kind = ExtractBetween(s, indent + std::string(kSlotMarker), ":", line, 0);
        if (kind == kEndOfConversationWord) expected = std::string(kStopProcessInfos) + "\r\n";
      }
    }
    ProgramState state;
    VectorLineList list({line, "<>"});
    EXPECT_EQ(ConvertDialogueList(state, list), expected) << line;
    // The cursor the run leaves must be the one the routines leave too, not only the output.
    EXPECT_EQ(state.search.SearchCursor, s.SearchCursor) << line;
  }
}

// A message's head and text lines are taken apart in one go; the fields and the cursor must be those
// of the searches one after another, for well-formed lines and for lines that lack a marker.
TEST(ConvertDialogueList, MessageLinesReadAsTheSearchRoutinesDo) {
  const std::vector<std::string> pieces = {
      "Message: ", "mESSAGE: ", "Message: \"", "Messag", ",",    " ", " |", " : ", ":",
      "\"",        "Der Held",  "15",          "Zu ",    "\xe4", "|", "<>", "    "};
  // A fixed seed makes the 20000 generated lines the same on every run, so a failing line can be
  // found again.
  uint32_t seed = 4711;
  const auto next = [&seed](uint32_t n) {
    // A linear congruential step; the upper bits are used because the low bits of such a generator
    // repeat after short runs.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::vector<std::string> lines = {"    <>Message: Der Held, 15 | Zu Bauer : ",
                                    "    <>Message: Bauer, 8 | Zum Helden : DIA_X_08_00",
                                    "    :  :Message: \"Hallo!\"",
                                    "    :  :Message: \"",
                                    "<>Message: ,  |  : ",
                                    "<>Message: a, b | c :",
                                    "Message: x,y |z : s",
                                    ""};
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    // Each line joins 0 to 8 random pieces, so markers come missing, doubled, wrongly cased or out
    // of order.
    for (uint32_t k = next(9); k > 0; --k) line += pieces[next(static_cast<uint32_t>(pieces.size()))];
    lines.push_back(line);
  }
  for (const std::string& line : lines) {
    // The head line, step by step.
    SearchState s;
    const std::string speaker(ExtractBetween(s, "Message: ", ",", line, 0));
    const std::string voice(ExtractBetween(s, " ", " |", line, 1));
    const std::string_view listener = ExtractBetween(s, " ", " : ", line, 1);
    std::string sound;
    // A sound is only taken when the listener search found its end and at least one character
    // follows the cursor.
    if (!IsSentinel(listener) && static_cast<size_t>(s.SearchCursor) + 1 < line.size()) {
      sound = line.substr(static_cast<size_t>(s.SearchCursor) + 1);
    }
    ProgramState state;
    // The cursor starts at 99, so a parse that kept an old cursor instead of setting its own would
    // fail here.
    state.search.SearchCursor = 99;
    VectorLineList list({line});
    ParseMessageHead(state, list, 0);
    ASSERT_EQ(state.MessageSpeaker, speaker) << line;
    ASSERT_EQ(state.MessageVoice, voice) << line;
    ASSERT_EQ(state.MessageListener, std::string(listener)) << line;
    ASSERT_EQ(state.MessageSound, sound) << line;
    ASSERT_EQ(state.search.SearchCursor, s.SearchCursor) << line;

    // The same line as a text line.
    SearchState t;
    // The text runs from the opening quote to the end of the line, and its last character,
    // normally the closing quote, is dropped.
    std::string text(ExtractBetween(t, "Message: \"", "", line, 0));
    if (!text.empty()) text.pop_back();
    SearchState u;
    u.SearchCursor = 99;
    std::string appended;
    // The line sits at index 1 under a "<>" line, and its text is appended to the string given.
    AppendMessageText(u, VectorLineList({"<>", line}), 0, 1, appended);
    ASSERT_EQ(appended, text) << line;
    ASSERT_EQ(u.SearchCursor, t.SearchCursor) << line;

    // As the head of a block: where its marker stands decides which lines belong to it.
    SearchState b;
    // The number of characters before the slot marker sets the indent of the lines built to sit
    // below it.
    const size_t prefix = ExtractBetween(b, "", kSlotMarker, line, 0).size();
    const std::string below = std::string(prefix, ' ') + ":";
    SearchState c;
    c.SearchCursor = 99;
    // The lines below are built from this line's own prefix width, so the expected block length is
    // 2 for every generated line.
    EXPECT_EQ(BlockLength(c, VectorLineList({line, below, below + "x", "x"}), 0, "Message"), 2) << line;
    ASSERT_EQ(c.SearchCursor, b.SearchCursor) << line;
  }
}

TEST(ConvertDialogueList, HooksSeeWhatTheRunWroteAlsoWhenItStreams) {
  // Blocks of one byte: every piece goes out at once, except what a hook is still to read.
  const struct {
    Lines lines;
    Lines seen;  // "name|text" for a message, the code for own code
  } cases[] = {
      {SplitLines(ReadBytes(kCases / "worked_example" / "input.dia")),
       {"DIA_Wirt_Hallo_5_00|Was darf es sein?",
        "if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))\r\n{\r\n        return 1;\r\n};\r\n",
        "DIA_Wirt_Arbeit_7_00|Hast du Arbeit f\xfcr mich?"}},
      {{"<>Eigener Code: ", ":  :Code: AI_Output (self, other, \"X_1\"); //Ja", ":  :Code: B_Foo ();", "<>"},
       {"AI_Output (self, other, \"X_1\"); //Ja\r\nB_Foo ();\r\n"}},
  };
  for (const auto& c : cases) {
    const VectorLineList list(c.lines);
    ProgramState whole;
    const std::string expected = ConvertDialogueList(whole, list);
    std::string streamed;
    ScriptOutput output;
    // Blocks of one byte force out at once everything the run has written and no hook still needs
    // to read.
    output.streamTo([&](std::string_view block) { streamed += block; }, 1);
    Lines seen;
    ConvertHooks hooks;
    // A message hook gets the output name and the joined text; an own-code hook gets the code
    // lines with CRLF endings.
    hooks.afterMessage = [&](int, std::string_view name, std::string_view text) {
      seen.push_back(std::string(name) + "|" + std::string(text));
    };
    hooks.afterOwnCode = [&](int, std::string_view code) { seen.emplace_back(code); };
    ProgramState state;
    ConvertDialogueList(state, list, output, hooks);
    output.flush();
    // Streaming with hooks set must still give exactly the script of a plain run.
    EXPECT_EQ(streamed, expected);
    EXPECT_EQ(seen, c.seen);
  }
}

TEST(ConvertDialogueList, ConditionEndLineOnTheFirstLineIsAnIndexError) {
  ProgramState state;
  VectorLineList list({"    :  :Ende von Condition:", "<>"});
  EXPECT_THROW(ConvertDialogueList(state, list), ListIndexError);
  // Even when the run throws, GenerateMode is back at 0.
  EXPECT_EQ(state.GenerateMode, 0);
}

}  // namespace
}  // namespace pw

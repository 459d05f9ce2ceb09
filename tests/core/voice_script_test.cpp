// The voice-recording script: its CSV form, and that every sound name of it is the name the
// converted script gives the same spoken line.

#include "check/voice_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "generated_lists.h"
#include "test_files.h"
#include "text/cp1252.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using pw::test::ReadBytes;
using Row = std::vector<std::string>;

const std::string kBom = "\xef\xbb\xbf";

// RFC 4180 with ';' and CR LF, as a spreadsheet program reads it.
std::vector<Row> ParseCsv(const std::string& csv) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(field.empty() && row.empty()) << "the last row ends with CR LF";
  return rows;
}

// The field as it was before the CSV guarded it against being run as a formula.
std::string Unguarded(const std::string& field) {
  if (field.size() >= 2 && field[0] == '\'' && std::string("=+-@\t\r").find(field[1]) != std::string::npos)
    return field.substr(1);
  return field;
}

// The AI_Output calls of a script, one per line as the conversion and the game's scripts write them:
// the name the call gives its recording and the comment after it.
struct ScriptCall {
  std::string soundName, comment;
};

std::vector<ScriptCall> OutputCallsOf(const std::string& script) {
  static const std::regex call(
      R"re(^[^"/]*\bAI_Output\s*\(\s*[^,]*,\s*[^,]*,\s*"([^"]*)"\s*\)\s*;?\s*(//(.*))?$)re",
      std::regex::icase);
  std::vector<ScriptCall> calls;
  for (const std::string& line : testing::CrLfLines(script)) {
    std::smatch m;
    const std::string utf8 = Cp1252ToUtf8(line);
    if (std::regex_match(utf8, m, call)) calls.push_back({m[1].str(), m[3].str()});
  }
  return calls;
}

// Lines of a script that mention AI_Output before any comment: each is one call.
size_t LinesWithAnOutputCall(const std::string& script) {
  size_t n = 0;
  for (std::string line : testing::CrLfLines(script)) {
    line = line.substr(0, line.find("//"));
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (line.find("ai_output") != std::string::npos) ++n;
  }
  return n;
}

// Checks that row k of the CSV names the k-th AI_Output call of the script, and holds its comment.
void ExpectSoundNamesInScriptOrder(const LineList& list, const std::string& what) {
  const std::string csv = FormatVoiceScriptCsv(CollectSpokenLines(list));
  ASSERT_EQ(csv.substr(0, 3), kBom) << what;
  std::vector<Row> rows = ParseCsv(csv.substr(3));
  ASSERT_FALSE(rows.empty()) << what;
  rows.erase(rows.begin());  // the header row

  ProgramState state;
  const std::string script = ConvertDialogueList(state, list);
  const std::vector<ScriptCall> calls = OutputCallsOf(script);
  EXPECT_EQ(calls.size(), LinesWithAnOutputCall(script)) << what << ": a call the test cannot read";
  ASSERT_EQ(rows.size(), calls.size()) << what << ": one row per AI_Output call";
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 6u) << what;
    EXPECT_EQ(Unguarded(rows[k][0]), calls[k].soundName) << what << ", row " << k;
    EXPECT_EQ(Unguarded(rows[k][5]), calls[k].comment) << what << ", row " << k;
  }
}

TEST(VoiceScriptCsv, BomHeaderRowQuotingAndCrLf) {
  SpokenLine plain{1,
                   "DIA_Wirt_Hallo_15_00",
                   "DIA_Wirt_Hallo",
                   "Der Held",
                   "Zu Wirt",
                   "15",
                   "Gr\xfc\xdf"
                   " dich!"};
  SpokenLine tricky{4,
                    "DIA_Wirt_Hallo_5_01",
                    "DIA_Wirt_Hallo",
                    "Wirt",
                    "Zum Helden",
                    "5",
                    "Er sagt \"Bier\"; dann geht er."};
  SpokenLine formula{6, "DIA_Wirt_Hallo_5_02", "DIA_Wirt_Hallo", "Wirt", "Zum Helden", "5", "=2+3"};
  SpokenLine dash{8, "DIA_Wirt_Hallo_5_03", "DIA_Wirt_Hallo", "Wirt", "Zum Helden", "5", "-Was?"};
  SpokenLine empty{9, "DIA_Wirt_Hallo__04", "DIA_Wirt_Hallo", "Wirt", "Zum Helden", "", ""};
  EXPECT_EQ(
      FormatVoiceScriptCsv({plain, tricky, formula, dash, empty}),
      kBom +
          "Datei;Dialog;Sprecher;Zuh\xc3\xb6rer;Stimme;Text\r\n"
          "DIA_Wirt_Hallo_15_00;DIA_Wirt_Hallo;Der Held;Zu Wirt;15;Gr\xc3\xbc\xc3\x9f dich!\r\n"
          "DIA_Wirt_Hallo_5_01;DIA_Wirt_Hallo;Wirt;Zum Helden;5;\"Er sagt \"\"Bier\"\"; dann geht er.\"\r\n"
          "DIA_Wirt_Hallo_5_02;DIA_Wirt_Hallo;Wirt;Zum Helden;5;'=2+3\r\n"
          "DIA_Wirt_Hallo_5_03;DIA_Wirt_Hallo;Wirt;Zum Helden;5;'-Was?\r\n"
          "DIA_Wirt_Hallo__04;DIA_Wirt_Hallo;Wirt;Zum Helden;;\r\n");
  EXPECT_EQ(FormatVoiceScriptCsv({}), kBom + "Datei;Dialog;Sprecher;Zuh\xc3\xb6rer;Stimme;Text\r\n");
}

TEST(CollectSpokenLines, TheConversionExample) {
  const VectorLineList list(
      SplitLines(ReadBytes(fs::path(PW_TEST_DATA) / "convert" / "worked_example" / "input.dia")));
  const std::vector<SpokenLine> lines = CollectSpokenLines(list);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].line, 1);
  EXPECT_EQ(lines[0].soundName, "DIA_Wirt_Hallo_5_00");
  EXPECT_EQ(lines[0].dialogue, "DIA_Wirt_Hallo");
  EXPECT_EQ(lines[0].speaker, "Wirt");
  EXPECT_EQ(lines[0].listener, "Zum Helden");
  EXPECT_EQ(lines[0].voice, "5");
  EXPECT_EQ(lines[0].text, "Was darf es sein?");
  EXPECT_EQ(lines[1].line, 15);
  EXPECT_EQ(lines[1].soundName, "DIA_Wirt_Arbeit_7_00");
  EXPECT_EQ(lines[1].speaker, "Der Held");
  EXPECT_EQ(lines[1].listener, "Zu Wirt");
  EXPECT_EQ(lines[1].text, "Hast du Arbeit f\xfcr mich?");
}

TEST(CollectSpokenLines, CountsAsTheConversionDoes) {
  // The counter starts again at each header and grows past 9 unpadded; a message outside a header
  // takes the name of the header read last, as in the script.
  testing::DialogueBuilder b;
  b.select(0).header(testing::Header("DIA_A", "Wirt"));
  for (int i = 0; i < 11; ++i) b.message("Wirt", "5", "Zum Helden", {"Zeile " + std::to_string(i)});
  b.select(b.list.count() - 1).header(testing::Header("DIA_B", "Bauer"));
  b.message("Der Held", "", "Zu Bauer", {});
  b.list.insertMany(b.list.count() - 1, {"<>Message: Bauer, 2 | Zum Helden : ",
                                         ":  :Message: \"drau\xdf"
                                         "en\""});
  const std::vector<SpokenLine> lines = CollectSpokenLines(b.list);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0].soundName, "DIA_A_5_00");
  EXPECT_EQ(lines[9].soundName, "DIA_A_5_09");
  EXPECT_EQ(lines[10].soundName, "DIA_A_5_10");
  EXPECT_EQ(lines[11].soundName, "DIA_B__00");
  EXPECT_EQ(lines[11].text, "");
  EXPECT_EQ(lines[12].soundName, "DIA_B_2_01");
  EXPECT_EQ(lines[12].dialogue, "DIA_B");
  ExpectSoundNamesInScriptOrder(b.list, "built list");
}

TEST(CollectSpokenLines, SoundNamesStandInTheScriptInOrderForEveryFixture) {
  int lists = 0;
  for (const auto& entry : fs::recursive_directory_iterator(PW_TEST_DATA)) {
    if (entry.path().extension() != ".dia") continue;
    const VectorLineList list(SplitLines(ReadBytes(entry.path())));
    ProgramState state;
    try {
      ConvertDialogueList(state, list);
    } catch (const ListIndexError&) {
      EXPECT_THROW(CollectSpokenLines(list), ListIndexError) << entry.path();
      continue;
    }
    ++lists;
    ExpectSoundNamesInScriptOrder(list, entry.path().string());
  }
  EXPECT_GE(lists, 60);
}

TEST(CollectSpokenLines, OwnCodeSpeaksToo) {
  // An imported script: the choice handlers stay own code below their dialogue.
  const VectorLineList list(SplitLines(ReadBytes(fs::path(PW_TEST_DATA) / "import" / "schmied_gerold.dia")));
  const std::vector<SpokenLine> lines = CollectSpokenLines(list);
  ASSERT_EQ(lines.size(), 8u);
  const SpokenLine& hallo = lines[0];  // a message
  EXPECT_EQ(hallo.soundName, "DIA_Gerold_Hallo_09_00");
  const SpokenLine& ja = lines[5];  // own code, after the header DIA_Gerold_Arbeit
  EXPECT_EQ(ja.line, 52);
  EXPECT_EQ(ja.soundName, "DIA_Gerold_Arbeit_Ja_15_00");
  EXPECT_EQ(ja.dialogue, "DIA_Gerold_Arbeit");
  EXPECT_EQ(ja.speaker, "Der Held");
  EXPECT_EQ(ja.listener, "Zu VLK_901_Gerold");
  EXPECT_EQ(ja.voice, "15");
  EXPECT_EQ(ja.text, "Klar.");
  const SpokenLine& dann = lines[6];
  EXPECT_EQ(dann.speaker, "VLK_901_Gerold");
  EXPECT_EQ(dann.listener, "Zum Helden");
  EXPECT_EQ(dann.voice, "09");
  EXPECT_EQ(dann.text, "Dann bring mir zehn Klumpen Erz.");
}

TEST(CollectSpokenLines, EveryCallOfTheImportedScripts) {
  // Each imported sample: as many rows as its converted script has AI_Output calls, more than its
  // messages alone.
  int lists = 0;
  size_t messageRows = 0, rows = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PW_TEST_DATA) / "import")) {
    if (entry.path().extension() != ".dia") continue;
    ++lists;
    const VectorLineList list(SplitLines(ReadBytes(entry.path())));
    const std::vector<SpokenLine> lines = CollectSpokenLines(list);
    ProgramState state;
    EXPECT_EQ(lines.size(), LinesWithAnOutputCall(ConvertDialogueList(state, list))) << entry.path();
    for (int i = 0; i < list.count(); ++i) messageRows += list.at(i).find("<>Message: ") != std::string::npos;
    rows += lines.size();
    ExpectSoundNamesInScriptOrder(list, entry.path().string());
  }
  EXPECT_GE(lists, 10);
  EXPECT_GT(rows, messageRows);
}

// Counts the reads of the lines of a list.
class CountingLineList : public LineList {
 public:
  explicit CountingLineList(const LineList& list) : list_(list) {}
  int count() const override { return list_.count(); }
  std::string_view at(int index) const override {
    ++reads;
    return list_.at(index);
  }
  mutable long reads = 0;

 private:
  const LineList& list_;
};

TEST(CollectSpokenLines, ReadsTheListOnlyThroughTheConversion) {
  // One reader for both: the rows come from what the run wrote, so the voice script reads no line
  // more often than the conversion with hooks does, however the lines are shaped. (Without hooks the
  // conversion reads each line once.)
  int lists = 0;
  for (const char* folder : {"convert", "import", "check"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PW_TEST_DATA) / folder)) {
      if (entry.path().extension() != ".dia") continue;
      const VectorLineList list(SplitLines(ReadBytes(entry.path())));
      CountingLineList converted(list);
      ProgramState state;
      ConvertHooks hooks;
      hooks.afterMessage = [](int, std::string_view, std::string_view) {};
      try {
        ConvertDialogueList(state, converted, hooks);
      } catch (const ListIndexError&) {
        continue;
      }
      CountingLineList spoken(list);
      const size_t rows = CollectSpokenLines(spoken).size();
      EXPECT_EQ(spoken.reads, converted.reads) << entry.path() << " (" << rows << " rows)";
      ++lists;
    }
  }
  EXPECT_GE(lists, 60);
}

TEST(CollectSpokenLines, ARecordingNamedEarlierInTheScript) {
  // The fuzz target once took the first place the name stood for the message's line: a choice text
  // that holds the name in quotes, and a comment of own code that names it.
  struct Case {
    const char* file;
    const char* text;
  };
  for (const Case& c : {Case{"choice_text_holds_the_recording_name", "Hi"},
                        Case{"own_code_comment_names_the_recording_first", "Hallo!"}}) {
    const VectorLineList list(
        SplitLines(ReadBytes(fs::path(PW_FUZZ_REGRESSIONS) / "fuzz_list_check" / c.file)));
    const std::vector<SpokenLine> lines = CollectSpokenLines(list);
    ASSERT_EQ(lines.size(), 1u) << c.file;
    EXPECT_EQ(lines[0].soundName, "DIA_A_15_00") << c.file;
    EXPECT_EQ(lines[0].text, c.text) << c.file;
    ExpectSoundNamesInScriptOrder(list, c.file);
  }
}

TEST(CollectSpokenLines, SoundNamesStandInTheScriptInOrderForGeneratedLists) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ExpectSoundNamesInScriptOrder(testing::ListGenerator(seed).generate(40), "seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace pw

// Any bytes as a .dia file, read as a whole: the list check, with and without NPC lists, and the
// voice-recording script. The check never fails and names only lines of the list, in order; the
// voice script has a row for every AI_Output line of the converted script, in order and with its
// sound name and text, or fails with the conversion's own index error. The dialogue map of the list
// (and of its two halves checked together) names only its own nodes and lines. The check's own
// line readers read every line as the general routines do, where they do not decline it.

#include <cstdint>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "check/list_line_reader.h"
#include "check/voice_script.h"
#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/state.h"
#include "fuzz_support.h"
#include "map/dialogue_map.h"
#include "map/dot_writer.h"

namespace {

using namespace pw;

void CheckProblems(const LineList& list, const NpcLists* npcLists) {
  int last = 0;
  for (const Problem& problem : CheckDialogueList(list, npcLists)) {
    FUZZ_CHECK(problem.line >= last && problem.line < list.count());
    FUZZ_CHECK(!problem.text.empty());
    last = problem.line;
  }
}

// NPC lists made of the list's own first lines, so that names of the list are found in them.
NpcLists ListsFrom(const std::vector<std::string>& lines) {
  NpcLists lists;
  for (size_t i = 0; i < lines.size() && i < 8; ++i) {
    const size_t blank = lines[i].find_last_of(' ');
    lists.names.push_back(blank == std::string::npos ? lines[i] : lines[i].substr(blank + 1));
    if (i % 3 != 2) lists.voices.push_back(std::to_string(i));  // some NPCs without a voice line
  }
  return lists;
}

void CheckVoiceScript(const LineList& list) {
  ProgramState state;
  std::string script;
  bool indexError = false;
  try {
    script = ConvertDialogueList(state, list);
  } catch (const ListIndexError&) {
    indexError = true;
  }
  try {
    const std::vector<SpokenLine> spoken = CollectSpokenLines(list);
    FUZZ_CHECK(!indexError);
    // Each row in order, at the earliest place after the row before that holds it whole: a message's
    // line as the conversion writes it (a choice text or own code may name the same recording
    // before it); own code names its recording as it likes.
    size_t at = 0;
    SearchState search;
    for (const SpokenLine& line : spoken) {
      std::string named = "\"" + line.soundName + "\"";
      if (ClassifyLine(search, list.at(line.line)).kindWord == "Message")
        named += "); //" + line.text + "\r\n";
      at = script.find(named, at);
      FUZZ_CHECK(at != std::string::npos);
      at += named.size();
    }
    const std::string csv = FormatVoiceScriptCsv(spoken);
    FUZZ_CHECK(csv.compare(0, 3, "\xef\xbb\xbf") == 0);
  } catch (const ListIndexError&) {
    FUZZ_CHECK(indexError);
  }
}

// Line i read by the check's readers and by ClassifyLine, LoadHeaderForEdit and ParseMessageHead.
void CheckLineReaders(const LineList& list, int i) {
  const std::string_view line = list.at(i);
  SearchState search;
  const LineInfo info = ClassifyLine(search, line);
  const LineShape shape = ShapeOfLine(line);
  FUZZ_CHECK(shape.kind == info.kind && shape.indent == info.indent && shape.kindWord == info.kindWord);
  FUZZ_CHECK(shape.word == KindWordOf(info.kindWord));
  HeaderLine header;
  if (shape.kind == LineKind::Head && ReadHeaderLine(line, shape.indent.size(), header)) {
    ProgramState state;
    const HeaderFields fields = LoadHeaderForEdit(state, list, info.indent, i);
    FUZZ_CHECK(header.name == fields.name && header.npc == fields.npc && header.condition == fields.condition &&
               header.description == fields.description && header.important == fields.important &&
               header.permanent == fields.permanent && SplitExtraFields(header.extraText) == fields.extraFields);
    FUZZ_CHECK(fields.profiConditions == (i + 1 < list.count() && IsConditionHeadLine(list.at(i + 1))));
  }
  MessageHeadLine head;
  if (ReadMessageHeadLine(line, head)) {
    ProgramState state;
    ParseMessageHead(state, list, i);
    FUZZ_CHECK(head.speaker == state.MessageSpeaker && head.voice == state.MessageVoice &&
               head.listener == state.MessageListener && head.sound == state.MessageSound);
  }
}

void CheckMap(const std::vector<std::string>& lines) {
  const VectorLineList first(std::vector<std::string>(lines.begin(), lines.begin() + lines.size() / 2));
  const VectorLineList second(std::vector<std::string>(lines.begin() + lines.size() / 2, lines.end()));
  const std::vector<const LineList*> halves{&first, &second};
  const map::DialogueMap map = map::BuildDialogueMap(halves);
  for (const map::Edge& e : map.edges) {
    FUZZ_CHECK(e.from >= 0 && e.to >= 0 && e.from < static_cast<int>(map.nodes.size()) &&
               e.to < static_cast<int>(map.nodes.size()));
    FUZZ_CHECK(e.list >= 0 && e.list < 2 && e.line >= 0 &&
               e.line < halves[static_cast<size_t>(e.list)]->count());
  }
  for (const map::Node& n : map.nodes) {
    FUZZ_CHECK(n.line < 0 ||
               (n.list >= 0 && n.list < 2 && n.line < halves[static_cast<size_t>(n.list)]->count()));
  }
  FUZZ_CHECK(map::FormatDot(map).rfind("digraph", 0) == 0);
  const std::vector<std::vector<Problem>> problems = CheckDialogueLists(halves);
  FUZZ_CHECK(problems.size() == 2);
  for (size_t k = 0; k < 2; ++k) {
    int last = 0;
    for (const Problem& problem : problems[k]) {
      FUZZ_CHECK(problem.line >= last && problem.line < halves[k]->count());
      last = problem.line;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitLines(pw::fuzz::AsText(data, size));
  const VectorLineList list(lines);
  for (int i = 0; i < list.count(); ++i) CheckLineReaders(list, i);
  CheckProblems(list, nullptr);
  const NpcLists lists = ListsFrom(lines);
  CheckProblems(list, &lists);
  CheckVoiceScript(list);
  CheckMap(lines);
  return 0;
}

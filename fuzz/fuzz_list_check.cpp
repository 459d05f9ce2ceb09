// Any bytes as a .dia file, read as a whole: the list check, with and without NPC lists, and the
// voice-recording script. The check never fails and names only lines of the list, in order; the
// voice script has a row for every AI_Output line of the converted script, in order and with its
// sound name and text, or fails with the conversion's own index error.

#include <cstdint>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "check/voice_script.h"
#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/state.h"
#include "fuzz_support.h"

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
    size_t at = 0;
    for (const SpokenLine& line : spoken) {
      const std::string named = "\"" + line.soundName + "\"); //" + line.text + "\r\n";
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitLines(pw::fuzz::AsText(data, size));
  const VectorLineList list(lines);
  CheckProblems(list, nullptr);
  const NpcLists lists = ListsFrom(lines);
  CheckProblems(list, &lists);
  CheckVoiceScript(list);
  return 0;
}

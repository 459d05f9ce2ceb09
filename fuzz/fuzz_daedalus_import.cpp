// Any bytes as a Daedalus script: the import never fails, gives lines a .dia file can hold, and the
// list converts back to the same tokens, comments included. The script the list gives is one of our
// own, so importing that again converts to it byte for byte.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compile/convert.h"
#include "daedalus/compare.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"
#include "fuzz_support.h"
#include "map/dialogue_map.h"

namespace {

using namespace pw;

std::string Convert(const std::vector<std::string>& lines) {
  VectorLineList list(lines);
  ProgramState state;
  return ConvertDialogueList(state, list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view script = pw::fuzz::AsText(data, size);
  const ImportResult imported = ImportScript(script);
  // The text ends at a NUL byte, as a .dia file's does.
  script = script.substr(0, script.find('\0'));

  FUZZ_CHECK(!imported.lines.empty());
  FUZZ_CHECK(imported.mappedDialogues <= imported.dialogues);
  FUZZ_CHECK(SplitLines(FormatDiaText(VectorLineList(imported.lines))) == imported.lines);
  for (const ImportWarning& w : imported.warnings) FUZZ_CHECK(w.line >= 1 && !w.text.empty());

  // The map of the script names only its own nodes.
  const map::DialogueMap map = map::BuildDialogueMap(VectorLineList(imported.lines));
  for (const map::Edge& e : map.edges) {
    FUZZ_CHECK(e.from >= 0 && e.to >= 0 && static_cast<size_t>(std::max(e.from, e.to)) < map.nodes.size());
  }

  // Nothing is lost: dialogues that became elements give their script back, the rest is verbatim.
  const std::string first = Convert(imported.lines);
  FUZZ_CHECK(daedalus::SameTokens(first, script, true));

  // Our own script: the round trip is exact. (What stayed text the first time may map now that the
  // conversion has laid it out, so the number of dialogues may differ; the bytes may not.)
  const ImportResult again = ImportScript(first);
  FUZZ_CHECK(Convert(again.lines) == first);
  return 0;
}

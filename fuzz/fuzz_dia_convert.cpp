// Any bytes as a .dia file: loaded into lines, saved and loaded again, converted.
// A list that reads past its own end (an end line at the top, a header as the second-to-last line)
// is reported with the list's index error, as the editor shows it; every other way out is a fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_states.h"
#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"
#include "fuzz_support.h"

namespace {

using namespace pw;

constexpr std::string_view kLineBreaksAndNul("\r\n\0", 3);

struct Outcome {
  bool indexError = false;
  std::string script;
  bool operator==(const Outcome& o) const { return indexError == o.indexError && script == o.script; }
};

Outcome Convert(ProgramState& state, const LineList& list, const ConvertHooks& hooks) {
  Outcome outcome;
  try {
    outcome.script = ConvertDialogueList(state, list, hooks);
  } catch (const ListIndexError&) {
    outcome.indexError = true;
  }
  return outcome;
}

// The run as "Umwandeln" does it: progress climbs, stays below 100 until the end, the list and
// GenerateMode are left as they were, and every piece ends with CR LF.
Outcome CheckedRun(const std::vector<std::string>& lines) {
  VectorLineList list(lines);
  ProgramState state;
  int lastPercent = 0;
  int finalCalls = 0;
  ConvertHooks hooks;
  hooks.progress = [&](int percent) {
    FUZZ_CHECK(percent >= lastPercent && percent <= 100);
    if (percent == 100) ++finalCalls;
    lastPercent = percent;
  };
  const Outcome outcome = Convert(state, list, hooks);
  FUZZ_CHECK(list.lines() == lines);
  FUZZ_CHECK(state.GenerateMode == 0);
  if (!outcome.indexError) {
    FUZZ_CHECK(finalCalls == 1);
    FUZZ_CHECK(outcome.script.empty() || outcome.script.compare(outcome.script.size() - 2, 2, "\r\n") == 0);
  }
  return outcome;
}

bool SameState(const ProgramState& a, const ProgramState& b) {
  return a.search.SearchCursor == b.search.SearchCursor && a.SelectedIndex == b.SelectedIndex &&
         a.CurrentIndent == b.CurrentIndent && a.EditMode == b.EditMode && a.GenerateMode == b.GenerateMode &&
         a.HeaderName == b.HeaderName && a.HeaderNpc == b.HeaderNpc && a.HeaderCondition == b.HeaderCondition &&
         a.MessageSpeaker == b.MessageSpeaker && a.MessageVoice == b.MessageVoice &&
         a.MessageListener == b.MessageListener && a.MessageSound == b.MessageSound &&
         a.OutputCounter == b.OutputCounter;
}

// Without hooks the run reads the list in one pass; with any hook it goes line by line. The script,
// the index error and the state left behind must be the same.
void CompareOnePassWithLineByLine(const std::vector<std::string>& lines) {
  const VectorLineList list(lines);
  ProgramState lineByLine = test::FilledProgramState();
  ConvertHooks progress;
  progress.progress = [](int) {};
  const Outcome expected = Convert(lineByLine, list, progress);
  ProgramState onePass = test::FilledProgramState();
  FUZZ_CHECK(Convert(onePass, list, {}) == expected);
  FUZZ_CHECK(SameState(onePass, lineByLine));
}

// The editor lets window events run before every line, so the list may change under the run
// (a Delete or an insert meanwhile). Whatever changes, the run must end without a fault.
void RunWhileTheListChanges(const std::vector<std::string>& lines, uint32_t seed) {
  VectorLineList list(lines);
  ProgramState state;
  int changesLeft = 16;
  ConvertHooks hooks;
  hooks.beforeLine = [&] {
    seed = seed * 1103515245u + 12345u;
    const uint32_t r = seed >> 8;
    if (changesLeft == 0 || r % 4 != 0 || list.count() == 0) return;
    --changesLeft;
    const int at = static_cast<int>((r >> 4) % static_cast<uint32_t>(list.count()));
    if (r & 8) {
      list.removeRange(at, 1);
    } else {
      list.insert(at,
                  std::string(list.at(static_cast<int>((r >> 12) % static_cast<uint32_t>(list.count())))));
    }
  };
  Convert(state, list, hooks);
  FUZZ_CHECK(state.GenerateMode == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = pw::fuzz::AsText(data, size);
  const std::vector<std::string> lines = SplitLines(bytes);
  for (const std::string& line : lines)
    FUZZ_CHECK(line.find_first_of(kLineBreaksAndNul) == std::string::npos);

  // Saving and loading again gives the same lines: they hold no CR, LF or NUL.
  const VectorLineList loaded(lines);
  const std::string saved = FormatDiaText(loaded);
  FUZZ_CHECK(SplitLines(saved) == lines);

  const Outcome fromList = CheckedRun(lines);
  // The converter's path (bytes in, script out) gives the same as the editor's.
  Outcome fromBytes;
  try {
    fromBytes.script = ConvertDiaText(bytes);
  } catch (const ListIndexError&) {
    fromBytes.indexError = true;
  }
  FUZZ_CHECK(fromBytes == fromList);
  // And as plauderwerk-convert writes to standard output: the lines as views into the bytes, the
  // script handed out in small blocks while it grows.
  Outcome streamed;
  try {
    ScriptOutput output;
    output.streamTo([&streamed](std::string_view block) { streamed.script += block; }, 7);
    ProgramState state;
    ConvertDialogueList(state, BufferLineList(std::string(bytes)), output);
    output.flush();
  } catch (const ListIndexError&) {
    // Only the first line can read past the list's start, before anything went out.
    FUZZ_CHECK(streamed.script.empty());
    streamed.indexError = true;
  }
  FUZZ_CHECK(streamed == fromList);

  CompareOnePassWithLineByLine(lines);

  uint32_t seed = 0;
  for (size_t k = 0; k < size && k < 4; ++k) seed = seed << 8 | data[size - 1 - k];
  RunWhileTheListChanges(lines, seed);
  return 0;
}

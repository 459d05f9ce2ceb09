#include "compile/convert.h"

#include "compile/convert_fast.h"
#include "dialogue/dia_file.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr int kUnknown = -2;

// What one run keeps besides the program state: where the last line that starts with "<>" stood,
// so that a condition end line finds its header without walking up through the list again.
struct Run {
  ProgramState& state;
  const LineList& list;
  ScriptOutput& output;
  const ConvertHooks& hooks;
  int lastRootLine = -1;  // -1: none seen yet; kUnknown: the list changed under the run
};

bool StartsWithSlotMarker(std::string_view line) { return line.substr(0, 2) == kSlotMarker; }

// The run's searches on every line, made with plain finds. Each marker the run looks for after a
// line's indent is that line's own start, so the search finds it at position 1, and the text up to the
// next ":" follows; the markers hold no letters, so ignoring case changes nothing. The results and the
// search cursor left behind are those of SearchNeedle and ExtractBetween.

// SearchNeedle("<>", ":", line, 0) == "<>", then ExtractBetween("", "<>", line, 0): the length of
// the indent before the first "<>" when no ":" comes before it, else npos.
// Read up to the first ':' or "<>" only: a text line ends the scan at its indent.
size_t SlotIndent(SearchState& search, std::string_view line) {
  search.SearchCursor = 1;
  for (size_t p = 0; p + 1 < line.size(); ++p) {
    if (line[p] == ':') break;
    if (line[p] == '<' && line[p + 1] == '>') {
      search.SearchCursor = static_cast<int32_t>(p + 2);
      return p;
    }
  }
  return std::string_view::npos;  // ConvertEndLine searches this line anew
}

// The end word of ConvertEndLine: ExtractBetween(ExtractBetween("", ":  :") + ":  :", ":").
std::string_view EndWord(SearchState& search, std::string_view line) {
  if (line.empty()) {
    search.SearchCursor = 1;
    return kEmptyInput;
  }
  const size_t marker = FindBytes(line, kTextMarker, 0);
  if (marker == std::string_view::npos) {
    search.SearchCursor = static_cast<int32_t>(line.size() + 1);
    return kNotFound;
  }
  return WordUpToColon(search, line, marker + kTextMarker.size());
}

void DispatchHeadLine(Run& run, int i) {
  ProgramState& state = run.state;
  const std::string_view line = run.list.at(i);
  const std::string_view kind =
      WordUpToColon(state.search, line, state.CurrentIndent.size() + kSlotMarker.size());
  state.GenerateMode = 1;
  // GenerateMode is 0 after every dispatch, also when an element routine throws.
  struct ClearGenerateMode {
    ProgramState& state;
    ~ClearGenerateMode() { state.GenerateMode = 0; }
  } clear{state};
  if (kind == "Message") {
    if (!run.hooks.afterMessage) {
      EmitMessage(state, run.list, run.output, i);
      return;
    }
    // The hook reads the line as it was written, so nothing reads the list a second time.
    const ScriptOutput::Hold hold(run.output);
    const size_t start = run.output.text().size();
    const EmittedMessage at = EmitMessage(state, run.list, run.output, i);
    const std::string_view written = std::string_view(run.output.text()).substr(start);
    run.hooks.afterMessage(i, written.substr(at.nameAt, at.nameLength),
                           written.substr(at.textAt, at.textLength));
  } else if (kind == "Kopf") {
    LoadHeader(state, run.list, run.output, state.CurrentIndent, i);
  } else if (kind == "Eigener Code") {
    if (!run.hooks.afterOwnCode) {
      LoadOwnCode(state, run.list, run.output, i);
      return;
    }
    const ScriptOutput::Hold hold(run.output);
    const size_t start = run.output.text().size();
    LoadOwnCode(state, run.list, run.output, i);
    run.hooks.afterOwnCode(i, std::string_view(run.output.text()).substr(start));
  } else if (kind == kEndOfConversationWord) {
    run.output.append(kStopProcessInfos);
  }
}

// FindEnclosingHeader from `index`: the nearest line at or above it that starts with "<>" (line 0
// when there is none). The run has seen every line above, so it knows that line already.
void FindHeaderAbove(Run& run, int index) {
  int head = run.lastRootLine;
  if (index < 0 || head == kUnknown || (head > 0 && !StartsWithSlotMarker(run.list.at(head)))) {
    FindEnclosingHeader(run.state, run.list, index);
    return;
  }
  ReadHeaderNameAndNpc(run.state, run.list, head < 0 ? 0 : head);
}

// `line` is line i, read by the caller after the last chance for the list to change.
void ConvertEndLine(Run& run, int i, std::string_view line) {
  ProgramState& state = run.state;
  const std::string_view word = EndWord(state.search, line);
  if (word == "Ende von Kopf") {
    run.output.append(" ");
    run.output.append("};");
    run.output.append(" ");
  } else if (word == "Ende von Condition") {
    FindHeaderAbove(run, i - 1);
    run.output.append({"};\r\n \r\nFUNC VOID ", state.HeaderName, "_Info()\r\n{\r\n "});
  }
}

// Room for the script up front: it is about as long as the list's text. A long list is measured
// at evenly spread lines rather than at every one.
size_t ExpectedScriptSize(const LineList& list) {
  constexpr int kSamples = 512;
  const int n = list.count();
  size_t bytes = 0;
  if (n <= kSamples) {
    for (int i = 0; i < n; ++i) bytes += list.at(i).size() + 2;
    return bytes + 256;
  }
  for (int k = 0; k < kSamples; ++k) bytes += list.at(static_cast<int>(static_cast<long long>(k) * n / kSamples)).size() + 2;
  return bytes / kSamples * static_cast<size_t>(n) / 8 * 9 + 256;
}

}  // namespace

void ConvertDialogueList(ProgramState& state, const LineList& list, ScriptOutput& output,
                         const ConvertHooks& hooks) {
  // Without hooks nothing can change the list or look at the state while the run lasts.
  if (!hooks.beforeLine && !hooks.progress && !hooks.afterMessage && !hooks.afterOwnCode) {
    ConvertUnchangingList(state, list, output);
    return;
  }
  const int n = list.count();
  state.OutputCounter = 0;
  Run run{state, list, output, hooks};

  int seenCount = n;
  for (int i = 0; i < list.count() - 1; ++i) {
    if (hooks.beforeLine) hooks.beforeLine();
    if (list.count() != seenCount) {
      seenCount = list.count();
      run.lastRootLine = kUnknown;
    }
    const std::string_view line = list.at(i);
    const size_t indent = SlotIndent(state.search, line);
    if (indent == std::string_view::npos) {
      ConvertEndLine(run, i, line);
    } else {
      state.CurrentIndent.assign(line.substr(0, indent));
      if (state.CurrentIndent.empty()) run.lastRootLine = i;
      if (state.CurrentIndent.size() + 2 < line.size()) DispatchHeadLine(run, i);
    }
    if (hooks.progress) hooks.progress(static_cast<int>((static_cast<long long>(i) + 1) * 100 / n));
  }
  if (hooks.progress) hooks.progress(100);
}

std::string ConvertDialogueList(ProgramState& state, const LineList& list, const ConvertHooks& hooks,
                                std::string buffer) {
  ScriptOutput output;
  output.reuse(std::move(buffer));
  // A lent buffer that is nearly large enough is kept: growing it later costs less than new memory.
  const size_t expected = ExpectedScriptSize(list);
  if (output.capacity() < expected / 4 * 3) output.reserve(expected);
  ConvertDialogueList(state, list, output, hooks);
  return output.take();
}

std::string ConvertDiaText(std::string_view diaBytes) { return ConvertDiaText(std::string(diaBytes)); }

std::string ConvertDiaText(std::string&& diaBytes) { return ConvertDiaText(FileBytes(std::move(diaBytes))); }

std::string ConvertDiaText(FileBytes&& diaBytes) {
  const BufferLineList list(std::move(diaBytes));
  ProgramState state;
  ScriptOutput output;
  // The script is about as long as the list's text.
  output.reserve(list.byteSize() + 256);
  ConvertDialogueList(state, list, output);
  return output.take();
}

}  // namespace pw

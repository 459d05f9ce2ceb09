#pragma once
// The conversion run: walks the dialogue list once and returns the Daedalus script.

#include <functional>
#include <string>

#include "compile/script_output.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"
#include "io/file_io.h"

namespace pw {

struct ConvertHooks {
  // Runs before every line (the editor lets pending window events run here).
  std::function<void()> beforeLine;
  // Runs after line i with the progress value (i + 1) * 100 / n; and with 100 at the end.
  std::function<void(int percent)> progress;
  // Runs after the message at line `index` was converted, while the state still holds that message's
  // fields, its header and the counter: `soundName` and `text` are the recording's name and the text
  // exactly as its AI_Output line holds them (the voice-recording script takes them from there).
  std::function<void(int index, std::string_view soundName, std::string_view text)> afterMessage;
  // Runs after the own code at line `index` was converted, while the state still holds the header read
  // last: `code` is the script text it gave, every line ended by CR LF (its spoken lines belong to the
  // voice-recording script too).
  std::function<void(int index, std::string_view code)> afterOwnCode;
};

// Returns the code view's whole text: every piece followed by CR LF. Leaves CurrentIndent at the
// indent of the last head or slot line read and GenerateMode 0; the list is not changed.
// `buffer` lends its storage to the script (its contents are dropped).
std::string ConvertDialogueList(ProgramState& state, const LineList& list, const ConvertHooks& hooks = {},
                                std::string buffer = {});

// The same run, appending to `output` (which may stream the script out in blocks as it grows).
void ConvertDialogueList(ProgramState& state, const LineList& list, ScriptOutput& output,
                         const ConvertHooks& hooks = {});

// Converts a .dia file's bytes (the editor's "Öffnen" then "Umwandeln").
std::string ConvertDiaText(std::string_view diaBytes);
// The same, reading the lines as views into the bytes it takes over.
std::string ConvertDiaText(std::string&& diaBytes);
std::string ConvertDiaText(FileBytes&& diaBytes);

}  // namespace pw

#pragma once
// Own code ("Eigener Code") and end of conversation ("Gespräch beenden").

#include <string>
#include <string_view>
#include <vector>

#include "compile/script_output.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"

namespace pw {

// "Gespräch beenden:" in Windows-1252.
inline constexpr std::string_view kEndOfConversationWord = "Gespr\xe4" "ch beenden";
inline constexpr std::string_view kStopProcessInfos = "AI_StopProcessInfos (self);";

// Writes the own-code element at `index` from `codeLines` (the code box's lines, without a final
// empty line). EditMode 0: a new element (nothing at all for no lines); EditMode 1: replaces the text
// lines of the element whose head is at `index`. Returns the row offset to select (n + 1) after an
// insert, or -1 when the selection must not be touched. Leaves EditMode 0.
int WriteOwnCode(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const std::vector<std::string>& codeLines);

// Edit path: the code lines of the element at `index`; leaves GenerateMode 0 and EditMode as it is
// (the dialog's button still rewrites in place), so the caller clears EditMode when the dialog closes.
std::vector<std::string> LoadOwnCodeLines(ProgramState& state, const LineList& list, int index);

// Conversion path: appends the code lines of the element at `index`; leaves EditMode and
// GenerateMode 0.
void LoadOwnCode(ProgramState& state, const LineList& list, ScriptOutput& output, int index);

// Inserts indent + "<>Gespräch beenden:" at `index`; leaves EditMode 0.
void WriteEndOfConversation(ProgramState& state, EditableLineList& list, std::string_view indent, int index);

}  // namespace pw

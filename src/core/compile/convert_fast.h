#pragma once
// The conversion of a list that nothing changes while it runs (a run without hooks): the same script,
// the same blocks handed to a sink, the same list index error and the same program state as the
// line-by-line run of ConvertDialogueList, in one pass that copies nothing per line.

#include "compile/script_output.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"

namespace pw {

void ConvertUnchangingList(ProgramState& state, const LineList& list, ScriptOutput& output);

}  // namespace pw

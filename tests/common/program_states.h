#pragma once
// Program states shared by the core tests and the fuzz targets.

#include "dialogue/state.h"

namespace pw::test {

// A state that holds texts from before a run, so that a field the run never sets must keep them.
inline ProgramState FilledProgramState() {
  ProgramState s;
  s.search.SearchCursor = 77;
  s.CurrentIndent = "  ";
  s.EditMode = 1;
  s.GenerateMode = 1;
  s.HeaderName = "DIA_Vorher";
  s.HeaderNpc = "Vorher";
  s.HeaderCondition = "DIA_Bedingung";
  s.MessageSpeaker = "Sprecher";
  s.MessageVoice = "9";
  s.MessageListener = "Zu Vorher";
  s.MessageSound = "Ton";
  s.OutputCounter = 5;
  return s;
}

}  // namespace pw::test

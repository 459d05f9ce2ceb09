#pragma once
// The program-wide values of the running editor, kept in one plain struct that the program owns and
// passes to the routines that use them. Tests make a fresh one per case.

#include <string>

#include "text/search.h"

namespace pw {

struct ProgramState {
  SearchState search;  // SearchCursor

  // Selection context
  int SelectedIndex = 0;
  std::string CurrentIndent;

  int EditMode = 0;      // 1 while an element is rewritten in place
  int GenerateMode = 0;  // 1 while an element routine emits script

  // Header read last
  std::string HeaderName;
  std::string HeaderNpc;
  std::string HeaderCondition;

  // Message head read last
  std::string MessageSpeaker;
  std::string MessageVoice;
  std::string MessageListener;
  std::string MessageSound;  // fixed sound name, empty when generated

  int OutputCounter = 0;
};

}  // namespace pw

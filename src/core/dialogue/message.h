#pragma once
// The message element: its head and text lines, reading them back, and its AI_Output line.

#include <string>
#include <string_view>
#include <vector>

#include "compile/script_output.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"

namespace pw {

struct MessageFields {
  std::string speaker;   // ComboBox1 text
  std::string voice;     // Edvoicenummerself
  std::string listener;  // ComboBox2 text
  // The text box's lines as it displays them (wrapped), without a final empty line.
  std::vector<std::string> textLines;
};

// Sets MessageSpeaker, MessageVoice and MessageListener from the head line at `index`.
void ParseMessageHead(ProgramState& state, const LineList& list, int index);

// Edit path: the fields for the message whose head line is at `index`; leaves GenerateMode 0.
MessageFields LoadMessageForEdit(ProgramState& state, const LineList& list, int index);

// Inserts (EditMode 0) or rewrites (EditMode 1) the message at `index`. Returns the number m of text
// lines written; the caller then selects line index + m + 1. Leaves EditMode 0.
int WriteMessage(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const MessageFields& fields);

// The first two AI_Output arguments, each with its trailing comma.
std::string SpeakerListenerArgs(std::string_view speaker, std::string_view listener, std::string_view npc);

// Appends the AI_Output line of the message at `index`; counts OutputCounter up; leaves GenerateMode 0.
void EmitMessage(ProgramState& state, const LineList& list, ScriptOutput& output, int index);

// The name the listener's "npc?" button looks up: the text after the first "Zu " (any case), or all.
std::string ListenerNpcName(ProgramState& state, std::string_view listener);

}  // namespace pw

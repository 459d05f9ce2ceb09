#pragma once
// The message element: its head and text lines, reading them back, and its AI_Output line.

#include <string>
#include <string_view>
#include <vector>

#include "compile/script_output.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"
#include "text/search.h"

namespace pw {

struct MessageFields {
  std::string speaker;   // ComboBox1 text
  std::string voice;     // Edvoicenummerself
  std::string listener;  // ComboBox2 text
  // The text box's lines as it displays them (wrapped), without a final empty line.
  std::vector<std::string> textLines;
  // "Sounddatei": the AI_Output name to use instead of the generated one; empty means generated.
  std::string soundName;
};

// Sets MessageSpeaker, MessageVoice, MessageListener and MessageSound from the head line at `index`.
// MessageSound is the text after the line's last " : ", empty when that is blank (only blanks or tabs).
void ParseMessageHead(ProgramState& state, const LineList& list, int index);

// ParseMessageHead's fields as views into the line (or onto a sentinel), with the same cursor left.
struct MessageHeadView {
  std::string_view speaker;
  std::string_view voice;
  std::string_view listener;
  std::string_view sound;
};
MessageHeadView ReadMessageHead(SearchState& search, std::string_view line);

// The text of a message text line: everything after the first `Message: "`, without its last
// character (the closing quote), as ExtractBetween finds it, and its cursor. In line for the lines
// as the list writes them (the marker after blanks and colons, which no letter folds to, so there it
// is the first match); any other line through the search.
inline std::string_view MessageTextOf(SearchState& search, std::string_view line);
std::string_view MessageTextBySearch(SearchState& search, std::string_view line);

inline std::string_view MessageTextOf(SearchState& search, std::string_view line) {
  constexpr std::string_view kTextStart = "Message: \"";
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == ':')) ++at;
  if (!BytesAt(line, at, kTextStart)) return MessageTextBySearch(search, line);
  search.SearchCursor = static_cast<int32_t>(at + kTextStart.size() + 1);
  std::string_view text = line.substr(at + kTextStart.size());
  if (!text.empty()) text.remove_suffix(1);
  return text;
}

// The message head line without its fixed sound name (it then ends in " : " and the name is
// generated); any other line as it is.
std::string WithoutSoundName(std::string_view line);

// Edit path: the fields for the message whose head line is at `index`; leaves GenerateMode 0.
MessageFields LoadMessageForEdit(ProgramState& state, const LineList& list, int index);

// Inserts (EditMode 0) or rewrites (EditMode 1) the message at `index`. Returns the number m of text
// lines written; the caller then selects line index + m + 1. Leaves EditMode 0.
int WriteMessage(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const MessageFields& fields);

// The first two AI_Output arguments, each with its trailing comma.
std::string SpeakerListenerArgs(std::string_view speaker, std::string_view listener, std::string_view npc);
// The same, appended to `out`.
void AppendSpeakerListenerArgs(std::string& out, std::string_view speaker, std::string_view listener,
                               std::string_view npc);

// The name of a message's recording, as its AI_Output line names it: header + "_" + voice + "_" +
// the counter, two digits at least ("DIA_Wirt_Hallo_15_00").
std::string SoundName(std::string_view headerName, std::string_view voice, int counter);

// Appends the texts of the message's n text lines below `index`, joined without a separator, as the
// AI_Output line's comment holds them.
void AppendMessageText(SearchState& search, const LineList& list, int index, int n, std::string& out);

// Where EmitMessage put the recording's name and the message's text in the line it appended, as
// offsets from the line's start.
struct EmittedMessage {
  size_t nameAt = 0;
  size_t nameLength = 0;
  size_t textAt = 0;
  size_t textLength = 0;
};

// Appends the AI_Output line of the message at `index`; counts OutputCounter up; leaves GenerateMode 0.
EmittedMessage EmitMessage(ProgramState& state, const LineList& list, ScriptOutput& output, int index);

// The name the listener's "npc?" button looks up: the text after the first "Zu " (any case), or all.
std::string ListenerNpcName(ProgramState& state, std::string_view listener);

}  // namespace pw

#pragma once
// The voice-recording script: every spoken line of a dialogue list, in script order, with the name of
// the sound file the game loads for it. Made from the conversion run itself, so that the names are
// exactly those of the script's AI_Output lines: a message's, and every AI_Output call in own code.

#include <string>
#include <vector>

#include "dialogue/line_list.h"

namespace pw {

struct SpokenLine {
  int line = 0;           // 0-based index of the message's (or the own code's) head line
  std::string soundName;  // "DIA_Wirt_Hallo_15_00"
  std::string dialogue;   // the header the conversion emits the message in
  // As written; for own code from the call's arguments: self is the dialogue's NPC ("Zu " + NPC as the
  // listener), other and hero the hero ("Der Held", "Zum Helden"), anything else as it stands.
  std::string speaker;
  std::string listener;
  std::string voice;
  std::string text;  // as the script's comment holds it (after the "//")
};

// All fields are Windows-1252. Throws what the conversion throws (ListIndexError) for a list that
// makes the conversion read past its end.
std::vector<SpokenLine> CollectSpokenLines(const LineList& list);

// UTF-8 with a byte-order mark, ';' between fields, RFC 4180 quoting, CR LF, and the header row
// "Datei;Dialog;Sprecher;Zuhörer;Stimme;Text". A field that a spreadsheet would take for a formula
// (beginning with = + - @ or a tab) gets a leading apostrophe.
std::string FormatVoiceScriptCsv(const std::vector<SpokenLine>& lines);

}  // namespace pw

#include "check/voice_script.h"

#include "compile/convert.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/state.h"
#include "text/cp1252.h"

namespace pw {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view kHeaderRow = "Datei;Dialog;Sprecher;Zuh\xf6rer;Stimme;Text\r\n";

bool NeedsQuotes(std::string_view field) { return field.find_first_of(";\"\r\n") != std::string_view::npos; }

// A spreadsheet runs a field that begins with one of these as a formula.
bool LooksLikeFormula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view cp1252Field) {
  std::string field = Cp1252ToUtf8(cp1252Field);
  if (LooksLikeFormula(field)) field.insert(0, "'");
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::vector<SpokenLine> CollectSpokenLines(const LineList& list) {
  std::vector<SpokenLine> lines;
  ProgramState state;
  SearchState textSearch;  // the run's own cursor stays untouched
  ConvertHooks hooks;
  hooks.afterMessage = [&](int index) {
    SpokenLine spoken;
    spoken.line = index;
    // A fixed sound name is the recording's name, as in the script.
    spoken.soundName = state.MessageSound.empty()
                           ? SoundName(state.HeaderName, state.MessageVoice, state.OutputCounter - 1)
                           : state.MessageSound;
    spoken.dialogue = state.HeaderName;
    spoken.speaker = state.MessageSpeaker;
    spoken.listener = state.MessageListener;
    spoken.voice = state.MessageVoice;
    AppendMessageText(textSearch, list, index, BlockLength(textSearch, list, index, "Message"), spoken.text);
    lines.push_back(std::move(spoken));
  };
  ConvertDialogueList(state, list, hooks);
  return lines;
}

std::string FormatVoiceScriptCsv(const std::vector<SpokenLine>& lines) {
  std::string out;
  out.append(kByteOrderMark).append(Cp1252ToUtf8(kHeaderRow));
  for (const SpokenLine& spoken : lines) {
    AppendField(out, spoken.soundName);
    for (const std::string* field :
         {&spoken.dialogue, &spoken.speaker, &spoken.listener, &spoken.voice, &spoken.text}) {
      out += ';';
      AppendField(out, *field);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace pw

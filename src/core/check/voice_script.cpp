#include "check/voice_script.h"

#include "compile/convert.h"
#include "daedalus/tokens.h"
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

constexpr std::string_view kHero = "Der Held";
constexpr std::string_view kToHero = "Zum Helden";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// One AI_Output call of own code: its arguments as written and the comment after it.
struct OutputCall {
  std::vector<std::string_view> args;
  std::string_view comment;  // after "//"
};

// Every call of AI_Output in `code`, in order; comments and strings never hold one.
std::vector<OutputCall> FindOutputCalls(std::string_view code) {
  using namespace daedalus;
  const std::vector<Token> tokens = Tokenize(code);
  std::vector<OutputCall> calls;
  const size_t n = tokens.size();
  const auto nextCode = [&](size_t i) {
    while (i < n && IsComment(tokens[i])) ++i;
    return i;
  };
  for (size_t i = 0; i < n; ++i) {
    if (!IsWord(code, tokens[i], "AI_Output")) continue;
    size_t k = nextCode(i + 1);
    if (k >= n || !IsPunct(code, tokens[k], '(')) continue;
    OutputCall call;
    int depth = 0;
    size_t argBegin = tokens[k].end;
    for (++k; k < n; ++k) {
      const Token& t = tokens[k];
      if (IsPunct(code, t, '(')) ++depth;
      if (IsPunct(code, t, ')') && depth-- == 0) break;
      if (IsPunct(code, t, ',') && depth == 0) {
        call.args.push_back(Trimmed(code.substr(argBegin, t.begin - argBegin)));
        argBegin = t.end;
      }
    }
    // A call left open, or one whose sound name is no single string on its line, names no recording.
    if (k >= n) break;
    call.args.push_back(Trimmed(code.substr(argBegin, tokens[k].begin - argBegin)));
    if (call.args.size() != 3 || call.args[2].size() < 2 || call.args[2].front() != '"' ||
        call.args[2].back() != '"' || call.args[2].find_first_of("\r\n", 1) != std::string_view::npos ||
        call.args[2].find('"', 1) != call.args[2].size() - 1) {
      i = k;
      continue;
    }
    // The comment that follows on the same line, after the ';'.
    size_t after = k + 1;
    if (after < n && IsPunct(code, tokens[after], ';')) ++after;
    if (k < n && after < n && tokens[after].kind == TokenKind::LineComment &&
        code.substr(tokens[k].end, tokens[after].begin - tokens[k].end).find('\n') ==
            std::string_view::npos) {
      call.comment = TokenText(code, tokens[after]).substr(2);
    }
    calls.push_back(std::move(call));
    i = k;
  }
  return calls;
}

// The list's own words for an argument of AI_Output: the hero, the dialogue's NPC, or the name as is.
std::string SpeakerOf(std::string_view arg, const std::string& npc) {
  if (Cp1252EqualsNoCase(arg, "self")) return npc;
  if (Cp1252EqualsNoCase(arg, "other") || Cp1252EqualsNoCase(arg, "hero")) return std::string(kHero);
  return std::string(arg);
}

std::string ListenerOf(std::string_view arg, const std::string& npc) {
  if (Cp1252EqualsNoCase(arg, "self")) return "Zu " + npc;
  if (Cp1252EqualsNoCase(arg, "other") || Cp1252EqualsNoCase(arg, "hero")) return std::string(kToHero);
  return std::string(arg);
}

// The voice a recording's name holds: "15" of "DIA_Wirt_Hallo_15_00", empty when it has none.
std::string VoiceOfSoundName(std::string_view name) {
  const auto digitsBefore = [&](size_t end) {
    size_t start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    return start;
  };
  const size_t counterStart = digitsBefore(name.size());
  if (counterStart == name.size() || counterStart < 2 || name[counterStart - 1] != '_') return {};
  const size_t voiceStart = digitsBefore(counterStart - 1);
  if (voiceStart == counterStart - 1 || voiceStart == 0 || name[voiceStart - 1] != '_') return {};
  return std::string(name.substr(voiceStart, counterStart - 1 - voiceStart));
}

std::string Unquoted(std::string_view arg) {
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
    return std::string(arg.substr(1, arg.size() - 2));
  return std::string(arg);
}

}  // namespace

std::vector<SpokenLine> CollectSpokenLines(const LineList& list) {
  std::vector<SpokenLine> lines;
  ProgramState state;
  // Every row is taken from what the run wrote, never from the list again: the name and the text
  // of a message's AI_Output line, and the calls in the code own code gave.
  ConvertHooks hooks;
  hooks.afterMessage = [&](int index, std::string_view soundName, std::string_view text) {
    SpokenLine spoken;
    spoken.line = index;
    spoken.soundName = soundName;
    spoken.dialogue = state.HeaderName;
    spoken.speaker = state.MessageSpeaker;
    spoken.listener = state.MessageListener;
    spoken.voice = state.MessageVoice;
    spoken.text = text;
    lines.push_back(std::move(spoken));
  };
  // Own code speaks too (imported scripts keep choice handlers and whole dialogues as own code): every
  // AI_Output call in it is a row, named as the call names it.
  hooks.afterOwnCode = [&](int index, std::string_view code) {
    for (const OutputCall& call : FindOutputCalls(code)) {
      SpokenLine spoken;
      spoken.line = index;
      spoken.dialogue = state.HeaderName;
      if (!call.args.empty()) spoken.speaker = SpeakerOf(call.args[0], state.HeaderNpc);
      if (call.args.size() > 1) spoken.listener = ListenerOf(call.args[1], state.HeaderNpc);
      if (call.args.size() > 2) spoken.soundName = Unquoted(call.args[2]);
      spoken.voice = VoiceOfSoundName(spoken.soundName);
      spoken.text = call.comment;
      lines.push_back(std::move(spoken));
    }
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

#include "dialogue/message.h"

#include <charconv>

#include "dialogue/lines.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr std::string_view kMessageKind = "Message";
constexpr std::string_view kTextStart = "Message: \"";
constexpr std::string_view kHero = "Der Held";
constexpr std::string_view kToHero = "Zum Helden";
constexpr std::string_view kTo = "Zu ";

std::string TextLine(std::string_view indent, std::string_view text) {
  std::string line;
  line.reserve(indent.size() + text.size() + 14);
  line.append(indent).append(":  :Message: \"").append(text).append("\"");
  return line;
}

std::string HeadLine(std::string_view indent, const MessageFields& fields) {
  std::string line;
  line.reserve(indent.size() + fields.speaker.size() + fields.voice.size() + fields.listener.size() + 20);
  line.append(indent).append("<>Message: ").append(fields.speaker).append(", ").append(fields.voice);
  line.append(" | ").append(fields.listener).append(" : ").append(fields.soundName);
  return line;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The fixed sound name: the text after the head line's last " : " (at or after the one at
// `listenerColon` that ends the listener), when it is not blank. A listener may hold " : " itself, and
// a hand-edited line may end in blanks or a tab: neither is a name, and the generated one stands.
std::string_view SoundNameOf(std::string_view line, size_t listenerColon) {
  const size_t last = line.rfind(" : ");
  if (last == std::string_view::npos || last < listenerColon) return {};
  const std::string_view name = line.substr(last + 3);
  return IsBlank(name) ? std::string_view() : name;
}

// ReadMessageHead in one go, for a head line that holds all its markers: the same fields and the
// same cursor as the searches one after another. False (nothing changed) when a marker is missing.
bool ReadWholeMessageHead(SearchState& search, std::string_view line, MessageHeadView& head) {
  constexpr size_t npos = std::string_view::npos;
  constexpr std::string_view kHeadStart = "Message: ";
  const size_t start = MarkerAfterSlot(line, kHeadStart);
  // The other markers hold no letters: a plain find is the same search.
  if (start == npos) return false;
  const size_t speakerFrom = start + kHeadStart.size();
  const size_t comma = FindBytes(line, ",", speakerFrom);
  if (comma == npos) return false;
  const size_t voiceBlank = FindBytes(line, " ", comma + 1);
  if (voiceBlank == npos) return false;
  const size_t bar = FindBytes(line, " |", voiceBlank + 1);
  if (bar == npos) return false;
  const size_t listenerBlank = FindBytes(line, " ", bar + 1);
  if (listenerBlank == npos) return false;
  const size_t colon = FindBytes(line, " : ", listenerBlank + 1);
  if (colon == npos) return false;
  head.speaker = line.substr(speakerFrom, comma - speakerFrom);
  head.voice = line.substr(voiceBlank + 1, bar - voiceBlank - 1);
  head.listener = line.substr(listenerBlank + 1, colon - listenerBlank - 1);
  search.SearchCursor = static_cast<int32_t>(colon + 2);
  head.sound = SoundNameOf(line, colon);
  return true;
}

}  // namespace

std::string_view MessageTextBySearch(SearchState& search, std::string_view line) {
  // Where the marker is there, what ExtractBetween gives, and its cursor, in one go.
  if (const size_t at = FindNeedle(line, kTextStart, 0); at != std::string_view::npos) {
    search.SearchCursor = static_cast<int32_t>(at + kTextStart.size() + 1);
    std::string_view text = line.substr(at + kTextStart.size());
    if (!text.empty()) text.remove_suffix(1);
    return text;
  }
  std::string_view text = ExtractBetween(search, kTextStart, "", line, 0);
  if (!text.empty()) text.remove_suffix(1);
  return text;
}

MessageHeadView ReadMessageHead(SearchState& search, std::string_view line) {
  MessageHeadView head;
  if (ReadWholeMessageHead(search, line, head)) return head;
  head.speaker = ExtractBetween(search, "Message: ", ",", line, 0);
  head.voice = ExtractBetween(search, " ", " |", line, 1);
  head.listener = ExtractBetween(search, " ", " : ", line, 1);
  // The cursor stands on the ":" of the " : " that ends the listener; the fixed sound name follows.
  if (!IsSentinel(head.listener)) head.sound = SoundNameOf(line, static_cast<size_t>(search.SearchCursor) - 2);
  return head;
}

void ParseMessageHead(ProgramState& state, const LineList& list, int index) {
  const MessageHeadView head = ReadMessageHead(state.search, list.at(index));
  state.MessageSpeaker.assign(head.speaker);
  state.MessageVoice.assign(head.voice);
  state.MessageListener.assign(head.listener);
  state.MessageSound.assign(head.sound);
}

std::string WithoutSoundName(std::string_view line) {
  SearchState search;
  const LineInfo info = ClassifyLine(search, line);
  if (info.kind != LineKind::Head || info.kindWord != kMessageKind) return std::string(line);
  ProgramState state;
  ParseMessageHead(state, VectorLineList({std::string(line)}), 0);
  if (state.MessageSound.empty()) return std::string(line);
  // The name is what follows the line's last " : ".
  return std::string(line.substr(0, line.rfind(" : ") + 3));
}

MessageFields LoadMessageForEdit(ProgramState& state, const LineList& list, int index) {
  ParseMessageHead(state, list, index);
  MessageFields fields;
  fields.speaker = state.MessageSpeaker;
  fields.listener = state.MessageListener;
  fields.voice = state.MessageVoice;
  fields.soundName = state.MessageSound;
  const int n = BlockLength(state.search, list, index, kMessageKind);
  fields.textLines.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) fields.textLines.emplace_back(MessageTextOf(state.search, list.at(index + k)));
  state.GenerateMode = 0;
  return fields;
}

int WriteMessage(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const MessageFields& fields) {
  const bool edit = state.EditMode == 1;
  std::vector<std::string> lines;
  lines.reserve(fields.textLines.size() + 1);
  if (!edit) lines.push_back(HeadLine(indent, fields));
  for (const std::string& text : fields.textLines) lines.push_back(TextLine(indent, text));

  if (edit) {
    // BlockLength reads the head line first, so a bad index throws before anything changes.
    DeleteBlock(state.search, list, index, kMessageKind);
    list.replace(index, HeadLine(indent, fields));
    if (!lines.empty()) list.insertMany(index + 1, std::move(lines));
  } else {
    list.insertMany(index, std::move(lines));
  }
  state.EditMode = 0;
  return static_cast<int>(fields.textLines.size());
}

std::string SpeakerListenerArgs(std::string_view speaker, std::string_view listener, std::string_view npc) {
  std::string args;
  args.reserve(speaker.size() + listener.size() + 2);
  AppendSpeakerListenerArgs(args, speaker, listener, npc);
  return args;
}

void AppendSpeakerListenerArgs(std::string& out, std::string_view speaker, std::string_view listener,
                               std::string_view npc) {
  if (speaker == npc) {
    out += "self,";
  } else if (speaker == kHero) {
    out += "other,";
  } else {
    out.append(speaker).append(",");
  }
  const bool toNpc = listener.size() == kTo.size() + npc.size() && listener.substr(0, kTo.size()) == kTo &&
                     listener.substr(kTo.size()) == npc;
  if (listener == kToHero) {
    out += "other,";
  } else if (toNpc) {
    out += "self,";
  } else {
    out.append(listener).append(",");
  }
}

namespace {

// Appends without a temporary: the conversion calls this once per message.
void AppendSoundName(std::string& out, std::string_view headerName, std::string_view voice, int counter) {
  out.append(headerName).append("_").append(voice).append("_");
  if (counter <= 9) out += '0';
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, counter).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace

std::string SoundName(std::string_view headerName, std::string_view voice, int counter) {
  std::string name;
  name.reserve(headerName.size() + voice.size() + 8);
  AppendSoundName(name, headerName, voice, counter);
  return name;
}

void AppendMessageText(SearchState& search, const LineList& list, int index, int n, std::string& out) {
  for (int k = 1; k <= n; ++k) out.append(MessageTextOf(search, list.at(index + k)));
}

EmittedMessage EmitMessage(ProgramState& state, const LineList& list, ScriptOutput& output, int index) {
  ParseMessageHead(state, list, index);
  const int counter = state.OutputCounter++;

  // The text lines go straight behind the line's fixed part, joined without a separator; the line is
  // built where the script ends.
  const int n = BlockLength(state.search, list, index, kMessageKind);
  ScriptOutput::Piece piece(output);
  std::string& line = piece.text();
  const size_t start = line.size();
  EmittedMessage at;
  line.append("AI_Output (");
  AppendSpeakerListenerArgs(line, state.MessageSpeaker, state.MessageListener, state.HeaderNpc);
  line.append("\"");
  at.nameAt = line.size() - start;
  // A fixed sound name replaces the generated one; the counter has advanced all the same.
  if (state.MessageSound.empty()) {
    AppendSoundName(line, state.HeaderName, state.MessageVoice, counter);
  } else {
    line.append(state.MessageSound);
  }
  at.nameLength = line.size() - start - at.nameAt;
  line.append("\"); //");
  at.textAt = line.size() - start;
  AppendMessageText(state.search, list, index, n, line);
  at.textLength = line.size() - start - at.textAt;
  piece.commit();
  state.GenerateMode = 0;
  return at;
}

std::string ListenerNpcName(ProgramState& state, std::string_view listener) {
  if (SearchNeedle(state.search, kTo, {}, listener, 0) == kTo) {
    return std::string(ExtractBetween(state.search, kTo, "", listener, 0));
  }
  return std::string(listener);
}

}  // namespace pw

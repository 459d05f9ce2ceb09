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

// The text of a message text line: everything after the first `Message: "`, without its last
// character (the closing quote). Quotes inside the text survive.
std::string_view MessageTextOf(SearchState& search, std::string_view line) {
  std::string_view text = ExtractBetween(search, kTextStart, "", line, 0);
  if (!text.empty()) text.remove_suffix(1);
  return text;
}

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

}  // namespace

void ParseMessageHead(ProgramState& state, const LineList& list, int index) {
  const std::string_view line = list.at(index);
  state.MessageSpeaker.assign(ExtractBetween(state.search, "Message: ", ",", line, 0));
  state.MessageVoice.assign(ExtractBetween(state.search, " ", " |", line, 1));
  const std::string_view listener = ExtractBetween(state.search, " ", " : ", line, 1);
  state.MessageListener.assign(listener);
  // The cursor stands on the ":" of the " : " that ends the listener; the fixed sound name follows.
  state.MessageSound.clear();
  if (!IsSentinel(listener)) {
    const size_t after = static_cast<size_t>(state.search.SearchCursor) + 1;
    if (after < line.size()) state.MessageSound.assign(line, after, std::string::npos);
  }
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
  if (speaker == npc) {
    args += "self,";
  } else if (speaker == kHero) {
    args += "other,";
  } else {
    args.append(speaker).append(",");
  }
  const bool toNpc = listener.size() == kTo.size() + npc.size() && listener.substr(0, kTo.size()) == kTo &&
                     listener.substr(kTo.size()) == npc;
  if (listener == kToHero) {
    args += "other,";
  } else if (toNpc) {
    args += "self,";
  } else {
    args.append(listener).append(",");
  }
  return args;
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

void EmitMessage(ProgramState& state, const LineList& list, ScriptOutput& output, int index) {
  ParseMessageHead(state, list, index);
  const std::string args = SpeakerListenerArgs(state.MessageSpeaker, state.MessageListener, state.HeaderNpc);

  const int counter = state.OutputCounter++;

  // The text lines go straight behind the line's fixed part, joined without a separator.
  const int n = BlockLength(state.search, list, index, kMessageKind);
  std::string& line = output.scratch();
  line.append("AI_Output (").append(args).append("\"");
  // A fixed sound name replaces the generated one; the counter has advanced all the same.
  if (state.MessageSound.empty()) {
    AppendSoundName(line, state.HeaderName, state.MessageVoice, counter);
  } else {
    line.append(state.MessageSound);
  }
  line.append("\"); //");
  AppendMessageText(state.search, list, index, n, line);
  output.append(line);
  state.GenerateMode = 0;
}

std::string ListenerNpcName(ProgramState& state, std::string_view listener) {
  if (SearchNeedle(state.search, kTo, {}, listener, 0) == kTo) {
    return std::string(ExtractBetween(state.search, kTo, "", listener, 0));
  }
  return std::string(listener);
}

}  // namespace pw

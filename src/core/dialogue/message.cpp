#include "dialogue/message.h"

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
  line.append(" | ").append(fields.listener).append(" : ");
  return line;
}

}  // namespace

void ParseMessageHead(ProgramState& state, const LineList& list, int index) {
  const std::string_view line = list.at(index);
  state.MessageSpeaker.assign(ExtractBetween(state.search, "Message: ", ",", line, 0));
  state.MessageVoice.assign(ExtractBetween(state.search, " ", " |", line, 1));
  state.MessageListener.assign(ExtractBetween(state.search, " ", " : ", line, 1));
}

MessageFields LoadMessageForEdit(ProgramState& state, const LineList& list, int index) {
  ParseMessageHead(state, list, index);
  MessageFields fields;
  fields.speaker = state.MessageSpeaker;
  fields.listener = state.MessageListener;
  fields.voice = state.MessageVoice;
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

void EmitMessage(ProgramState& state, const LineList& list, ScriptOutput& output, int index) {
  ParseMessageHead(state, list, index);
  const std::string args = SpeakerListenerArgs(state.MessageSpeaker, state.MessageListener, state.HeaderNpc);

  const int counter = state.OutputCounter++;
  const std::string number = (counter <= 9 ? "0" : "") + std::to_string(counter);

  // The text lines go straight behind the line's fixed part, joined without a separator.
  const int n = BlockLength(state.search, list, index, kMessageKind);
  std::string& line = output.scratch();
  line.append("AI_Output (").append(args).append("\"").append(state.HeaderName).append("_");
  line.append(state.MessageVoice).append("_").append(number).append("\"); //");
  for (int k = 1; k <= n; ++k) line.append(MessageTextOf(state.search, list.at(index + k)));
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

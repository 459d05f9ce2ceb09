#pragma once
// The list check's readers of list lines: what ClassifyLine, LoadHeaderForEdit and ParseMessageHead
// read from one line, as views into it, without a string per field. A reader either gives exactly
// what the general routine gives or declines (false), and the caller asks the general routine.

#include <string_view>

#include "dialogue/lines.h"

namespace pw {

// The kind words the list writes, told apart once where the line is read: `word` is one of them
// exactly when kindWord is its text.
enum class KindWord : unsigned char {
  Other,              // any other text, a sentinel, or none (a slot line)
  Message,            // "Message"
  Header,             // "Kopf"
  Code,               // "Code"
  Condition,          // "Condition"
  OwnCode,            // "Eigener Code"
  HeaderEnd,          // "Ende von Kopf"
  ConditionEnd,       // "Ende von Condition"
  EndOfConversation,  // "Gespräch beenden"
};

// ClassifyLine's kind, indent and kind word; a sentinel where it gives one. Never declines.
struct LineShape {
  LineKind kind = LineKind::TextOrEnd;
  std::string_view indent;
  std::string_view kindWord;
  KindWord word = KindWord::Other;
};
LineShape ShapeOfLine(std::string_view line);
// The kind word for a kind word's text, as ShapeOfLine tells it.
KindWord KindWordOf(std::string_view text);

// Whether the line heads a condition block, as LoadHeaderForEdit tests the line below a header.
bool IsConditionHeadLine(std::string_view line);

// The fields LoadHeaderForEdit reads from a header head line whose indent is `indentSize` bytes long
// (profiConditions comes from the line below, IsConditionHeadLine). extraText is the text the further
// fields are split from (SplitExtraFields). False where the name or the NPC field is missing.
struct HeaderLine {
  std::string_view name;
  std::string_view npc;
  std::string_view condition;
  std::string_view description;
  std::string_view extraText;
  bool important = false;
  bool permanent = false;
};
bool ReadHeaderLine(std::string_view line, size_t indentSize, HeaderLine& header);

// The fields ParseMessageHead sets (MessageSpeaker, MessageVoice, MessageListener, MessageSound).
// False where a marker is missing.
struct MessageHeadLine {
  std::string_view speaker;
  std::string_view voice;
  std::string_view listener;
  std::string_view sound;
};
bool ReadMessageHeadLine(std::string_view line, MessageHeadLine& head);

}  // namespace pw

#include "compile/convert_fast.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <typeinfo>

#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr size_t npos = std::string_view::npos;

// Equal bytes; `word` is one of the fixed words, so the comparison is made in line.
inline bool Is(std::string_view text, std::string_view word) {
  return text.size() == word.size() && std::memcmp(text.data(), word.data(), word.size()) == 0;
}

// Equal bytes, for two texts of the list (names of a few letters): a loop costs less than a call.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// Copies a piece of a line; most are short, and a call per piece would cost more than the copy.
inline char* Put(char* at, std::string_view piece) {
  const size_t n = piece.size();
  const char* from = piece.data();
  if (n > 16) {
    std::memcpy(at, from, n);
  } else if (n >= 8) {
    uint64_t head;
    uint64_t tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(at, &head, 8);
    std::memcpy(at + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head;
    uint32_t tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(at, &head, 4);
    std::memcpy(at + n - 4, &tail, 4);
  } else if (n > 0) {
    at[0] = from[0];
    at[n / 2] = from[n / 2];
    at[n - 1] = from[n - 1];
  }
  return at + n;
}

inline char* EndLine(char* at) {
  at[0] = '\r';
  at[1] = '\n';
  return at + 2;
}

// The list's lines as views, fetched a window at a time: one call into the list per line, however
// often the run reads it (a block's lines are read ahead from its head line, then each on its own).
class LineWindow {
 public:
  explicit LineWindow(const LineList& list)
      : list_(list),
        vector_(typeid(list) == typeid(VectorLineList) ? static_cast<const VectorLineList*>(&list) : nullptr),
        count_(list.count()) {}
  int count() const { return count_; }

  std::string_view at(int index) {
    const auto offset = static_cast<unsigned>(index - base_);
    if (offset < filled_) return views_[offset];
    return fill(index);
  }
  // A line read once, far from where the run stands (the header above a condition end line).
  std::string_view atOnce(int index) {
    const auto offset = static_cast<unsigned>(index - base_);
    if (offset < filled_) return views_[offset];
    return list_.at(index);
  }

 private:
  std::string_view fill(int index) {
    if (index < 0 || index >= count_) return list_.at(index);  // the list's own error
    // Reading on past the window keeps a few lines behind: the run comes back to those after a block.
    base_ = index - (index == base_ + static_cast<int>(filled_) && index >= kBehind ? kBehind : 0);
    filled_ = static_cast<unsigned>(count_ - base_ < static_cast<int>(kSize) ? count_ - base_ : kSize);
    if (vector_ != nullptr) {
      // The editor's kind of list: its strings read directly.
      const std::string* lines = vector_->lines().data() + base_;
      for (unsigned k = 0; k < filled_; ++k) views_[k] = lines[k];
    } else {
      for (unsigned k = 0; k < filled_; ++k) views_[k] = list_.at(base_ + static_cast<int>(k));
    }
    return views_[index - base_];
  }

  static constexpr unsigned kSize = 512;
  static constexpr int kBehind = 64;
  const LineList& list_;
  const VectorLineList* vector_;
  int count_;
  int base_ = 0;
  unsigned filled_ = 0;
  std::string_view views_[kSize];
};

// A text field of the program state, held as a view while the run lasts and written back at its end
// (or when it throws); a field the run never set keeps its value.
struct Field {
  explicit Field(std::string& target) : target(target), view(target) {}
  void set(std::string_view value) {
    view = value;
    changed = true;
  }
  void writeBack() {
    if (changed) target.assign(view);
    changed = false;
    view = target;
  }
  std::string& target;
  std::string_view view;
  bool changed = false;
};

class UnchangingRun {
 public:
  UnchangingRun(ProgramState& state, const LineList& list, ScriptOutput& output)
      : state_(state),
        search_(state.search),
        list_(list),
        lines_(list),
        out_(output),
        indent_(state.CurrentIndent),
        headerName_(state.HeaderName),
        headerNpc_(state.HeaderNpc),
        headerCondition_(state.HeaderCondition),
        speaker_(state.MessageSpeaker),
        voice_(state.MessageVoice),
        listener_(state.MessageListener),
        sound_(state.MessageSound) {}

  void run() {
    const int n = lines_.count();
    state_.OutputCounter = 0;
    for (int i = 0; i < n - 1; ++i) {
      const std::string_view line = lines_.at(i);
      // The indent before the first "<>" that comes before any ':'.
      search_.SearchCursor = 1;
      size_t indent = npos;
      size_t colon = npos;  // the first ':', where the scan stopped at one
      for (size_t p = 0; p + 1 < line.size(); ++p) {
        if (line[p] == ':') {
          colon = p;
          break;
        }
        if (line[p] == '<' && line[p + 1] == '>') {
          search_.SearchCursor = static_cast<int32_t>(p + 2);
          indent = p;
          break;
        }
      }
      if (indent == npos) {
        endLine(i, line, colon);
        continue;
      }
      indent_.set(line.substr(0, indent));
      if (indent == 0) lastRootLine_ = i;
      if (indent + 2 < line.size()) i += dispatch(i, line, indent);
    }
  }

  // Every text field back into the program state.
  void writeBack() {
    for (Field* field : {&indent_, &headerName_, &headerNpc_, &headerCondition_, &speaker_, &voice_,
                         &listener_, &sound_}) {
      field->writeBack();
    }
  }

 private:
  // One line of script made of `parts`, CR LF after it.
  void piece(std::initializer_list<std::string_view> parts) {
    size_t size = 2;
    for (std::string_view part : parts) size += part.size();
    char* at = out_.room(size);
    for (std::string_view part : parts) at = Put(at, part);
    out_.done(EndLine(at));
  }

  // A line without "<>" before its first ':' (at `colon`, npos when the scan found none before the
  // line's last byte): a text line or an end line.
  void endLine(int i, std::string_view line, size_t colon) {
    if (line.empty()) {
      search_.SearchCursor = 1;
      return;
    }
    // The marker starts with ':', so it stands at the first ':' or later.
    size_t marker = npos;
    if (colon != npos) marker = BytesAt(line, colon, kTextMarker) ? colon : FindBytes(line, kTextMarker, colon + 1);
    if (marker == npos) {
      search_.SearchCursor = static_cast<int32_t>(line.size() + 1);
      return;
    }
    // The words of text lines first: none holds a ':', so the one found is the first.
    const size_t from = marker + kTextMarker.size();
    if (BytesAt(line, from, "Message:")) {
      search_.SearchCursor = static_cast<int32_t>(from + 7 + 2);
      return;
    }
    if (BytesAt(line, from, "Code:")) {
      search_.SearchCursor = static_cast<int32_t>(from + 4 + 2);
      return;
    }
    const std::string_view word = WordUpToColon(search_, line, from);
    if (Is(word, "Ende von Kopf")) {
      piece({" "});
      piece({"};"});
      piece({" "});
    } else if (Is(word, "Ende von Condition")) {
      headerAbove(i - 1);
      piece({"};\r\n \r\nFUNC VOID ", headerName_.view, "_Info()\r\n{\r\n "});
    }
  }

  // The header above a condition end line: the last line that started with "<>" (line 0 when none
  // did). Above the list's first line there is none, and the search walks out of the list.
  void headerAbove(int index) {
    if (index < 0) {
      writeBack();
      FindEnclosingHeader(state_, list_, index);
      writeBack();  // the fields look at the state's texts again
      return;
    }
    const HeaderNameAndNpc read =
        ReadHeaderNameAndNpcOf(search_, lines_.atOnce(lastRootLine_ < 0 ? 0 : lastRootLine_));
    headerName_.set(read.name);
    headerNpc_.set(read.npc);
  }

  // Returns the number of lines below the head line that the loop may pass over: text lines that
  // the element has read and whose own turn would only set the cursor (the element sets it so).
  int dispatch(int i, std::string_view line, size_t indent) {
    // GenerateMode is 1 only while an element is emitted, which nothing sees here.
    state_.GenerateMode = 0;
    const std::string_view kind = WordUpToColon(search_, line, indent + kSlotMarker.size());
    if (Is(kind, "Message")) {
      return message(i, line, indent);
    }
    if (Is(kind, "Kopf")) {
      header(i, line, indent);
    } else if (Is(kind, "Eigener Code")) {
      return ownCode(i, indent);
    } else if (Is(kind, kEndOfConversationWord)) {
      piece({kStopProcessInfos});
    }
    return 0;
  }

  // A text line as the list writes it: blanks up to the head line's "<>", then `marker` (":  :" and
  // the kind). Its own turn in the loop would stop at its first ':', find the text marker there and
  // the kind word after it, and only set the cursor.
  static bool IsPlainTextLine(std::string_view line, size_t indent, std::string_view marker) {
    if (!BytesAt(line, indent, marker)) return false;
    for (size_t p = 0; p < indent; ++p) {
      if (line[p] != ' ') return false;
    }
    return true;
  }

  // The block below a head line whose "<>" stands at `indent`: the lines with ':' there.
  bool inBlock(std::string_view line, size_t indent) const { return line.size() > indent && line[indent] == ':'; }

  int message(int i, std::string_view line, size_t indent) {
    const MessageHeadView head = ReadMessageHead(search_, line);
    speaker_.set(head.speaker);
    voice_.set(head.voice);
    listener_.set(head.listener);
    sound_.set(head.sound);
    const int counter = state_.OutputCounter++;

    // The block's length as BlockLength counts it, and room for its texts (a text is never longer
    // than its line, or than a sentinel text when its marker is missing).
    search_.SearchCursor = static_cast<int32_t>(indent + kSlotMarker.size());
    const int n = lines_.count();
    int last = i;
    size_t textRoom = 0;
    for (int j = i + 1; j < n; ++j) {
      const std::string_view text = lines_.at(j);
      if (!inBlock(text, indent)) break;
      textRoom += text.size() < 24 ? 24 : text.size();
      last = j;
    }

    const std::string_view npc = headerNpc_.view;
    const std::string_view speaker = head.speaker;
    const std::string_view listener = head.listener;
    char* at = out_.room(11 + speaker.size() + 6 + listener.size() + 6 + 1 + headerName_.view.size() +
                         head.voice.size() + 16 + head.sound.size() + 6 + textRoom + 2);
    at = Put(at, "AI_Output (");
    if (SameText(speaker, npc)) {
      at = Put(at, "self,");
    } else if (Is(speaker, "Der Held")) {
      at = Put(at, "other,");
    } else {
      at = Put(at, speaker);
      *at++ = ',';
    }
    const bool toNpc = listener.size() == 3 + npc.size() && BytesAt(listener, 0, "Zu ") &&
                       SameText(listener.substr(3), npc);
    if (Is(listener, "Zum Helden")) {
      at = Put(at, "other,");
    } else if (toNpc) {
      at = Put(at, "self,");
    } else {
      at = Put(at, listener);
      *at++ = ',';
    }
    *at++ = '"';
    // A fixed sound name replaces the generated one; the counter has advanced all the same.
    if (head.sound.empty()) {
      at = Put(at, headerName_.view);
      *at++ = '_';
      at = Put(at, head.voice);
      *at++ = '_';
      if (counter <= 9) *at++ = '0';
      at = PutNumber(at, counter);
    } else {
      at = Put(at, head.sound);
    }
    at = Put(at, "\"); //");
    // The text lines; those as the list writes them, from the first on, the loop passes over (not
    // the list's last line, which the loop never reaches).
    constexpr std::string_view kPlain = ":  :Message: \"";
    int passed = 0;
    for (int j = i + 1; j <= last; ++j) {
      const std::string_view text = lines_.at(j);
      if (passed == j - i - 1 && j < n - 1 && IsPlainTextLine(text, indent, kPlain)) {
        // MessageTextOf finds the marker after the blanks and the colons of ":  :".
        std::string_view words = text.substr(indent + kPlain.size());
        if (!words.empty()) words.remove_suffix(1);
        at = Put(at, words);
        search_.SearchCursor = static_cast<int32_t>(indent + kPlain.size() + 1);
        ++passed;
      } else {
        at = Put(at, MessageTextOf(search_, text));
      }
    }
    out_.done(EndLine(at));
    // Where the loop would leave the cursor after the last line it passes over: on the ':' after
    // the kind word "Message".
    if (passed > 0) search_.SearchCursor = static_cast<int32_t>(indent + kTextMarker.size() + 7 + 2);
    return passed;
  }

  static char* PutNumber(char* at, int number) {
    char digits[12];
    int k = 0;
    auto rest = static_cast<unsigned>(number);
    if (number < 0) {
      *at++ = '-';
      rest = 0u - rest;
    }
    do {
      digits[k++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (k > 0) *at++ = digits[--k];
    return at;
  }

  // LoadOwnCode: each code line as it was typed, after its first "Code: ".
  int ownCode(int i, size_t indent) {
    search_.SearchCursor = static_cast<int32_t>(indent + kSlotMarker.size());
    const int n = lines_.count();
    constexpr std::string_view kPlain = ":  :Code: ";
    int passed = 0;
    for (int j = i + 1; j < n; ++j) {
      const std::string_view line = lines_.at(j);
      if (!inBlock(line, indent)) break;
      if (passed == j - i - 1 && j < n - 1 && IsPlainTextLine(line, indent, kPlain)) {
        // CodeOf finds the marker after the blanks and the colons of ":  :".
        search_.SearchCursor = static_cast<int32_t>(indent + kPlain.size() + 1);
        piece({line.substr(indent + kPlain.size())});
        ++passed;
      } else {
        piece({CodeOf(line)});
      }
    }
    state_.EditMode = 0;
    // As the loop would leave it after the last line it passes over: on the ':' after "Code".
    if (passed > 0) search_.SearchCursor = static_cast<int32_t>(indent + kTextMarker.size() + 4 + 2);
    return passed;
  }

  // ExtractBetween("Code: ", "", line, 0): where the list writes the marker (after blanks and colons,
  // which no letter folds to, spelled exactly) it is the first match.
  std::string_view CodeOf(std::string_view line) {
    constexpr std::string_view kCodeStart = "Code: ";
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == ':')) ++p;
    if (BytesAt(line, p, kCodeStart)) {
      search_.SearchCursor = static_cast<int32_t>(p + kCodeStart.size() + 1);
      return line.substr(p + kCodeStart.size());
    }
    return ExtractBetween(search_, kCodeStart, "", line, 0);
  }

  // FindBytes(line, " | ", from), going from '|' to '|': a description has many blanks.
  static size_t FindSeparator(std::string_view line, size_t from) {
    const char* const base = line.data();
    for (size_t bar = from + 1; bar + 1 < line.size(); ++bar) {
      const void* hit = std::memchr(base + bar, '|', line.size() - 1 - bar);
      if (hit == nullptr) return npos;
      bar = static_cast<size_t>(static_cast<const char*>(hit) - base);
      if (base[bar - 1] == ' ' && base[bar + 1] == ' ') return bar - 1;
    }
    return npos;
  }

  static bool EndsWithSeparator(std::string_view line) {
    return line.size() >= 3 && BytesAt(line, line.size() - 3, " | ");
  }

  // ExtractBetween("| ", " | ", line, 1), the next optional field of a head line: false where that
  // gives a sentinel (or a field that reads as one). Neither marker holds a letter, so plain finds are the same searches.
  bool nextField(std::string_view line, std::string_view& field) {
    const int64_t cursor = search_.SearchCursor;
    const auto length = static_cast<int64_t>(line.size());
    if (cursor < 1 || line.empty()) {
      // Never so after a head line's name and NPC were read; the routine itself, to be safe.
      field = ExtractBetween(search_, "| ", " | ", line, 1);
      return !IsSentinel(field);
    }
    if (cursor > length) return false;
    const size_t start = FindBytes(line, "| ", static_cast<size_t>(cursor - 1));
    if (start == npos) {
      search_.SearchCursor = static_cast<int32_t>(length + 1);
      return false;
    }
    // The end marker is searched from just after the start marker.
    if (static_cast<int64_t>(start) + 3 > length) {
      search_.SearchCursor = static_cast<int32_t>(start + 3);
      return false;
    }
    const size_t end = FindSeparator(line, start + 2);
    if (end == npos) {
      search_.SearchCursor = static_cast<int32_t>(length + 1);
      return false;
    }
    search_.SearchCursor = static_cast<int32_t>(end + 2);
    field = line.substr(start + 2, end - start - 2);
    // A field that spells a sentinel ends the loop as the sentinel would.
    return !IsSentinel(field);
  }

  // LoadHeader; the line below exists, as the loop stops before the list's last line.
  void header(int i, std::string_view line, size_t indent) {
    headerCondition_.set({});
    const HeaderNameAndNpc read = ReadHeaderNameAndNpcOf(search_, line);
    headerName_.set(read.name);
    headerNpc_.set(read.npc);
    const std::string_view name = read.name;
    state_.OutputCounter = 0;
    piece({"instance ", name, " (C_INFO)\r\n{"});
    piece({"        npc = ", read.npc, ";"});
    piece({"        condition = ", name, "_Condition;"});
    piece({"        information = ", name, "_Info;"});
    // The optional fields; an empty one (" |  | ") means nothing.
    constexpr size_t kFixedHeadLength = 14;
    if (name.size() + read.npc.size() + indent + kFixedHeadLength < line.size()) {
      std::string_view field;
      while (nextField(line, field)) {
        if (field.empty()) continue;
        if (Is(field, "important")) {
          piece({"        important = 1;"});
        } else if (Is(field, "permanent")) {
          piece({"        permanent = 1;"});
        } else if (field.front() == '"') {
          piece({"        description = ", field, ";"});
        } else {
          headerCondition_.set(field);
        }
      }
    }
    // Malformed pairs are left to the check; the script gets only what reads as a field. A line that
    // ends in its separator, as the list writes it, has none.
    if (const std::string_view extra = EndsWithSeparator(line) ? std::string_view() : HeaderExtraText(line);
        !extra.empty()) {
      for (const std::string& pair : SplitExtraFields(extra)) {
        if (IsWellFormedExtraField(pair)) piece({"        ", pair, ";"});
      }
    }
    const LineView below = ClassifyLineView(search_, lines_.at(i + 1));
    const bool hasBlock = below.kind == LineKind::Head && TextEquals(below.kindWord, "Condition", 0) == 1;
    piece({"};\r\n \r\nFUNC int ", name, "_Condition()\r\n{"});
    if (!hasBlock) {
      if (!headerCondition_.view.empty()) {
        piece({"if (Npc_KnowsInfo(hero, ", headerCondition_.view, "))\r\n{\r\n        return 1;\r\n};"});
      } else {
        piece({"        return 1;"});
      }
      piece({"};\r\n \r\nFUNC VOID ", name, "_Info()\r\n{\r\n "});
    }
  }

  ProgramState& state_;
  SearchState& search_;
  const LineList& list_;
  LineWindow lines_;
  ScriptOutput::Writer out_;
  Field indent_;
  Field headerName_;
  Field headerNpc_;
  Field headerCondition_;
  Field speaker_;
  Field voice_;
  Field listener_;
  Field sound_;
  int lastRootLine_ = -1;
};

}  // namespace

void ConvertUnchangingList(ProgramState& state, const LineList& list, ScriptOutput& output) {
  UnchangingRun run(state, list, output);
  try {
    run.run();
  } catch (...) {
    run.writeBack();
    throw;
  }
  run.writeBack();
}

}  // namespace pw

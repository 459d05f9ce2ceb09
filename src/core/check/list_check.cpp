#include "check/list_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <utility>

#include "check/daedalus_name.h"
#include "check/folded_name_map.h"
#include "check/list_line_reader.h"
#include "dialogue/dia_file.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "dialogue/state.h"
#include "map/dialogue_map.h"
#include "settings/npc_lists.h"
#include "text/cp1252.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr std::string_view kHero = "Der Held";
constexpr std::string_view kToHero = "Zum Helden";
constexpr std::string_view kTo = "Zu ";
constexpr std::string_view kImportantField = "important";
constexpr std::string_view kMessageTextStart = ":  :Message: \"";
constexpr std::string_view kCodeTextStart = ":  :Code: ";
constexpr std::string_view kHeaderEndStart = ":  :Ende von Kopf: \"";

// The texts of the problems (Windows-1252).
constexpr std::string_view kNameRule =
    " (erlaubt sind Buchstaben, Ziffern und _, ohne Leerzeichen und nicht mit einer Ziffer am Anfang)";
constexpr std::string_view kNotInGrammar =
    "Die Zeile geh\xf6"
    "rt nicht zur Form der Dialogliste und wird beim Umwandeln \xfc"
    "bergangen";
constexpr std::string_view kNoListLineForm = "Die Zeile hat nicht die Form einer Zeile der Dialogliste";
constexpr std::string_view kBadIndent =
    "Die Zeile ist falsch einger\xfc"
    "ckt (vier Leerzeichen je Ebene)";
constexpr std::string_view kOrphanText =
    "Die Textzeile steht unter keiner Message und keinem Eigenen Code und wird beim Umwandeln \xfc"
    "bergangen";
constexpr std::string_view kNotMessageText =
    "Die Zeile steht im Block der Message dar\xfc"
    "ber, ist aber keine Textzeile einer Message";
constexpr std::string_view kNotCodeLine =
    "Die Zeile steht im Block des Eigenen Codes dar\xfc"
    "ber, ist aber keine Codezeile";
constexpr std::string_view kUnreadable =
    "lassen sich nicht lesen: im Skript st\xfc"
    "nde \"nichts gefunden\"";
constexpr std::string_view kNestedHeader =
    "Ein Kopf steht nur ganz links, au\xdf"
    "erhalb anderer Elemente";
constexpr std::string_view kMisplacedCondition = "Ein Condition-Block steht nur direkt unter der Kopfzeile";
constexpr std::string_view kOutsideHeader =
    "steht au\xdf"
    "erhalb eines Kopfes";
constexpr std::string_view kDescriptionQuote =
    "Der Auswahl-Text enth\xe4"
    "lt ein Anf\xfc"
    "hrungszeichen: Daedalus kann ihn so nicht \xfc"
    "bersetzen";
constexpr std::string_view kNotLast =
    "Die letzte Zeile ist nicht die Einf\xfc"
    "gezeile \"<>\": die Umwandlung l\xe4"
    "sst die letzte Zeile aus";
constexpr std::string_view kNoVoice = "Die Message hat keine Stimmennummer";
constexpr std::string_view kNoText = "Die Message hat keinen Text";
constexpr std::string_view kEmptyCode = "Eigener Code ohne eine Zeile";
constexpr std::string_view kUnnamedByScript = "kein Daedalus-Name: so kann das Skript ihn nicht nennen";
constexpr std::string_view kGlued = "Die Zeilen werden ohne Leerzeichen verbunden: \x84";

// The parts in one allocation: a list with a problem on every line makes many of these.
std::string Join(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text(size, '\0');
  char* to = &text[0];
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    std::memcpy(to, part.data(), part.size());
    to += part.size();
  }
  return text;
}

// Equal bytes. The names compared here are a few bytes long: those of 4 to 16 bytes are compared as
// two words that may overlap, without a loop whose end depends on their length.
inline bool Same(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8 && n <= 16) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + n - 8, 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n >= 4 && n < 8) {
    uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 4);
    std::memcpy(&a1, a.data() + n - 4, 4);
    std::memcpy(&b0, b.data(), 4);
    std::memcpy(&b1, b.data() + n - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n < 4) {
    for (size_t k = 0; k < n; ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
  return std::memcmp(a.data(), b.data(), n) == 0;
}

// The level of an indent: four blanks per level. -1 for blanks in another number, -2 when the
// indent holds anything but blanks.
int LevelOf(std::string_view indent) {
  constexpr std::string_view kBlanks = "                ";  // the deepest indents of a list, compared at once
  const bool blanks = indent.size() <= kBlanks.size()
                          ? Same(indent, kBlanks.substr(0, indent.size()))
                          : indent.find_first_not_of(' ') == std::string_view::npos;
  if (!blanks) return -2;
  return indent.size() % 4 == 0 ? static_cast<int>(indent.size() / 4) : -1;
}

// The line starts with `indent` and `marker` (a constant: its compare is done in line).
inline bool StartsWith(std::string_view line, std::string_view indent, std::string_view marker) {
  if (line.size() < indent.size() + marker.size()) return false;
  if (!Same(line.substr(0, indent.size()), indent)) return false;
  return std::memcmp(line.data() + indent.size(), marker.data(), marker.size()) == 0;
}

// What a byte can be at the seam of two joined texts: a word's start (a letter or a digit) and a
// word's end (those, or the punctuation after a word). A hyphen or an opening bracket joins on
// purpose. One table: every message's text lines pass here.
struct SeamTable {
  static constexpr unsigned char kStart = 1;
  static constexpr unsigned char kEnd = 2;
  unsigned char kind[256] = {};
  SeamTable() {
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      const bool letterOrDigit =
          (c >= '0' && c <= '9') || Cp1252Upper(byte) != Cp1252Lower(byte) || c == 0xDF;
      if (letterOrDigit) kind[c] = kStart | kEnd;
    }
    for (const char c : std::string_view(".,!?;:)\x85")) kind[static_cast<unsigned char>(c)] |= kEnd;
  }
};
const SeamTable kSeams;

// Whether joining text that ends in `last` to text that starts with `first` glues two words.
bool GluesWords(char last, char first) {
  return (kSeams.kind[static_cast<unsigned char>(first)] & SeamTable::kStart) != 0 &&
         (kSeams.kind[static_cast<unsigned char>(last)] & SeamTable::kEnd) != 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "Zu " + npc, compared as the script's listener test does: exactly.
bool IsToNpc(std::string_view listener, std::string_view npc) {
  return listener.size() == kTo.size() + npc.size() && Same(listener.substr(0, kTo.size()), kTo) &&
         Same(listener.substr(kTo.size()), npc);
}

// Line `line` continues the block of a head line whose indent is `prefix` bytes long: a ':' right
// after the indent (BlockLength's test).
bool ContinuesBlock(std::string_view line, size_t prefix) { return line.size() > prefix && line[prefix] == ':'; }

class Checker {
 public:
  // acrossLists: the caller checks the conditions' names against all lists checked together.
  Checker(const LineList& list, const NpcLists* npcLists, bool acrossLists = false)
      : list_(list), count_(list.count()), npc_(npcLists), acrossLists_(acrossLists) {
    if (npc_ == nullptr) return;
    listed_.reserve(npc_->names.size());
    // emplace keeps the first line of a name, as every lookup in the lists does.
    for (size_t k = 0; k < npc_->names.size(); ++k) listed_.emplace(npc_->names[k], static_cast<int64_t>(k));
  }

  std::vector<Problem> run() {
    const int n = count_;
    // Room for a problem a line up front: only what is filled takes memory, and a list full of
    // problems is not copied again and again as it grows.
    problems_.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) i += checkLine(i);
    while (!open_.empty()) closeWithoutEndLine();
    warnUnknownNpcs();
    if (n > 0 && list_.at(n - 1) != kRootSlotLine) error(n - 1, std::string(kNotLast));
    if (!acrossLists_) checkConditionNames();
    // Most problems are found at their line, in order; only those found later (missing end lines,
    // unknown conditions) need sorting before they are merged in.
    if (late_.empty()) return std::move(problems_);
    const auto byLine = [](const Problem& a, const Problem& b) { return a.line < b.line; };
    std::stable_sort(late_.begin(), late_.end(), byLine);
    std::vector<Problem> all;
    all.reserve(problems_.size() + late_.size());
    std::merge(std::make_move_iterator(problems_.begin()), std::make_move_iterator(problems_.end()),
               std::make_move_iterator(late_.begin()), std::make_move_iterator(late_.end()),
               std::back_inserter(all), byLine);
    return all;
  }

 private:
  // An NPC of a header that the instance list does not hold: where it first stands, how often.
  struct UnknownNpc {
    int line = 0;
    int dialogues = 0;
    std::string_view name;
  };

  // A header or a condition block whose end line has not come yet.
  struct Open {
    bool header = true;
    int line = 0;
    int level = 0;
    bool nameRead = false;
    std::string_view name;
  };

  // Problems arrive mostly in line order; one for a line above the last reported (a missing end line
  // noticed later) waits in late_.
  void error(int line, std::string text) { report(line, Severity::Error, std::move(text)); }
  void warning(int line, std::string text) { report(line, Severity::Warning, std::move(text)); }
  void report(int line, Severity severity, std::string text) {
    const bool inOrder = problems_.empty() || line >= problems_.back().line;
    (inOrder ? problems_ : late_).push_back({line, severity, std::move(text)});
  }

  // A text the general readers gave, held for views that outlive their call (names, sounds). Only
  // lines the line readers decline take this way.
  std::string_view keep(std::string_view text) {
    return text.empty() ? std::string_view() : std::string_view(kept_.emplace_back(text));
  }

  // The body level of the innermost open element: where its head, slot and text lines stand.
  int bodyLevel() const { return open_.empty() ? 0 : open_.back().level + 1; }

  // Checks line i; returns how many lines below it it has checked as well (an element's text lines).
  int checkLine(int i) {
    const std::string_view line = list_.at(i);
    const LineShape info = ShapeOfLine(line);
    if (IsSentinel(info.indent)) {
      error(i, std::string(kNotInGrammar));
      return 0;
    }
    const int level = LevelOf(info.indent);
    if (info.kind == LineKind::TextOrEnd) {
      checkTextOrEndLine(i, line, info, level);
      return 0;
    }
    if (level < 0) {
      error(i, std::string(level == -1 ? kBadIndent : kNoListLineForm));
      return textBlockLength(i, info);
    }
    // Elements whose body lies deeper than this line end here, without their end lines.
    while (!open_.empty() && open_.back().level >= level) closeWithoutEndLine();
    if (level > bodyLevel()) {
      error(i, std::string(kBadIndent));
      return textBlockLength(i, info);
    }
    if (info.kind == LineKind::Slot) return 0;
    return checkHeadLine(i, line, info, level);
  }

  // The lines of the block below head line i (BlockLength's count for a message or own code).
  int textBlockLength(int i, const LineShape& info) {
    if (info.word != KindWord::Message && info.word != KindWord::OwnCode) return 0;
    const size_t prefix = info.indent.size();
    int j = i + 1;
    while (j < count_ && ContinuesBlock(list_.at(j), prefix)) ++j;
    return j - i - 1;
  }

  int checkHeadLine(int i, std::string_view line, const LineShape& info, int level) {
    switch (info.word) {
      case KindWord::Message:
        return checkMessage(i, line, info.indent, level);
      case KindWord::Header:
        checkHeader(i, line, info.indent, level);
        return 0;
      case KindWord::Condition:
        checkCondition(i, level);
        return 0;
      case KindWord::OwnCode:
        return checkOwnCode(i, info.indent);
      case KindWord::EndOfConversation:
        if (level == 0) error(i, Join({"\"", kEndOfConversationWord, "\" ", kOutsideHeader}));
        return 0;
      default:
        break;
    }
    const std::string_view word = info.kindWord;
    if (IsSentinel(word)) {
      error(i, std::string(kNoListLineForm));
    } else {
      error(i, Join({"Unbekannte Elementart ", "\"", word, "\"", ": die Zeile wird beim Umwandeln \xfc",
                     "bergangen"}));
    }
    return 0;
  }

  // --- header ---------------------------------------------------------------------------------------

  void checkHeader(int i, std::string_view line, std::string_view indent, int level) {
    if (level != 0) error(i, std::string(kNestedHeader));
    HeaderLine header;
    // A head line with further fields, or one the line reader declines, is read by the reader of the
    // editor and the conversion (LoadHeaderForEdit).
    if (ReadHeaderLine(line, indent.size(), header) && header.extraText.empty()) {
      // The name's place in the table is asked for now and is at hand when the name goes in.
      const FoldedNameMap::Key name(header.name);
      headers_.prefetch(name);
      const bool profiConditions = i + 1 < count_ && IsConditionHeadLine(list_.at(i + 1));
      checkHeaderFields(i, level, header, name, profiConditions, nullptr);
      return;
    }
    const HeaderFields fields = LoadHeaderForEdit(state_, list_, indent, i);
    // LoadHeaderForEdit's name and NPC are the HeaderName and HeaderNpc it sets.
    header.name = keep(fields.name);
    header.npc = keep(fields.npc);
    header.condition = keep(fields.condition);
    header.description = fields.description;
    header.important = fields.important;
    header.permanent = fields.permanent;
    checkHeaderFields(i, level, header, FoldedNameMap::Key(header.name), fields.profiConditions, &fields);
  }

  // `fields`: the header as LoadHeaderForEdit read it, where it has further fields.
  void checkHeaderFields(int i, int level, const HeaderLine& header, const FoldedNameMap::Key& name,
                         bool profiConditions, const HeaderFields* fields) {
    // The messages below are emitted with this NPC.
    headerNpc_ = header.npc;
    headerNpcLine_ = kNotAsked;
    const bool readable = !IsSentinel(header.name) && !IsSentinel(header.npc);
    if (level == 0) open_.push_back({true, i, 0, readable, header.name});
    if (!readable) {
      error(i, Join({"Die Felder der Kopfzeile ", kUnreadable}));
      return;
    }
    checkDialogueName(i, name);
    checkHeaderNpc(i, header.name, header.npc);
    // A condition block below is the conversion's, read as LoadHeader reads it; only the simple
    // condition needs a look.
    if (!profiConditions && !header.condition.empty()) {
      if (IsDaedalusName(header.condition)) {
        // A dialogue above is known now (mostly the one just before, still at hand in the table);
        // any other is looked up once the list is read.
        if (!acrossLists_ && headers_.find(header.condition) == nullptr) conditions_.emplace_back(i, header.condition);
      } else {
        error(i,
              Join({"Die Bedingung ", "\"", header.condition, "\"", " ist kein Daedalus-Name", kNameRule}));
      }
    }
    if (header.description.find('"') != std::string_view::npos) error(i, std::string(kDescriptionQuote));
    bool important = header.important;
    bool described = !header.description.empty();
    if (fields != nullptr) checkExtraFields(i, *fields, important, described);
    if (!important && !described) {
      warning(i, Join({"Der Dialog ", "\"", header.name, "\"",
                       " ist weder important noch hat er einen Auswahl-Text: der Spieler s\xe4",
                       "he eine leere Wahl"}));
    }
  }

  void checkExtraFields(int i, const HeaderFields& fields, bool& important, bool& described) {
    // The conversion leaves out a pair it cannot write as an instance field.
    for (const std::string& pair : fields.extraFields) {
      if (!IsWellFormedExtraField(pair)) {
        error(i, Join({"Das weitere Feld ", "\"", pair, "\"",
                       " hat nicht die Form name = value: die Umwandlung l\xe4", "sst es aus"}));
      }
    }
    for (const std::string& name : FieldsSetTwice(fields)) {
      error(i,
            Join({"Das Feld ", "\"", name, "\"",
                  " wird zweimal gesetzt: vom Kopf und in den weiteren Feldern (im Spiel gilt das letzte)"}));
    }
    // A choice text or the flag given as a further field counts as well (DIALOG_ENDE of the game's
    // EXIT dialogues).
    important = important || ExtraFieldsSet(fields, kImportantField);
    described = described || ExtraFieldsSet(fields, "description");
  }

  void checkDialogueName(int i, const FoldedNameMap::Key& key) {
    const std::string_view name = key.name;
    if (name.empty()) {
      error(i, "Der Kopf hat keinen Dialognamen");
      return;
    }
    if (!IsDaedalusName(name)) {
      error(i, Join({"Der Dialogname ", "\"", name, "\"", " ist kein Daedalus-Name", kNameRule}));
    }
    const auto [first, inserted] = headers_.emplace(key, i);
    if (!inserted) {
      error(i, Join({"Der Dialog ", "\"", name, "\"", " steht zweimal in der Liste (auch in Zeile ",
                     std::to_string(first + 1), ")"}));
    }
  }

  void checkHeaderNpc(int i, std::string_view name, std::string_view npc) {
    if (npc.empty()) {
      error(i, Join({"Der Dialog ", "\"", name, "\"", " nennt keinen Npc"}));
    } else if (!IsDaedalusName(npc)) {
      error(i, Join({"Der Npc ", "\"", npc, "\"", " ist kein Daedalus-Name", kNameRule}));
    } else if (npc_ != nullptr && listedLine(npc) < 0) {
      // One warning per NPC, at its first dialogue: a list of one missing NPC's dialogues would
      // otherwise say the same thing at every header.
      const auto [found, added] = unknownNpcs_.emplace(npc, static_cast<int64_t>(unknownNpcOrder_.size()));
      if (added) {
        unknownNpcOrder_.push_back({i, 1, npc});
      } else {
        ++unknownNpcOrder_[static_cast<size_t>(found)].dialogues;
      }
    }
  }

  void warnUnknownNpcs() {
    for (const UnknownNpc& npc : unknownNpcOrder_) {
      warning(npc.line, Join({"Der Npc ", "\"", npc.name, "\"", " steht nicht in der Npc-Liste (",
                              std::to_string(npc.dialogues), npc.dialogues == 1 ? " Dialog)" : " Dialoge)"}));
    }
  }

  void checkCondition(int i, int level) {
    const bool inHeader = level == 1 && !open_.empty() && open_.back().header;
    if (!inHeader || open_.back().line != i - 1) error(i, std::string(kMisplacedCondition));
    if (inHeader) open_.push_back({false, i, 1, false, {}});
  }

  // --- end lines ------------------------------------------------------------------------------------

  void checkTextOrEndLine(int i, std::string_view line, const LineShape& info, int level) {
    if (level < 0) {
      error(i, std::string(level == -1 ? kBadIndent : kNotInGrammar));
      return;
    }
    if (info.word == KindWord::HeaderEnd) {
      checkEndLine(i, line, info.indent, level, true);
    } else if (info.word == KindWord::ConditionEnd) {
      checkEndLine(i, line, info.indent, level, false);
    } else if (info.word == KindWord::Message || info.word == KindWord::Code) {
      error(i, std::string(kOrphanText));
    } else {
      error(i, std::string(kNotInGrammar));
    }
  }

  void checkEndLine(int i, std::string_view line, std::string_view indent, int level, bool header) {
    while (!open_.empty() && open_.back().level > level) closeWithoutEndLine();
    if (open_.empty() || open_.back().level != level || open_.back().header != header) {
      error(i, header ? "Die Endzeile geh\xf6rt zu keinem Kopf"
                      : "Die Endzeile geh\xf6rt zu keinem Condition-Block");
      return;
    }
    if (header && open_.back().nameRead) {
      std::string_view named;
      if (StartsWith(line, indent, kHeaderEndStart) && line.size() > indent.size() + kHeaderEndStart.size() &&
          line.back() == '"') {
        named = line.substr(indent.size() + kHeaderEndStart.size());
        named.remove_suffix(1);
      } else {
        // No quoted name: whatever follows "Ende von Kopf:".
        named = line.substr(indent.size() + kHeaderEndStart.size() - 2);
        if (!named.empty() && named.front() == ' ') named.remove_prefix(1);
      }
      if (named != open_.back().name) {
        error(i, Join({"Die Endzeile nennt ", "\"", named, "\"", ", ihr Kopf hei\xdft aber ", "\"",
                       open_.back().name, "\""}));
      }
    }
    open_.pop_back();
  }

  void closeWithoutEndLine() {
    const Open& element = open_.back();
    if (element.header) {
      error(element.line, element.nameRead ? Join({"Der Kopf \"", element.name,
                                                   "\" hat keine Endzeile (\"Ende von Kopf\")"})
                                           : std::string("Der Kopf hat keine Endzeile (\"Ende von Kopf\")"));
    } else {
      error(element.line, "Der Condition-Block hat keine Endzeile (\"Ende von Condition\")");
    }
    open_.pop_back();
  }

  // --- message and own code -------------------------------------------------------------------------

  // The message's head line and its text lines (the lines below with a ':' right after the indent),
  // each line read once; returns the number of text lines.
  int checkMessage(int i, std::string_view line, std::string_view indent, int level) {
    if (level == 0) error(i, Join({"Die Message ", kOutsideHeader}));
    MessageHeadLine head;
    if (!ReadMessageHeadLine(line, head)) {
      ParseMessageHead(state_, list_, i);
      // The sound name is looked up by later messages; the others are used here only.
      head = {state_.MessageSpeaker, state_.MessageVoice, state_.MessageListener,
              state_.MessageSound.empty() ? std::string_view() : keep(state_.MessageSound)};
    }
    if (IsSentinel(head.speaker) || IsSentinel(head.voice) || IsSentinel(head.listener)) {
      error(i, Join({"Die Felder der Message ", kUnreadable}));
    } else {
      checkSpeaker(i, head.speaker);
      checkListener(i, head.listener);
      checkVoice(i, head.voice, head.speaker);
      checkSoundName(i, head.sound);
    }
    // The texts are joined without a separator; only the last piece that had any text matters for
    // the next one (a word glued across the break), and whether that piece is a text line's.
    std::string_view previous;
    bool joinable = false;
    bool anyText = false;
    const size_t prefix = indent.size();
    int j = i + 1;
    for (; j < count_; ++j) {
      const std::string_view textLine = list_.at(j);
      if (!ContinuesBlock(textLine, prefix)) break;
      const bool wellFormed = StartsWith(textLine, indent, kMessageTextStart) &&
                              textLine.size() > prefix + kMessageTextStart.size() && textLine.back() == '"';
      std::string_view piece;
      if (wellFormed) {
        // What AppendMessageText takes from such a line: all after the opening quote but the last byte.
        const size_t from = prefix + kMessageTextStart.size();
        piece = std::string_view(textLine.data() + from, textLine.size() - from - 1);
      } else {
        error(j, std::string(kNotMessageText));
        piece = otherText(j, previous);
      }
      if (piece.empty()) continue;
      anyText = true;
      if (joinable && wellFormed && GluesWords(previous.back(), piece.front())) warnGlued(j, previous, piece);
      previous = piece;
      joinable = wellFormed;
    }
    if (!anyText) warning(i, std::string(kNoText));
    return j - i - 1;
  }

  // The text AppendMessageText takes from a line that is no well-formed text line, held in the scratch
  // text that `previous` does not view.
  std::string_view otherText(int j, std::string_view previous) {
    std::string& into = previous.data() == scratch_[0].data() ? scratch_[1] : scratch_[0];
    into.clear();
    AppendMessageText(state_.search, list_, j - 1, 1, into);
    return into;
  }

  // The text lines of a message are joined without a separator; the word that the break between the
  // two pieces glues together is named, looked for only in these two pieces.
  void warnGlued(int line, std::string_view previous, std::string_view piece) {
    size_t from = previous.size();
    while (from > 0 && !IsBlank(previous[from - 1])) --from;
    size_t to = 0;
    while (to < piece.size() && !IsBlank(piece[to])) ++to;
    warning(line, Join({kGlued, previous.substr(from), piece.substr(0, to), "\x93"}));
  }

  // Speakers other than the hero and the dialogue's NPC land in the script as they are written.
  void checkSpeaker(int i, std::string_view speaker) {
    if (Same(speaker, kHero) || Same(speaker, headerNpc_)) return;
    checkNamedInScript(i, speaker, "Der Sprecher ", "weder der Held noch der Npc des Dialoges");
  }

  void checkListener(int i, std::string_view listener) {
    if (Same(listener, kToHero) || IsToNpc(listener, headerNpc_)) return;
    checkNamedInScript(i, listener, "Der Zuh\xf6rer ",
                       Join({"weder \"", kToHero, "\" noch \"", kTo, headerNpc_, "\""}));
  }

  void checkNamedInScript(int i, std::string_view name, std::string_view role, std::string_view isNot) {
    if (npc_ != nullptr && listedLine(name) >= 0) return;
    if (!IsDaedalusName(name)) {
      error(i, Join({role, "\"", name, "\"", " ist ", isNot, " und ", kUnnamedByScript}));
    } else if (npc_ != nullptr) {
      warning(i, Join({role, "\"", name, "\"", " steht nicht in der Npc-Liste"}));
    }
  }

  // Two messages with one fixed sound name play the same recording; the game finds it by its name in
  // any letter case.
  void checkSoundName(int i, std::string_view sound) {
    if (sound.empty()) return;
    const auto [first, inserted] = sounds_.emplace(sound, i);
    if (!inserted) {
      error(i, Join({"Der Soundname ", "\"", sound, "\"", " steht zweimal in der Liste (auch in Zeile ",
                     std::to_string(first + 1), ")"}));
    }
  }

  void checkVoice(int i, std::string_view voice, std::string_view speaker) {
    if (voice.empty()) {
      warning(i, std::string(kNoVoice));
      return;
    }
    if (!IsNumber(voice)) {
      warning(i, Join({"Die Stimmennummer ", "\"", voice, "\"", " ist keine Zahl"}));
      return;
    }
    if (npc_ == nullptr) return;
    const int64_t k = speakerLine(speaker);
    if (k < 0 || k >= static_cast<int64_t>(npc_->voices.size())) return;
    const std::string& listed = npc_->voices[static_cast<size_t>(k)];
    if (listed != voice) {
      warning(i, Join({"Die Stimmennummer ", voice, " passt nicht zu ", "\"", speaker, "\"",
                       ": die Npc-Liste gibt ", listed}));
    }
  }

  int checkOwnCode(int i, std::string_view indent) {
    const size_t prefix = indent.size();
    int j = i + 1;
    for (; j < count_; ++j) {
      const std::string_view line = list_.at(j);
      if (!ContinuesBlock(line, prefix)) break;
      if (!StartsWith(line, indent, kCodeTextStart)) error(j, std::string(kNotCodeLine));
    }
    if (j == i + 1) warning(i, std::string(kEmptyCode));
    return j - i - 1;
  }

  // --- names ----------------------------------------------------------------------------------------

  // The line of the instance list that holds `name` (whole line, any case); -1 when none.
  int64_t listedLine(std::string_view name) const {
    const int64_t* found = listed_.find(name);
    return found == nullptr ? -1 : *found;
  }

  // listedLine of a message's speaker: mostly the hero or the dialogue's NPC, each looked up once.
  int64_t speakerLine(std::string_view speaker) {
    if (Same(speaker, headerNpc_)) {
      if (headerNpcLine_ == kNotAsked) headerNpcLine_ = listedLine(headerNpc_);
      return headerNpcLine_;
    }
    if (Same(speaker, kHero)) {
      if (heroLine_ == kNotAsked) heroLine_ = listedLine(kHero);
      return heroLine_;
    }
    return listedLine(speaker);
  }

  void checkConditionNames() {
    for (const auto& [line, name] : conditions_) {
      if (headers_.find(name) == nullptr) {
        warning(line,
                Join({"Die Bedingung nennt den Dialog ", "\"", name, "\"",
                      ", der nicht in dieser Liste steht (vielleicht steht er in einer anderen Datei)"}));
      }
    }
  }

  const LineList& list_;
  const int count_;
  const NpcLists* npc_;
  bool acrossLists_;  // dialogues named outside the list are judged elsewhere (other lists, the mod)
  ProgramState state_;  // for the general readers
  std::string_view headerNpc_;  // of the header read last, as HeaderNpc
  static constexpr int64_t kNotAsked = -2;
  int64_t headerNpcLine_ = kNotAsked;  // listedLine of headerNpc_ and of the hero, once asked
  int64_t heroLine_ = kNotAsked;
  FoldedNameMap listed_;        // name -> first line of the instance list
  FoldedNameMap headers_;       // dialogue name -> line of its first header
  FoldedNameMap sounds_;        // fixed sound name -> line of its first use
  FoldedNameMap unknownNpcs_;   // NPC name -> its index in unknownNpcOrder_
  std::vector<UnknownNpc> unknownNpcOrder_;
  std::vector<std::pair<int, std::string_view>> conditions_;
  std::vector<Open> open_;
  std::vector<Problem> problems_;  // in line order
  std::vector<Problem> late_;
  std::deque<std::string> kept_;
  std::string scratch_[2];
};

FileResult ReadNpcList(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  FileResult result = ReadWholeFile(path, bytes);
  if (result) lines = SplitLines(bytes);
  return result;
}

}  // namespace

std::vector<Problem> CheckDialogueList(const LineList& list, const NpcLists* npcLists,
                                       OtherDialogues otherDialogues) {
  return Checker(list, npcLists, otherDialogues == OtherDialogues::Resolved).run();
}

std::vector<std::vector<Problem>> CheckDialogueLists(const std::vector<const LineList*>& lists,
                                                     const NpcLists* npcLists, OtherDialogues otherDialogues) {
  std::vector<std::vector<Problem>> problems;
  problems.reserve(lists.size());
  for (const LineList* list : lists) problems.push_back(Checker(*list, npcLists, true).run());
  if (otherDialogues == OtherDialogues::Resolved) return problems;
  const map::DialogueMap map = map::BuildDialogueMap(lists);
  for (const map::Edge& edge : map.edges) {
    const map::Node& named = map.nodes[static_cast<size_t>(edge.from)];
    if (edge.kind != map::EdgeKind::Requires || named.kind != map::NodeKind::Missing || edge.list < 0)
      continue;
    std::vector<Problem>& into = problems[static_cast<size_t>(edge.list)];
    Problem warning{
        edge.line, Severity::Warning,
        Join({"Die Bedingung fragt nach dem Dialog ", "\"", named.name, "\"", ", der in keiner der gepr\xfc",
              "ften Listen steht (umbenannt oder gel\xf6", "scht?)"})};
    const auto after = std::upper_bound(into.begin(), into.end(), warning.line,
                                        [](int line, const Problem& p) { return line < p.line; });
    into.insert(after, std::move(warning));
  }
  return problems;
}

std::string_view SeverityWord(Severity severity) {
  return severity == Severity::Error ? "Fehler" : "Warnung";
}

FileResult ReadNpcListsForCheck(const std::string& dir, NpcLists& lists) {
  FileResult result = ReadNpcList(dir + kNpcInstanceList, lists.names);
  if (result) result = ReadNpcList(dir + kNpcVoiceList, lists.voices);
  return result;
}

std::optional<NpcLists> NpcListsIfPresent(const std::string& dir) {
  NpcLists lists;
  if (!ReadNpcList(dir + kNpcInstanceList, lists.names)) return std::nullopt;
  if (!ReadNpcList(dir + kNpcVoiceList, lists.voices)) lists.voices.clear();
  return lists;
}

}  // namespace pw

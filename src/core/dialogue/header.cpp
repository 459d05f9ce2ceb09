#include "dialogue/header.h"

#include "dialogue/lines.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr std::string_view kHeadMarker = "Kopf: ";
constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kFieldStart = "| ";
constexpr std::string_view kImportant = "important";
constexpr std::string_view kPermanent = "permanent";
constexpr std::string_view kConditionWord = "Condition";
constexpr std::string_view kHeaderEndWord = "Ende von Kopf";
constexpr std::string_view kConditionEndWord = "Ende von Condition";

// "<>Kopf: " + the fixed parts: the 14 characters a head line without optional fields adds.
constexpr size_t kFixedHeadLength = 14;

std::vector<std::string> ConditionBlockLines(std::string_view indent) {
  const std::string inner = std::string(indent) + std::string(kLevelIndent);
  return {inner + "<>Condition:", inner + std::string(kLevelIndent) + "<>",
          inner + ":  :Ende von Condition:"};
}

// Line a + 1 holds a condition block when it is a condition head line: its kind word is
// "Condition", letter case ignored. Finding the word anywhere in the line took a message that names
// an NPC such as "Conditioner" for a block, and the header lost its return and its _Info function.
bool StartsConditionBlock(SearchState& search, std::string_view line) {
  const LineInfo info = ClassifyLine(search, line);
  return info.kind == LineKind::Head && TextEquals(info.kindWord, kConditionWord, 0) == 1;
}

// True when the line has ':' right after a prefix of `prefix` characters (an end or text line of
// that level), the test BlockLength applies.
bool ColonAt(std::string_view line, size_t prefix) { return line.size() > prefix && line[prefix] == ':'; }

bool StartsWithSlotMarker(std::string_view line) { return line.substr(0, 2) == kSlotMarker; }

// An end or text line whose word after ":  :" is `word`, letter case ignored.
bool IsEndLine(SearchState& search, std::string_view line, std::string_view word) {
  const LineInfo info = ClassifyLine(search, line);
  return info.kind == LineKind::TextOrEnd && TextEquals(info.kindWord, word, 0) == 1;
}

// Rewrites head line and end line of the header at `a` in place (EditMode 1).
void RewriteHeaderInPlace(ProgramState& state, EditableLineList& list, std::string_view indent, int a,
                          std::string headLine, std::string_view name) {
  // Everything is measured on the list as it stands, before the first change.
  const std::string_view oldHead = list.at(a);
  const size_t prefix = ExtractBetween(state.search, "", kSlotMarker, oldHead, 0).size();
  // The block as Delete sees it: without its end line it stops before the next element of its own
  // level, so the end line of a following header is never taken for this one's.
  const int d = DeleteLength(state.search, list, a, "Kopf");
  const bool hasEndLine = d > 0 && d == BlockLength(state.search, list, a, "Kopf") &&
                          ColonAt(list.at(a + d), prefix) &&
                          IsEndLine(state.search, list.at(a + d), kHeaderEndWord);
  if (hasEndLine) {
    list.replace(a, std::move(headLine));
    list.replace(a + d, BuildHeaderEndLine(indent, name));
    return;
  }
  // The missing end line goes at the end of the block, where Delete's range ends; the line there
  // (another element's, or the end of the list) stays as it is.
  list.insert(a + d + 1, BuildHeaderEndLine(indent, name));
  list.replace(a, std::move(headLine));
}

// Removes the condition block below the head line at `a`, but only when line a + 1 really is a
// condition head line whose block ends in a condition end line; anything else would delete content.
void RemoveConditionBlock(ProgramState& state, EditableLineList& list, int a) {
  const std::string_view line = list.at(a + 1);
  const LineInfo info = ClassifyLine(state.search, line);
  if (info.kind != LineKind::Head || TextEquals(info.kindWord, kConditionWord, 0) != 1) return;
  const int n = BlockLength(state.search, list, a + 1, "Condition");
  if (n == 0) return;
  const std::string_view last = list.at(a + 1 + n);
  if (!ColonAt(last, info.indent.size()) || !IsEndLine(state.search, last, kConditionEndWord)) return;
  list.removeRange(a + 1, n + 1);
}

// Classifies one optional field of a head line and stores it.
void TakeDialogField(std::string_view field, HeaderFields& fields, ProgramState& state) {
  if (field == kImportant) {
    fields.important = true;
  } else if (field == kPermanent) {
    fields.permanent = true;
  } else if (field.front() == '"') {
    fields.description = field.size() >= 2 ? std::string(field.substr(1, field.size() - 2)) : std::string();
  } else {
    state.HeaderCondition.assign(field);
    fields.condition.assign(field);
  }
}

void TakeScriptField(std::string_view field, ScriptOutput& output, ProgramState& state) {
  if (field == kImportant) {
    output.append("        important = 1;");
  } else if (field == kPermanent) {
    output.append("        permanent = 1;");
  } else if (field.front() == '"') {
    output.append({"        description = ", field, ";"});
  } else {
    state.HeaderCondition.assign(field);
  }
}

// Runs the field loop over the optional fields of head line `line`, continuing at the search cursor
// that ReadHeaderNameAndNpc left. An empty field (" |  | " in a hand-edited file) means nothing.
template <typename Take>
void ForEachOptionalField(ProgramState& state, std::string_view indent, std::string_view line, Take take) {
  if (state.HeaderName.size() + state.HeaderNpc.size() + indent.size() + kFixedHeadLength >= line.size()) {
    return;
  }
  for (std::string_view field = ExtractBetween(state.search, kFieldStart, kSeparator, line, 1);
       !IsSentinel(field); field = ExtractBetween(state.search, kFieldStart, kSeparator, line, 1)) {
    if (!field.empty()) take(field);
  }
}

}  // namespace

std::string JoinExtraFields(const std::vector<std::string>& pairs) {
  std::string text;
  for (const std::string& pair : pairs) {
    if (pair.empty()) continue;
    if (!text.empty()) text += "; ";
    text += pair;
  }
  return text;
}

std::vector<std::string> SplitExtraFields(std::string_view text) {
  std::vector<std::string> pairs;
  // A blank piece (blanks or a tab a hand-edited line ends in) is no field.
  const auto take = [&pairs](std::string_view piece) {
    if (piece.find_first_not_of(" \t") != std::string_view::npos) pairs.emplace_back(piece);
  };
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && text[i] == ';' && i + 1 < text.size() && text[i + 1] == ' ') {
      take(text.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  if (start < text.size()) take(text.substr(start));
  return pairs;
}

std::string_view HeaderExtraText(std::string_view line) {
  SearchState search;
  if (IsSentinel(ExtractBetween(search, kHeadMarker, kSeparator, line, 0))) return {};
  // The cursor stands on the "|" after the name; the NPC field must end in a separator too.
  const size_t npcStart = static_cast<size_t>(search.SearchCursor) + 1;
  if (npcStart > line.size()) return {};
  const size_t npcEnd = line.find(kSeparator, npcStart);
  if (npcEnd == std::string_view::npos) return {};
  return line.substr(line.rfind(kSeparator) + kSeparator.size());
}

std::string_view ExtraFieldName(std::string_view pair) {
  const size_t equals = pair.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view name = pair.substr(0, equals);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

namespace {

bool SameAsciiWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool ExtraFieldsSet(const HeaderFields& fields, std::string_view name) {
  for (const std::string& pair : fields.extraFields) {
    if (SameAsciiWord(ExtraFieldName(pair), name)) return true;
  }
  return false;
}

std::vector<std::string> FieldsSetTwice(const HeaderFields& fields) {
  const struct {
    std::string_view name;
    bool set;
  } controls[] = {{"npc", true},
                  {"condition", true},
                  {"information", true},
                  {"description", !fields.description.empty()},
                  {kImportant, fields.important},
                  {kPermanent, fields.permanent}};
  std::vector<std::string> twice;
  for (const std::string& pair : fields.extraFields) {
    const std::string_view name = ExtraFieldName(pair);
    for (const auto& control : controls) {
      if (!control.set || !SameAsciiWord(name, control.name)) continue;
      bool named = false;
      for (const std::string& seen : twice) named = named || SameAsciiWord(seen, name);
      if (!named) twice.emplace_back(name);
    }
  }
  return twice;
}

bool IsWellFormedExtraField(std::string_view pair) {
  if (pair.find(kSeparator) != std::string_view::npos ||
      pair.find_first_of("\r\n") != std::string_view::npos) {
    return false;
  }
  const size_t equals = pair.find('=');
  if (equals == std::string_view::npos) return false;
  const auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  };
  const std::string_view name = trim(pair.substr(0, equals));
  if (name.empty() || trim(pair.substr(equals + 1)).empty()) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (!(u == '_' || u >= 128 || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z')))
      return false;
  }
  return true;
}

std::string BuildHeaderEndLine(std::string_view indent, std::string_view name) {
  std::string line;
  line.reserve(indent.size() + name.size() + 24);
  line.append(indent).append(":  :Ende von Kopf: \"").append(name).append("\"");
  return line;
}

std::string BuildHeaderHeadLine(std::string_view indent, const HeaderFields& fields) {
  std::string line;
  line.reserve(indent.size() + fields.name.size() + fields.npc.size() + fields.condition.size() +
               fields.description.size() + 64);
  line.append(indent).append(kSlotMarker).append(kHeadMarker).append(fields.name);
  line.append(kSeparator).append(fields.npc);
  if (!fields.condition.empty() && !fields.profiConditions) line.append(kSeparator).append(fields.condition);
  if (fields.important) line.append(kSeparator).append(kImportant);
  if (fields.permanent) line.append(kSeparator).append(kPermanent);
  if (!fields.description.empty())
    line.append(kSeparator).append("\"").append(fields.description).append("\"");
  line.append(kSeparator);
  line.append(JoinExtraFields(fields.extraFields));
  return line;
}

void WriteHeader(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const HeaderFields& fields) {
  std::string headLine = BuildHeaderHeadLine(indent, fields);
  if (state.EditMode == 1) {
    RewriteHeaderInPlace(state, list, indent, index, std::move(headLine), fields.name);
    // Condition block: line a + 1 is a condition head line.
    const bool hasBlock = StartsConditionBlock(state.search, list.at(index + 1));
    if (hasBlock && !fields.profiConditions) {
      RemoveConditionBlock(state, list, index);
    } else if (!hasBlock && fields.profiConditions) {
      list.insertMany(index + 1, ConditionBlockLines(indent));
    }
  } else {
    // A new header: its slot line at a + 1 never mentions a condition, so the block (if wanted)
    // goes in between; all lines arrive in one insertion.
    std::vector<std::string> lines;
    lines.reserve(6);
    lines.push_back(std::move(headLine));
    if (fields.profiConditions) {
      for (std::string& line : ConditionBlockLines(indent)) lines.push_back(std::move(line));
    }
    lines.push_back(std::string(indent) + std::string(kLevelIndent) + std::string(kSlotMarker));
    lines.push_back(BuildHeaderEndLine(indent, fields.name));
    list.insertMany(index, std::move(lines));
  }
  state.EditMode = 0;
}

namespace {

// ReadHeaderNameAndNpcOf in one go, for a head line that holds its markers: the same fields and the
// same cursor as the two searches. False (nothing changed) when a marker is missing.
bool ReadWholeHeaderNameAndNpc(SearchState& search, std::string_view line, HeaderNameAndNpc& read) {
  constexpr size_t npos = std::string_view::npos;
  const size_t head = MarkerAfterSlot(line, kHeadMarker);
  if (head == npos) return false;
  const size_t nameFrom = head + kHeadMarker.size();
  // The separators hold no letters: a plain find is the same search. The NPC's start marker "| " is
  // the second half of the separator after the name.
  const size_t nameEnd = FindBytes(line, kSeparator, nameFrom);
  if (nameEnd == npos) return false;
  const size_t npcFrom = nameEnd + kSeparator.size();
  const size_t npcEnd = FindBytes(line, kSeparator, npcFrom);
  if (npcEnd == npos) return false;
  read.name = line.substr(nameFrom, nameEnd - nameFrom);
  read.npc = line.substr(npcFrom, npcEnd - npcFrom);
  search.SearchCursor = static_cast<int32_t>(npcEnd + 2);
  return true;
}

}  // namespace

HeaderNameAndNpc ReadHeaderNameAndNpcOf(SearchState& search, std::string_view line) {
  HeaderNameAndNpc read;
  if (ReadWholeHeaderNameAndNpc(search, line, read)) return read;
  read.name = ExtractBetween(search, kHeadMarker, kSeparator, line, 0);
  // Continues at the "|" after the name and leaves the cursor on the "|" after the NPC field.
  read.npc = ExtractBetween(search, kFieldStart, kSeparator, line, 1);
  return read;
}

void ReadHeaderNameAndNpc(ProgramState& state, const LineList& list, int index) {
  const HeaderNameAndNpc read = ReadHeaderNameAndNpcOf(state.search, list.at(index));
  state.HeaderName.assign(read.name);
  state.HeaderNpc.assign(read.npc);
}

void FindEnclosingHeader(ProgramState& state, const LineList& list, int index) {
  // The indent before the first "<>" is empty exactly when a line starts with "<>" (a line without
  // it yields a non-empty not-found text), so the walk tests that directly.
  while (index >= 1 && !StartsWithSlotMarker(list.at(index))) --index;
  ReadHeaderNameAndNpc(state, list, index);
}

HeaderFields LoadHeaderForEdit(ProgramState& state, const LineList& list, std::string_view indent,
                               int index) {
  state.HeaderCondition.clear();
  const std::string_view line = list.at(index);
  ReadHeaderNameAndNpc(state, list, index);

  HeaderFields fields;
  fields.name = state.HeaderName;
  fields.npc = state.HeaderNpc;
  ForEachOptionalField(state, indent, line,
                       [&](std::string_view field) { TakeDialogField(field, fields, state); });
  fields.extraFields = SplitExtraFields(HeaderExtraText(line));

  // A head line that is the last line has no condition block below it.
  if (index + 1 < list.count())
    fields.profiConditions = StartsConditionBlock(state.search, list.at(index + 1));
  state.GenerateMode = 0;
  return fields;
}

void LoadHeader(ProgramState& state, const LineList& list, ScriptOutput& output, std::string_view indent,
                int index) {
  state.HeaderCondition.clear();
  const std::string_view line = list.at(index);
  // Line a + 1 is read after the pieces; check it first so that nothing is half-appended.
  if (index + 1 >= list.count()) throw ListIndexError(index + 1);
  ReadHeaderNameAndNpc(state, list, index);
  const std::string_view name = state.HeaderName;

  state.OutputCounter = 0;
  output.append({"instance ", name, " (C_INFO)\r\n{"});
  output.append({"        npc = ", state.HeaderNpc, ";"});
  output.append({"        condition = ", name, "_Condition;"});
  output.append({"        information = ", name, "_Info;"});
  ForEachOptionalField(state, indent, line,
                       [&](std::string_view field) { TakeScriptField(field, output, state); });
  // Malformed pairs are left to the check; the script gets only what reads as a field.
  for (const std::string& pair : SplitExtraFields(HeaderExtraText(line))) {
    if (IsWellFormedExtraField(pair)) output.append({"        ", pair, ";"});
  }

  const bool hasBlock = StartsConditionBlock(state.search, list.at(index + 1));
  output.append({"};\r\n \r\nFUNC int ", name, "_Condition()\r\n{"});
  if (!hasBlock) {
    if (!state.HeaderCondition.empty()) {
      output.append(
          {"if (Npc_KnowsInfo(hero, ", state.HeaderCondition, "))\r\n{\r\n        return 1;\r\n};"});
    } else {
      output.append("        return 1;");
    }
    output.append({"};\r\n \r\nFUNC VOID ", name, "_Info()\r\n{\r\n "});
  }
  state.GenerateMode = 0;
}

void CollectDialogueNames(ProgramState& state, const LineList& list, std::vector<std::string>& names) {
  // One joined text for the whole run: the continued search walks through it once.
  const std::string text = JoinLines(list);
  constexpr std::string_view marker = "<>Kopf: ";
  for (std::string_view name = ExtractBetween(state.search, marker, kSeparator, text, 0); !IsSentinel(name);
       name = ExtractBetween(state.search, marker, kSeparator, text, 1)) {
    names.emplace_back(name);
  }
}

}  // namespace pw

/*
 * Builds a Story from a dialogue list by converting the list to a Daedalus script, mapping each
 * script line back to the list line that wrote it, and then reading the script's top level. While
 * converting, it records where each list line's script begins. While reading, it tokenizes the
 * script without comments, numbers identifiers case-insensitively, pairs brackets, and collects
 * functions, C_INFO instances and const/var declarations. StoryReader holds a reference to the
 * Story it fills and, as its friend, writes the private name index and line tables. convert must
 * run before read, because read tokenizes the script that convert leaves in the story.
 */
#include "play/story.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "check/daedalus_name.h"
#include "compile/convert.h"
#include "daedalus/import.h"
#include "dialogue/state.h"
#include "text/cp1252.h"

namespace pw::play {

using daedalus::Token;
using daedalus::TokenKind;

// A token index past the end reads as false, so readers may probe a few tokens ahead without
// checking the count first.
bool Story::isPunct(uint32_t token, char c) const {
  return token < tokens.size() && daedalus::IsPunct(script, tokens[token], c);
}

bool Story::isWord(uint32_t token, std::string_view word) const {
  return token < tokens.size() && daedalus::IsWord(script, tokens[token], word);
}

// Uses the same key as tokenize, so "info_xy" and "INFO_XY" find the same number.
int32_t Story::nameId(std::string_view name) const {
  const auto found = nameIndex_.find(DaedalusNameKey(name));
  return found == nameIndex_.end() ? -1 : found->second;
}

// upper_bound finds the first script line starting after `offset`, and the line before it holds
// the byte: with starts {0, 10, 25}, offset 12 lands on index 1. Only an empty table gives -1.
int Story::listLineAt(uint32_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  if (after == lineStarts_.begin()) return -1;
  return listLines_[static_cast<size_t>(after - lineStarts_.begin() - 1)];
}

// `last` is clamped so a range running to the token count stays in bounds; a gap in the source
// between two tokens becomes one blank, while adjacent tokens like "(other" stay joined.
std::string Story::written(Range range) const {
  std::string out;
  const uint32_t last = std::min<uint32_t>(range.last, static_cast<uint32_t>(tokens.size()));
  for (uint32_t k = range.first; k < last; ++k) {
    if (k > range.first && tokens[k].begin > tokens[k - 1].end) out.push_back(' ');
    out.append(text(k));
  }
  return out;
}

// A linear scan comparing name keys, so the order found is the order of `dialogues`.
std::vector<int> Story::dialoguesOf(std::string_view npc) const {
  const std::string key = DaedalusNameKey(npc);
  std::vector<int> found;
  for (size_t d = 0; d < dialogues.size(); ++d) {
    if (DaedalusNameKey(dialogues[d].npc) == key) found.push_back(static_cast<int>(d));
  }
  return found;
}

class StoryReader {
 public:
  explicit StoryReader(Story& story) : s_(story) {}

  void convert(const LineList& list);
  void read();

 private:
  void tokenize();
  void matchBrackets();
  uint32_t readFunction(uint32_t i);
  uint32_t readInstance(uint32_t i);
  uint32_t readDeclaration(uint32_t i);
  void applyField(Dialogue& d, uint32_t name, Range value);
  // The token after the bracket at `open` closes; `limit` when it stays open.
  uint32_t after(uint32_t open, uint32_t limit) const {
    // A partner at or beyond `limit` counts as still open, so a reader never runs past its own
    // bound.
    const uint32_t p = s_.partner[open];
    return p == kNoToken || p >= limit ? limit : p + 1;
  }
  // Only a value of exactly one identifier yields a name; a longer expression or a literal gives
  // -1.
  int32_t single(Range r) const { return r.last == r.first + 1 ? s_.nameOf[r.first] : -1; }

  Story& s_;
  std::unordered_set<std::string> npcKeys_;
};

// The list line of every script line: the line whose conversion wrote it; the code lines of an own
// code element each to their own line.
void StoryReader::convert(const LineList& list) {
  ProgramState state;
  ScriptOutput output;
  const int n = list.count();
  std::vector<uint32_t> chunkStarts;  // per list line: where its script begins
  chunkStarts.reserve(static_cast<size_t>(std::max(n, 0)));
  std::vector<char> ownCode(static_cast<size_t>(std::max(n, 0)), 0);
  ConvertHooks hooks;
  // Records the script size before each list line is converted, so chunkStarts[i] is where line
  // i's script begins and the values never decrease.
  hooks.beforeLine = [&] { chunkStarts.push_back(static_cast<uint32_t>(output.text().size())); };
  hooks.afterOwnCode = [&](int i, std::string_view) {
    if (i >= 0 && i < n) ownCode[static_cast<size_t>(i)] = 1;
  };
  // On failure the output written so far is still taken below, and `problem` tells why the rest is
  // missing.
  try {
    ConvertDialogueList(state, list, output, hooks);
  } catch (const std::exception& e) {
    // A list that breaks the grammar: what was converted before is played.
    s_.problem = e.what();
  }
  s_.script = output.take();

  const std::string& text = s_.script;
  int chunk = -1;
  size_t chunkFirstLine = 0;
  for (size_t start = 0; start < text.size();) {
    // upper_bound takes the last chunk starting at or before this line; a list line that wrote
    // nothing shares its start with the next, and the later one wins. Text before the first chunk
    // gets list line -1.
    const auto next = std::upper_bound(chunkStarts.begin(), chunkStarts.end(), static_cast<uint32_t>(start));
    const int c = static_cast<int>(next - chunkStarts.begin()) - 1;
    if (c != chunk) {
      chunk = c;
      chunkFirstLine = s_.lineStarts_.size();
    }
    int line = c;
    // For own code at list line c, the chunk's first script line goes to c+1, the second to c+2,
    // and so on: with c = 4 and three code lines they map to 5, 6, 7, never past the list's last
    // line.
    if (c >= 0 && ownCode[static_cast<size_t>(c)]) {
      line = std::min(n - 1, c + 1 + static_cast<int>(s_.lineStarts_.size() - chunkFirstLine));
    }
    s_.lineStarts_.push_back(static_cast<uint32_t>(start));
    s_.listLines_.push_back(line);
    const size_t end = text.find('\n', start);
    start = end == std::string::npos ? text.size() : end + 1;
  }
}

// matchBrackets must follow tokenize and precede the scan, since `after` reads the partners it
// fills.
void StoryReader::read() {
  tokenize();
  matchBrackets();
  const uint32_t n = static_cast<uint32_t>(s_.tokens.size());
  uint32_t i = 0;
  while (i < n) {
    if (s_.isWord(i, "func")) {
      i = readFunction(i);
    } else if (s_.isWord(i, "instance")) {
      i = readInstance(i);
    } else if (s_.isWord(i, "const") || s_.isWord(i, "var")) {
      i = readDeclaration(i);
    } else if (s_.isPunct(i, '{')) {
      // Skipping a whole unclaimed brace block keeps the fields and variables inside a prototype
      // or class from being read as top-level declarations.
      i = after(i, n);  // a prototype's or class's body
    } else {
      ++i;
    }
  }
}

void StoryReader::tokenize() {
  for (const Token& t : daedalus::Tokenize(s_.script)) {
    // Comments are dropped here, so token indices and brackets count code only.
    if (daedalus::IsComment(t)) continue;
    s_.tokens.push_back(t);
    int32_t id = -1;
    if (t.kind == TokenKind::Identifier) {
      // emplace keeps the first number given to a key; the stored name is the key, not the text as
      // written.
      const auto [it, added] = s_.nameIndex_.emplace(DaedalusNameKey(daedalus::TokenText(s_.script, t)),
                                                     static_cast<int32_t>(s_.names.size()));
      if (added) s_.names.push_back(it->first);
      id = it->second;
    }
    s_.nameOf.push_back(id);
  }
  // These tables are sized only now, once every name has its number, and start as -1.
  s_.functionOf.assign(s_.names.size(), -1);
  s_.dialogueOf.assign(s_.names.size(), -1);
  s_.declarationOf.assign(s_.names.size(), -1);
}

// A closing bracket that does not fit the innermost open one is passed over; one that never closes
// is left without partner, and readers take it to run to the end of what they read.
void StoryReader::matchBrackets() {
  const uint32_t n = static_cast<uint32_t>(s_.tokens.size());
  s_.partner.assign(n, kNoToken);
  std::vector<uint32_t> open;
  for (uint32_t i = 0; i < n; ++i) {
    if (s_.tokens[i].kind != TokenKind::Punct) continue;
    const char c = s_.script[s_.tokens[i].begin];
    if (c == '(' || c == '[' || c == '{') {
      open.push_back(i);
      continue;
    }
    const char opener = c == ')' ? '(' : c == ']' ? '[' : c == '}' ? '{' : 0;
    if (opener == 0 || open.empty() || s_.script[s_.tokens[open.back()].begin] != opener) continue;
    s_.partner[open.back()] = i;
    s_.partner[i] = open.back();
    open.pop_back();
  }
}

// func TYPE NAME ( var TYPE NAME, ... ) { ... }
uint32_t StoryReader::readFunction(uint32_t i) {
  const uint32_t n = static_cast<uint32_t>(s_.tokens.size());
  // Anything not shaped like "func TYPE NAME (" moves on by one token and is scanned again as
  // ordinary code.
  if (i + 3 >= n || s_.nameOf[i + 2] < 0 || !s_.isPunct(i + 3, '(')) return i + 1;
  Function f;
  f.name = s_.nameOf[i + 2];
  f.returnsInt = s_.isWord(i + 1, "int");
  // With an unclosed parenthesis, `after` returns n, so `close` becomes the last token.
  const uint32_t close = after(i + 3, n) - 1;
  uint32_t start = i + 4;
  for (uint32_t k = i + 4; k <= close && k < n; ++k) {
    // Parameters are split at each comma and at the closing parenthesis: "(var int x, var C_NPC
    // slf)" yields x as an int and slf as not an int, and "()" yields none.
    if (k < close && !s_.isPunct(k, ',')) continue;
    // var TYPE NAME, possibly NAME[...]
    if (k > start + 2 && s_.isWord(start, "var") && s_.nameOf[start + 2] >= 0) {
      f.parameters.push_back({s_.nameOf[start + 2], s_.isWord(start + 1, "int")});
    }
    start = k + 1;
  }
  const uint32_t open = close + 1;
  // Without a body, reading resumes at the token after ")".
  if (open >= n || !s_.isPunct(open, '{')) return std::min(n, open);
  const uint32_t end = after(open, n);
  // A closed body stops before its "}", even when that brace is the script's last token; an
  // unclosed one runs to the end.
  f.body = {open + 1, end - (end == n && s_.partner[open] == kNoToken ? 0 : 1)};
  // When a name is defined twice, functionOf keeps the first, but every definition is still
  // stored.
  if (s_.functionOf[static_cast<size_t>(f.name)] < 0) {
    s_.functionOf[static_cast<size_t>(f.name)] = static_cast<int32_t>(s_.functions.size());
  }
  s_.functions.push_back(std::move(f));
  return end;
}

// instance NAME ( C_INFO ) { field = value; ... }
uint32_t StoryReader::readInstance(uint32_t i) {
  const uint32_t n = static_cast<uint32_t>(s_.tokens.size());
  uint32_t open = i + 1;
  while (open < n && !s_.isPunct(open, '{') && !s_.isPunct(open, ';')) ++open;
  // A declaration ending in ";" without a body is passed over.
  if (open >= n || !s_.isPunct(open, '{')) return std::min(n, open + 1);
  const uint32_t end = after(open, n);
  // "instance NAME ( C_INFO )" puts ")" at i+4, so `open` must lie beyond it; other instances are
  // skipped whole.
  const bool ofInfo =
      i + 4 < open && s_.nameOf[i + 1] >= 0 && s_.isPunct(i + 2, '(') && s_.isWord(i + 3, "C_INFO");
  if (!ofInfo) return end;
  Dialogue d;
  d.name = s_.nameOf[i + 1];
  d.offset = s_.tokens[i].begin;
  d.nameToken = i + 1;
  const uint32_t bodyEnd = s_.partner[open] == kNoToken ? n : end - 1;
  uint32_t start = open + 1;
  // Fields are split at ";" and also at the body's end, so a last field written without ";" still
  // counts. Only "NAME = value" with at least one value token is applied.
  for (uint32_t k = start; k <= bodyEnd; ++k) {
    if (k < bodyEnd && !s_.isPunct(k, ';')) continue;
    if (k > start + 2 && s_.nameOf[start] >= 0 && s_.isPunct(start + 1, '='))
      applyField(d, start, {start + 2, k});
    start = k + 1;
  }
  // The first instance of a name wins; the later one is dropped along with its NPC, so dialogueOf
  // stays in step with the indices of `dialogues`.
  if (s_.dialogueOf[static_cast<size_t>(d.name)] >= 0) return end;  // a second instance of one name
  s_.dialogueOf[static_cast<size_t>(d.name)] = static_cast<int32_t>(s_.dialogues.size());
  // NPCs are kept once per key, in the spelling first met.
  if (!d.npc.empty() && npcKeys_.insert(DaedalusNameKey(d.npc)).second) s_.npcs.push_back(d.npc);
  s_.dialogues.push_back(std::move(d));
  return end;
}

void StoryReader::applyField(Dialogue& d, uint32_t name, Range value) {
  // Names are held in capitals, so field names match whatever case the script uses.
  const std::string& field = s_.names[static_cast<size_t>(s_.nameOf[name])];
  if (field == "NPC") {
    d.npc = s_.written(value);
  } else if (field == "NR") {
    // Values stay token ranges; only the NPC is turned into text here.
    d.nr = value;
  } else if (field == "IMPORTANT") {
    d.important = value;
  } else if (field == "PERMANENT") {
    d.permanent = value;
  } else if (field == "DESCRIPTION") {
    d.description = value;
  } else if (field == "CONDITION") {
    d.condition = single(value);
    if (d.condition >= 0) d.conditionToken = value.first;
  } else if (field == "INFORMATION") {
    d.information = single(value);
  }
}

// const TYPE NAME = VALUE;   var TYPE NAME, NAME;   (arrays are passed over)
uint32_t StoryReader::readDeclaration(uint32_t i) {
  const uint32_t n = static_cast<uint32_t>(s_.tokens.size());
  uint32_t end = i + 1;
  // Brackets are skipped as whole groups so an initializer's commas and semicolons do not end the
  // search; "{", "func" or "instance" also stop it.
  while (end < n && !s_.isPunct(end, ';') && !s_.isPunct(end, '{') && !s_.isWord(end, "func") &&
         !s_.isWord(end, "instance")) {
    end = s_.isPunct(end, '(') || s_.isPunct(end, '[') ? after(end, n) : end + 1;
  }
  // Without a closing ";" the stop token is handed back for the main scan to read.
  if (end >= n || !s_.isPunct(end, ';')) return end;
  Declaration decl;
  decl.isConst = s_.isWord(i, "const");
  decl.isInt = s_.isWord(i + 1, "int");
  decl.isString = s_.isWord(i + 1, "string");
  if (decl.isConst) {
    // "const int X = 5;" puts X at i+2, "=" at i+3 and the value from i+4 up to ";".
    if (i + 4 < end && s_.nameOf[i + 2] >= 0 && s_.isPunct(i + 3, '=')) {
      decl.value = {i + 4, end};
      const auto name = static_cast<size_t>(s_.nameOf[i + 2]);
      if (s_.declarationOf[name] < 0) s_.declarationOf[name] = static_cast<int32_t>(s_.declarations.size());
      s_.declarations.push_back(decl);
    }
    return end + 1;
  }
  for (uint32_t k = i + 2; k < end; ++k) {
    // In "var int a, b;" both a and b are declared: a at i+2 and b after a comma. Names inside
    // brackets are not preceded by a comma here and are not taken.
    const bool isName = s_.nameOf[k] >= 0 && (k == i + 2 || s_.isPunct(k - 1, ','));
    if (!isName) continue;
    const auto name = static_cast<size_t>(s_.nameOf[k]);
    // As with functions, the first declaration of a name is the one looked up.
    if (s_.declarationOf[name] < 0) s_.declarationOf[name] = static_cast<int32_t>(s_.declarations.size());
    s_.declarations.push_back(decl);
  }
  return end + 1;
}

Story ReadStory(const LineList& list) {
  Story story;
  StoryReader reader(story);
  // convert has to come first, because read works on the script it produced.
  reader.convert(list);
  reader.read();
  return story;
}

Story ReadStoryOfScript(std::string_view script) {
  const VectorLineList list(ImportScript(script).lines);
  return ReadStory(list);
}

}  // namespace pw::play

#include "daedalus/import.h"

#include <limits>

#include "compile/convert.h"
#include "daedalus/compare.h"
#include "daedalus/tokens.h"
#include "dialogue/header.h"
#include "dialogue/line_list.h"
#include "dialogue/own_code.h"
#include "text/cp1252.h"

namespace pw {
namespace {

using daedalus::IsComment;
using daedalus::IsPunct;
using daedalus::IsWord;
using daedalus::Span;
using daedalus::Token;
using daedalus::TokenKind;

constexpr std::string_view kLevel = "    ";

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\r' && c != '\n'; }
bool IsBlankText(std::string_view s) {
  for (char c : s) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// The lines of text[a, b), split at CR, LF or CR LF. A first piece that only ends a line begun
// before `a`, and a last piece that only leads up to `b`, are dropped when they hold nothing.
std::vector<std::string_view> RangeLines(std::string_view text, size_t a, size_t b) {
  std::vector<std::string_view> lines;
  const bool partialStart = a > 0 && text[a - 1] != '\r' && text[a - 1] != '\n';
  size_t start = a;
  for (size_t i = a; i < b; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < b && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  const std::string_view tail = text.substr(start, b - start);
  if (!IsBlankText(tail)) lines.push_back(tail);
  if (partialStart && !lines.empty() && start != a && IsBlankText(lines.front())) lines.erase(lines.begin());
  return lines;
}

void AppendOwnCode(std::vector<std::string>& out, std::string_view indent,
                   const std::vector<std::string_view>& lines) {
  if (lines.empty()) return;
  out.push_back(std::string(indent) + "<>Eigener Code: ");
  for (std::string_view l : lines) {
    std::string line(indent);
    line.append(":  :Code: ").append(l);
    out.push_back(std::move(line));
  }
}

// What a top-level declaration is.
enum class DeclKind { Instance, Function, Data, Prototype, Other };

struct Decl {
  Span span;
  DeclKind kind = DeclKind::Other;
  std::string_view name;
  std::string_view className;  // of an instance
  uint32_t open = 0;           // token index of the body's '{', 0 when it has none
  uint32_t close = 0;          // token index of the matching '}'
};

class Importer {
 public:
  explicit Importer(std::string_view text) : text_(text), tokens_(daedalus::Tokenize(text)), index_(text) {}

  ImportResult run();

 private:
  std::string_view tok(uint32_t i) const { return daedalus::TokenText(text_, tokens_[i]); }
  int lineOf(uint32_t token) const { return index_.lineOf(tokens_[token].begin); }
  // The list line is known once the run that holds the token has become own code.
  void warn(uint32_t token, std::string cp1252) {
    result_.warnings.push_back({lineOf(token), Cp1252ToUtf8(cp1252), -1});
  }
  void keepDialogueAsCode(const Decl& d, const std::string& why);

  Decl describe(const Span& span) const;
  bool followsDirectly(const Decl& a, const Decl& b) const;
  void warnAbout(const Decl& d);
  void flushRun(size_t end);
  size_t skipAfterDialogue(size_t end) const;
  std::string mapDialogue(const Decl& inst, const Decl& cond, const Decl& info,
                          std::vector<std::string>& out);
  bool mapInstance(const Decl& inst, std::string& head, std::string& npc, std::string& why) const;
  void mapCondition(const Decl& cond, std::string& field, std::vector<std::string>& block) const;
  void mapInfo(const Decl& info, std::string_view name, std::string_view npc,
               std::vector<std::string>& out) const;
  std::string valueText(uint32_t first, uint32_t last) const;

  std::string_view text_;
  std::vector<Token> tokens_;
  daedalus::LineIndex index_;
  ImportResult result_;
  size_t runStart_ = 0;
  bool endsOpen_ = false;  // the last dialogue's Info function is still open at the end
};

Decl Importer::describe(const Span& span) const {
  Decl d;
  d.span = span;
  const uint32_t f = span.first;
  const uint32_t n = span.last;
  for (uint32_t k = f; k < n; ++k) {
    if (IsPunct(text_, tokens_[k], '{')) {
      d.open = k;
      break;
    }
  }
  if (d.open != 0 || (n > f && IsPunct(text_, tokens_[f], '{'))) {
    int depth = 0;
    for (uint32_t k = d.open; k < n; ++k) {
      if (IsPunct(text_, tokens_[k], '{')) ++depth;
      if (IsPunct(text_, tokens_[k], '}') && --depth == 0) {
        d.close = k;
        break;
      }
    }
  }
  const auto ident = [&](uint32_t k) { return k < n && tokens_[k].kind == TokenKind::Identifier; };
  if (IsWord(text_, tokens_[f], "instance") && ident(f + 1)) {
    d.kind = DeclKind::Instance;
    d.name = tok(f + 1);
    if (f + 4 < n && IsPunct(text_, tokens_[f + 2], '(') && ident(f + 3) &&
        IsPunct(text_, tokens_[f + 4], ')')) {
      d.className = tok(f + 3);
    }
  } else if (IsWord(text_, tokens_[f], "func") && ident(f + 2)) {
    d.kind = DeclKind::Function;
    d.name = tok(f + 2);
  } else if (IsWord(text_, tokens_[f], "const") || IsWord(text_, tokens_[f], "var")) {
    d.kind = DeclKind::Data;
  } else if ((IsWord(text_, tokens_[f], "prototype") || IsWord(text_, tokens_[f], "class")) && ident(f + 1)) {
    d.kind = DeclKind::Prototype;
    d.name = tok(f + 1);
  }
  return d;
}

// Only blank space between two declarations: no comment, nothing else.
bool Importer::followsDirectly(const Decl& a, const Decl& b) const { return a.span.last == b.span.first; }

void Importer::warnAbout(const Decl& d) {
  const uint32_t f = d.span.first;
  if (!d.span.closed) {
    warn(f,
         "Deklaration ohne Abschluss (fehlende Klammer oder fehlendes Semikolon); sie bleibt eigener "
         "Code.");
    return;
  }
  switch (d.kind) {
    case DeclKind::Instance:
      // A dialogue without a body of its own; any other instance is own code by design.
      if (Cp1252EqualsNoCase(d.className, "C_INFO")) {
        warn(f, "Dialog " + std::string(d.name) + " bleibt eigener Code: er hat keinen Block.");
      }
      break;
    case DeclKind::Function:   // choice handlers and helpers: own code by design
    case DeclKind::Prototype:  // nothing a dialogue list has an element for
    case DeclKind::Data:
      break;
    case DeclKind::Other:
      warn(f, "Unbekannte Deklaration \"" + std::string(tok(f)) + "\"; sie bleibt eigener Code.");
      break;
  }
}

// Blank lines between declarations are kept too: the conversion writes none of its own there.
void Importer::flushRun(size_t end) {
  const int element = static_cast<int>(result_.lines.size());
  AppendOwnCode(result_.lines, "", RangeLines(text_, runStart_, end));
  // Every warning so far lies in this run or in one flushed before it.
  for (ImportWarning& w : result_.warnings) {
    if (w.listLine < 0) w.listLine = element;
  }
}

// A dialogue that stays own code begins an own-code element of its own where it begins a line, so that
// its warning leads to it and not to the start of a long run before it.
void Importer::keepDialogueAsCode(const Decl& d, const std::string& why) {
  const size_t begin = tokens_[d.span.first].begin;
  if (begin == 0 || text_[begin - 1] == '\n' || text_[begin - 1] == '\r') {
    flushRun(begin);
    runStart_ = begin;
  }
  warn(d.span.first, "Dialog " + std::string(d.name) + " bleibt eigener Code: " + why + ".");
}

// After a dialogue the conversion writes the rest of its line and one line holding a blank; the
// same in the script belongs to the dialogue.
size_t Importer::skipAfterDialogue(size_t end) const {
  const auto lineEnd = [&](size_t from) {
    size_t i = from;
    while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n') ++i;
    return i;
  };
  const auto nextLine = [&](size_t breakAt) {
    if (breakAt < text_.size() && text_[breakAt] == '\r' && breakAt + 1 < text_.size() &&
        text_[breakAt + 1] == '\n')
      return breakAt + 2;
    return breakAt < text_.size() ? breakAt + 1 : breakAt;
  };
  size_t e = lineEnd(end);
  if (!IsBlankText(text_.substr(end, e - end))) return end;
  size_t at = nextLine(e);
  e = lineEnd(at);
  if (at < text_.size() && IsBlankText(text_.substr(at, e - at))) at = nextLine(e);
  return at;
}

// The value of a field as one line: its tokens with one blank where the script had blank space.
std::string Importer::valueText(uint32_t first, uint32_t last) const {
  std::string v;
  for (uint32_t k = first; k < last; ++k) {
    if (k > first && tokens_[k].begin > tokens_[k - 1].end) v += ' ';
    v.append(tok(k));
  }
  return v;
}

bool Importer::mapInstance(const Decl& inst, std::string& head, std::string& npc, std::string& why) const {
  const std::string name(inst.name);
  for (uint32_t k = inst.open + 1; k < inst.close; ++k) {
    if (IsComment(tokens_[k])) {
      why = "Kommentar im Instanzblock";
      return false;
    }
  }
  std::vector<std::string> optional;
  std::vector<std::string> extra;
  int npcCount = 0, conditionCount = 0, informationCount = 0;
  const std::vector<Span> fields = daedalus::SplitStatements(text_, tokens_, inst.open + 1, inst.close);
  for (size_t s = 0; s < fields.size(); ++s) {
    const Span& f = fields[s];
    if (f.last < f.first + 3 || tokens_[f.first].kind != TokenKind::Identifier ||
        !IsPunct(text_, tokens_[f.first + 1], '=')) {
      why = "Feld ohne Namen oder Wert";
      return false;
    }
    std::string value;
    const Token& lastToken = tokens_[f.last - 1];
    if (IsPunct(text_, lastToken, ';') && f.last > f.first + 3) {
      value = valueText(f.first + 2, f.last - 1);
    } else if (s + 1 == fields.size() && lastToken.kind == TokenKind::String && lastToken.unterminated &&
               text_[lastToken.end - 1] == ';') {
      // A string without its closing quote swallowed the field's ';': the conversion gives it back.
      value = valueText(f.first + 2, f.last);
      value.pop_back();
    } else {
      why = "Feld ohne Wert oder ohne Semikolon";
      return false;
    }
    const std::string_view field = tok(f.first);
    const auto is = [&](std::string_view w) { return Cp1252EqualsNoCase(field, w); };
    const bool flagTrue = Cp1252EqualsNoCase(value, "TRUE") || value == "1";
    if (is("npc")) {
      ++npcCount;
      npc = value;
    } else if (is("condition")) {
      ++conditionCount;
      if (!Cp1252EqualsNoCase(value, name + "_Condition")) {
        why = "condition nennt nicht " + name + "_Condition";
        return false;
      }
    } else if (is("information")) {
      ++informationCount;
      if (!Cp1252EqualsNoCase(value, name + "_Info")) {
        why = "information nennt nicht " + name + "_Info";
        return false;
      }
    } else if ((is("important") || is("permanent")) && flagTrue) {
      optional.push_back(is("important") ? "important" : "permanent");
    } else if (is("description") && !value.empty() && value.front() == '"') {
      optional.push_back(value);
    } else {
      extra.push_back(std::string(field) + " = " + value);
    }
  }
  if (npcCount != 1 || conditionCount != 1 || informationCount != 1) {
    why = "npc, condition oder information fehlt oder steht doppelt";
    return false;
  }
  for (const std::string& pair : extra) {
    if (!IsWellFormedExtraField(pair)) {
      why = "das Feld \"" + pair + "\" passt nicht in die Kopfzeile";
      return false;
    }
  }
  if (SplitExtraFields(JoinExtraFields(extra)) != extra) {
    why = "die weiteren Felder lassen sich nicht trennen";
    return false;
  }
  // A value with the separator inside would read back as two fields.
  bool separatorInside = npc.find(" | ") != std::string::npos;
  for (const std::string& o : optional)
    separatorInside = separatorInside || o.find(" | ") != std::string::npos;
  if (separatorInside) {
    why = "ein Wert enth\xe4lt \" | \"";
    return false;
  }
  head = "<>Kopf: " + name + " | " + npc;
  for (const std::string& o : optional) head += " | " + o;
  head += " | ";
  head += JoinExtraFields(extra);
  return true;
}

void Importer::mapCondition(const Decl& cond, std::string& field, std::vector<std::string>& block) const {
  const uint32_t a = cond.open + 1;
  const uint32_t b = cond.close;
  const auto word = [&](uint32_t k, std::string_view w) { return IsWord(text_, tokens_[k], w); };
  const auto punct = [&](uint32_t k, char c) { return IsPunct(text_, tokens_[k], c); };
  // "return 1" written by hand in another layout stays own code, so that a condition block the
  // editor wrote comes back byte for byte; TRUE is how scripts by hand say it.
  const std::string_view body =
      text_.substr(tokens_[cond.open].end, tokens_[cond.close].begin - tokens_[cond.open].end);
  const auto isTrue = [&](uint32_t k, std::string_view exactBody) {
    return word(k, "TRUE") || (tok(k) == "1" && body == exactBody);
  };
  if (b - a == 3 && word(a, "return") && punct(a + 2, ';') && isTrue(a + 1, "\r\n        return 1;\r\n"))
    return;
  // if (Npc_KnowsInfo (hero, X)) { return TRUE; };
  if (b - a == 15 && word(a, "if") && punct(a + 1, '(') && word(a + 2, "Npc_KnowsInfo") &&
      punct(a + 3, '(') && word(a + 4, "hero") && punct(a + 5, ',') &&
      tokens_[a + 6].kind == TokenKind::Identifier && punct(a + 7, ')') && punct(a + 8, ')') &&
      punct(a + 9, '{') && word(a + 10, "return") && punct(a + 12, ';') && punct(a + 13, '}') &&
      punct(a + 14, ';')) {
    const std::string_view x = tok(a + 6);
    const std::string exact =
        "\r\nif (Npc_KnowsInfo(hero, " + std::string(x) + "))\r\n{\r\n        return 1;\r\n};\r\n";
    // The head line would read these words as flags.
    if (isTrue(a + 11, exact) && x != "important" && x != "permanent") {
      field = x;
      return;
    }
  }
  block.push_back(std::string(kLevel) + "<>Condition:");
  const std::string inner = std::string(kLevel) + std::string(kLevel);
  AppendOwnCode(block, inner, RangeLines(text_, tokens_[cond.open].end, tokens_[cond.close].begin));
  block.push_back(inner + "<>");
  block.push_back(std::string(kLevel) + ":  :Ende von Condition:");
}

void Importer::mapInfo(const Decl& info, std::string_view name, std::string_view npc,
                       std::vector<std::string>& out) const {
  const uint32_t a = info.open + 1;
  // A function left open at the end of the text (a list whose last line is the header's end line)
  // runs to the end.
  const bool open = info.close == 0;
  const uint32_t b = open ? static_cast<uint32_t>(tokens_.size()) : info.close;
  const size_t bodyEnd = open ? text_.size() : tokens_[info.close].begin;
  const std::vector<Span> statements = daedalus::SplitStatements(text_, tokens_, a, b);
  const auto word = [&](uint32_t k, std::string_view w) { return IsWord(text_, tokens_[k], w); };
  const auto punct = [&](uint32_t k, char c) { return IsPunct(text_, tokens_[k], c); };
  const auto ident = [&](uint32_t k) { return tokens_[k].kind == TokenKind::Identifier; };
  // A comment on the same line right after token k.
  const auto trailingComment = [&](uint32_t k) -> const Token* {
    if (k + 1 >= b || tokens_[k + 1].kind != TokenKind::LineComment) return nullptr;
    for (uint32_t p = tokens_[k].end; p < tokens_[k + 1].begin; ++p) {
      if (text_[p] == '\r' || text_[p] == '\n') return nullptr;
    }
    return &tokens_[k + 1];
  };

  // The first and the last line of blank space in the body are the conversion's own.
  size_t runStart = tokens_[info.open].end;
  bool atBodyStart = true;
  int counter = 0;
  // Any other blank line is the script's own and comes back as own code. (At the end of a function
  // left open the conversion has written no blank line.)
  const auto flush = [&](size_t end, bool atBodyEnd) {
    std::vector<std::string_view> lines = RangeLines(text_, runStart, end);
    if (atBodyStart && !lines.empty() && IsBlankText(lines.front())) lines.erase(lines.begin());
    if (atBodyEnd && !lines.empty() && IsBlankText(lines.back())) lines.pop_back();
    AppendOwnCode(out, kLevel, lines);
    atBodyStart = false;
  };

  for (const Span& s : statements) {
    const uint32_t f = s.first;
    const uint32_t n = s.last - s.first;
    if (n == 9 && word(f, "AI_Output") && punct(f + 1, '(') && ident(f + 2) && punct(f + 3, ',') &&
        ident(f + 4) && punct(f + 5, ',') && tokens_[f + 6].kind == TokenKind::String &&
        !tokens_[f + 6].unterminated && punct(f + 7, ')') && punct(f + 8, ';')) {
      const std::string_view a1 = tok(f + 2);
      const std::string_view a2 = tok(f + 4);
      const std::string_view quoted = tok(f + 6);
      const std::string_view sound = quoted.substr(1, quoted.size() - 2);
      std::string speaker, listener;
      if (Cp1252EqualsNoCase(a1, "self")) {
        speaker = npc;
      } else if (Cp1252EqualsNoCase(a1, "other")) {
        speaker = "Der Held";
      } else {
        speaker = a1;
      }
      if (Cp1252EqualsNoCase(a2, "other")) {
        listener = "Zum Helden";
      } else if (Cp1252EqualsNoCase(a2, "self")) {
        listener = "Zu " + std::string(npc);
      } else {
        listener = a2;
      }
      // A name written out that the conversion would turn into self or other stays own code.
      const bool ambiguous =
          (speaker == npc && !Cp1252EqualsNoCase(a1, "self")) ||
          (!Cp1252EqualsNoCase(a1, "self") && !Cp1252EqualsNoCase(a1, "other") && speaker == "Der Held");
      if (!ambiguous && !sound.empty()) {
        // ..._<voice>_<number>
        std::string voice;
        const size_t last = sound.rfind('_');
        if (last != std::string_view::npos && last > 0) {
          const size_t prev = sound.rfind('_', last - 1);
          const std::string_view number = sound.substr(last + 1);
          const std::string_view v =
              prev == std::string_view::npos ? std::string_view() : sound.substr(prev + 1, last - prev - 1);
          const auto digits = [](std::string_view d) {
            if (d.empty()) return false;
            for (char c : d) {
              if (c < '0' || c > '9') return false;
            }
            return true;
          };
          if (digits(number) && digits(v)) voice = v;
        }
        const int c = counter++;
        const std::string generated =
            std::string(name) + "_" + voice + "_" + (c <= 9 ? "0" : "") + std::to_string(c);
        const Token* comment = trailingComment(s.last - 1);
        flush(tokens_[f].begin, false);
        out.push_back(std::string(kLevel) + "<>Message: " + speaker + ", " + voice + " | " + listener +
                      " : " + (generated == sound ? std::string() : std::string(sound)));
        if (comment != nullptr && comment->end - comment->begin > 2) {
          out.push_back(std::string(kLevel) + ":  :Message: \"" +
                        std::string(text_.substr(comment->begin + 2, comment->end - comment->begin - 2)) +
                        "\"");
        }
        runStart = comment != nullptr ? comment->end : tokens_[s.last - 1].end;
        continue;
      }
    }
    if (n == 5 && word(f, "AI_StopProcessInfos") && punct(f + 1, '(') && word(f + 2, "self") &&
        punct(f + 3, ')') && punct(f + 4, ';') && trailingComment(s.last - 1) == nullptr) {
      flush(tokens_[f].begin, false);
      out.push_back(std::string(kLevel) +
                    "<>Gespr\xe4"
                    "ch beenden:");
      runStart = tokens_[s.last - 1].end;
    }
  }
  flush(bodyEnd, !open);
}

std::string Importer::mapDialogue(const Decl& inst, const Decl& cond, const Decl& info,
                                  std::vector<std::string>& out) {
  std::string head, npc, why;
  if (!mapInstance(inst, head, npc, why)) return why;
  std::string conditionField;
  std::vector<std::string> block;
  mapCondition(cond, conditionField, block);
  if (!conditionField.empty()) {
    // The simple condition goes right after the NPC, where the dialog writes it.
    const size_t at = head.find(" | ", head.find(" | ") + 3);
    head.insert(at, " | " + conditionField);
  }
  out.push_back(head);
  for (std::string& l : block) out.push_back(std::move(l));
  mapInfo(info, inst.name, npc, out);
  out.push_back(std::string(kLevel) + "<>");
  out.push_back(":  :Ende von Kopf: \"" + std::string(inst.name) + "\"");

  // The elements must give the dialogue back: otherwise it stays as it is. An Info function left open
  // at the end of the text comes from a list that ends with the header's end line.
  std::vector<std::string> lines = out;
  if (info.close != 0) lines.push_back("<>");
  VectorLineList list(std::move(lines));
  ProgramState state;
  std::string script;
  try {
    script = ConvertDialogueList(state, list);
  } catch (const std::exception&) {
    return "die Elemente lassen sich nicht umwandeln";
  }
  const size_t end = info.close != 0 ? tokens_[info.span.last - 1].end : text_.size();
  const std::string_view original =
      text_.substr(tokens_[inst.span.first].begin, end - tokens_[inst.span.first].begin);
  if (!daedalus::SameTokens(original, script, true)) {
    return "die Elemente g\xe4"
           "ben ein anderes Skript";
  }
  // A dialogue this program wrote must come back byte for byte. Own code with braces of its own can
  // make a function end elsewhere than the list meant; then the text stays as it is.
  const size_t instanceEnd = script.find("};\r\n");
  const std::string_view written = text_.substr(tokens_[inst.span.first].begin);
  const uint32_t begin = tokens_[inst.span.first].begin;
  const bool atLineStart = begin == 0 || text_[begin - 1] == '\n' || text_[begin - 1] == '\r';
  if (instanceEnd != std::string::npos &&
      written.substr(0, instanceEnd + 4) == std::string_view(script).substr(0, instanceEnd + 4) &&
      (written.substr(0, script.size()) != script || !atLineStart ||
       (info.close == 0 && written.size() != script.size()))) {
    return "ein Dialog dieses Programms, dessen eigener Code Klammern verschiebt";
  }
  return {};
}

ImportResult Importer::run() {
  const std::vector<Span> spans =
      daedalus::SplitStatements(text_, tokens_, 0, static_cast<uint32_t>(tokens_.size()));
  std::vector<Decl> decls;
  decls.reserve(spans.size());
  for (const Span& s : spans) decls.push_back(describe(s));

  for (size_t i = 0; i < decls.size(); ++i) {
    const Decl& d = decls[i];
    const bool isDialogue = d.kind == DeclKind::Instance && Cp1252EqualsNoCase(d.className, "C_INFO") &&
                            d.span.closed && d.close != 0;
    if (!isDialogue) {
      warnAbout(d);
      continue;
    }
    ++result_.dialogues;
    const std::string name(d.name);
    const auto isFunction = [&](size_t k, const std::string& fn) {
      if (k >= decls.size() || decls[k].kind != DeclKind::Function ||
          !Cp1252EqualsNoCase(decls[k].name, fn) || decls[k].open == 0) {
        return false;
      }
      const bool closed = decls[k].span.closed && decls[k].close != 0;
      // Only the Info function, and only as the text's last declaration, may stay open.
      const bool openAtEnd =
          !decls[k].span.closed && decls[k].close == 0 && k + 1 == decls.size() && k == i + 2;
      return closed || openAtEnd;
    };
    std::string why;
    if (!isFunction(i + 1, name + "_Condition") || !isFunction(i + 2, name + "_Info")) {
      keepDialogueAsCode(d,
                         "die Funktionen " + name + "_Condition und " + name + "_Info folgen nicht direkt");
      continue;
    }
    if (!followsDirectly(d, decls[i + 1]) || !followsDirectly(decls[i + 1], decls[i + 2])) {
      why = "Kommentar zwischen der Instanz und ihren Funktionen";
    } else {
      std::vector<std::string> lines;
      why = mapDialogue(d, decls[i + 1], decls[i + 2], lines);
      if (why.empty()) {
        flushRun(tokens_[d.span.first].begin);
        for (std::string& l : lines) result_.lines.push_back(std::move(l));
        runStart_ = decls[i + 2].close != 0 ? skipAfterDialogue(tokens_[decls[i + 2].span.last - 1].end)
                                            : text_.size();
        endsOpen_ = decls[i + 2].close == 0;
        ++result_.mappedDialogues;
        i += 2;
        continue;
      }
    }
    // Its two functions stay with it.
    keepDialogueAsCode(d, why);
    i += 2;
  }
  flushRun(text_.size());
  if (!endsOpen_) result_.lines.push_back("<>");
  return std::move(result_);
}

}  // namespace

ImportResult ImportScript(std::string_view script) {
  const size_t nul = script.find('\0');
  if (nul != std::string_view::npos) script = script.substr(0, nul);
  if (script.size() >= std::numeric_limits<uint32_t>::max()) {
    // Token offsets are 32 bits: a text this large is kept whole as own code, read no further.
    ImportResult r;
    AppendOwnCode(r.lines, "", RangeLines(script, 0, script.size()));
    r.lines.push_back("<>");
    r.warnings.push_back(
        {1, Cp1252ToUtf8("Die Datei ist zu gro\xdf, um Dialoge darin zu lesen; sie bleibt eigener Code."),
         0});
    return r;
  }
  return Importer(script).run();
}

bool LooksLikeDaedalusScript(std::string_view text) {
  constexpr std::string_view kUtf8Bom = "\xef\xbb\xbf";
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  // The beginning is enough; a huge file is not read through.
  const std::string_view head = text.substr(0, 4096);
  const std::vector<Token> tokens = daedalus::Tokenize(head);
  if (tokens.empty()) return false;
  if (IsComment(tokens.front())) return true;
  for (std::string_view word : {"instance", "func", "const", "var", "prototype", "class"}) {
    if (IsWord(head, tokens.front(), word)) return true;
  }
  return false;
}

std::string FormatImportWarning(std::string_view fileNameUtf8, const ImportWarning& warning) {
  std::string s(fileNameUtf8);
  s.append(":").append(std::to_string(warning.line)).append(": Warnung: ").append(warning.text);
  return s;
}

}  // namespace pw

/*
 * Tokenizes Daedalus text in place. A constexpr table gives each byte its classes: blank, name
 * start, name byte or digit. next() skips blanks and both kinds of comment, counts lines, and
 * returns one token at a time as byte offsets into the text. KeywordOf maps a word to a reserved
 * word regardless of letter case.
 */
#include "mod/script_scanner.h"

#include <array>

#include "text/cp1252.h"

namespace pw::mod {
namespace {

// These are bit flags, so one byte can be both a name start and a name byte.
enum CharClass : uint8_t { kBlank = 1, kNameStart = 2, kNameByte = 4, kDigit = 8 };

struct CharTable {
  std::array<uint8_t, 256> cls{};
  constexpr CharTable() {
    // Every control byte and the space count as blank, so tab, CR and LF are all skipped.
    for (int c = 0; c <= ' '; ++c) cls[c] = kBlank;
    for (int c = 'a'; c <= 'z'; ++c) cls[c] = cls[c - 32] = kNameStart | kNameByte;
    // Every byte from 128 up counts as a letter, so Windows-1252 letters can stand in names.
    for (int c = 128; c < 256; ++c) cls[c] = kNameStart | kNameByte;
    cls['_'] = kNameStart | kNameByte;
    for (int c = '0'; c <= '9'; ++c) cls[c] = kNameByte | kDigit;
    // The compiler takes them inside names: Ikarus names its helpers "_@" and "_^".
    cls['@'] = kNameByte;
    cls['^'] = kNameByte;
  }
};

constexpr CharTable kChars;

bool Is(unsigned char c, uint8_t what) { return (kChars.cls[c] & what) != 0; }

// The two-byte operators; every other punctuation byte is a token of its own.
bool IsTwoByteOperator(char a, char b) {
  switch (a) {
    case '=':
    case '!':
    case '<':
    case '>':
      // '<<' and '>>' pair only after '<' and '>'. So "<=" and ">>" are one token each, while "=<"
      // is two.
      return b == '=' || (a == '<' && b == '<') || (a == '>' && b == '>');
    case '&':
      return b == '&';
    case '|':
      return b == '|';
    case '+':
    case '-':
    case '*':
    case '/':
      return b == '=';
    default:
      return false;
  }
}

}  // namespace

Keyword KeywordOf(std::string_view w) {
  const auto is = [w](std::string_view k) { return Cp1252EqualsNoCase(w, k); };
  // Switching on the length first means a word is compared with at most five keywords.
  switch (w.size()) {
    case 2:
      return is("if") ? Keyword::If : Keyword::None;
    case 3:
      if (is("var")) return Keyword::Var;
      if (is("int")) return Keyword::Int;
      return Keyword::None;
    case 4:
      if (is("func")) return Keyword::Func;
      if (is("else")) return Keyword::Else;
      if (is("void")) return Keyword::Void;
      return Keyword::None;
    case 5:
      if (is("const")) return Keyword::Const;
      if (is("class")) return Keyword::Class;
      if (is("float")) return Keyword::Float;
      if (is("while")) return Keyword::While;
      if (is("break")) return Keyword::Break;
      return Keyword::None;
    case 6:
      if (is("return")) return Keyword::Return;
      if (is("string")) return Keyword::String;
      return Keyword::None;
    case 8:
      if (is("instance")) return Keyword::Instance;
      if (is("continue")) return Keyword::Continue;
      return Keyword::None;
    case 9:
      return is("prototype") ? Keyword::Prototype : Keyword::None;
    default:
      return Keyword::None;
  }
}

ScriptScanner::ScriptScanner(std::string_view text, uint32_t begin, uint32_t end, uint32_t line)
    : text_(text),
      pos_(begin),
      end_(end > text.size() ? static_cast<uint32_t>(text.size()) : end),
      line_(line) {}

ScanToken ScriptScanner::next() {
  const char* s = text_.data();
  uint32_t i = pos_;
  for (;;) {
    // Blank space; a line ends at LF, or at a CR that no LF follows.
    while (i < end_ && Is(static_cast<unsigned char>(s[i]), kBlank)) {
      // A CR LF pair counts once, at its LF. A lone CR also ends a line.
      if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= end_ || s[i + 1] != '\n'))) ++line_;
      ++i;
    }
    // Comments loop back to the top, so blanks and further comments after them are skipped too
    // before a token starts.
    if (i + 1 < end_ && s[i] == '/' && s[i + 1] == '/') {
      while (i < end_ && s[i] != '\n' && s[i] != '\r') ++i;
      continue;
    }
    if (i + 1 < end_ && s[i] == '/' && s[i + 1] == '*') {
      const uint32_t startLine = line_;
      i += 2;
      while (i < end_ && !(s[i] == '*' && i + 1 < end_ && s[i + 1] == '/')) {
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= end_ || s[i + 1] != '\n'))) ++line_;
        ++i;
      }
      // An unclosed block comment swallows the rest of the range and records the line where it
      // began. The scan then returns End.
      if (i >= end_) {
        openComment_ = startLine;
      } else {
        i += 2;
      }
      continue;
    }
    break;
  }
  ScanToken t;
  t.begin = i;
  t.line = line_;
  if (i >= end_) {
    t.kind = TokenKind::End;
    t.end = i;
    pos_ = i;
    return t;
  }
  const auto c = static_cast<unsigned char>(s[i]);
  if (Is(c, kNameStart)) {
    t.kind = TokenKind::Identifier;
    while (i < end_ && Is(static_cast<unsigned char>(s[i]), kNameByte)) ++i;
  } else if (Is(c, kDigit)) {
    t.kind = TokenKind::Number;
    while (i < end_ && (Is(static_cast<unsigned char>(s[i]), kNameByte) || s[i] == '.')) ++i;
  } else if (c == '"') {
    t.kind = TokenKind::String;
    ++i;
    while (i < end_ && s[i] != '"' && s[i] != '\n' && s[i] != '\r') ++i;
    if (i < end_ && s[i] == '"') {
      ++i;
    } else {
      t.unterminated = true;
    }
  } else {
    t.kind = TokenKind::Punct;
    // Two touching bytes that form a known operator make one token. Any other punctuation byte
    // stands alone.
    i += (i + 1 < end_ && IsTwoByteOperator(s[i], s[i + 1])) ? 2 : 1;
  }
  t.end = i;
  pos_ = i;
  return t;
}

}  // namespace pw::mod

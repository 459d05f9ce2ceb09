#pragma once
// Tokens of a Daedalus text, one at a time over the text itself: no token list, nothing allocated.
// Comments and blank space are skipped; strings have no escapes and end at their closing quote or at
// the end of their line, as the game's compiler reads them.

#include <cstdint>
#include <string_view>

namespace pw::mod {

enum class TokenKind : uint8_t { End, Identifier, Number, String, Punct };

struct ScanToken {
  TokenKind kind = TokenKind::End;
  bool unterminated = false;  // a string without its closing quote
  uint32_t begin = 0;         // byte offsets into the text
  uint32_t end = 0;
  uint32_t line = 1;  // 1-based line of its first byte
};

// The words the language reserves (letter case ignored).
enum class Keyword : uint8_t {
  None,
  Const,
  Var,
  Func,
  Instance,
  Prototype,
  Class,
  If,
  Else,
  Return,
  Int,
  Float,
  String,
  Void,
  While,
  Break,
  Continue,
};

Keyword KeywordOf(std::string_view word);

class ScriptScanner {
 public:
  // Scans text[begin, end); `line` is the line at `begin`.
  explicit ScriptScanner(std::string_view text, uint32_t begin = 0, uint32_t end = UINT32_MAX,
                         uint32_t line = 1);

  ScanToken next();
  std::string_view text() const { return text_; }
  std::string_view textOf(const ScanToken& t) const { return text_.substr(t.begin, t.end - t.begin); }
  // Where scanning stands: the next token starts at or after it.
  uint32_t position() const { return pos_; }
  uint32_t line() const { return line_; }

  // A block comment that ran to the end of the text: the line where it began; 0 when none.
  uint32_t unterminatedCommentLine() const { return openComment_; }

 private:
  std::string_view text_;
  uint32_t pos_;
  uint32_t end_;
  uint32_t line_;
  uint32_t openComment_ = 0;
};

// Token tests.
inline bool IsPunct(std::string_view text, const ScanToken& t, char c) {
  return t.kind == TokenKind::Punct && t.end - t.begin == 1 && text[t.begin] == c;
}
inline bool IsOperator(std::string_view text, const ScanToken& t, std::string_view op) {
  return t.kind == TokenKind::Punct && text.substr(t.begin, t.end - t.begin) == op;
}

}  // namespace pw::mod

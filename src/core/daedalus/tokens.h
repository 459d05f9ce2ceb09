#pragma once
// A small structural reader of Daedalus: tokens, top-level declarations found by brace matching, and
// statements split at ';' of depth 0. It is no compiler: it never rejects a text, and whatever it
// does not understand stays a run of tokens like any other.

#include <cstdint>
#include <string_view>
#include <vector>

namespace pw::daedalus {

enum class TokenKind : uint8_t { Identifier, Number, String, Punct, LineComment, BlockComment };

struct Token {
  TokenKind kind;
  bool unterminated = false;  // a string that ran to the end of its line, a comment to the end of the text
  uint32_t begin = 0;         // byte offsets into the text
  uint32_t end = 0;
};

// Splits `text` into tokens; blank space (every byte up to 32) separates them. A string ends at its
// closing quote or at the end of its line; a block comment at "*/" or at the end of the text.
std::vector<Token> Tokenize(std::string_view text);

inline std::string_view TokenText(std::string_view text, const Token& t) {
  return text.substr(t.begin, t.end - t.begin);
}
inline bool IsComment(const Token& t) {
  return t.kind == TokenKind::LineComment || t.kind == TokenKind::BlockComment;
}

// An identifier equal to `word` in any letter case.
bool IsWord(std::string_view text, const Token& t, std::string_view word);
bool IsPunct(std::string_view text, const Token& t, char c);

// A run of tokens [first, last) that forms one declaration or statement.
struct Span {
  uint32_t first = 0;
  uint32_t last = 0;
  bool closed = true;  // false when the text ended before its ';' or closing brace
};

// Splits the tokens [first, last) into statements: a statement ends at a ';' of brace depth 0, or at
// the '}' that brings the depth back to 0 unless an "else" follows (then it goes on) or a ';' follows
// (which it takes along). A stray '}' of depth 0 is a statement of its own. Comments between
// statements belong to no statement.
std::vector<Span> SplitStatements(std::string_view text, const std::vector<Token>& tokens, uint32_t first,
                                  uint32_t last);

// Line numbers (1-based) of byte offsets; a line ends at CR, LF or CR LF.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int lineOf(uint32_t offset) const;

 private:
  std::vector<uint32_t> starts_;
};

}  // namespace pw::daedalus

/*
 * Turns Daedalus text into tokens held as byte offsets, groups token runs into statements by brace
 * depth and semicolons, and maps offsets to line numbers. SplitStatements reads punctuation bytes
 * through token offsets, so it must get the same text that Tokenize was given. No step rejects
 * input: a byte that no rule claims becomes a one-byte punctuation token.
 */
#include "daedalus/tokens.h"

#include <algorithm>

#include "text/cp1252.h"

namespace pw::daedalus {
namespace {

bool IsIdentifierStart(unsigned char c) {
  // Bytes of 128 and up count as letters, so a Windows-1252 letter such as an umlaut stays inside
  // a name instead of splitting it.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 128;
}
bool IsIdentifierByte(unsigned char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  tokens.reserve(text.size() / 4 + 16);
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A NUL byte is skipped like a blank; it does not end the text.
    if (c <= ' ') {
      ++i;
      continue;
    }
    Token t{TokenKind::Punct, false, static_cast<uint32_t>(i), 0};
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      t.kind = TokenKind::LineComment;
      while (i < n && !IsLineBreak(text[i])) ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      t.kind = TokenKind::BlockComment;
      const size_t close = text.find("*/", i + 2);
      t.unterminated = close == std::string_view::npos;
      i = t.unterminated ? n : close + 2;
      // A comment left open ends at the text's last visible byte: the blank space and line breaks
      // after it belong to no line of it.
      if (t.unterminated) {
        while (i > t.begin + 2 && static_cast<unsigned char>(text[i - 1]) <= ' ') --i;
      }
    } else if (c == '"') {
      t.kind = TokenKind::String;
      // A string stops at a line break and is then unterminated, so one stray quote never swallows
      // the lines after it.
      ++i;
      while (i < n && text[i] != '"' && !IsLineBreak(text[i])) ++i;
      if (i < n && text[i] == '"') {
        ++i;
      } else {
        t.unterminated = true;
      }
    } else if (IsIdentifierStart(c)) {
      t.kind = TokenKind::Identifier;
      while (i < n && IsIdentifierByte(static_cast<unsigned char>(text[i]))) ++i;
    } else if (c >= '0' && c <= '9') {
      // Letters and dots continue a number, so "1.5" and "0x1F" are one token each.
      t.kind = TokenKind::Number;
      while (i < n && (IsIdentifierByte(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    } else {
      // Each other byte is a token of its own: "==" gives two.
      ++i;
    }
    t.end = static_cast<uint32_t>(i);
    tokens.push_back(t);
  }
  return tokens;
}

bool IsWord(std::string_view text, const Token& t, std::string_view word) {
  return t.kind == TokenKind::Identifier && Cp1252EqualsNoCase(TokenText(text, t), word);
}

bool IsPunct(std::string_view text, const Token& t, char c) {
  return t.kind == TokenKind::Punct && text[t.begin] == c;
}

std::vector<Span> SplitStatements(std::string_view text, const std::vector<Token>& tokens, uint32_t first,
                                  uint32_t last) {
  std::vector<Span> spans;
  // The next token that is no comment, from `i` on; `last` when there is none.
  auto nextCode = [&](uint32_t i) {
    while (i < last && IsComment(tokens[i])) ++i;
    return i;
  };
  uint32_t i = nextCode(first);
  while (i < last) {
    Span span{i, i, false};
    int depth = 0;
    uint32_t k = i;
    for (; k < last; ++k) {
      const Token& t = tokens[k];
      if (t.kind != TokenKind::Punct) continue;
      const char c = text[t.begin];
      // Only braces count for depth: a ';' inside parentheses still ends the statement.
      if (c == '{') {
        ++depth;
      } else if (c == '}') {
        if (depth == 0) {
          // A stray closing brace: it ends what came before, or stands alone.
          if (k == i) ++k;
          break;
        }
        if (--depth == 0) {
          // For "if(a){x;}else{y;};" the first '}' is followed by else, so the scan goes on; the
          // second is followed by ';', which the span takes along.
          const uint32_t after = nextCode(k + 1);
          if (after < last && IsWord(text, tokens[after], "else")) {
            k = after;
            continue;
          }
          if (after < last && IsPunct(text, tokens[after], ';')) {
            k = after + 1;
          } else {
            k = k + 1;
          }
          span.closed = true;
          break;
        }
      } else if (c == ';' && depth == 0) {
        ++k;
        span.closed = true;
        break;
      }
    }
    span.last = k;
    // A statement ends on code, never on a trailing comment inside it.
    while (span.last > span.first && IsComment(tokens[span.last - 1])) --span.last;
    spans.push_back(span);
    i = nextCode(k);
  }
  return spans;
}

LineIndex::LineIndex(std::string_view text) {
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A CR LF pair counts as one break: for "a\r\nb\nc" the starts are 0, 3 and 5.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      starts_.push_back(static_cast<uint32_t>(i + 1));
    } else if (text[i] == '\n') {
      starts_.push_back(static_cast<uint32_t>(i + 1));
    }
  }
}

int LineIndex::lineOf(uint32_t offset) const {
  // The index of the first start past the offset is the 1-based line: with starts 0, 3, 5, offset
  // 3 gives 2; offsets past the text give the last line.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<int>(it - starts_.begin());
}

}  // namespace pw::daedalus

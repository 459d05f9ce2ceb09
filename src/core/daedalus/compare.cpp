#include "daedalus/compare.h"

#include <algorithm>
#include <vector>

#include "daedalus/tokens.h"
#include "text/cp1252.h"

namespace pw::daedalus {
namespace {

// One text, its tokens and the order in which they are compared.
struct Stream {
  std::string_view text;
  std::vector<Token> tokens;
  std::vector<uint32_t> order;
};

bool IsEmptyLineComment(const Token& t) { return t.kind == TokenKind::LineComment && t.end - t.begin == 2; }

// TRUE and FALSE compare as the numbers they stand for.
std::string_view Normalized(std::string_view text, const Token& t, TokenKind& kind) {
  kind = t.kind;
  const std::string_view s = TokenText(text, t);
  if (t.kind == TokenKind::Identifier) {
    if (Cp1252EqualsNoCase(s, "TRUE")) {
      kind = TokenKind::Number;
      return "1";
    }
    if (Cp1252EqualsNoCase(s, "FALSE")) {
      kind = TokenKind::Number;
      return "0";
    }
  }
  return s;
}

// A comment over several lines reads the same whichever line ends it has: CR LF, CR or LF.
int CompareIgnoringLineEnds(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  const auto next = [](std::string_view s, size_t& k) -> int {
    if (k == s.size()) return -1;
    const auto c = static_cast<unsigned char>(s[k++]);
    if (c != '\r') return c;
    if (k < s.size() && s[k] == '\n') ++k;
    return '\n';
  };
  for (;;) {
    const int ca = next(a, i);
    const int cb = next(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca < 0) return 0;
  }
}

int CompareTokens(std::string_view ta, const Token& a, std::string_view tb, const Token& b) {
  TokenKind ka, kb;
  const std::string_view sa = Normalized(ta, a, ka);
  const std::string_view sb = Normalized(tb, b, kb);
  if (ka != kb) return ka < kb ? -1 : 1;
  if (ka == TokenKind::BlockComment) return CompareIgnoringLineEnds(sa, sb);
  if (ka != TokenKind::Identifier) return sa.compare(sb);
  const unsigned char* upper = Cp1252UpperTable();
  const size_t n = std::min(sa.size(), sb.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = upper[static_cast<unsigned char>(sa[i])];
    const unsigned char cb = upper[static_cast<unsigned char>(sb[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return sa.size() == sb.size() ? 0 : (sa.size() < sb.size() ? -1 : 1);
}

// The tokens that count, with the statements of every instance body put in a fixed order.
Stream Prepare(std::string_view text, bool withComments) {
  Stream s;
  s.text = text;
  std::vector<Token> all = Tokenize(text);
  s.tokens.reserve(all.size());
  for (const Token& t : all) {
    if (IsComment(t) && (!withComments || IsEmptyLineComment(t))) continue;
    s.tokens.push_back(t);
  }
  const auto n = static_cast<uint32_t>(s.tokens.size());
  s.order.reserve(n);
  uint32_t i = 0;
  while (i < n) {
    if (!IsWord(text, s.tokens[i], "instance")) {
      s.order.push_back(i++);
      continue;
    }
    // Up to the opening brace as it stands, then the body's statements sorted.
    while (i < n && !IsPunct(text, s.tokens[i], '{')) s.order.push_back(i++);
    if (i == n) break;
    s.order.push_back(i++);
    uint32_t close = i;
    bool commented = false;
    for (int depth = 1; close < n; ++close) {
      commented = commented || IsComment(s.tokens[close]);
      if (IsPunct(text, s.tokens[close], '{')) ++depth;
      if (IsPunct(text, s.tokens[close], '}') && --depth == 0) break;
    }
    // A comment among the fields has no place of its own: such a body is compared as it stands.
    if (commented) continue;
    std::vector<Span> fields = SplitStatements(text, s.tokens, i, close);
    const auto less = [&](const Span& a, const Span& b) {
      for (uint32_t x = a.first, y = b.first; x < a.last && y < b.last; ++x, ++y) {
        const int c = CompareTokens(text, s.tokens[x], text, s.tokens[y]);
        if (c != 0) return c < 0;
      }
      return a.last - a.first < b.last - b.first;
    };
    std::sort(fields.begin(), fields.end(), less);
    for (const Span& f : fields) {
      for (uint32_t k = f.first; k < f.last; ++k) s.order.push_back(k);
    }
    i = close;
  }
  return s;
}

}  // namespace

bool SameTokens(std::string_view a, std::string_view b, bool withComments, std::string* where) {
  const Stream sa = Prepare(a, withComments);
  const Stream sb = Prepare(b, withComments);
  const size_t n = std::min(sa.order.size(), sb.order.size());
  size_t i = 0;
  while (i < n && CompareTokens(a, sa.tokens[sa.order[i]], b, sb.tokens[sb.order[i]]) == 0) ++i;
  if (i == n && sa.order.size() == sb.order.size()) return true;
  if (where != nullptr) {
    const auto offset = [](const Stream& s, size_t k) {
      return k < s.order.size() ? std::to_string(s.tokens[s.order[k]].begin) : std::string("Ende");
    };
    *where = "a:" + offset(sa, i) + " b:" + offset(sb, i);
  }
  return false;
}

}  // namespace pw::daedalus

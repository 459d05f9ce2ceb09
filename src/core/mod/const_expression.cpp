/*
 * Folds a constant's initializer text into a ConstValue by recursive descent over the script
 * scanner's tokens. Binary operators are parsed by precedence climbing, then unary prefixes, then
 * literals, parenthesised expressions and other constants fetched through the lookup. Integer
 * arithmetic runs on uint32_t, so sums and products wrap, and a float operand switches the
 * operation to float arithmetic limited to + - * /. Any failure yields a ConstValue of kind None.
 * ArrayElements splits an array initializer into element texts, which are then folded one by one.
 */
#include "mod/const_expression.h"

#include <cstdlib>
#include <string>

#include "mod/script_scanner.h"

namespace pw::mod {
namespace {

// Recursive descent over the expression's tokens, one token of lookahead.
class Evaluator {
 public:
  // The first token is read at once, so every method can inspect current_ without advancing first.
  // lookup_ is kept by reference, so the caller's function must outlive the evaluator.
  Evaluator(std::string_view text, const ConstLookup& lookup) : scanner_(text), lookup_(lookup) {
    current_ = scanner_.next();
  }

  // False when the text is no constant expression or has tokens left over.
  bool run(ConstValue& out) {
    if (!expression(out, 0)) return false;
    // Trailing tokens are rejected, so "1 2" has no value although "1" alone parses.
    return current_.kind == TokenKind::End;
  }

 private:
  std::string_view text() const { return scanner_.text(); }
  std::string_view op() const {
    return current_.kind == TokenKind::Punct ? scanner_.textOf(current_) : std::string_view();
  }
  void advance() { current_ = scanner_.next(); }

  // Binary operators by level, lowest first.
  static int LevelOf(std::string_view o) {
    if (o == "||") return 1;
    if (o == "&&") return 2;
    if (o == "|") return 3;
    if (o == "&") return 5;
    if (o == "==" || o == "!=") return 6;
    if (o == "<" || o == "<=" || o == ">" || o == ">=") return 7;
    if (o == "<<" || o == ">>") return 8;
    if (o == "+" || o == "-") return 9;
    if (o == "*" || o == "/" || o == "%") return 10;
    // 0 means the token is no binary operator, and the expression ends before it.
    return 0;
  }

  // Parses one operand, then takes operators above minLevel, parsing each right side at the
  // operator's own level so that a following operator of equal level ends it; this makes every
  // operator left-associative. Example "8 - 2 - 1": the right side of the first '-' stops at the
  // second, giving 6, then 6 - 1 = 5.
  bool expression(ConstValue& left, int minLevel) {
    if (!unary(left)) return false;
    for (;;) {
      const std::string_view o = op();
      const int level = LevelOf(o);
      if (level == 0 || level <= minLevel) return true;
      advance();
      ConstValue right;
      if (!expression(right, level)) return false;
      if (!apply(o, left, right)) return false;
    }
  }

  // A float on either side hands over to applyFloat. Two ints use unsigned copies for + - * << &
  // |, so 2147483647 + 1 wraps to -2147483648. They use signed copies for division, right shift,
  // logic and comparisons. Strings take part in no operator.
  static bool apply(std::string_view o, ConstValue& left, const ConstValue& right) {
    if (left.kind == ConstValue::Kind::Float || right.kind == ConstValue::Kind::Float) {
      return applyFloat(o, left, right);
    }
    if (left.kind != ConstValue::Kind::Int || right.kind != ConstValue::Kind::Int) return false;
    const auto a = static_cast<uint32_t>(left.number);
    const auto b = static_cast<uint32_t>(right.number);
    const int32_t x = left.number;
    const int32_t y = right.number;
    uint32_t r = 0;
    // Shift counts are masked to 0..31, so "1 << 33" gives 2.
    if (o == "+")
      r = a + b;
    else if (o == "-")
      r = a - b;
    else if (o == "*")
      r = a * b;
    else if (o == "/" || o == "%") {
      // Division by zero and INT32_MIN / -1, which would overflow int32_t, give no value.
      if (y == 0 || (x == INT32_MIN && y == -1)) return false;
      r = static_cast<uint32_t>(o == "/" ? x / y : x % y);
    } else if (o == "<<")
      r = a << (b & 31);
    else if (o == ">>")
      r = static_cast<uint32_t>(x >> (b & 31));
    else if (o == "&")
      r = a & b;
    else if (o == "|")
      r = a | b;
    else if (o == "&&")
      r = (x != 0 && y != 0) ? 1 : 0;
    else if (o == "||")
      r = (x != 0 || y != 0) ? 1 : 0;
    else if (o == "==")
      r = x == y;
    else if (o == "!=")
      r = x != y;
    else if (o == "<")
      r = x < y;
    else if (o == "<=")
      r = x <= y;
    else if (o == ">")
      r = x > y;
    else if (o == ">=")
      r = x >= y;
    else
      return false;
    left.number = static_cast<int32_t>(r);
    return true;
  }

  // Int operands are widened to float, and the result is always a float, so 1 + 0.5 is 1.5. Only +
  // - * and / by a non-zero value are allowed; comparisons, logic and bit operators on floats
  // fail.
  static bool applyFloat(std::string_view o, ConstValue& left, const ConstValue& right) {
    const auto asFloat = [](const ConstValue& v, float& f) {
      if (v.kind == ConstValue::Kind::Float)
        f = v.real;
      else if (v.kind == ConstValue::Kind::Int)
        f = static_cast<float>(v.number);
      else
        return false;
      return true;
    };
    float a = 0;
    float b = 0;
    if (!asFloat(left, a) || !asFloat(right, b)) return false;
    if (o == "+")
      a += b;
    else if (o == "-")
      a -= b;
    else if (o == "*")
      a *= b;
    else if (o == "/" && b != 0)
      a /= b;
    else
      return false;
    left.kind = ConstValue::Kind::Float;
    left.real = a;
    return true;
  }

  // Prefixes nest through the recursion, so "- - 3" is 3. On a float only - and + are accepted. On
  // an int, negation goes through unsigned, so negating INT32_MIN gives INT32_MIN. A string
  // operand fails every prefix.
  bool unary(ConstValue& v) {
    const std::string_view o = op();
    if (o == "-" || o == "+" || o == "!" || o == "~") {
      advance();
      if (!unary(v)) return false;
      if (v.kind == ConstValue::Kind::Float) {
        if (o == "-") v.real = -v.real;
        return o == "-" || o == "+";
      }
      if (v.kind != ConstValue::Kind::Int) return false;
      const auto n = static_cast<uint32_t>(v.number);
      if (o == "-") v.number = static_cast<int32_t>(0u - n);
      if (o == "!") v.number = v.number == 0 ? 1 : 0;
      if (o == "~") v.number = static_cast<int32_t>(~n);
      return true;
    }
    return primary(v);
  }

  bool primary(ConstValue& v) {
    const ScanToken t = current_;
    const std::string_view word = scanner_.textOf(t);
    switch (t.kind) {
      case TokenKind::Number:
        advance();
        return number(word, v);
      case TokenKind::String:
        if (t.unterminated) return false;
        advance();
        v.kind = ConstValue::Kind::String;
        // The quotes are cut off by position, and the text between them is kept byte for byte.
        v.text.assign(word.substr(1, word.size() - 2));
        return true;
      case TokenKind::Identifier: {
        advance();
        int32_t element = 0;
        // An index is any int expression in brackets; element stays 0 for a plain name.
        if (op() == "[") {
          advance();
          ConstValue index;
          if (!expression(index, 0) || index.kind != ConstValue::Kind::Int || op() != "]") return false;
          advance();
          element = index.number;
        }
        // Without a lookup every name fails, and a name whose value is missing or of kind None
        // fails the whole expression.
        const ConstValue* found = lookup_ ? lookup_(word, element) : nullptr;
        if (found == nullptr || found->kind == ConstValue::Kind::None) return false;
        v = *found;
        return true;
      }
      case TokenKind::Punct:
        if (op() == "(") {
          advance();
          if (!expression(v, 0) || op() != ")") return false;
          advance();
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  // A dot makes a float. Otherwise the decimal digits are read as unsigned 64-bit and truncated to
  // 32 bits, so 4294967295 becomes -1. The literal must be used up entirely, so any trailing
  // character, as in "0x10", fails.
  static bool number(std::string_view word, ConstValue& v) {
    const std::string digits(word);
    char* end = nullptr;
    if (digits.find('.') != std::string::npos) {
      v.kind = ConstValue::Kind::Float;
      v.real = std::strtof(digits.c_str(), &end);
    } else {
      v.kind = ConstValue::Kind::Int;
      const unsigned long long n = std::strtoull(digits.c_str(), &end, 10);
      v.number = static_cast<int32_t>(static_cast<uint32_t>(n));
    }
    return end != nullptr && *end == '\0';
  }

  ScriptScanner scanner_;
  const ConstLookup& lookup_;
  ScanToken current_;
};

}  // namespace

// An int result in a float constant becomes a float, so "float F = 3" gives 3.0. A result whose
// kind differs from an int, float or string constant's type fails, so "string S = 3" has no value.
// Func, instance, class and unknown types accept any kind.
ConstValue EvaluateConstExpression(std::string_view expression, BaseType type, const ConstLookup& lookup) {
  ConstValue v;
  Evaluator evaluator(expression, lookup);
  if (!evaluator.run(v)) return ConstValue{};
  // The constant's type decides: an int becomes a float where one is declared; text stays text.
  if (type == BaseType::Float && v.kind == ConstValue::Kind::Int) {
    v.kind = ConstValue::Kind::Float;
    v.real = static_cast<float>(v.number);
  }
  const bool fits = (type == BaseType::Int && v.kind == ConstValue::Kind::Int) ||
                    (type == BaseType::Float && v.kind == ConstValue::Kind::Float) ||
                    (type == BaseType::String && v.kind == ConstValue::Kind::String) ||
                    (type == BaseType::Func || type == BaseType::Instance || type == BaseType::Class ||
                     type == BaseType::Unknown);
  return fits ? v : ConstValue{};
}

// Bracket depth keeps commas inside calls, indexes or nested braces from splitting. Each element
// spans from its first token's begin to its last token's end, so inner spaces stay and outer ones
// drop. Empty elements are skipped, because begin was never set: "{ a, , b }" gives "a" and "b".
std::vector<std::string_view> ArrayElements(std::string_view initializer) {
  std::vector<std::string_view> elements;
  ScriptScanner scanner(initializer);
  ScanToken t = scanner.next();
  if (!IsPunct(initializer, t, '{')) return elements;
  int depth = 0;
  uint32_t begin = UINT32_MAX;
  uint32_t end = 0;
  for (t = scanner.next(); t.kind != TokenKind::End; t = scanner.next()) {
    const bool closes =
        IsPunct(initializer, t, ')') || IsPunct(initializer, t, ']') || IsPunct(initializer, t, '}');
    if (depth == 0 && (IsPunct(initializer, t, ',') || IsPunct(initializer, t, '}'))) {
      if (begin != UINT32_MAX) elements.push_back(initializer.substr(begin, end - begin));
      begin = UINT32_MAX;
      // The closing brace at depth 0 ends the list, and text after it is ignored.
      if (IsPunct(initializer, t, '}')) return elements;
      continue;
    }
    if (IsPunct(initializer, t, '(') || IsPunct(initializer, t, '[') || IsPunct(initializer, t, '{')) ++depth;
    if (closes) --depth;
    if (begin == UINT32_MAX) begin = t.begin;
    end = t.end;
  }
  // A list that runs out without its brace gives no elements at all, not the ones read so far.
  return {};  // no closing brace
}

}  // namespace pw::mod

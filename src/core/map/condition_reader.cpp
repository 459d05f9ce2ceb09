/*
 * Classifies each Npc_KnowsInfo call in a condition function body by whether the function's TRUE
 * results need that dialogue known, need it unknown, or cannot be told. Reader splits the body
 * into statements, recognises returns and braced if/else chains, and finds the statements that are
 * the only way to a TRUE result. Only along that path does a need of True or False reach a
 * condition. ExpressionParser turns each condition or returned value into an Expr tree in a flat
 * vector, and classify pushes the need down through !, &&, || and comparisons with truth
 * constants. Anything that fails to parse or fit these shapes goes to FindCalls and is reported
 * Unclear.
 */
#include "map/condition_reader.h"

#include <algorithm>

namespace pw::map {
namespace {

using daedalus::IsPunct;
using daedalus::IsWord;
using daedalus::Token;
using daedalus::TokenKind;
using daedalus::TokenText;

// What the value of an expression must be for the condition to give TRUE.
enum class Need { True, False, Unclear };

// Unclear stays Unclear, so negating code of unknown meaning stays unknown.
Need Flip(Need need) {
  if (need == Need::True) return Need::False;
  if (need == Need::False) return Need::True;
  return Need::Unclear;
}

struct Range {
  size_t first = 0;
  size_t last = 0;
};

// An expression tree over the tokens; leaves and calls keep their first token.
struct Expr {
  enum class Kind { Leaf, Call, Unary, Binary } kind = Kind::Leaf;
  std::string_view op;  // Unary, Binary: the operator; Call: the called name
  size_t token = 0;     // Leaf, Call: the (name) token
  // Indices into the parser's node vector, which stay valid as the vector grows.
  std::vector<int> children;
};

struct ParseFailure {};

// Operators of Daedalus from weakest to strongest binding, as in C.
int Precedence(std::string_view op) {
  if (op == "||") return 1;
  if (op == "&&") return 2;
  if (op == "|") return 3;
  if (op == "&") return 4;
  if (op == "==" || op == "!=") return 5;
  if (op == "<" || op == "<=" || op == ">" || op == ">=") return 6;
  if (op == "<<" || op == ">>") return 7;
  if (op == "+" || op == "-") return 8;
  if (op == "*" || op == "/" || op == "%") return 9;
  // Zero marks anything that is not a binary operator, and parse stops there.
  return 0;
}

class ExpressionParser {
 public:
  ExpressionParser(const Code& code, Range range) : code_(code), at_(range.first), last_(range.last) {}

  // The tree of the whole range; throws ParseFailure where it is no expression the reader knows.
  int parseAll(std::vector<Expr>& nodes) {
    nodes_ = &nodes;
    const int root = parse(1);
    // Leftover tokens, such as an extra ')' or a trailing ';', fail the whole range instead of
    // yielding a partial tree.
    if (at_ != last_) throw ParseFailure{};
    return root;
  }

 private:
  const Token& token(size_t i) const { return code_.tokens[i]; }
  char punct(size_t i) const {
    // Yields '\0' for non-punctuation or past the range end, so lookaheads need no bounds checks.
    return i < last_ && token(i).kind == TokenKind::Punct ? code_.text[token(i).begin] : '\0';
  }
  bool adjacent(size_t i) const { return i + 1 < last_ && token(i).end == token(i + 1).begin; }

  // The binary operator at the cursor (one or two characters); empty when none.
  std::string_view binaryOperator(size_t& length) const {
    const char c = punct(at_);
    if (c == '\0') return {};
    // Two-character operators are read from two touching one-character tokens and consume both.
    // With a space, "& &" takes the first & alone, and the second then fails as an operand.
    const char d = adjacent(at_) ? punct(at_ + 1) : '\0';
    static constexpr std::string_view kTwo[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
    for (std::string_view two : kTwo) {
      if (two[0] == c && two[1] == d) {
        length = 2;
        return two;
      }
    }
    // '=' and '!' alone are no binary operators, so an assignment ends the expression and parseAll
    // fails on the leftover.
    static constexpr std::string_view kOne = "|&<>+-*/%";
    const size_t k = kOne.find(c);
    if (k == std::string_view::npos) return {};
    length = 1;
    return kOne.substr(k, 1);
  }

  int add(Expr e) {
    nodes_->push_back(std::move(e));
    return static_cast<int>(nodes_->size() - 1);
  }

  // The right operand is parsed at precedence + 1, so equal operators group to the left. For a ||
  // b && c, the || step parses b && c as its right side, giving a || (b && c).
  int parse(int minPrecedence) {
    int left = unary();
    for (;;) {
      size_t length = 0;
      const std::string_view op = binaryOperator(length);
      const int precedence = op.empty() ? 0 : Precedence(op);
      if (precedence < minPrecedence || precedence == 0) return left;
      at_ += length;
      const int right = parse(precedence + 1);
      left = add({Expr::Kind::Binary, op, 0, {left, right}});
    }
  }

  int unary() {
    const char c = punct(at_);
    if (c == '!' || c == '-' || c == '+' || c == '~') {
      ++at_;
      const int operand = unary();
      static constexpr std::string_view kOps = "!-+~";
      return add({Expr::Kind::Unary, kOps.substr(kOps.find(c), 1), 0, {operand}});
    }
    return primary();
  }

  int primary() {
    if (at_ >= last_) throw ParseFailure{};
    // Parentheses add no node, so (A) and A classify alike.
    if (punct(at_) == '(') {
      ++at_;
      const int inner = parse(1);
      if (punct(at_) != ')') throw ParseFailure{};
      ++at_;
      return inner;
    }
    const Token& t = token(at_);
    if (t.kind == TokenKind::Number || t.kind == TokenKind::String)
      return add({Expr::Kind::Leaf, {}, at_++, {}});
    if (t.kind != TokenKind::Identifier) throw ParseFailure{};
    const size_t name = at_++;
    if (punct(at_) == '(') {
      ++at_;
      Expr call{Expr::Kind::Call, TokenText(code_.text, t), name, {}};
      if (punct(at_) == ')') {
        ++at_;
        return add(std::move(call));
      }
      for (;;) {
        call.children.push_back(parse(1));
        if (punct(at_) == ',') {
          ++at_;
          continue;
        }
        if (punct(at_) != ')') throw ParseFailure{};
        ++at_;
        return add(std::move(call));
      }
    }
    // other.aivar[AIV_X], a field or an array element: one value.
    for (;;) {
      if (punct(at_) == '.' && at_ + 1 < last_ && token(at_ + 1).kind == TokenKind::Identifier) {
        at_ += 2;
      } else if (punct(at_) == '[') {
        ++at_;
        (void)parse(1);
        if (punct(at_) != ']') throw ParseFailure{};
        ++at_;
      } else {
        break;
      }
    }
    // The leaf keeps the first name, so other.aivar[AIV_X] is one leaf at other.
    return add({Expr::Kind::Leaf, {}, name, {}});
  }

  const Code& code_;
  size_t at_;
  size_t last_;
  std::vector<Expr>* nodes_ = nullptr;
};

class Reader {
 public:
  explicit Reader(const Code& code) : code_(code) {}

  std::vector<AskedDialogue> read(size_t first, size_t last) {
    block({first, last}, true);
    // Sorting by byte offset gives code order; offsets come from the call's name token, as in
    // FindCalls.
    std::stable_sort(found_.begin(), found_.end(),
                     [](const AskedDialogue& a, const AskedDialogue& b) { return a.offset < b.offset; });
    return std::move(found_);
  }

 private:
  struct Branch {
    Range condition;
    Range body;
  };
  // if (…) {…} else if (…) {…} else {…}
  struct IfChain {
    std::vector<Branch> branches;
    bool hasElse = false;
    Range elseBody;
  };

  std::string_view text() const { return code_.text; }
  const Token& token(size_t i) const { return code_.tokens[i]; }
  bool punctAt(size_t i, size_t last, char c) const { return i < last && IsPunct(text(), token(i), c); }

  std::vector<Range> statements(Range r) const {
    std::vector<Range> out;
    for (const daedalus::Span& s : daedalus::SplitStatements(
             text(), code_.tokens, static_cast<uint32_t>(r.first), static_cast<uint32_t>(r.last)))
      out.push_back({s.first, s.last});
    return out;
  }

  // The token after the brace that closes the one at `open`; 0 when it stays open.
  size_t closing(size_t open, size_t last) const {
    int depth = 0;
    for (size_t i = open; i < last; ++i) {
      if (IsPunct(text(), token(i), '{')) ++depth;
      if (IsPunct(text(), token(i), '}') && --depth == 0) return i;
    }
    // Zero cannot be a real answer, because the closing brace lies after the '{' at open.
    return 0;
  }

  // A statement counts only if it is wholly a chain with braced bodies. For example, if (a) return
  // TRUE; meets ';' in the condition scan and is refused. Anything after the chain except one ';'
  // is refused as well.
  bool readIf(Range s, IfChain& chain) const {
    size_t i = s.first;
    for (;;) {
      if (i >= s.last || !IsWord(text(), token(i), "if")) return false;
      // The condition range keeps its parentheses, which ExpressionParser reads as grouping.
      const size_t conditionFirst = ++i;
      int depth = 0;
      while (i < s.last && !(depth == 0 && IsPunct(text(), token(i), '{'))) {
        if (IsPunct(text(), token(i), '(')) ++depth;
        if (IsPunct(text(), token(i), ')')) --depth;
        if (IsPunct(text(), token(i), ';')) return false;
        ++i;
      }
      if (i >= s.last || i == conditionFirst) return false;
      const size_t close = closing(i, s.last);
      if (close == 0) return false;
      chain.branches.push_back({{conditionFirst, i}, {i + 1, close}});
      i = close + 1;
      if (i < s.last && IsWord(text(), token(i), "else")) {
        ++i;
        // An else if loops back and adds its branch to the same chain.
        if (i < s.last && IsWord(text(), token(i), "if")) continue;
        if (!punctAt(i, s.last, '{')) return false;
        const size_t elseClose = closing(i, s.last);
        if (elseClose == 0) return false;
        chain.hasElse = true;
        chain.elseBody = {i + 1, elseClose};
        i = elseClose + 1;
      }
      if (punctAt(i, s.last, ';')) ++i;
      return i == s.last;
    }
  }

  // return VALUE;  -> the value's range (empty for "return;")
  bool readReturn(Range s, Range& value) const {
    if (s.first >= s.last || !IsWord(text(), token(s.first), "return")) return false;
    size_t end = s.last;
    if (punctAt(end - 1, s.last, ';')) --end;
    value = {s.first + 1, end};
    return true;
  }

  bool isConstant(Range r, bool truth) const {
    if (r.last != r.first + 1) return false;
    const Token& t = token(r.first);
    return IsWord(text(), t, truth ? "TRUE" : "FALSE") || TokenText(text(), t) == (truth ? "1" : "0");
  }

  // The first return decides: anything but a literal FALSE or 0 counts, so return
  // Npc_KnowsInfo(...) can give TRUE. Braced if chains are searched branch by branch, and other
  // statements are ignored. With no return reached, the result is false.
  bool canGiveTrue(Range r) const {
    for (const Range& s : statements(r)) {
      Range value;
      IfChain chain;
      if (readReturn(s, value)) return !isConstant(value, false);
      if (readIf(s, chain)) {
        for (const Branch& b : chain.branches)
          if (canGiveTrue(b.body)) return true;
        if (chain.hasElse && canGiveTrue(chain.elseBody)) return true;
      }
    }
    return false;
  }

  // The block ends in FALSE whatever it passes: no way to TRUE before its return of FALSE.
  bool alwaysFalse(Range r) const {
    for (const Range& s : statements(r)) {
      Range value;
      if (readReturn(s, value)) return isConstant(value, false);
      if (canGiveTrue(s)) return false;
    }
    return false;
  }

  // `sole`: every way to TRUE of the whole condition passes through this block.
  void block(Range r, bool sole) {
    const std::vector<Range> list = statements(r);
    std::vector<size_t> trueSources;
    // The first pass collects the statements that may yield TRUE, up to and including the first
    // return.
    for (size_t i = 0; i < list.size(); ++i) {
      Range value;
      const bool isReturn = readReturn(list[i], value);
      if (canGiveTrue(list[i])) trueSources.push_back(i);
      if (isReturn) break;  // nothing after it runs
    }
    // A need reaches a statement only when it is the single source on the sole path. With two
    // sources, either could give TRUE, so neither is required.
    const bool oneSource = sole && trueSources.size() == 1;
    // The second pass visits every statement, even those after a return, which get only Unclear
    // needs.
    for (size_t i = 0; i < list.size(); ++i) {
      const bool theSource = oneSource && trueSources.front() == i;
      // Every way to TRUE runs past a statement before the first source, so an if there whose body
      // always returns FALSE must not have been entered.
      const bool beforeEverySource = sole && !trueSources.empty() && i < trueSources.front();
      Range value;
      IfChain chain;
      if (readReturn(list[i], value)) {
        if (value.first < value.last) expression(value, theSource ? Need::True : Need::Unclear);
      } else if (readIf(list[i], chain)) {
        ifChain(chain, theSource, beforeEverySource);
      } else {
        // Assignments, plain calls and unbraced ifs report their calls as Unclear.
        unclear(list[i]);
      }
    }
  }

  void ifChain(const IfChain& chain, bool theSource, bool beforeEverySource) {
    const Branch& first = chain.branches.front();
    if (chain.branches.size() == 1 && !chain.hasElse) {
      // For example, if (Npc_KnowsInfo(other, DIA_A)) { return TRUE; }; as the single source needs
      // its condition True, so DIA_A is After, and its body stays on the sole path.
      if (theSource) {
        expression(first.condition, Need::True);
        block(first.body, true);
        return;
      }
      // For example, in if (Npc_KnowsInfo(other, DIA_A)) { return FALSE; }; return TRUE; every
      // TRUE passes without entering, so the condition needs False and DIA_A is Before.
      if (beforeEverySource && alwaysFalse(first.body)) {
        expression(first.condition, Need::False);
        block(first.body, false);
        return;
      }
    }
    // if (A) {TRUE} else {…} and if (A) {…} else {TRUE}: one way to TRUE, through one branch.
    const bool single = chain.branches.size() == 1 && chain.hasElse;
    const bool thenTrue = canGiveTrue(first.body);
    const bool elseTrue = chain.hasElse && canGiveTrue(chain.elseBody);
    // The condition must lead into the one branch that can give TRUE: True for then, False for
    // else. Each body is sole only if it is that branch.
    if (theSource && single && thenTrue != elseTrue) {
      expression(first.condition, thenTrue ? Need::True : Need::False);
      block(first.body, thenTrue);
      block(chain.elseBody, elseTrue);
      return;
    }
    // Every other shape reads its conditions and bodies with Unclear needs: several branches, both
    // branches able to give TRUE, or a chain off the sole path.
    for (const Branch& b : chain.branches) {
      expression(b.condition, Need::Unclear);
      block(b.body, false);
    }
    if (chain.hasElse) block(chain.elseBody, false);
  }

  void expression(Range r, Need need) {
    std::vector<Expr> nodes;
    try {
      const int root = ExpressionParser(code_, r).parseAll(nodes);
      classify(nodes, root, need);
    } catch (const ParseFailure&) {
      // Code that does not parse still reports its Npc_KnowsInfo calls, all Unclear.
      unclear(r);
    }
  }

  // A constant truth value among a comparison's operands: 1 for TRUE/1, 0 for FALSE/0, -1 otherwise.
  int truthOf(const std::vector<Expr>& nodes, int k) const {
    const Expr& e = nodes[static_cast<size_t>(k)];
    if (e.kind != Expr::Kind::Leaf) return -1;
    const Range r{e.token, e.token + 1};
    return isConstant(r, true) ? 1 : isConstant(r, false) ? 0 : -1;
  }

  void classify(const std::vector<Expr>& nodes, int k, Need need) {
    const Expr& e = nodes[static_cast<size_t>(k)];
    switch (e.kind) {
      case Expr::Kind::Leaf:
        return;
      case Expr::Kind::Call:
        // True gives After, False gives Before and Unclear gives Unclear; only a bare dialogue
        // name as second argument is recorded.
        if (IsKnowsInfo(e) && e.children.size() == 2) {
          const Expr& arg = nodes[static_cast<size_t>(e.children[1])];
          if (arg.kind == Expr::Kind::Leaf && token(arg.token).kind == TokenKind::Identifier) {
            const Asking asking = need == Need::True    ? Asking::After
                                  : need == Need::False ? Asking::Before
                                                        : Asking::Unclear;
            found_.push_back({TokenText(text(), token(arg.token)), asking, token(e.token).begin});
          }
        }
        // A call's result says nothing of what its arguments must be, so each argument,
        // Npc_KnowsInfo's own included, is Unclear.
        for (int child : e.children) classify(nodes, child, Need::Unclear);
        return;
      case Expr::Kind::Unary:
        // Only ! flips the need; -, + and ~ make it Unclear.
        classify(nodes, e.children[0], e.op == "!" ? Flip(need) : Need::Unclear);
        return;
      case Expr::Kind::Binary:
        break;
    }
    const int left = e.children[0];
    const int right = e.children[1];
    Need l = Need::Unclear, r = Need::Unclear;
    // With &&, TRUE needs both sides TRUE; with ||, FALSE needs both sides FALSE. Other pairings,
    // such as || needing TRUE, leave each side Unclear, since either side alone may decide.
    if (e.op == "&&" && need == Need::True) l = r = Need::True;
    if (e.op == "||" && need == Need::False) l = r = Need::False;
    if (e.op == "==" || e.op == "!=") {
      // X == TRUE is X; X == FALSE and X != TRUE are !X.
      const int lt = truthOf(nodes, left), rt = truthOf(nodes, right);
      // A constant on the right is preferred. The other side keeps the need when the test means
      // "is" and flips it when it means "is not". For example, Npc_KnowsInfo(other, DIA_A) ==
      // FALSE under True has truth 0 and same false, so the call needs False and DIA_A is Before.
      const int truth = rt >= 0 ? rt : lt;
      if (truth >= 0) {
        const bool same = (truth == 1) == (e.op == "==");
        (rt >= 0 ? l : r) = same ? need : Flip(need);
      }
    }
    classify(nodes, left, l);
    classify(nodes, right, r);
  }

  bool IsKnowsInfo(const Expr& e) const { return IsWord(text(), token(e.token), "Npc_KnowsInfo"); }

  // Every Npc_KnowsInfo in code the reader does not follow.
  void unclear(Range r) {
    for (const Call& call : FindCalls(code_, r.first, r.last)) {
      // FindCalls already demands two arguments and a bare second name, which matches what
      // classify records.
      if (call.kind == CallKind::KnowsInfo) found_.push_back({call.target, Asking::Unclear, call.offset});
    }
  }

  const Code& code_;
  std::vector<AskedDialogue> found_;
};

}  // namespace

std::vector<AskedDialogue> ReadCondition(const Code& code, size_t first, size_t last) {
  // read moves found_ out, so each call uses a fresh Reader.
  return Reader(code).read(first, last);
}

}  // namespace pw::map

/*
 * Runs Daedalus function bodies token by token for a Probelauf. Statements go through block,
 * ifStatement, callStatement, assignment and localDeclaration. Expressions go through a precedence
 * climber that first checks an expression's shape and then evaluates it. Whatever the machine
 * cannot decide becomes an Annahme whose user-given value stands in. Spoken lines, choices and
 * other actions go to the Stage. Survey mode walks every branch, and each function once, to meet
 * all Annahmen without effects. Locals live in a stack of frames and globals in Variables. Steps,
 * nesting and call depth are bounded and throw Halt.
 */
#include "play/machine.h"

#include <limits>

namespace pw::play {
namespace {

using daedalus::TokenKind;

// An expression the machine cannot read; it then stands as a whole for an Annahme.
struct Unreadable {};

enum Op {
  kOr,
  kAnd,
  kBitOr,
  kBitAnd,
  kEq,
  kNe,
  kLt,
  kLe,
  kGt,
  kGe,
  kShl,
  kShr,
  kAdd,
  kSub,
  kMul,
  kDiv,
  kMod
};
constexpr int kNoOp = -1;
// One past the tightest level; at this level binary hands over to unary.
constexpr int kLevels = 9;
// Gives the level of each Op in enum order: || 0, && 1, | 2, & 3, == and != 4, comparisons 5,
// shifts 6, + and - 7, * / % 8. binary recurses level by level, so a higher level binds tighter.
constexpr int kLevelOf[] = {0, 1, 2, 3, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 8, 8, 8};

// Arithmetic wraps around as the game's 32-bit integers do, without undefined behaviour here.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
// An unsigned view of a value, so + - * and << wrap modulo 2^32 instead of overflowing.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

int32_t Apply(int op, int32_t a, int32_t b) {
  switch (op) {
    case kOr:
      return (a != 0 || b != 0) ? 1 : 0;
    case kAnd:
      return (a != 0 && b != 0) ? 1 : 0;
    case kBitOr:
      return Wrap(U(a) | U(b));
    case kBitAnd:
      return Wrap(U(a) & U(b));
    case kEq:
      return a == b;
    case kNe:
      return a != b;
    case kLt:
      return a < b;
    case kLe:
      return a <= b;
    case kGt:
      return a > b;
    case kGe:
      return a >= b;
    case kShl:
      // The shift count is masked to 0..31. For example, 1 << 33 gives 2.
      return Wrap(U(a) << (U(b) & 31));
    case kShr:
      // The right shift works on the signed value, with its count masked the same way.
      return a >> (U(b) & 31);
    case kAdd:
      return Wrap(U(a) + U(b));
    case kSub:
      return Wrap(U(a) - U(b));
    case kMul:
      return Wrap(U(a) * U(b));
    case kDiv:
    case kMod:
      // The game would stop on a division by zero; the Probelauf goes on with 0.
      if (b == 0) return 0;
      // INT_MIN / -1 would overflow. The quotient gives INT_MIN, as 32-bit wrapping would, and the
      // remainder gives 0.
      if (a == std::numeric_limits<int32_t>::min() && b == -1) return op == kDiv ? a : 0;
      return op == kDiv ? a / b : a % b;
    default:
      return 0;
  }
}

// Drops one leading and one trailing quote when present, so an unterminated string loses only its
// opening quote.
std::string Unquoted(std::string_view s) {
  if (!s.empty() && s.front() == '"') s.remove_prefix(1);
  if (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// The names the machine treats specially are looked up once as name ids. surveyed_ holds one flag
// per function.
Machine::Machine(const Story& story, Assumptions& assumptions, const OutsideValues* outside, Stage& stage,
                 Variables& variables)
    : s_(story),
      assumptions_(assumptions),
      outside_(outside),
      stage_(stage),
      variables_(variables),
      surveyed_(story.functions.size(), 0),
      true_(story.nameId("TRUE")),
      false_(story.nameId("FALSE")),
      aiOutput_(story.nameId("AI_Output")),
      addChoice_(story.nameId("Info_AddChoice")),
      clearChoices_(story.nameId("Info_ClearChoices")),
      stopProcessInfos_(story.nameId("AI_StopProcessInfos")),
      knowsInfo_(story.nameId("Npc_KnowsInfo")) {}

// --- entries ---------------------------------------------------------------------------------------

int32_t Machine::run(int32_t function) {
  // Clears what an earlier entry, possibly ended by a Halt, may have left in the frames and depth
  // counters.
  frames_.clear();
  callDepth_ = nesting_ = constDepth_ = expressionDepth_ = 0;
  // function is a name id. functionOf maps it to a function index, or -1 when the name is no
  // function, and the run then gives 0.
  const int f = function >= 0 ? s_.functionOf[static_cast<size_t>(function)] : -1;
  if (f < 0) return 0;
  // The first token of the body serves as the call's token for the step count and Halt messages.
  return invoke(f, {}, s_.functions[static_cast<size_t>(f)].body.first);
}

int32_t Machine::evaluate(Range range) {
  frames_.clear();
  callDepth_ = nesting_ = constDepth_ = expressionDepth_ = 0;
  // With no frame, names resolve to globals, constants, outside values or Annahmen, and a return
  // has no frame to store into.
  return expression(range, Mode::Live).value;
}

void Machine::survey(int32_t function) {
  frames_.clear();
  callDepth_ = nesting_ = constDepth_ = expressionDepth_ = 0;
  const int f = function >= 0 ? s_.functionOf[static_cast<size_t>(function)] : -1;
  // surveyed_ is not cleared here, so a function already surveyed is skipped on later entries.
  if (f >= 0) surveyFunction(f);
}

void Machine::surveyExpression(Range range) {
  frames_.clear();
  callDepth_ = nesting_ = constDepth_ = expressionDepth_ = 0;
  expression(range, Mode::Survey);
}

// Gets a choice's text. A single string token gives its unquoted text, a by-name local its bound
// text, a string constant its literal, and an outside constant its text. Otherwise it gives the
// token as written with unknownConstant set.
std::string Machine::textOf(Range range, bool& unknownConstant) {
  unknownConstant = false;
  // An argument of several tokens is not resolved and stays as written.
  if (range.last != range.first + 1) return s_.written(range);
  const uint32_t t = range.first;
  if (s_.tokens[t].kind == TokenKind::String) return Unquoted(s_.text(t));
  const int32_t name = s_.nameOf[t];
  if (name < 0) return s_.written(range);
  if (Local* l = local(name); l != nullptr && l->byName) return l->bound;
  const int32_t d = s_.declarationOf[static_cast<size_t>(name)];
  if (d >= 0) {
    const Declaration& decl = s_.declarations[static_cast<size_t>(d)];
    const Range v = decl.value;
    if (decl.isString && v.last == v.first + 1 && s_.tokens[v.first].kind == TokenKind::String)
      return Unquoted(s_.text(v.first));
  }
  if (outside_ != nullptr) {
    if (std::optional<std::string> text = outside_->stringConstant(s_.text(t))) return *text;
  }
  unknownConstant = true;
  return std::string(s_.text(t));
}

// --- statements ------------------------------------------------------------------------------------

void Machine::step(uint32_t token) {
  if (++steps_ > kMaxSteps) {
    throw Halt{
        "Abgebrochen: mehr als 10.000 Schritte f\xfc"
        "r eine Wahl (eine Schleife?)",
        token};
  }
}

// Returns the index just past the partner of an open bracket. It returns limit when the bracket
// has no partner, or when the partner lies beyond limit or before open, so a broken pair never
// moves scanning backwards or out of the range.
uint32_t Machine::after(uint32_t open, uint32_t limit) const {
  const uint32_t p = s_.partner[open];
  return p == kNoToken || p >= limit || p < open ? limit : p + 1;
}

// 1 for "NAME =", 2 for "NAME +=" (and -=, *=, /=), 0 when the statement is no assignment.
int Machine::assignmentLength(uint32_t i, uint32_t last) const {
  // joined means no blank lies between two tokens. "x = 1" gives 1, "x += 1" gives 2, while "x ==
  // 1" and "x + = 1" give 0.
  if (s_.nameOf[i] < 0 || i + 2 >= last) return 0;
  const auto joined = [&](uint32_t k) { return s_.tokens[k + 1].begin == s_.tokens[k].end; };
  if (s_.isPunct(i + 1, '=')) return s_.isPunct(i + 2, '=') && joined(i + 1) ? 0 : 1;
  const bool arithmetic =
      s_.isPunct(i + 1, '+') || s_.isPunct(i + 1, '-') || s_.isPunct(i + 1, '*') || s_.isPunct(i + 1, '/');
  return arithmetic && s_.isPunct(i + 2, '=') && joined(i + 1) ? 2 : 0;
}

uint32_t Machine::statementEnd(uint32_t i, uint32_t last) const {
  while (i < last) {
    // Brackets are skipped whole, so a ';' inside them does not end the statement. Without any ';'
    // the statement runs to the end of the range.
    if (s_.isPunct(i, ';')) return i + 1;
    i = s_.isPunct(i, '(') || s_.isPunct(i, '[') || s_.isPunct(i, '{') ? after(i, last) : i + 1;
  }
  return last;
}

Machine::Flow Machine::block(uint32_t first, uint32_t last, Mode mode, Flow& flow) {
  flow = Flow::Next;
  if (++nesting_ > kMaxNesting) {
    --nesting_;
    throw Halt{"Abgebrochen: zu tief verschachtelter Code", first};
  }
  // Leave lowers nesting_ however block exits, through Halt too.
  struct Leave {
    int& nesting;
    ~Leave() { --nesting; }
  } leave{nesting_};
  uint32_t i = first;
  // The loop stops once a nested block has set flow to Return.
  while (i < last && flow == Flow::Next) {
    if (s_.isPunct(i, ';')) {
      ++i;
      continue;
    }
    // Only Live runs count steps; Survey is bounded by visiting each function once.
    if (mode == Mode::Live) step(i);
    if (s_.isPunct(i, '{')) {
      const uint32_t end = after(i, last);
      // The inner range leaves out the closing brace when the brace is the partner. With no
      // partner the block runs to end.
      block(i + 1, s_.partner[i] == end - 1 ? end - 1 : end, mode, flow);
      i = end;
    } else if (s_.isWord(i, "if")) {
      i = ifStatement(i, last, mode, flow);
    } else if (s_.isWord(i, "return")) {
      const uint32_t end = statementEnd(i, last);
      // The value is computed in Survey too, so Annahmen inside a return are met.
      const Operand v = expression({i + 1, s_.isPunct(end - 1, ';') ? end - 1 : end}, mode);
      if (mode == Mode::Live) {
        frames_.back().result = v.value;
        flow = Flow::Return;
      }
      i = end;
    } else if (s_.isWord(i, "var") || s_.isWord(i, "const")) {
      i = localDeclaration(i, last, mode);
    } else if (s_.nameOf[i] >= 0 && i + 1 < last && s_.isPunct(i + 1, '(') &&
               statementEnd(i, last) == after(i + 1, last) + 1) {
      i = callStatement(i, last, mode);
    } else if (const int opLength = assignmentLength(i, last); opLength > 0) {
      i = assignment(i, last, mode, opLength);
    } else {
      // Anything else the machine does not run: shown as written.
      const uint32_t end = statementEnd(i, last);
      // Stage calls happen only with effects_ set, so a Live run can evaluate without showing
      // anything.
      if (mode == Mode::Live && effects_)
        stage_.action(s_.written({i, s_.isPunct(end - 1, ';') ? end - 1 : end}), i);
      i = end;
    }
  }
  return flow;
}

// if COND { ... } else if COND { ... } else { ... };
uint32_t Machine::ifStatement(uint32_t i, uint32_t last, Mode mode, Flow& flow) {
  for (;;) {
    uint32_t brace = i + 1;
    // Looks for the '{' of the branch and skips bracketed parts of the condition. Meeting a ';'
    // first means the if has no body, and the whole statement is shown as an action.
    while (brace < last && !s_.isPunct(brace, '{') && !s_.isPunct(brace, ';')) {
      brace = s_.isPunct(brace, '(') || s_.isPunct(brace, '[') ? after(brace, last) : brace + 1;
    }
    if (brace >= last || !s_.isPunct(brace, '{')) {
      const uint32_t end = statementEnd(i, last);
      if (mode == Mode::Live && effects_) stage_.action(s_.written({i, end}), i);
      return end;
    }
    // The condition is evaluated in Survey too, so its Annahmen are met.
    const bool holds = expression({i + 1, brace}, mode).value != 0;
    const uint32_t end = after(brace, last);
    const uint32_t inner = s_.partner[brace] == end - 1 ? end - 1 : end;
    uint32_t k = end;
    const bool hasElse = k < last && s_.isWord(k, "else");
    // Survey enters every branch; Live enters only the first whose condition holds.
    if (mode == Mode::Survey || holds) {
      block(brace + 1, inner, mode, flow);
      // A Live branch that ran skips the rest of the chain. In Survey flow never becomes Return,
      // so the else parts are visited too.
      if (mode == Mode::Live || flow == Flow::Return) {
        // The rest of the chain is not run.
        while (k < last && s_.isWord(k, "else")) {
          uint32_t b = k + 1;
          while (b < last && !s_.isPunct(b, '{') && !s_.isPunct(b, ';')) {
            b = s_.isPunct(b, '(') || s_.isPunct(b, '[') ? after(b, last) : b + 1;
          }
          if (b >= last || !s_.isPunct(b, '{')) break;
          k = after(b, last);
        }
        // A ';' after the chain is consumed.
        return k < last && s_.isPunct(k, ';') ? k + 1 : k;
      }
    }
    if (!hasElse) return k < last && s_.isPunct(k, ';') ? k + 1 : k;
    // "else if" loops on with the new if and counts a step in Live.
    if (k + 1 < last && s_.isWord(k + 1, "if")) {
      i = k + 1;
      if (mode == Mode::Live) step(i);
      continue;
    }
    if (k + 1 < last && s_.isPunct(k + 1, '{')) {
      const uint32_t elseEnd = after(k + 1, last);
      block(k + 2, s_.partner[k + 1] == elseEnd - 1 ? elseEnd - 1 : elseEnd, mode, flow);
      return elseEnd < last && s_.isPunct(elseEnd, ';') ? elseEnd + 1 : elseEnd;
    }
    // An else with neither if nor '{' is passed over by its word alone.
    return k + 1;
  }
}

uint32_t Machine::callStatement(uint32_t i, uint32_t last, Mode mode) {
  // close is the partner ')', or the last token of the range when there is none.
  const uint32_t close = after(i + 1, last) - 1;
  const uint32_t end = statementEnd(i, last);
  const int32_t name = s_.nameOf[i];
  const std::vector<Range> args = arguments(i + 1, close);
  const bool live = mode == Mode::Live;
  const int f = s_.functionOf[static_cast<size_t>(name)];
  auto single = [&](size_t k) {
    return k < args.size() && args[k].last == args[k].first + 1 ? args[k].first : kNoToken;
  };
  // Script functions run in Live, and in Survey they are surveyed after their arguments. The
  // engine functions the Stage knows are handled by name. Any other call is shown as an action.
  if (f >= 0) {
    if (live) {
      invoke(f, args, i);
    } else {
      for (const Range& arg : args) expression(arg, mode);
      surveyFunction(f);
    }
  } else if (name == aiOutput_) {
    if (live && effects_) {
      // The third argument is the sound name, unquoted when it is a string. The speaker is the
      // first argument, resolved through by-name locals. The spoken text is the comment after the
      // ';'.
      std::string sound = args.size() > 2 ? s_.written(args[2]) : std::string();
      if (sound.size() >= 2 && sound.front() == '"') sound = Unquoted(sound);
      stage_.speak(args.empty() ? std::string() : boundName(args[0]), commentAfter(end - 1), sound, i);
    }
  } else if (name == addChoice_) {
    const uint32_t dialogue = single(0);
    const uint32_t handler = single(2);
    // Only three arguments with a single-name handler make a choice; any other form is shown as
    // written. In Survey the handler is surveyed, so its Annahmen are met before the choice is
    // taken.
    if (args.size() == 3 && handler != kNoToken && s_.nameOf[handler] >= 0) {
      const int32_t handlerName = s_.nameOf[handler];
      if (!live) {
        const int h = s_.functionOf[static_cast<size_t>(handlerName)];
        if (h >= 0) surveyFunction(h);
      } else if (effects_) {
        Choice choice;
        choice.text = textOf(args[1], choice.unknownConstant);
        choice.handler = handlerName;
        choice.handlerWritten = std::string(s_.text(handler));
        choice.token = i;
        // The dialogue is -1 when the first argument is more than one token.
        stage_.addChoice(dialogue == kNoToken ? -1 : s_.nameOf[dialogue], std::move(choice));
      }
    } else if (live && effects_) {
      stage_.action(s_.written({i, close + 1}), i);
    }
  } else if (name == clearChoices_) {
    const uint32_t dialogue = single(0);
    if (live && effects_) stage_.clearChoices(dialogue == kNoToken ? -1 : s_.nameOf[dialogue]);
  } else if (name == stopProcessInfos_) {
    if (live && effects_) stage_.stop(i);
  } else if (live && effects_) {
    stage_.action(s_.written({i, close + 1}), i);
  }
  return end;
}

// NAME = VALUE;  NAME += VALUE;  (also -=, *=, /=)
uint32_t Machine::assignment(uint32_t i, uint32_t last, Mode mode, int opLength) {
  const uint32_t end = statementEnd(i, last);
  const Operand v =
      expression({i + 1 + static_cast<uint32_t>(opLength), s_.isPunct(end - 1, ';') ? end - 1 : end}, mode);
  // The right side counts as a number, so its Annahme is not asked as yes or no.
  useAsNumber(v);
  // In Survey nothing is stored.
  if (mode != Mode::Live) return end;
  const int32_t name = s_.nameOf[i];
  int32_t value = v.value;
  if (opLength == 2) {
    // A compound operator reads the old value, which may be an Annahme, and applies the operator
    // named by the byte after the name. For example, x -= 3 with x at 10 stores 7.
    const Operand old = nameValue(i, mode);
    useAsNumber(old);
    const char op = s_.script[s_.tokens[i + 1].begin];
    value = Apply(op == '+' ? kAdd : op == '-' ? kSub : op == '*' ? kMul : kDiv, old.value, value);
  }
  // A local shadows a global. Assigning to a by-name local makes it an int from then on.
  if (Local* l = local(name); l != nullptr) {
    l->value = value;
    l->byName = false;
  } else {
    // Any other name, a constant too, goes into variables_, which nameValue consults before
    // declarations.
    variables_[name] = value;
  }
  return end;
}

// var int a, b;   const int c = 5;   inside a function: its own locals.
uint32_t Machine::localDeclaration(uint32_t i, uint32_t last, Mode mode) {
  const uint32_t end = statementEnd(i, last);
  // Outside a function there is no frame to hold locals, so the declaration is passed over.
  if (frames_.empty()) return end;
  const bool isConst = s_.isWord(i, "const");
  const bool isInt = s_.isWord(i + 1, "int");
  Frame& frame = frames_.back();
  if (isConst) {
    // Only "const TYPE NAME = …" is kept. An int constant is evaluated now. Any other constant
    // keeps its written value as bound text, like a by-name local.
    if (i + 3 < end && s_.nameOf[i + 2] >= 0 && s_.isPunct(i + 3, '=')) {
      const Operand v =
          isInt ? expression({i + 4, s_.isPunct(end - 1, ';') ? end - 1 : end}, mode) : Operand{};
      frame.locals.push_back(
          {s_.nameOf[i + 2], v.value, !isInt, isInt ? std::string() : s_.written({i + 4, end - 1})});
    }
    return end;
  }
  // Each name right after the type or after a comma becomes a local holding 0. Array sizes and
  // other tokens are skipped.
  for (uint32_t k = i + 2; k < end; ++k) {
    if (s_.nameOf[k] >= 0 && (k == i + 2 || s_.isPunct(k - 1, ',')))
      frame.locals.push_back({s_.nameOf[k], 0, !isInt, {}});
  }
  return end;
}

int32_t Machine::invoke(int function, const std::vector<Range>& args, uint32_t token) {
  // Halt ends the whole run at kMaxCallDepth nested calls.
  if (callDepth_ >= kMaxCallDepth) throw Halt{"Abgebrochen: Aufrufe mehr als 64 tief verschachtelt", token};
  step(token);
  const Function& f = s_.functions[static_cast<size_t>(function)];
  Frame frame;
  // Parameters bind left to right. A missing argument gives 0 or an empty by-name local. Int
  // arguments are evaluated before the new frame is pushed, so they see the caller's locals. Other
  // arguments bind by name to their resolved text.
  for (size_t k = 0; k < f.parameters.size(); ++k) {
    const Parameter& p = f.parameters[k];
    if (k >= args.size()) {
      frame.locals.push_back({p.name, 0, !p.isInt, {}});
    } else if (p.isInt) {
      const Operand v = expression(args[k], Mode::Live);
      useAsNumber(v);
      frame.locals.push_back({p.name, v.value, false, {}});
    } else {
      frame.locals.push_back({p.name, 0, true, boundName(args[k])});
    }
  }
  // Left as it was also when Halt leaves through here.
  struct Leave {
    Machine& m;
    ~Leave() {
      m.frames_.pop_back();
      --m.callDepth_;
    }
  };
  ++callDepth_;
  frames_.push_back(std::move(frame));
  // Made after the push, so the pop in Leave always matches it.
  const Leave leave{*this};
  Flow flow = Flow::Next;
  block(f.body.first, f.body.last, Mode::Live, flow);
  // frames_.back() is still this call's frame, since Leave pops it only on leaving. A function
  // that returns no int gives 0.
  return f.returnsInt ? frames_.back().result : 0;
}

void Machine::surveyFunction(int function) {
  // Each function is surveyed once. At the depth limit it is skipped without being marked, so a
  // shallower path may still survey it.
  if (surveyed_[static_cast<size_t>(function)] || callDepth_ >= kMaxCallDepth) return;
  surveyed_[static_cast<size_t>(function)] = 1;
  const Function& f = s_.functions[static_cast<size_t>(function)];
  Frame frame;
  for (const Parameter& p : f.parameters) frame.locals.push_back({p.name, 0, !p.isInt, {}});
  ++callDepth_;
  frames_.push_back(std::move(frame));
  Flow flow = Flow::Next;
  // Halt is caught here, so the lines below restore frames_ and callDepth_ themselves.
  try {
    block(f.body.first, f.body.last, Mode::Survey, flow);
  } catch (const Halt&) {
    // Too deep to look at further: what was seen is listed.
  }
  frames_.pop_back();
  --callDepth_;
}

// --- expressions -----------------------------------------------------------------------------------

Machine::Operand Machine::expression(Range range, Mode mode) {
  if (range.empty()) return {};
  // An unreadable range is taken whole as one Annahme, after stripping parentheses that enclose
  // all of it. For example, "(a.b)" becomes "a.b".
  if (!readable(range)) {
    // The Annahme stands without the parentheses around all of it.
    while (range.last > range.first + 2 && s_.partner[range.first] == range.last - 1) {
      ++range.first;
      --range.last;
    }
    return assumption(range, false, mode);
  }
  Cursor c{range.first, range.last};
  return binary(c, 0, mode);
}

// Checks the shape without effects. The range is readable only when the parse uses up all of it,
// so "a b" is not.
bool Machine::readable(Range range) {
  Cursor c{range.first, range.last};
  try {
    binary(c, 0, Mode::Validate);
  } catch (const Unreadable&) {
    return false;
  }
  return c.pos == range.last;
}

void Machine::useAsNumber(const Operand& operand) {
  if (operand.assumption >= 0) assumptions_.useAsNumber(operand.assumption);
}

// An operator may span two touching punct tokens. A following '=' makes it kNoOp, so "|=", "+="
// and "<<=" end an expression instead of being read as operators. A lone '=' or '!' is no binary
// operator either.
int Machine::opAt(uint32_t pos, uint32_t end, int& length) const {
  length = 0;
  if (pos >= end || s_.tokens[pos].kind != TokenKind::Punct) return kNoOp;
  const char c = s_.script[s_.tokens[pos].begin];
  const bool joined = pos + 1 < end && s_.tokens[pos + 1].kind == TokenKind::Punct &&
                      s_.tokens[pos + 1].begin == s_.tokens[pos].end;
  const char n = joined ? s_.script[s_.tokens[pos + 1].begin] : '\0';
  const bool joined2 = joined && pos + 2 < end && s_.tokens[pos + 2].kind == TokenKind::Punct &&
                       s_.tokens[pos + 2].begin == s_.tokens[pos + 1].end;
  const char n2 = joined2 ? s_.script[s_.tokens[pos + 2].begin] : '\0';
  auto two = [&](int op) {
    length = 2;
    return op;
  };
  auto one = [&](int op) {
    length = 1;
    return op;
  };
  switch (c) {
    case '|':
      return n == '|' ? two(kOr) : n == '=' ? kNoOp : one(kBitOr);
    case '&':
      return n == '&' ? two(kAnd) : n == '=' ? kNoOp : one(kBitAnd);
    case '=':
      return n == '=' ? two(kEq) : kNoOp;
    case '!':
      return n == '=' ? two(kNe) : kNoOp;
    case '<':
      // '<<' is a shift unless a third '=' joins it, as in "<<=".
      return n == '=' ? two(kLe) : n == '<' ? (n2 == '=' ? kNoOp : two(kShl)) : one(kLt);
    case '>':
      return n == '=' ? two(kGe) : n == '>' ? (n2 == '=' ? kNoOp : two(kShr)) : one(kGt);
    case '+':
      return n == '=' ? kNoOp : one(kAdd);
    case '-':
      return n == '=' ? kNoOp : one(kSub);
    case '*':
      return n == '=' ? kNoOp : one(kMul);
    case '/':
      return n == '=' ? kNoOp : one(kDiv);
    case '%':
      return n == '=' ? kNoOp : one(kMod);
    default:
      return kNoOp;
  }
}

// Both sides of && and || are evaluated, as Daedalus does.
Machine::Operand Machine::binary(Cursor& c, int level, Mode mode) {
  // Each level parses the next tighter level, then loops over operators of its own level, so they
  // group to the left. For example, 8 - 3 - 2 is (8 - 3) - 2 = 3.
  if (level == kLevels) return unary(c, mode);
  Operand left = binary(c, level + 1, mode);
  for (;;) {
    int length = 0;
    const int op = opAt(c.pos, c.end, length);
    if (op == kNoOp || kLevelOf[op] != level) return left;
    c.pos += static_cast<uint32_t>(length);
    const Operand right = binary(c, level + 1, mode);
    // Validate only checks the shape; no values are combined.
    if (mode == Mode::Validate) continue;
    // The operands of && and || may stay yes/no Annahmen; every other operator uses them as
    // numbers.
    if (op != kAnd && op != kOr) {
      useAsNumber(left);
      useAsNumber(right);
    }
    // The result is no Annahme any more (-1).
    left = {Apply(op, left.value, right.value), -1};
  }
}

Machine::Operand Machine::unary(Cursor& c, Mode mode) {
  // Running out of tokens where an operand belongs makes the expression unreadable.
  if (c.pos >= c.end) throw Unreadable{};
  // c.depth bounds nesting within one expression. Beyond kMaxNesting the expression is unreadable
  // rather than halted.
  if (++c.depth > kMaxNesting) throw Unreadable{};
  // One expression is read before it is run, so it nests no deeper than kMaxNesting; but each call in
  // it may hold another such expression: all of them together are bounded too.
  struct Enter {
    int& depth;
    ~Enter() { --depth; }
  } enter{++expressionDepth_};
  // Validate never halts here; it is bounded by c.depth alone.
  if (expressionDepth_ > kMaxExpressionDepth && mode != Mode::Validate) {
    throw Halt{
        "Abgebrochen: zu tief verschachtelte Ausdr\xfc"
        "cke",
        c.pos};
  }
  Operand result;
  int length = 0;
  // A '!' not followed by '=' negates: any nonzero value becomes 0, and zero becomes 1.
  if (s_.isPunct(c.pos, '!') && opAt(c.pos, c.end, length) == kNoOp) {
    ++c.pos;
    const Operand v = unary(c, mode);
    result = {v.value == 0 ? 1 : 0, -1};
  } else if (s_.isPunct(c.pos, '-') || s_.isPunct(c.pos, '+') || s_.isPunct(c.pos, '~')) {
    const char op = s_.script[s_.tokens[c.pos].begin];
    ++c.pos;
    const Operand v = unary(c, mode);
    useAsNumber(v);
    // Negation wraps, so -(-2147483648) stays -2147483648. '~' flips all bits, and unary '+' keeps
    // the value.
    result = {op == '-' ? Wrap(0u - U(v.value)) : op == '~' ? Wrap(~U(v.value)) : v.value, -1};
  } else {
    result = primary(c, mode);
  }
  --c.depth;
  return result;
}

Machine::Operand Machine::primary(Cursor& c, Mode mode) {
  const uint32_t t = c.pos;
  const daedalus::Token& token = s_.tokens[t];
  // Only decimal digits are read. A value above 4294967295 is unreadable, while 2147483648 to
  // 4294967295 wrap to negatives; for example, 4294967295 becomes -1.
  if (token.kind == TokenKind::Number) {
    uint64_t value = 0;
    for (char ch : s_.text(t)) {
      if (ch < '0' || ch > '9') throw Unreadable{};  // a float or a malformed number
      value = value * 10 + static_cast<uint64_t>(ch - '0');
      if (value > 0xFFFFFFFFull) throw Unreadable{};
    }
    ++c.pos;
    return {Wrap(static_cast<uint32_t>(value)), -1};
  }
  // A parenthesized part must close inside the range and be used up exactly; otherwise it is
  // unreadable.
  if (s_.isPunct(t, '(')) {
    const uint32_t close = s_.partner[t];
    if (close == kNoToken || close >= c.end || close < t) throw Unreadable{};
    // The inner cursor carries the depth, so nesting through parentheses counts.
    Cursor inner{t + 1, close, c.depth};
    const Operand v = binary(inner, 0, mode);
    if (inner.pos != close) throw Unreadable{};
    c.pos = close + 1;
    return v;
  }
  // Anything that is not a number, a '(' or a name, such as a string, is unreadable.
  if (s_.nameOf[t] < 0) throw Unreadable{};
  if (t + 1 < c.end && s_.isPunct(t + 1, '(')) {
    const uint32_t close = s_.partner[t + 1];
    if (close == kNoToken || close >= c.end || close < t) throw Unreadable{};
    c.pos = close + 1;
    return callValue(t, close, mode);
  }
  // A chain of ".name" and "[…]" parts is read to its end and taken whole as one Annahme.
  if (t + 1 < c.end && (s_.isPunct(t + 1, '.') || s_.isPunct(t + 1, '['))) {
    // A field of an instance or an element of an array: the machine has neither.
    uint32_t k = t + 1;
    while (k < c.end) {
      if (s_.isPunct(k, '.') && k + 1 < c.end && s_.nameOf[k + 1] >= 0) {
        k += 2;
      } else if (s_.isPunct(k, '[')) {
        const uint32_t close = s_.partner[k];
        if (close == kNoToken || close >= c.end) throw Unreadable{};
        k = close + 1;
      } else {
        break;
      }
    }
    c.pos = k;
    return assumption({t, k}, false, mode);
  }
  ++c.pos;
  return nameValue(t, mode);
}

Machine::Operand Machine::callValue(uint32_t name, uint32_t close, Mode mode) {
  // Validate only needs the call's shape, which primary has already checked.
  if (mode == Mode::Validate) return {};
  const int32_t id = s_.nameOf[name];
  const std::vector<Range> args = arguments(name + 1, close);
  const int f = s_.functionOf[static_cast<size_t>(id)];
  if (f >= 0) {
    // A script function gives its result in Live. In Survey its arguments and body are looked at,
    // and no value results.
    if (mode == Mode::Live) return {invoke(f, args, name), -1};
    for (const Range& arg : args) expression(arg, mode);
    surveyFunction(f);
    return {};
  }
  // Npc_KnowsInfo(x, NAME) asks the Stage. When the Stage cannot tell, the call becomes an Annahme
  // like any other engine call.
  if (id == knowsInfo_ && args.size() == 2 && args[1].last == args[1].first + 1 &&
      s_.nameOf[args[1].first] >= 0) {
    if (const std::optional<bool> known = stage_.knowsInfo(s_.nameOf[args[1].first]))
      return {*known ? 1 : 0, -1};
  }
  return assumption({name, close + 1}, false, mode);
}

Machine::Operand Machine::nameValue(uint32_t token, Mode mode) {
  const int32_t id = s_.nameOf[token];
  const int32_t d = s_.declarationOf[static_cast<size_t>(id)];
  const Declaration* decl = d >= 0 ? &s_.declarations[static_cast<size_t>(d)] : nullptr;
  Local* l = local(id);
  if (mode == Mode::Validate) {
    // A string where a number belongs: the expression is no int expression.
    if (l == nullptr && decl != nullptr && decl->isString) throw Unreadable{};
    return {};
  }
  // Names resolve in this order: a local (a by-name local is an Annahme), TRUE, FALSE, an assigned
  // variable, an int declaration, an outside value, and last an Annahme.
  if (l != nullptr) return l->byName ? assumption({token, token + 1}, true, mode) : Operand{l->value, -1};
  if (id == true_) return {1, -1};
  if (id == false_) return {0, -1};
  if (const auto v = variables_.find(id); v != variables_.end()) return {v->second, -1};
  if (decl != nullptr && decl->isInt) {
    // A declared int variable not assigned in this run gives an empty Operand, not an Annahme.
    if (!decl->isConst) return {};
    if (constDepth_ > 16) return assumption({token, token + 1}, true, mode);  // constants defined in a circle
    ++constDepth_;
    const Operand v = expression(decl->value, mode);
    --constDepth_;
    return {v.value, -1};
  }
  if (outside_ != nullptr) {
    if (const std::optional<int32_t> v = outside_->intValue(s_.text(token))) return {*v, -1};
  }
  return assumption({token, token + 1}, true, mode);
}

Machine::Operand Machine::assumption(Range range, bool variable, Mode mode) {
  if (mode == Mode::Validate) return {};
  // Each token range is cached by its first and last token, so meeting it again, in a loop for
  // example, reuses its index without rebuilding the key.
  const uint64_t key = (static_cast<uint64_t>(range.first) << 32) | range.last;
  auto found = assumptionAt_.find(key);
  if (found == assumptionAt_.end()) {
    std::string text;
    // The key joins the tokens without blanks and writes each name by its entry in s_.names.
    for (uint32_t k = range.first; k < range.last; ++k) {
      const int32_t name = s_.nameOf[k];
      if (name >= 0) {
        text += s_.names[static_cast<size_t>(name)];
      } else {
        text.append(s_.text(k));
      }
    }
    const int index = assumptions_.meet(text, s_.written(range), variable, s_.listLineOf(range.first));
    found = assumptionAt_.emplace(key, index).first;
  }
  return {assumptions_.value(found->second), found->second};
}

// --- helpers ---------------------------------------------------------------------------------------

std::vector<Range> Machine::arguments(uint32_t open, uint32_t close) const {
  std::vector<Range> args;
  // Empty parentheses give no arguments. Otherwise commas at this depth split the list and
  // bracketed parts are skipped, so f(a, g(b, c)) has two ranges.
  if (close <= open + 1) return args;
  uint32_t start = open + 1;
  for (uint32_t k = open + 1; k <= close; ++k) {
    if (k == close || s_.isPunct(k, ',')) {
      args.push_back({start, k});
      start = k + 1;
    } else if (s_.isPunct(k, '(') || s_.isPunct(k, '[') || s_.isPunct(k, '{')) {
      // after(…) - 1 lands on the closing bracket, which the loop's ++k then steps past.
      k = after(k, close) - 1;
    }
  }
  return args;
}

Machine::Local* Machine::local(int32_t name) {
  // Only the innermost frame is searched, so a called function never sees its caller's locals.
  if (frames_.empty()) return nullptr;
  for (Local& l : frames_.back().locals) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

// A single string token gives its unquoted text, and a by-name local its bound text when that is
// not empty. Anything else is the range as written.
std::string Machine::boundName(Range range) {
  if (range.last == range.first + 1) {
    const uint32_t t = range.first;
    if (s_.tokens[t].kind == TokenKind::String) return Unquoted(s_.text(t));
    if (s_.nameOf[t] >= 0) {
      if (Local* l = local(s_.nameOf[t]); l != nullptr && l->byName && !l->bound.empty()) return l->bound;
    }
  }
  return s_.written(range);
}

// The text of a "//" comment on the same line after the token (a spoken line's text).
std::string Machine::commentAfter(uint32_t token) const {
  const std::string& text = s_.script;
  // Takes the text after "//" up to the end of the line, trimmed of spaces and tabs. When "//"
  // does not follow right after blanks, the result is empty.
  size_t i = s_.tokens[token].end;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (text.compare(i, 2, "//") != 0) return {};
  i += 2;
  size_t end = i;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i, end - i);
}

}  // namespace pw::play

/*
 * Resolves every name in one list's script and reports misses and misfits as Problems at the list
 * line the name came from. Names are looked up in the function's locals, then the instance's class
 * fields, then the lists' scripts, then the mod without its excluded files. check sets per-list
 * state and walks each declaration of that file. walk scans a range into tokens_ and sends each
 * identifier to declaration, call, assignment, reference or memberAccess. Calls and assignments
 * first record in expect_ what a lone identifier argument should be, so a later unknown-name
 * report can suggest a declaration of that kind.
 */
#include "check/script_name_checker.h"

#include <algorithm>
#include <cstdlib>

#include "check/name_distance.h"
#include "text/cp1252.h"

namespace pw {
namespace {

using mod::BaseType;
using mod::Declaration;
using mod::DeclarationIndex;
using mod::DeclKind;
using mod::Keyword;
using mod::KeywordOf;
using mod::Member;
using mod::ScanToken;
using mod::TokenKind;
using Expected = ScriptNameChecker::Expected;

// Bounds the prototype chain that classOf follows.
constexpr int kMaxChain = 64;
constexpr size_t kLongestQuote = 60;

// „text“ in Windows-1252, shortened.
std::string Quoted(std::string_view text) {
  // Text over kLongestQuote bytes is cut to that length and given one marker byte before the
  // closing quote.
  std::string q = "\x84";
  if (text.size() > kLongestQuote) {
    q.append(text.substr(0, kLongestQuote)).append("\x85");
  } else {
    q.append(text);
  }
  q.append("\x93");
  return q;
}

bool Same(std::string_view a, std::string_view b) { return Cp1252EqualsNoCase(a, b); }

// Func and Function read alike; Any and other kinds fall to the default wording.
std::string ExpectedWords(const Expected& e) {
  switch (e.kind) {
    case Expected::Kind::Number:
      return "eine Zahl";
    case Expected::Kind::Text:
      return "ein Text";
    case Expected::Kind::Func:
    case Expected::Kind::Function:
      return "eine Funktion";
    case Expected::Kind::Instance:
      return e.className.empty() ? std::string("eine Instanz")
                                 : "eine Instanz von " + std::string(e.className);
    case Expected::Kind::Npc:
      return "eine Instanz von C_NPC";
    case Expected::Kind::Dialogue:
      return "ein Dialog (eine Instanz von C_INFO)";
    case Expected::Kind::Class:
      return "eine Klasse";
    case Expected::Kind::Parent:
      return "eine Klasse oder ein Prototyp";
    default:
      return "ein Wert";
  }
}

std::string Counted(size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

ScriptNameChecker::ScriptNameChecker(const DeclarationIndex& mod, const DeclarationIndex& lists,
                                     const std::vector<ListScript>& scripts,
                                     std::vector<bool> excludedModFiles)
    : mod_(mod), lists_(lists), scripts_(scripts), excluded_(std::move(excludedModFiles)) {
  // Padded to the mod's file count, so excluded_ can be indexed by any mod file; missing entries
  // are false.
  excluded_.resize(mod_.files().size(), false);
}

void ScriptNameChecker::check(uint32_t file, std::vector<Problem>& problems) {
  // text_ must point into the list's own indexed text, because report and the declaration fields
  // turn string_view pointers into offsets against it.
  file_ = file;
  text_ = lists_.files()[file].text;
  problems_ = &problems;
  // Duplicate suppression is per list.
  reported_.clear();
  for (const Declaration& d : lists_.declarations()) {
    if (d.file == file) checkDeclaration(d);
  }
}

// --- declarations -------------------------------------------------------------------------------

void ScriptNameChecker::checkDeclaration(const Declaration& d) {
  // A fresh Scope per declaration keeps one function's locals out of the next.
  Scope scope;
  switch (d.kind) {
    case DeclKind::Const:
    case DeclKind::Var:
      checkTypeWord(d.type);
      // Array sizes and initializers are walked with an empty scope, so only global names resolve
      // in them.
      if (!d.arraySizeText.empty()) {
        walk(text_, static_cast<uint32_t>(d.arraySizeText.data() - text_.data()),
             static_cast<uint32_t>(d.arraySizeText.data() - text_.data() + d.arraySizeText.size()), scope,
             false);
      }
      if (!d.initializer.empty()) {
        walk(text_, static_cast<uint32_t>(d.initializer.data() - text_.data()),
             static_cast<uint32_t>(d.initializer.data() - text_.data() + d.initializer.size()), scope, false);
      }
      break;
    case DeclKind::Func: {
      checkTypeWord(d.type);
      const Member* parameters = lists_.membersOf(d);
      for (uint32_t k = 0; k < d.memberCount; ++k) {
        checkTypeWord(parameters[k].type);
        // Parameters become locals before the body; collectLocals then adds the body's own var and
        // const names.
        scope.locals.push_back({parameters[k].name, parameters[k].type});
      }
      if (d.bodyEnd > d.bodyBegin) walk(text_, d.bodyBegin, d.bodyEnd, scope, true);
      break;
    }
    case DeclKind::Instance:
    case DeclKind::Prototype:
      checkParent(d);
      // If no class is found, classUnknown stops unknown-name reports in the body, since any name
      // could be one of its fields.
      scope.classDecl = classOf(d, lists_, &scope.classOwner);
      scope.classUnknown = scope.classDecl == nullptr;
      scope.isInfo = scope.classDecl != nullptr && Same(scope.classDecl->name, "C_INFO");
      if (d.bodyEnd > d.bodyBegin) walk(text_, d.bodyBegin, d.bodyEnd, scope, false);
      // The duplicate check runs only after the body, and only for instances that reach C_INFO.
      if (d.kind == DeclKind::Instance && scope.isInfo) checkDuplicateDialogue(d);
      break;
    case DeclKind::Class: {
      const Member* members = lists_.membersOf(d);
      for (uint32_t k = 0; k < d.memberCount; ++k) checkTypeWord(members[k].type);
      break;
    }
  }
}

void ScriptNameChecker::checkTypeWord(std::string_view type) {
  // Only class-typed words are looked up; base types such as int pass.
  if (mod::BaseTypeOf(type) != BaseType::Class) return;
  const DeclarationIndex* owner = nullptr;
  const Declaration* d = findGlobal(type, &owner);
  if (d == nullptr) {
    unknown(type, Expected{Expected::Kind::Class, {}}, Scope{});
  } else if (d->kind != DeclKind::Class) {
    report(type, Quoted(type) + " ist keine Klasse");
  }
}

void ScriptNameChecker::checkParent(const Declaration& d) {
  const DeclarationIndex* owner = nullptr;
  const Declaration* parent = findGlobal(d.type, &owner);
  if (parent == nullptr) {
    unknown(d.type, Expected{Expected::Kind::Parent, {}}, Scope{});
  } else if (parent->kind != DeclKind::Class && parent->kind != DeclKind::Prototype) {
    report(d.type, Quoted(d.type) + " ist weder eine Klasse noch ein Prototyp");
  }
}

void ScriptNameChecker::checkDuplicateDialogue(const Declaration& d) {
  for (const Declaration* other = mod_.find(d.name); other != nullptr; other = mod_.next(*other)) {
    // Only the first mod declaration of the name outside the engine and the excluded files is
    // reported, then the loop returns.
    if (other->file == mod::kEngineFile || excluded_[other->file]) continue;
    std::string text = "Der Dialog " + Quoted(d.name) + " steht schon in ";
    text.append(mod_.fileName(other->file)).append(" (Zeile ").append(std::to_string(other->line));
    text.append("): das Spiel lehnt eine zweite Deklaration ab");
    report(d.name, std::move(text));
    return;
  }
}

// --- bodies and expressions ---------------------------------------------------------------------

void ScriptNameChecker::walk(std::string_view text, uint32_t begin, uint32_t end, Scope& scope,
                             bool isFunction) {
  // tokens_, expect_ and skip_ are rebuilt for each range, so each holds one entry per token of
  // the current walk only.
  tokens_.clear();
  mod::ScriptScanner scanner(text, begin, end);
  for (ScanToken t = scanner.next(); t.kind != TokenKind::End; t = scanner.next()) tokens_.push_back(t);
  const size_t n = tokens_.size();
  expect_.assign(n, Expected{});
  skip_.assign(n, false);
  // Locals are gathered before the loop so that a name resolves even when its var line comes later
  // in the body.
  if (isFunction) collectLocals(scope);
  for (size_t i = 0; i < n; ++i) {
    // skip_ holds type words and declared names from var and const lines, which are not looked up
    // as references.
    if (!isIdentifier(i) || skip_[i]) continue;
    const Keyword keyword = KeywordOf(word(i));
    if (keyword == Keyword::Var || keyword == Keyword::Const) {
      declaration(i, scope);
      continue;
    }
    if (keyword != Keyword::None) continue;
    if (i > 0 && punct(i - 1, '.')) continue;  // a field: checked with its object
    if (punct(i + 1, '(')) {
      call(i, scope);
      continue;
    }
    const bool startsStatement = i == 0 || punct(i - 1, ';') || punct(i - 1, '{') || punct(i - 1, '}');
    // An assignment is only recognised at a statement start with "=" next, as in "npc = Xardas;";
    // other names go to reference.
    if (startsStatement && i + 1 < n && mod::IsOperator(text_, tokens_[i + 1], "=")) {
      assignment(i, scope);
      continue;
    }
    reference(i, scope);
    // The object is resolved first, then its field is checked against the object's class.
    if (punct(i + 1, '.') && isIdentifier(i + 2)) memberAccess(i, i + 2, scope);
  }
}

// Calls take(k) for each name that "var TYPE a, b[3]" or "const TYPE a = x, b = y" at token i
// declares; the sizes and initializers between them are left to the walk.
template <typename Take>
static void ForEachDeclaredName(size_t i, size_t n, const std::vector<ScanToken>& tokens,
                                std::string_view text, Take take) {
  // j starts past the keyword and type word. For "var int a, b[3];" it takes a, skips the brackets
  // by depth, takes b and stops at ';'.
  size_t j = i + 2;
  while (j < n && tokens[j].kind == TokenKind::Identifier) {
    take(j);
    int depth = 0;
    for (++j; j < n; ++j) {
      const ScanToken& t = tokens[j];
      if (mod::IsPunct(text, t, '(') || mod::IsPunct(text, t, '[') || mod::IsPunct(text, t, '{')) {
        ++depth;
      } else if (mod::IsPunct(text, t, ')') || mod::IsPunct(text, t, ']') || mod::IsPunct(text, t, '}')) {
        // A closer at depth 0 ends the list, as when the declaration sits at the end of a
        // parenthesised range.
        if (depth == 0) return;
        --depth;
      } else if (depth == 0 && (mod::IsPunct(text, t, ',') || mod::IsPunct(text, t, ';'))) {
        break;
      }
    }
    if (j >= n || !mod::IsPunct(text, tokens[j], ',')) return;
    ++j;
  }
}

void ScriptNameChecker::collectLocals(Scope& scope) {
  const size_t n = tokens_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    if (!isIdentifier(i)) continue;
    const Keyword keyword = KeywordOf(word(i));
    if (keyword != Keyword::Var && keyword != Keyword::Const) continue;
    const std::string_view type = word(i + 1);
    ForEachDeclaredName(i, n, tokens_, text_, [&](size_t k) { scope.locals.push_back({word(k), type}); });
  }
}

// The type word is checked as a type; it and the declared names are marked to skip. Sizes and
// initializers stay for the loop to check. The return value is unused by walk.
size_t ScriptNameChecker::declaration(size_t i, Scope&) {
  if (!isIdentifier(i + 1)) return i;
  skip_[i + 1] = true;
  checkTypeWord(word(i + 1));
  ForEachDeclaredName(i, tokens_.size(), tokens_, text_, [&](size_t k) { skip_[k] = true; });
  return i;
}

void ScriptNameChecker::call(size_t i, Scope& scope) {
  const std::string_view name = word(i);
  const Symbol symbol = resolve(name, scope);
  if (!symbol) {
    unknown(name, Expected{Expected::Kind::Function, {}}, scope);
    return;
  }
  // A name that resolves to a local, a field or a non-function declaration is reported as called
  // but not a function.
  if (symbol.kind != Symbol::Kind::Declared || symbol.decl->kind != DeclKind::Func) {
    report(name, Quoted(name) + " wird aufgerufen, ist aber keine Funktion");
    return;
  }
  // The arguments: the tokens between the parentheses, split at commas of depth 0.
  const size_t n = tokens_.size();
  // For example, Info_AddChoice(DIA_X, "Ja", DIA_X_Ja) gives three ranges. Nested brackets keep
  // their commas.
  std::vector<std::pair<size_t, size_t>> args;
  size_t start = i + 2;
  size_t j = start;
  int depth = 0;
  bool closed = false;
  for (; j < n; ++j) {
    if (punct(j, '(') || punct(j, '[') || punct(j, '{')) {
      ++depth;
    } else if (punct(j, ')') || punct(j, ']') || punct(j, '}')) {
      if (depth == 0) {
        closed = punct(j, ')');
        break;
      }
      --depth;
    } else if (depth == 0 && punct(j, ',')) {
      args.emplace_back(start, j);
      start = j + 1;
    } else if (depth == 0 && punct(j, ';')) {
      break;
    }
  }
  // Unclosed means a ';', the range end, or a ']' or '}' at depth 0 came before the ')'.
  if (!closed) return;  // broken code: the list check and the game say more
  // "f()" gives no arguments, while "f(a,)" gives two, the second empty.
  if (j > start || !args.empty()) args.emplace_back(start, j);

  const uint32_t count = symbol.decl->memberCount;
  if (args.size() != count) {
    report(name, Quoted(name) + " erwartet " + Counted(count, "Argument", "Argumente") + ", hier " +
                     (args.size() == 1 ? "steht 1" : "stehen " + std::to_string(args.size())));
  }
  // Parameters come from the index that declared the function, lists or mod.
  const Member* parameters = symbol.owner->membersOf(*symbol.decl);
  const bool knowsInfo = Same(name, "Npc_KnowsInfo");
  const bool addChoice = Same(name, "Info_AddChoice");
  // Arguments beyond the parameter count are counted in the message above but not type-checked.
  for (size_t k = 0; k < args.size() && k < count; ++k) {
    Expected expected = expectedOf(parameters[k].type);
    if (knowsInfo && k == 1) expected.kind = Expected::Kind::Dialogue;
    const auto [first, last] = args[k];
    if (last == first) continue;
    // Recording the expected kind for a lone identifier lets reference suggest a fitting name if
    // that token turns out unknown.
    if (last == first + 1 && isIdentifier(first)) expect_[first] = expected;
    const std::string is = misfit(valueOfTokens(first, last, scope), expected);
    if (is.empty()) continue;
    const std::string_view arg =
        text_.substr(tokens_[first].begin, tokens_[last - 1].end - tokens_[first].begin);
    if (expected.kind == Expected::Kind::Dialogue) {
      report(arg, Quoted(arg) +
                      " ist kein Dialog (keine Instanz von C_INFO): Npc_KnowsInfo fragt nach einem Dialog");
    } else if (addChoice && expected.kind == Expected::Kind::Func) {
      report(arg, Quoted(arg) +
                      " ist keine Funktion: Info_AddChoice braucht f\xfc"
                      "r die Auswahl eine Funktion");
    } else {
      report(arg, "Das " + std::to_string(k + 1) + ". Argument von " + Quoted(name) + " muss " +
                      ExpectedWords(expected) + " sein, " + Quoted(arg) + " ist " + is);
    }
  }
}

void ScriptNameChecker::assignment(size_t i, Scope& scope) {
  const std::string_view name = word(i);
  const Symbol symbol = resolve(name, scope);
  if (!symbol) {
    // In an instance whose class is unknown, the name may be a field, so nothing is reported.
    if (!scope.classUnknown) unknown(name, Expected{}, scope);
    return;
  }
  std::string_view type = symbol.type;
  if (symbol.kind == Symbol::Kind::Declared) {
    // Assigning to a function or instance name is not judged here.
    if (symbol.decl->kind != DeclKind::Var && symbol.decl->kind != DeclKind::Const) return;
    type = symbol.decl->type;
  }
  Expected expected = expectedOf(type);
  // The npc and description rules apply only to fields of a C_INFO instance.
  const bool field = scope.isInfo && symbol.kind == Symbol::Kind::Member;
  if (field && Same(name, "npc")) expected.kind = Expected::Kind::Npc;
  const bool description = field && Same(name, "description");
  const size_t n = tokens_.size();
  const size_t first = i + 2;
  size_t last = first;
  while (last < n && !punct(last, ';') && !punct(last, '}')) ++last;
  if (last == first) return;
  if (last == first + 1 && isIdentifier(first)) expect_[first] = expected;
  const std::string is = misfit(valueOfTokens(first, last, scope), expected);
  if (is.empty()) return;
  const std::string_view value =
      text_.substr(tokens_[first].begin, tokens_[last - 1].end - tokens_[first].begin);
  if (expected.kind == Expected::Kind::Npc) {
    report(value, Quoted(value) + " ist keine Instanz von C_NPC: npc braucht einen Npc");
  } else if (description) {
    report(value, Quoted(value) + " ist kein Text: description braucht einen Text (eine Textkonstante)");
  } else {
    report(value, Quoted(name) + " braucht " + ExpectedWords(expected) + ", " + Quoted(value) + " ist " + is);
  }
}

void ScriptNameChecker::reference(size_t i, Scope& scope) {
  const std::string_view name = word(i);
  // A name that resolves anywhere is fine here; its kind is judged by call or assignment.
  if (resolve(name, scope)) return;
  // In an instance of a class that cannot be found, a name may be one of its fields.
  if (scope.classUnknown) return;
  unknown(name, expect_[i], scope);
}

void ScriptNameChecker::memberAccess(size_t object, size_t member, Scope& scope) {
  const Symbol symbol = resolve(word(object), scope);
  if (!symbol) return;  // reported as the unknown name it is
  const DeclarationIndex* owner = nullptr;
  const Declaration* cls = nullptr;
  // The class comes from the type word of a local, field, var or const, or from an instance's
  // prototype chain. Functions and other declarations give no class and no check.
  if (symbol.kind != Symbol::Kind::Declared) {
    cls = classNamed(symbol.type, &owner);
  } else if (symbol.decl->kind == DeclKind::Var || symbol.decl->kind == DeclKind::Const) {
    cls = classNamed(symbol.decl->type, &owner);
  } else if (symbol.decl->kind == DeclKind::Instance) {
    cls = classOf(*symbol.decl, *symbol.owner, &owner);
  }
  if (cls == nullptr) return;
  const std::string_view name = word(member);
  if (owner->member(*cls, name) != nullptr) return;
  std::string text = Quoted(cls->name) + " hat kein Feld " + Quoted(name);
  const int limit = SuggestionLimit(name.size());
  const Member* members = owner->membersOf(*cls);
  const Member* best = nullptr;
  int bestDistance = limit + 1;
  // No field is suggested when the limit is 0. Each distance is capped at the best so far minus 1,
  // so only a strictly closer field replaces it, and on a tie the first field wins.
  for (uint32_t k = 0; k < cls->memberCount && limit > 0; ++k) {
    const int d = NameDistance(name, members[k].name, bestDistance - 1);
    if (d < bestDistance) {
      bestDistance = d;
      best = &members[k];
    }
  }
  if (best != nullptr) text += ", meinten Sie " + Quoted(best->name) + "?";
  report(name, std::move(text));
}

// --- names, kinds, values -----------------------------------------------------------------------

ScriptNameChecker::Symbol ScriptNameChecker::resolve(std::string_view name, const Scope& scope) const {
  // The first hit wins and case is ignored, so a local hides a field and a field hides a global.
  // No hit leaves the Symbol empty.
  Symbol s;
  for (const Local& local : scope.locals) {
    if (Same(local.name, name)) {
      s.kind = Symbol::Kind::Local;
      s.type = local.type;
      return s;
    }
  }
  if (scope.classDecl != nullptr) {
    if (const Member* m = scope.classOwner->member(*scope.classDecl, name)) {
      s.kind = Symbol::Kind::Member;
      s.type = m->type;
      return s;
    }
  }
  if (const Declaration* d = findGlobal(name, &s.owner)) {
    s.kind = Symbol::Kind::Declared;
    s.decl = d;
    s.type = d->type;
  }
  return s;
}

const Declaration* ScriptNameChecker::findGlobal(std::string_view name,
                                                 const DeclarationIndex** owner) const {
  // The lists' scripts come first, so a list's declaration hides the mod's.
  if (const Declaration* d = lists_.find(name)) {
    *owner = &lists_;
    return d;
  }
  for (const Declaration* d = mod_.find(name); d != nullptr; d = mod_.next(*d)) {
    // excluded_ is only indexed for files other than the engine's. A same-name declaration in an
    // excluded file is passed over for a later one.
    if (d->file != mod::kEngineFile && excluded_[d->file]) continue;
    *owner = &mod_;
    return d;
  }
  return nullptr;
}

const Declaration* ScriptNameChecker::classOf(const Declaration& d, const DeclarationIndex& owner,
                                              const DeclarationIndex** classOwner) const {
  const Declaration* at = &d;
  for (int depth = 0; depth < kMaxChain; ++depth) {
    const DeclarationIndex* o = nullptr;
    const Declaration* parent = findGlobal(at->type, &o);
    if (parent == nullptr) return nullptr;
    if (parent->kind == DeclKind::Class) {
      *classOwner = o;
      return parent;
    }
    // parent == at stops a prototype that names itself; kMaxChain bounds longer cycles. classOwner
    // is only set on success.
    if (parent->kind != DeclKind::Prototype || parent == at) return nullptr;
    at = parent;
  }
  (void)owner;
  return nullptr;
}

const Declaration* ScriptNameChecker::classNamed(std::string_view type,
                                                 const DeclarationIndex** owner) const {
  if (mod::BaseTypeOf(type) != BaseType::Class) return nullptr;
  const Declaration* d = findGlobal(type, owner);
  return d != nullptr && d->kind == DeclKind::Class ? d : nullptr;
}

ScriptNameChecker::Value ScriptNameChecker::valueOf(const Symbol& symbol) const {
  const auto ofType = [](std::string_view type, bool constant) {
    Value v;
    v.constant = constant;
    switch (mod::BaseTypeOf(type)) {
      case BaseType::Int:
        v.kind = Value::Kind::Number;
        break;
      case BaseType::Float:
        v.kind = Value::Kind::Real;
        break;
      case BaseType::String:
        v.kind = Value::Kind::Text;
        break;
      case BaseType::Func:
        v.kind = Value::Kind::FuncValue;
        break;
      case BaseType::Instance:
        v.kind = Value::Kind::Instance;
        break;
      case BaseType::Class:
        v.kind = Value::Kind::Instance;
        v.className = type;
        break;
      default:
        break;
    }
    return v;
  };
  // Locals and fields are typed by their type word and never count as constant.
  if (symbol.kind != Symbol::Kind::Declared) return ofType(symbol.type, false);
  const Declaration& d = *symbol.decl;
  switch (d.kind) {
    case DeclKind::Const:
      return ofType(d.type, true);
    case DeclKind::Var:
      return ofType(d.type, false);
    case DeclKind::Func: {
      Value v;
      v.kind = Value::Kind::Function;
      return v;
    }
    // An instance name is a constant instance, with its class name when the prototype chain
    // reaches a class.
    case DeclKind::Instance: {
      Value v;
      v.kind = Value::Kind::Instance;
      v.constant = true;
      const DeclarationIndex* owner = nullptr;
      if (const Declaration* cls = classOf(d, *symbol.owner, &owner)) v.className = cls->name;
      return v;
    }
    // Class and prototype names read as Type, which Npc and Dialogue places reject.
    default: {
      Value v;
      v.kind = Value::Kind::Type;
      return v;
    }
  }
}

ScriptNameChecker::Value ScriptNameChecker::valueOfTokens(size_t first, size_t last,
                                                          const Scope& scope) const {
  Value v;
  const auto literal = [&](const ScanToken& t) {
    v.constant = true;
    if (t.kind == TokenKind::String) {
      v.kind = Value::Kind::Text;
    } else {
      const std::string_view digits = text_.substr(t.begin, t.end - t.begin);
      // A digit token containing '.' is Real: "1.5" gives Real and "15" gives Number.
      v.kind = digits.find('.') == std::string_view::npos ? Value::Kind::Number : Value::Kind::Real;
    }
    return v;
  };
  // Only three shapes are analysed: a single token, a signed number ("-1"), and one call spanning
  // the whole range.
  if (last == first + 1) {
    const ScanToken& t = tokens_[first];
    if (t.kind == TokenKind::String || t.kind == TokenKind::Number) return literal(t);
    if (t.kind == TokenKind::Identifier && KeywordOf(word(first)) == Keyword::None) {
      if (const Symbol s = resolve(word(first), scope)) return valueOf(s);
    }
    return v;
  }
  if (last == first + 2 && (punct(first, '-') || punct(first, '+')) &&
      tokens_[first + 1].kind == TokenKind::Number) {
    return literal(tokens_[first + 1]);
  }
  // A call whose parentheses span the rest: its result.
  if (isIdentifier(first) && punct(first + 1, '(') && punct(last - 1, ')')) {
    int depth = 0;
    for (size_t k = first + 1; k < last; ++k) {
      if (punct(k, '(')) ++depth;
      // A ')' that returns to depth 0 before the end means the range is more than one call, as in
      // f(a) + g(b).
      if (punct(k, ')') && --depth == 0 && k != last - 1) return v;
    }
    const Symbol s = resolve(word(first), scope);
    if (s.kind == Symbol::Kind::Declared && s.decl->kind == DeclKind::Func) {
      Symbol result;
      // The call's result is typed by the function's return type and, read as a local, is not
      // constant.
      result.kind = Symbol::Kind::Local;
      result.type = s.decl->type;
      return valueOf(result);
    }
  }
  return v;
}

// Int and float both expect Number; a class type word expects an instance of that class.
Expected ScriptNameChecker::expectedOf(std::string_view typeWord) const {
  Expected e;
  switch (mod::BaseTypeOf(typeWord)) {
    case BaseType::Int:
    case BaseType::Float:
      e.kind = Expected::Kind::Number;
      break;
    case BaseType::String:
      e.kind = Expected::Kind::Text;
      break;
    case BaseType::Func:
      e.kind = Expected::Kind::Func;
      break;
    case BaseType::Instance:
      e.kind = Expected::Kind::Instance;
      break;
    case BaseType::Class:
      e.kind = Expected::Kind::Instance;
      e.className = typeWord;
      break;
    default:
      break;
  }
  return e;
}

std::string ScriptNameChecker::misfit(const Value& v, const Expected& e) const {
  using K = Value::Kind;
  const auto is = [&v]() -> std::string {
    switch (v.kind) {
      case K::Number:
        return v.constant ? "eine Zahl" : "eine Zahlvariable";
      case K::Real:
        return "eine Kommazahl";
      case K::Text:
        return "ein Text";
      case K::Function:
        return "eine Funktion";
      case K::FuncValue:
        return "eine Funktionsvariable";
      case K::Instance:
        return v.className.empty() ? std::string("eine Instanz")
                                   : "eine Instanz von " + std::string(v.className);
      case K::Type:
        return "ein Typ";
      default:
        return "etwas anderes";
    }
  };
  const auto instanceOfOther = [&v](std::string_view cls) {
    return v.kind == K::Instance && !v.className.empty() && !Same(v.className, cls);
  };
  bool bad = false;
  // Returns the wording of what was found when it cannot fit, else an empty string.
  switch (e.kind) {
    case Expected::Kind::Number:
      // Number places only reject texts and functions, so Real values and instances pass.
      bad = v.kind == K::Text || v.kind == K::Function;
      break;
    case Expected::Kind::Text:
      bad = v.kind == K::Number || v.kind == K::Real || v.kind == K::Function || v.kind == K::Instance;
      break;
    case Expected::Kind::Func:
      bad = v.kind == K::Text || v.kind == K::Number || v.kind == K::Real || v.kind == K::Instance;
      break;
    case Expected::Kind::Instance:
      bad = v.kind == K::Text || v.kind == K::Function || v.kind == K::Real;
      break;
    case Expected::Kind::Npc:
    case Expected::Kind::Dialogue:
      // Npc and Dialogue places reject constant numbers but let number variables pass. An instance
      // of another known class is rejected; an instance whose class is unknown passes. For
      // example, npc = 5 gives "eine Zahl".
      bad = v.kind == K::Text || v.kind == K::Function || v.kind == K::FuncValue || v.kind == K::Real ||
            v.kind == K::Type || (v.kind == K::Number && v.constant) ||
            instanceOfOther(e.kind == Expected::Kind::Npc ? "C_NPC" : "C_INFO");
      break;
    default:
      break;
  }
  return bad ? is() : std::string();
}

// --- reporting ----------------------------------------------------------------------------------

void ScriptNameChecker::unknown(std::string_view name, const Expected& expected, const Scope& scope) {
  report(name, "Unbekannter Name " + Quoted(name) + suggestion(name, expected, scope));
}

std::string ScriptNameChecker::suggestion(std::string_view name, const Expected& expected,
                                          const Scope& scope) {
  // Locals and fields differ from scope to scope; only what the whole script offers is kept.
  const bool keep = scope.locals.empty() && scope.classDecl == nullptr;
  // The key is the uppercased name, a '\0' separator, then the expected class name, paired with
  // the expected kind, so equal names in different places get separate entries.
  std::string key(name);
  const unsigned char* upper = Cp1252UpperTable();
  for (char& c : key) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  key.append(1, '\0').append(expected.className);
  const std::pair<int, std::string> slot{static_cast<int>(expected.kind), std::move(key)};
  if (keep) {
    const auto found = suggestions_.find(slot);
    // Cached answers, empty ones included, are served even after the search cap is reached.
    if (found != suggestions_.end()) return found->second;
  }
  // Once kMaxSuggestionSearches searches have run, new unknown names get no suggestion.
  if (searches_ >= kMaxSuggestionSearches) return {};
  ++searches_;
  std::string text = searchSuggestion(name, expected, scope);
  if (keep) suggestions_.emplace(slot, text);
  return text;
}

std::string ScriptNameChecker::searchSuggestion(std::string_view name, const Expected& expected,
                                                const Scope& scope) const {
  const int limit = SuggestionLimit(name.size());
  if (limit == 0) return {};
  using K = Expected::Kind;
  // Whether a declaration fits the place.
  const auto fits = [&](const Declaration& d, const DeclarationIndex& owner) {
    const auto instanceOf = [&](std::string_view cls) {
      if (d.kind == DeclKind::Var) return Same(d.type, cls);
      if (d.kind != DeclKind::Instance) return false;
      const DeclarationIndex* o = nullptr;
      const Declaration* c = classOf(d, owner, &o);
      return c != nullptr && (cls.empty() || Same(c->name, cls));
    };
    const BaseType type = mod::BaseTypeOf(d.type);
    const bool variable = d.kind == DeclKind::Var || d.kind == DeclKind::Const;
    switch (expected.kind) {
      case K::Function:
        return d.kind == DeclKind::Func;
      case K::Func:
        return d.kind == DeclKind::Func || (variable && type == BaseType::Func);
      case K::Class:
        return d.kind == DeclKind::Class;
      case K::Parent:
        return d.kind == DeclKind::Class || d.kind == DeclKind::Prototype;
      case K::Npc:
        return instanceOf("C_NPC");
      case K::Dialogue:
        return d.kind == DeclKind::Instance && instanceOf("C_INFO");
      case K::Text:
        return variable && type == BaseType::String;
      case K::Number:
        // Number places also accept instance declarations as suggestions.
        return (variable && (type == BaseType::Int || type == BaseType::Float)) ||
               d.kind == DeclKind::Instance;
      case K::Instance:
        return instanceOf(expected.className);
      default:
        // With no expected kind, anything but a class or prototype may be offered.
        return d.kind != DeclKind::Class && d.kind != DeclKind::Prototype;
    }
  };
  std::string_view best;
  int bestDistance = limit + 1;
  const auto consider = [&](std::string_view candidate) {
    // Distance 1 cannot be beaten, because exact matches (distance 0) are never offered, so the
    // search stops there.
    if (bestDistance == 1 || candidate.empty()) return;
    const int d = NameDistance(name, candidate, bestDistance - 1);
    // d > 0 leaves out a name equal to the typed one except for case.
    if (d < bestDistance && d > 0) {
      bestDistance = d;
      best = candidate;
    }
  };
  // Locals and fields are only offered where a value is expected.
  const bool value = expected.kind == K::Any || expected.kind == K::Number || expected.kind == K::Text ||
                     expected.kind == K::Instance || expected.kind == K::Func;
  if (value) {
    for (const Local& local : scope.locals) consider(local.name);
    if (scope.classDecl != nullptr) {
      const Member* members = scope.classOwner->membersOf(*scope.classDecl);
      for (uint32_t k = 0; k < scope.classDecl->memberCount; ++k) consider(members[k].name);
    }
  }
  // Candidates are tried as locals, fields, lists, then mod, and only a strictly closer one
  // replaces the best, so earlier sources win ties.
  for (const DeclarationIndex* index : {&lists_, &mod_}) {
    for (const Declaration& d : index->declarations()) {
      if (index == &mod_ && d.file != mod::kEngineFile && excluded_[d.file]) continue;
      // Names whose length differs by at least the best distance cannot be closer and are skipped
      // before the distance is computed.
      if (std::abs(static_cast<int>(d.name.size()) - static_cast<int>(name.size())) >= bestDistance) continue;
      if (fits(d, *index)) consider(d.name);
    }
  }
  if (best.empty()) return {};
  return ", meinten Sie " + Quoted(best) + "?";
}

void ScriptNameChecker::report(std::string_view at, std::string text) {
  // at must view into text_; its offset is mapped to a list line through the script's line map.
  const auto offset = static_cast<uint32_t>(at.data() - text_.data());
  const int line = scripts_[file_].lineAt(offset);
  // Offsets before the first recorded part have no list line and are dropped.
  if (line < 0) return;
  // The same text on the same line is reported once, so a name repeated within one list line gives
  // one error.
  if (!reported_.emplace(line, text).second) return;
  problems_->push_back({line, Severity::Error, std::move(text)});
}

}  // namespace pw

/*
 * Turns Daedalus source into a comment-free token list and reads it by scanning tokens, without
 * building a syntax tree. ReadCode must run first: the Code it returns only views the text, so the
 * text must outlive it, and every other function indexes its tokens. FindDeclarations yields token
 * ranges of function bodies and C_INFO instance bodies. FindCalls takes any token range and reads
 * the arguments of the four dialogue calls through Arguments. InstanceFields reads the name =
 * value pairs of one instance body.
 */
#include "map/code_reader.h"

namespace pw::map {
namespace {

using daedalus::IsPunct;
using daedalus::IsWord;
using daedalus::Token;
using daedalus::TokenKind;
using daedalus::TokenText;

// Token ranges [first, last) of the arguments of a call whose '(' is at `open`; `end` becomes the
// token after the closing ')'. An unclosed call yields no arguments.
std::vector<std::pair<size_t, size_t>> Arguments(const Code& code, size_t open, size_t last, size_t& end) {
  std::vector<std::pair<size_t, size_t>> args;
  // The loop starts on the '(' itself, which raises depth to 1. Commas split arguments only at
  // depth 1, so f(a, g(b, c)) yields the two ranges a and g ( b , c ).
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open; i < last; ++i) {
    const Token& t = code.tokens[i];
    if (t.kind != TokenKind::Punct) continue;
    const char c = code.text[t.begin];
    if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      // Empty parentheses give no argument, but after a comma the last argument is kept even when
      // empty, so f(a,) has two arguments.
      if (i > start || !args.empty()) args.emplace_back(start, i);
      end = i + 1;
      return args;
    } else if (c == ',' && depth == 1) {
      args.emplace_back(start, i);
      start = i + 1;
    } else if (c == ';' || c == '{' || c == '}') {
      break;  // a statement ended inside the parentheses: no call to read
    }
  }
  // The caller resumes just after the '(' with no arguments, so KnowsInfo and AddChoice fail their
  // count checks and are dropped.
  end = open + 1;
  return {};
}

// The single token of an argument, or nullptr when it has none or several.
const Token* Single(const Code& code, std::pair<size_t, size_t> arg) {
  return arg.second == arg.first + 1 ? &code.tokens[arg.first] : nullptr;
}

std::string_view Unquoted(std::string_view s) {
  if (!s.empty() && s.front() == '"') s.remove_prefix(1);
  if (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return s;
}

// The code of an argument as one line: its tokens with single spaces where the text had space.
std::string CodeOf(const Code& code, std::pair<size_t, size_t> arg) {
  std::string out;
  for (size_t i = arg.first; i < arg.second; ++i) {
    const Token& t = code.tokens[i];
    // A single space goes in only where the source had a gap, so Foo(a,b) stays as written and a
    // line break between tokens becomes one space.
    if (i > arg.first && code.tokens[i - 1].end < t.begin) out += ' ';
    out += TokenText(code.text, t);
  }
  return out;
}

// The token after the brace at `open` that closes it; `last` when it stays open.
size_t MatchingBrace(const Code& code, size_t open, size_t last) {
  // The result is the index of the closing '}' itself; callers use it as the exclusive end of a
  // body. Nested braces are counted, so inner blocks do not end it early.
  int depth = 0;
  for (size_t i = open; i < last; ++i) {
    if (IsPunct(code.text, code.tokens[i], '{')) ++depth;
    if (IsPunct(code.text, code.tokens[i], '}') && --depth == 0) return i;
  }
  return last;
}

}  // namespace

Code ReadCode(std::string_view text) {
  Code code{text, {}};
  // Comments are dropped once here, so no later scan can take a word inside a comment for a call
  // or declaration.
  for (const Token& t : daedalus::Tokenize(text)) {
    if (!daedalus::IsComment(t)) code.tokens.push_back(t);
  }
  return code;
}

std::vector<Call> FindCalls(const Code& code, size_t first, size_t last) {
  std::vector<Call> calls;
  const std::string_view text = code.text;
  for (size_t i = first; i + 1 < last; ++i) {
    const Token& name = code.tokens[i];
    if (name.kind != TokenKind::Identifier || !IsPunct(text, code.tokens[i + 1], '(')) continue;
    CallKind kind = CallKind::Other;
    if (IsWord(text, name, "Npc_KnowsInfo")) {
      kind = CallKind::KnowsInfo;
    } else if (IsWord(text, name, "Info_AddChoice")) {
      kind = CallKind::AddChoice;
    } else if (IsWord(text, name, "Info_ClearChoices")) {
      kind = CallKind::ClearChoices;
    } else if (IsWord(text, name, "AI_StopProcessInfos")) {
      kind = CallKind::StopProcessInfos;
    } else {
      // Its arguments may hold further calls: they are read on from the next token.
      calls.push_back({CallKind::Other, TokenText(text, name), {}, LabelKind::Text, {}, name.begin});
      continue;
    }
    size_t end = i + 2;
    const auto args = Arguments(code, i + 1, last, end);
    Call call{kind, {}, {}, LabelKind::Text, {}, name.begin};
    if (kind == CallKind::KnowsInfo) {
      // Npc_KnowsInfo(other, DIA_Hello) gives target DIA_Hello. Any other shape is dropped, and
      // scanning goes on from the next token, inside its arguments.
      const Token* dialogue = args.size() == 2 ? Single(code, args[1]) : nullptr;
      if (dialogue == nullptr || dialogue->kind != TokenKind::Identifier) continue;
      call.target = TokenText(text, *dialogue);
    } else if (kind == CallKind::AddChoice) {
      // Info_AddChoice(DIA_X, "Yes", DIA_X_Yes) gives target DIA_X_Yes, dialogue DIA_X and label
      // Yes of kind Text. Only the bare handler name is required.
      const Token* handler = args.size() == 3 ? Single(code, args[2]) : nullptr;
      if (handler == nullptr || handler->kind != TokenKind::Identifier) continue;
      call.target = TokenText(text, *handler);
      if (const Token* dialogue = Single(code, args[0]);
          dialogue != nullptr && dialogue->kind == TokenKind::Identifier)
        call.dialogue = TokenText(text, *dialogue);
      const Token* label = Single(code, args[1]);
      if (label != nullptr && label->kind == TokenKind::String) {
        call.label = std::string(Unquoted(TokenText(text, *label)));
      } else if (label != nullptr && label->kind == TokenKind::Identifier) {
        call.label = std::string(TokenText(text, *label));
        call.labelKind = LabelKind::Constant;
      } else if (args[1].second > args[1].first) {
        call.label = CodeOf(code, args[1]);
        call.labelKind = LabelKind::Expression;
      }
    }
    calls.push_back(call);
    // The scan jumps past the closing ')', so calls inside the arguments of the four known kinds
    // are never reported.
    i = end - 1;
  }
  return calls;
}

std::vector<Declaration> FindDeclarations(const Code& code) {
  std::vector<Declaration> found;
  const std::string_view text = code.text;
  const size_t n = code.tokens.size();
  size_t i = 0;
  while (i < n) {
    const Token& t = code.tokens[i];
    // func TYPE NAME ( ... ) { ... }  and  instance NAME ( C_INFO ) { ... }
    const bool isFunc = IsWord(text, t, "func");
    const bool isInstance = IsWord(text, t, "instance");
    if ((isFunc || isInstance) && i + 2 < n) {
      const size_t nameAt = isFunc ? i + 2 : i + 1;
      size_t open = nameAt + 1;
      while (open < n && !IsPunct(text, code.tokens[open], '{') && !IsPunct(text, code.tokens[open], ';'))
        ++open;
      const bool named = nameAt < n && code.tokens[nameAt].kind == TokenKind::Identifier;
      const bool ofInfo = isFunc || (nameAt + 3 < n && IsWord(text, code.tokens[nameAt + 2], "C_INFO"));
      if (named && open < n && IsPunct(text, code.tokens[open], '{')) {
        const size_t close = MatchingBrace(code, open, n);
        // Bodies of instances of other classes are still skipped whole, so nothing inside them is
        // taken for a declaration.
        if (ofInfo)
          found.push_back({isInstance, TokenText(text, code.tokens[nameAt]), open + 1, close, t.begin});
        i = close + 1;
        continue;
      }
      i = open + 1;
      continue;
    }
    // A brace outside any func or instance is passed over along with everything inside it.
    if (IsPunct(text, t, '{')) {
      i = MatchingBrace(code, i, n) + 1;
      continue;
    }
    ++i;
  }
  return found;
}

std::vector<Field> InstanceFields(const Code& code, const Declaration& instance) {
  std::vector<Field> fields;
  const std::string_view text = code.text;
  for (size_t i = instance.bodyFirst; i + 2 < instance.bodyLast; ++i) {
    const Token& name = code.tokens[i];
    if (name.kind != TokenKind::Identifier || !IsPunct(text, code.tokens[i + 1], '=')) continue;
    size_t end = i + 2;
    while (end < instance.bodyLast && !IsPunct(text, code.tokens[end], ';')) ++end;
    if (end == i + 2) continue;  // "name = ;" holds no value
    const Token& from = code.tokens[i + 2];
    const Token& to = code.tokens[end - 1];
    // The value is a slice of the original text from its first to its last token, so description =
    // "Hi"; gives the value "Hi" with its quotes.
    fields.push_back({TokenText(text, name), text.substr(from.begin, to.end - from.begin)});
    i = end;
  }
  return fields;
}

}  // namespace pw::map

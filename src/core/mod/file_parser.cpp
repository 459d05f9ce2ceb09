/*
 * Reads a ScriptScanner's tokens in one pass, with one token of lookahead. run takes a leading
 * keyword and hands off to one parse method per declaration kind. Each parse method adds
 * Declaration records to the shared DeclarationIndex, appends parameters and class members to
 * members_ and instance fields to fields_, and stores the first index and the count into those
 * lists. Only the first error of a file is written, because failed_ stays set. After a broken
 * declaration, recover skips ahead to a point where run can start again.
 */
#include "mod/file_parser.h"

#include <string>

namespace pw::mod {
namespace {

// „X“ in Windows-1252.
std::string Quoted(std::string_view text) {
  // At most 40 characters of the token are quoted, so a long token still gives a short message.
  std::string q = "\x84";
  q.append(text.substr(0, 40)).append("\x93");
  return q;
}

}  // namespace

FileParser::FileParser(DeclarationIndex& index, uint32_t file, std::string_view text)
    : index_(index), file_(file), text_(text), scanner_(text) {}

// Scans at most one token ahead. Repeated peeks return the same buffered token until take consumes
// it, and the reference stays valid only until then.
const ScanToken& FileParser::peek() {
  if (!havePeeked_) {
    peeked_ = scanner_.next();
    havePeeked_ = true;
  }
  return peeked_;
}

// An unterminated string is reported here, at the moment it is consumed, so the parse methods can
// treat it as an ordinary token.
ScanToken FileParser::take() {
  ScanToken t = havePeeked_ ? peeked_ : scanner_.next();
  havePeeked_ = false;
  if (t.unterminated && !failed_) {
    fail(t,
         "Der Text endet nicht vor dem Zeilenende (das schlie\xdf"
         "ende \" fehlt)");
  }
  return t;
}

bool FileParser::takeIf(char c) {
  if (!isPunct(peek(), c)) return false;
  take();
  return true;
}

void FileParser::run() {
  for (;;) {
    const ScanToken t = take();
    if (t.kind == TokenKind::End) break;
    // Stray ';' between declarations are allowed.
    if (isPunct(t, ';')) continue;
    if (!parseDeclaration(t)) recover();
  }
  // A line of 0 means the scanner saw no open block comment. It is reported only if nothing else
  // was reported before.
  if (const uint32_t line = scanner_.unterminatedCommentLine(); line != 0 && !failed_) {
    ScanToken at;
    at.line = line;
    fail(at,
         "Der Kommentar endet nicht (das schlie\xdf"
         "ende */ fehlt)");
  }
}

// Always returns false, so a caller can end with return fail(...). Only the first call per parser
// adds a message, using the file's path from the index.
bool FileParser::fail(const ScanToken& at, std::string text) {
  if (!failed_) {
    failed_ = true;
    index_.addMessage({index_.files_[file_].path, at.line, std::move(text)});
  }
  return false;
}

bool FileParser::expected(const ScanToken& at, std::string_view what) {
  // The end of the text gets its own message, since it has no token text to quote.
  if (at.kind == TokenKind::End) {
    return fail(
        at, std::string("Die Datei endet mitten in einer Deklaration (erwartet: ") + std::string(what) + ")");
  }
  return fail(at, "Erwartet: " + std::string(what) + ", hier steht " + Quoted(textOf(at)));
}

// Skips to a top-level ';' or to the '}' that closes the braces opened during recovery, and also
// takes a ';' right after that '}'. Trace of "a { b ; } ;": '{' gives depth 1, the inner ';' is
// ignored, '}' returns to depth 0 and the final ';' is taken. A '}' met at depth 0 also ends
// recovery.
void FileParser::recover() {
  int depth = 0;
  for (;;) {
    const ScanToken t = take();
    if (t.kind == TokenKind::End) return;
    if (isPunct(t, '{')) {
      ++depth;
    } else if (isPunct(t, '}')) {
      if (depth > 0) --depth;
      if (depth == 0) {
        takeIf(';');
        return;
      }
    } else if (isPunct(t, ';') && depth == 0) {
      return;
    }
  }
}

bool FileParser::parseDeclaration(const ScanToken& keyword) {
  if (keyword.kind == TokenKind::Identifier) {
    switch (KeywordOf(textOf(keyword))) {
      case Keyword::Const:
        return parseVariables(DeclKind::Const, keyword.line);
      case Keyword::Var:
        return parseVariables(DeclKind::Var, keyword.line);
      case Keyword::Func:
        return parseFunction(keyword.line);
      case Keyword::Instance:
        return parseInstances(DeclKind::Instance, keyword.line);
      case Keyword::Prototype:
        return parseInstances(DeclKind::Prototype, keyword.line);
      case Keyword::Class:
        return parseClass(keyword.line);
      default:
        break;
    }
  }
  // Any token other than the six keywords lands here, and run then recovers.
  return fail(keyword, "Hier beginnt keine Deklaration (const, var, func, instance, prototype oder class): " +
                           Quoted(textOf(keyword)));
}

bool FileParser::parseArraySize(int32_t& size, std::string_view& text) {
  // After '[': everything up to ']'.
  const ScanToken first = peek();
  ScanToken last = first;
  for (;;) {
    const ScanToken t = take();
    if (t.kind == TokenKind::End) return expected(t, "\x84]\x93");
    if (isPunct(t, ']')) break;
    if (isPunct(t, ';') || isPunct(t, '{') || isPunct(t, '}')) return expected(t, "\x84]\x93");
    last = t;
  }
  size = -1;  // evaluated when the index is finished
  text = text_.substr(first.begin, last.end - first.begin);
  // With "[]" the first and last tokens are both the ']', so the span above would be "]" itself;
  // it is cleared to empty.
  if (last.begin == first.begin && isPunct(first, ']')) text = {};
  return true;
}

bool FileParser::takeExpression(std::string_view& expression) {
  int depth = 0;
  uint32_t begin = 0;
  uint32_t end = 0;
  bool any = false;
  for (;;) {
    const ScanToken& t = peek();
    if (t.kind == TokenKind::End) return expected(t, "\x84;\x93");
    if (t.kind == TokenKind::Punct && t.end - t.begin == 1) {
      const char c = text_[t.begin];
      // Brackets raise the depth, so the ',' in "f(a, b)" does not end the expression. The
      // stopping token is only peeked, so the caller still takes it.
      if (depth == 0 && (c == ',' || c == ';' || c == ')' || c == ']' || c == '}')) break;
      if (c == '(' || c == '[' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '}') --depth;
    }
    if (!any) begin = t.begin;
    any = true;
    end = t.end;
    take();
  }
  // The span runs from the first token's start to the last token's end, so spacing and comments
  // between tokens are kept as written. No tokens at all gives an empty view.
  expression = any ? text_.substr(begin, end - begin) : std::string_view();
  return true;
}

bool FileParser::parseVariables(DeclKind kind, uint32_t line) {
  const ScanToken type = take();
  if (type.kind != TokenKind::Identifier) return expected(type, "ein Typ");
  for (;;) {
    const ScanToken name = take();
    if (name.kind != TokenKind::Identifier) return expected(name, "ein Name");
    // Each name in "const int A = 1, B[2] = ..." becomes its own Declaration and repeats the
    // shared type token.
    Declaration d;
    d.kind = kind;
    d.name = textOf(name);
    d.type = textOf(type);
    d.file = file_;
    // A token line of 0 falls back to the keyword's line.
    d.line = name.line != 0 ? name.line : line;
    if (takeIf('[') && !parseArraySize(d.arraySize, d.arraySizeText)) return false;
    // A const must have '='; a var takes an initializer only when '=' follows.
    if (kind == DeclKind::Const || isPunct(peek(), '=')) {
      const ScanToken equals = take();
      if (!isPunct(equals, '=')) return expected(equals, "\x84=\x93");
      if (!takeExpression(d.initializer)) return false;
    }
    // The declaration is added before its separator is checked, so a complete one is kept even if
    // a bad separator follows.
    index_.add(d);
    const ScanToken separator = take();
    if (isPunct(separator, ',')) continue;
    if (isPunct(separator, ';')) return true;
    return expected(separator, "\x84;\x93");
  }
}

bool FileParser::parseMember(Member& member) {
  const ScanToken type = take();
  if (type.kind != TokenKind::Identifier) return expected(type, "ein Typ");
  const ScanToken name = take();
  if (name.kind != TokenKind::Identifier) return expected(name, "ein Name");
  member.type = textOf(type);
  member.name = textOf(name);
  member.line = name.line;
  // True when no '[' follows; otherwise the result of reading the array size.
  return !takeIf('[') || parseArraySize(member.arraySize, member.arraySizeText);
}

bool FileParser::parseFunction(uint32_t line) {
  const ScanToken type = take();
  if (type.kind != TokenKind::Identifier)
    return expected(type,
                    "ein R\xfc"
                    "ckgabetyp");
  const ScanToken name = take();
  if (name.kind != TokenKind::Identifier) return expected(name, "ein Name");
  Declaration d;
  d.kind = DeclKind::Func;
  d.name = textOf(name);
  d.type = textOf(type);
  d.file = file_;
  d.line = name.line != 0 ? name.line : line;
  // Taken before any parameter is pushed, so firstMember and memberCount cover exactly this
  // function's parameters.
  d.firstMember = static_cast<uint32_t>(index_.members_.size());
  const ScanToken open = take();
  if (!isPunct(open, '(')) return expected(open, "\x84(\x93");
  if (!takeIf(')')) {
    for (;;) {
      const ScanToken var = take();
      // Every parameter must start with the var keyword, as in "func int f(var int a, var string
      // b)".
      if (var.kind != TokenKind::Identifier || KeywordOf(textOf(var)) != Keyword::Var) {
        return expected(var, "\x84var\x93");
      }
      Member parameter;
      if (!parseMember(parameter)) return false;
      index_.members_.push_back(parameter);
      ++d.memberCount;
      const ScanToken separator = take();
      if (isPunct(separator, ')')) break;
      if (!isPunct(separator, ',')) return expected(separator, "\x84,\x93 oder \x84)\x93");
    }
  }
  // A ';' right after the parameter list is a declaration without a body.
  if (takeIf(';')) {
    index_.add(d);
    return true;
  }
  const ScanToken brace = take();
  if (!isPunct(brace, '{')) return expected(brace, "\x84{\x93");
  // bodyBegin is just after '{', and skipBody sets bodyEnd at the closing '}', so the span leaves
  // out both braces.
  d.bodyBegin = brace.end;
  d.bodyLine = brace.line;
  const bool closed = skipBody(d, false);
  // Added even when the body runs to the end of the text; bodyEnd then lies at the end token.
  index_.add(d);
  if (closed) takeIf(';');
  return closed;
}

bool FileParser::parseInstances(DeclKind kind, uint32_t line) {
  Declaration d;
  d.kind = kind;
  d.file = file_;
  // All names are collected first because "instance A, B (C) {...}" shares one body. The same
  // Declaration is then added once per name, changing only name and line, so every copy points to
  // the same field range.
  names_.clear();
  for (;;) {
    const ScanToken name = take();
    if (name.kind != TokenKind::Identifier) return expected(name, "ein Name");
    names_.push_back(name);
    if (!takeIf(',')) break;
  }
  const ScanToken open = take();
  if (!isPunct(open, '(')) return expected(open, "\x84(\x93");
  const ScanToken parent = take();
  if (parent.kind != TokenKind::Identifier) return expected(parent, "eine Klasse oder ein Prototyp");
  const ScanToken close = take();
  if (!isPunct(close, ')')) return expected(close, "\x84)\x93");
  d.type = textOf(parent);
  bool closed = true;
  // A ';' right after ')' means the instance has no body.
  if (!takeIf(';')) {
    const ScanToken brace = take();
    if (!isPunct(brace, '{')) return expected(brace, "\x84{\x93 oder \x84;\x93");
    d.bodyBegin = brace.end;
    d.bodyLine = brace.line;
    closed = skipBody(d, true);
    if (closed) takeIf(';');
  }
  for (const ScanToken& name : names_) {
    d.name = textOf(name);
    d.line = name.line != 0 ? name.line : line;
    index_.add(d);
  }
  return closed;
}

bool FileParser::parseClass(uint32_t line) {
  const ScanToken name = take();
  if (name.kind != TokenKind::Identifier) return expected(name, "ein Name");
  Declaration d;
  d.kind = DeclKind::Class;
  d.name = textOf(name);
  d.file = file_;
  d.line = name.line != 0 ? name.line : line;
  // Members pushed inside the loop follow this index. The class is added even if it breaks off, so
  // members already read stay attached to it.
  d.firstMember = static_cast<uint32_t>(index_.members_.size());
  const ScanToken brace = take();
  if (!isPunct(brace, '{')) return expected(brace, "\x84{\x93");
  bool closed = false;
  while (!closed) {
    const ScanToken t = take();
    if (isPunct(t, '}')) {
      closed = true;
    } else if (isPunct(t, ';')) {
      continue;
    } else if (t.kind == TokenKind::Identifier && KeywordOf(textOf(t)) == Keyword::Var) {
      Member member;
      if (!parseMember(member)) break;
      index_.members_.push_back(member);
      ++d.memberCount;
      // "var int a, b;": further names of the same type.
      bool ok = true;
      // "var int a, b[3];" gives two members, both of type int, and each keeps its own array size.
      while (ok && takeIf(',')) {
        const ScanToken more = take();
        if (more.kind != TokenKind::Identifier) {
          ok = expected(more, "ein Name");
          break;
        }
        Member next;
        next.type = member.type;
        next.name = textOf(more);
        next.line = more.line;
        if (takeIf('[')) ok = parseArraySize(next.arraySize, next.arraySizeText);
        index_.members_.push_back(next);
        ++d.memberCount;
      }
      // Leaving with closed still false returns false, and run then recovers.
      if (!ok) break;
      const ScanToken end = take();
      if (!isPunct(end, ';')) {
        expected(end, "\x84;\x93");
        break;
      }
    } else {
      expected(t, "\x84var\x93 oder \x84}\x93");
      break;
    }
  }
  index_.add(d);
  if (closed) takeIf(';');
  return closed;
}

// depth starts at 1 for the '{' the caller already took. A field is an identifier at depth 1 that
// starts a statement (right after '{', '}' or ';') and is followed by '='. Thus "name = X; flags =
// 0;" yields two fields, while "{ x = 1; }" nested at depth 2 yields none. A field's value stops
// before its ';', which the next loop pass takes.
bool FileParser::skipBody(Declaration& d, bool collectFields) {
  // Taken before the body is read, so the count below covers only this body's fields.
  const uint32_t firstField = static_cast<uint32_t>(index_.fields_.size());
  int depth = 1;
  bool statementStart = true;
  for (;;) {
    const ScanToken t = take();
    if (t.kind == TokenKind::End) {
      // The body span runs to the end of the text.
      d.bodyEnd = t.begin;
      return fail(t,
                  "Die Datei endet vor der schlie\xdf"
                  "enden Klammer \x84}\x93 (ge\xf6"
                  "ffnet in Zeile " +
                      std::to_string(d.bodyLine) + ")");
    }
    if (t.kind == TokenKind::Punct && t.end - t.begin == 1) {
      const char c = text_[t.begin];
      if (c == '{') {
        ++depth;
        statementStart = true;
        continue;
      }
      if (c == '}') {
        if (--depth == 0) {
          d.bodyEnd = t.begin;
          break;
        }
        statementStart = true;
        continue;
      }
      if (c == ';') {
        statementStart = true;
        continue;
      }
    }
    if (collectFields && depth == 1 && statementStart && t.kind == TokenKind::Identifier &&
        isPunct(peek(), '=')) {
      take();
      FieldAssignment field;
      field.name = textOf(t);
      field.line = t.line;
      if (!takeExpression(field.value)) return false;
      index_.fields_.push_back(field);
    }
    statementStart = false;
  }
  // Function bodies keep the field range left in d.
  if (collectFields) {
    d.firstField = firstField;
    d.fieldCount = static_cast<uint32_t>(index_.fields_.size()) - firstField;
  }
  return true;
}

}  // namespace pw::mod

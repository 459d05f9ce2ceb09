#pragma once
// Reads the top-level declarations of one Daedalus file into a DeclarationIndex: const and var (also
// arrays and comma lists), func with its parameters, instance (also several names) and prototype with
// the body's "name = value" statements, class with its members. Bodies are skipped by their braces.
// The first parse error of the file becomes a message; reading goes on after the next ';' or the
// closing brace of the declaration.

#include <cstdint>
#include <string_view>
#include <vector>

#include "mod/declaration_index.h"
#include "mod/script_scanner.h"

namespace pw::mod {

class FileParser {
 public:
  FileParser(DeclarationIndex& index, uint32_t file, std::string_view text);
  void run();

 private:
  const ScanToken& peek();
  ScanToken take();
  std::string_view textOf(const ScanToken& t) const { return scanner_.textOf(t); }
  bool isPunct(const ScanToken& t, char c) const { return IsPunct(text_, t, c); }
  bool takeIf(char c);

  // False when the declaration broke off (the error is reported).
  bool parseDeclaration(const ScanToken& keyword);
  bool parseVariables(DeclKind kind, uint32_t line);
  bool parseFunction(uint32_t line);
  bool parseInstances(DeclKind kind, uint32_t line);
  bool parseClass(uint32_t line);
  // A parameter or member: "TYPE NAME" and an optional "[SIZE]".
  bool parseMember(Member& member);
  bool parseArraySize(int32_t& size, std::string_view& text);
  // The text of the tokens up to a ',' or ';' of depth 0 (not taken); false at the end of the text.
  bool takeExpression(std::string_view& expression);
  // From just after '{' to its '}' (taken): the body's span; fields for instances and prototypes.
  bool skipBody(Declaration& d, bool collectFields);

  bool fail(const ScanToken& at, std::string text);
  bool expected(const ScanToken& at, std::string_view what);
  void recover();

  DeclarationIndex& index_;
  uint32_t file_;
  std::string_view text_;
  ScriptScanner scanner_;
  ScanToken peeked_;
  bool havePeeked_ = false;
  bool failed_ = false;           // one message per file
  std::vector<ScanToken> names_;  // the names of one instance declaration
};

}  // namespace pw::mod

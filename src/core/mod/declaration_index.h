#pragma once
// The declarations of a set of Daedalus files: every func, instance, prototype, class (with its
// members), const and var, found by name with letter case ignored, as the game's compiler finds them.
// Built in one pass over each file's text; the index keeps the texts, and names, types and
// initializers are views into them.
//
// Looking up, for other parts of the program (all names any letter case):
//
//   const Declaration* d = index.find("LOG_RUNNING");   // the first declaration of the name, or null
//   index.intValue("LOG_RUNNING")                        // std::optional<int32_t>: 2
//   index.stringValue("DIALOG_ENDE")                     // const std::string* "ENDE", or null
//   index.intValue("TAB", 3)                             // element 3 of const int TAB[5] = {...}
//   index.value(*d, 0)                                   // the ConstValue of element 0 (kind None when
//                                                        // the initializer is no constant expression)
//
// A const's value is known when its initializer is a literal or a constant expression over literals
// and other constants (+ - * / % << >> & | ! ~ && || < <= > >= == !=, parentheses); a var has no
// initializer in Daedalus and its value is 0 or "" at the start of a game. Evaluated once when the
// index is finished (Finish), so that lookups change nothing and may run on any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/no_case.h"

namespace pw::mod {

enum class DeclKind : uint8_t { Const, Var, Func, Instance, Prototype, Class };

// What a type word names.
enum class BaseType : uint8_t { Void, Int, Float, String, Func, Instance, Class, Unknown };

// "int", "STRING", "c_npc" → Int, String, Class (a class name), "instance" → Instance (any).
BaseType BaseTypeOf(std::string_view typeWord);

struct ConstValue {
  enum class Kind : uint8_t { None, Int, Float, String };
  Kind kind = Kind::None;
  int32_t number = 0;
  float real = 0;
  std::string text;  // Windows-1252, without quotes
};

inline constexpr uint32_t kNoDeclaration = UINT32_MAX;

struct Declaration {
  DeclKind kind = DeclKind::Var;
  std::string_view name;  // as written
  // const, var, member, parameter: its type word; func: the return type; instance and prototype: the
  // class or prototype in parentheses. Empty for a class.
  std::string_view type;
  uint32_t file = 0;  // index into files(); kEngineFile for the engine's built-ins
  uint32_t line = 0;  // 1-based
  // Arrays: the element count (-1 when the size is no constant the index can evaluate); 0 for none.
  int32_t arraySize = 0;
  std::string_view arraySizeText;
  // const: the text after '=' up to ';' (an array's "{ ... }" included), trimmed.
  std::string_view initializer;
  uint32_t firstValue = 0;  // const: its values in values(), arraySize of them or one
  uint32_t valueCount = 0;
  // func: its parameters; class: its members; both in members().
  uint32_t firstMember = 0;
  uint32_t memberCount = 0;
  // instance and prototype: the class reached through the prototypes; class: itself.
  uint32_t classDecl = kNoDeclaration;
  // instance and prototype: "name = value;" statements of its body (depth 0), in fields().
  uint32_t firstField = 0;
  uint32_t fieldCount = 0;
  // func, instance, prototype: the body between its braces, as byte offsets into the file's text,
  // and the line the body starts on. Both 0 when there is no body.
  uint32_t bodyBegin = 0;
  uint32_t bodyEnd = 0;
  uint32_t bodyLine = 0;
  // The next declaration of the same name (any case): the game refuses such a redeclaration.
  uint32_t nextSameName = kNoDeclaration;
};

// A parameter or a class member.
struct Member {
  std::string_view name;
  std::string_view type;
  int32_t arraySize = 0;  // as for Declaration
  std::string_view arraySizeText;
  uint32_t line = 0;
};

// "name = value" at the top of an instance or prototype body.
struct FieldAssignment {
  std::string_view name;
  std::string_view value;  // trimmed text up to the ';'
  uint32_t line = 0;
};

struct SourceFile {
  std::string path;        // as shown: relative to the folder of Gothic.src, '/' between parts (Windows-1252)
  std::string diskPath;    // where it was read (UTF-8)
  std::string_view text;   // Windows-1252, as read (the index holds the bytes)
  uint32_t infoCount = 0;  // its C_INFO instances (the dialogues)
};

// A problem found while reading, reported once: "file:line: text".
struct IndexMessage {
  std::string file;  // Windows-1252; empty for a message about the whole set
  uint32_t line = 0;
  std::string text;  // German, Windows-1252
};

inline constexpr uint32_t kEngineFile = UINT32_MAX;

class DeclarationIndex {
 public:
  DeclarationIndex() = default;
  DeclarationIndex(const DeclarationIndex&) = delete;
  DeclarationIndex& operator=(const DeclarationIndex&) = delete;
  DeclarationIndex(DeclarationIndex&&) = default;
  DeclarationIndex& operator=(DeclarationIndex&&) = default;

  // Reads one file's declarations; parse errors become messages (one per file) and reading goes on
  // after them. The text is moved into the index.
  void addFile(std::string path, std::string diskPath, std::string text);
  // Adds the engine's built-in functions and variables (a data file of the program) for every name
  // no file declares.
  void addEngineExternals();
  // Follows prototypes to classes, counts the dialogues, evaluates constants. Call once, last.
  void finish();

  // The first declaration of `name` (any case), or null.
  const Declaration* find(std::string_view name) const;
  // Every declaration of the name, in reading order.
  std::vector<const Declaration*> findAll(std::string_view name) const;
  const Declaration* next(const Declaration& d) const {
    return d.nextSameName == kNoDeclaration ? nullptr : &decls_[d.nextSameName];
  }

  // Constant values (see the top of this file). nullopt / null when the name is no constant of that
  // type, or its value could not be evaluated.
  std::optional<int32_t> intValue(std::string_view name, size_t element = 0) const;
  const std::string* stringValue(std::string_view name, size_t element = 0) const;
  const ConstValue* value(const Declaration& d, size_t element = 0) const;

  // A class member or function parameter by name (any case); null when none.
  const Member* member(const Declaration& classOrFunc, std::string_view name) const;
  const Member* membersOf(const Declaration& d) const { return members_.data() + d.firstMember; }
  const FieldAssignment* fieldsOf(const Declaration& d) const { return fields_.data() + d.firstField; }
  // The class of an instance, prototype or class; null when it cannot be followed.
  const Declaration* classOf(const Declaration& d) const {
    return d.classDecl == kNoDeclaration ? nullptr : &decls_[d.classDecl];
  }
  // Whether the instance's class is `className` (any case).
  bool isInstanceOf(const Declaration& d, std::string_view className) const;

  const std::vector<Declaration>& declarations() const { return decls_; }
  uint32_t indexOf(const Declaration& d) const { return static_cast<uint32_t>(&d - decls_.data()); }
  const std::vector<SourceFile>& files() const { return files_; }
  // The file's shown path; "<Engine>" for the engine's built-ins.
  std::string_view fileName(uint32_t file) const;
  const std::vector<IndexMessage>& messages() const { return messages_; }
  void addMessage(IndexMessage message) { messages_.push_back(std::move(message)); }
  size_t byteCount() const { return bytes_; }

 private:
  friend class FileParser;
  uint32_t add(Declaration d);
  void evaluateAll();
  void resolveClasses();

  std::vector<SourceFile> files_;
  std::vector<Declaration> decls_;
  std::vector<Member> members_;
  std::vector<FieldAssignment> fields_;
  std::vector<ConstValue> values_;
  std::vector<IndexMessage> messages_;
  // name -> first and last declaration of it
  std::unordered_map<std::string_view, std::pair<uint32_t, uint32_t>, NoCaseHash, NoCaseEqual> names_;
  // The texts the views point into; each on its own, so that they never move.
  std::vector<std::unique_ptr<const std::string>> texts_;
  size_t bytes_ = 0;
};

}  // namespace pw::mod

#pragma once
// Walks the declarations of the lists' scripts and resolves every name in them against the lists,
// the mod and the engine's built-ins (the rules are those of mod_check.h); reports at list lines.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/list_check.h"
#include "check/list_script.h"
#include "mod/declaration_index.h"
#include "mod/script_scanner.h"

namespace pw {

class ScriptNameChecker {
 public:
  // `lists` holds one file per list, its script; `scripts` the same scripts with their list lines.
  // Declarations of the mod in an excluded file count for nothing (the file a list replaces).
  ScriptNameChecker(const mod::DeclarationIndex& mod, const mod::DeclarationIndex& lists,
                    const std::vector<ListScript>& scripts, std::vector<bool> excludedModFiles);

  // The problems of list `file`, appended in the order found.
  void check(uint32_t file, std::vector<Problem>& problems);

  // What a place in the script expects of a name or value.
  struct Expected {
    enum class Kind : uint8_t { Any, Function, Number, Text, Func, Instance, Class, Parent, Npc, Dialogue };
    Kind kind = Kind::Any;
    std::string_view className;  // Instance: the class when it is one
  };

 private:
  // What a name stands for.
  struct Symbol {
    enum class Kind : uint8_t { None, Local, Member, Declared };
    Kind kind = Kind::None;
    std::string_view type;  // Local, Member: the type word
    const mod::Declaration* decl = nullptr;
    const mod::DeclarationIndex* owner = nullptr;
    explicit operator bool() const { return kind != Kind::None; }
  };
  // The kind of a value, as far as it is clear.
  struct Value {
    enum class Kind : uint8_t { Unknown, Number, Real, Text, Function, FuncValue, Instance, Type };
    Kind kind = Kind::Unknown;
    std::string_view className;  // Instance: its class when known
    bool constant = false;       // a literal or a constant, not a variable
  };
  struct Local {
    std::string_view name;
    std::string_view type;
  };
  // Where a body is walked: a function (its parameters and locals) or an instance (its class).
  struct Scope {
    std::vector<Local> locals;
    const mod::Declaration* classDecl = nullptr;
    const mod::DeclarationIndex* classOwner = nullptr;
    bool classUnknown = false;  // an instance whose class cannot be found: its fields are not checked
    bool isInfo = false;        // an instance of C_INFO
  };

  void checkDeclaration(const mod::Declaration& d);
  void checkTypeWord(std::string_view type);
  void checkParent(const mod::Declaration& d);
  void checkDuplicateDialogue(const mod::Declaration& d);
  void walk(std::string_view text, uint32_t begin, uint32_t end, Scope& scope, bool isFunction);
  void collectLocals(Scope& scope);
  size_t declaration(size_t i, Scope& scope);
  void call(size_t i, Scope& scope);
  void assignment(size_t i, Scope& scope);
  void reference(size_t i, Scope& scope);
  void memberAccess(size_t object, size_t member, Scope& scope);

  Symbol resolve(std::string_view name, const Scope& scope) const;
  const mod::Declaration* findGlobal(std::string_view name, const mod::DeclarationIndex** owner) const;
  // The class an instance or prototype reaches through its prototypes; null when none.
  const mod::Declaration* classOf(const mod::Declaration& d, const mod::DeclarationIndex& owner,
                                  const mod::DeclarationIndex** classOwner) const;
  const mod::Declaration* classNamed(std::string_view type, const mod::DeclarationIndex** owner) const;
  Value valueOf(const Symbol& symbol) const;
  Value valueOfTokens(size_t first, size_t last, const Scope& scope) const;
  Expected expectedOf(std::string_view typeWord) const;
  // Empty when the value fits; else what it is, for the message.
  std::string misfit(const Value& value, const Expected& expected) const;

  void unknown(std::string_view name, const Expected& expected, const Scope& scope);
  std::string suggestion(std::string_view name, const Expected& expected, const Scope& scope);
  std::string searchSuggestion(std::string_view name, const Expected& expected, const Scope& scope) const;
  void report(std::string_view at, std::string text);

  std::string_view word(size_t i) const {
    return text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
  }
  bool punct(size_t i, char c) const { return i < tokens_.size() && mod::IsPunct(text_, tokens_[i], c); }
  bool isIdentifier(size_t i) const {
    return i < tokens_.size() && tokens_[i].kind == mod::TokenKind::Identifier;
  }

  const mod::DeclarationIndex& mod_;
  const mod::DeclarationIndex& lists_;
  const std::vector<ListScript>& scripts_;
  std::vector<bool> excluded_;

  // The list being checked.
  uint32_t file_ = 0;
  std::string_view text_;
  std::vector<Problem>* problems_ = nullptr;
  std::set<std::pair<int, std::string>> reported_;
  // The body being walked.
  std::vector<mod::ScanToken> tokens_;
  std::vector<Expected> expect_;
  std::vector<bool> skip_;
  // Suggestions found, by kind and folded name: a name mistyped on many lines is looked up once, and
  // after kMaxSuggestionSearches different ones no more are looked for (each scans every name).
  std::map<std::pair<int, std::string>, std::string> suggestions_;
  size_t searches_ = 0;
  static constexpr size_t kMaxSuggestionSearches = 400;
};

}  // namespace pw

/*
 * Builds and queries the index. addFile stores each text and lets FileParser add its declarations
 * through add; addEngineExternals adds built-ins; finish resolves classes, counts C_INFO instances
 * and evaluates constants. add chains declarations of one name, keeping the chain's head and tail
 * in names_, so find gives the first and next walks the rest. Calls need this order: files, then
 * externals, then finish once, then lookups, because finish fills classDecl, infoCount, arraySize
 * and the values that value reads.
 */
#include "mod/declaration_index.h"

#include "mod/const_expression.h"
#include "mod/engine_externals.h"
#include "mod/file_parser.h"
#include "text/cp1252.h"

namespace pw::mod {
namespace {

// Bounds the walk through prototypes, so a chain of prototypes that loops stops after 64 steps.
constexpr int kMaxPrototypeDepth = 64;

// A var's start value for the scalar types. The values are statics, so value can return a pointer
// to them that stays valid; other types have none.
const ConstValue& ZeroOf(BaseType type) {
  static const ConstValue zeroInt{ConstValue::Kind::Int, 0, 0, {}};
  static const ConstValue zeroFloat{ConstValue::Kind::Float, 0, 0, {}};
  static const ConstValue emptyText{ConstValue::Kind::String, 0, 0, {}};
  static const ConstValue none;
  switch (type) {
    case BaseType::Int:
      return zeroInt;
    case BaseType::Float:
      return zeroFloat;
    case BaseType::String:
      return emptyText;
    default:
      return none;
  }
}

}  // namespace

// Keywords map to their type, any other non-empty word is taken as a class name, and an empty word
// is Unknown.
BaseType BaseTypeOf(std::string_view word) {
  switch (KeywordOf(word)) {
    case Keyword::Int:
      return BaseType::Int;
    case Keyword::Float:
      return BaseType::Float;
    case Keyword::String:
      return BaseType::String;
    case Keyword::Func:
      return BaseType::Func;
    case Keyword::Void:
      return BaseType::Void;
    case Keyword::Instance:
      return BaseType::Instance;
    default:
      return word.empty() ? BaseType::Unknown : BaseType::Class;
  }
}

// Returns the new id. For a repeated name, the previous tail's nextSameName points to the new one
// and the tail moves on, while the head stays the first: adding "A" (0) and then "a" (1) gives
// names_ "a" → (0, 1) and decls_[0].nextSameName = 1.
uint32_t DeclarationIndex::add(Declaration d) {
  const auto id = static_cast<uint32_t>(decls_.size());
  decls_.push_back(d);
  const auto [it, inserted] = names_.try_emplace(decls_.back().name, id, id);
  if (!inserted) {
    decls_[it->second.second].nextSameName = id;
    it->second.second = id;
  }
  return id;
}

// Each text gets its own unique_ptr, so growing texts_ moves only pointers and the views in files
// and declarations stay valid. The file's index is taken before the push, so the parser tags
// declarations with it.
void DeclarationIndex::addFile(std::string path, std::string diskPath, std::string text) {
  const auto file = static_cast<uint32_t>(files_.size());
  bytes_ += text.size();
  texts_.push_back(std::make_unique<const std::string>(std::move(text)));
  files_.push_back(SourceFile{std::move(path), std::move(diskPath), *texts_.back(), 0});
  FileParser(*this, file, files_.back().text).run();
}

void DeclarationIndex::addEngineExternals() {
  for (const EngineExternal& external : ReadEngineExternals(EngineExternalsText())) {
    // A name the mod declares itself wins.
    if (names_.count(external.name) != 0) continue;
    Declaration d;
    d.kind = external.isVariable ? DeclKind::Var : DeclKind::Func;
    d.name = external.name;
    d.type = external.type;
    d.file = kEngineFile;
    // Parameters go to the end of members_, so firstMember and memberCount address exactly this
    // external's block.
    d.firstMember = static_cast<uint32_t>(members_.size());
    d.memberCount = static_cast<uint32_t>(external.parameters.size());
    for (const auto& [type, name] : external.parameters) {
      Member parameter;
      parameter.type = type;
      parameter.name = name;
      members_.push_back(parameter);
    }
    add(d);
  }
}

void DeclarationIndex::finish() {
  resolveClasses();
  for (const Declaration& d : decls_) {
    // Engine declarations are skipped because kEngineFile is no index into files_.
    if (d.kind == DeclKind::Instance && d.file != kEngineFile && isInstanceOf(d, "C_INFO"))
      ++files_[d.file].infoCount;
  }
  evaluateAll();
}

void DeclarationIndex::resolveClasses() {
  for (Declaration& d : decls_) {
    // A class is its own class, so classOf works for it too.
    if (d.kind == DeclKind::Class) d.classDecl = indexOf(d);
  }
  for (Declaration& d : decls_) {
    if (d.kind != DeclKind::Instance && d.kind != DeclKind::Prototype) continue;
    // Through the prototypes (a chain ends at a class, or at a name that is neither).
    const Declaration* at = &d;
    // Example: for instance X(PROTO_A), prototype PROTO_A(C_NPC) and class C_NPC, the first step
    // finds PROTO_A, the second finds the class, and X.classDecl becomes the class's index.
    for (int depth = 0; depth < kMaxPrototypeDepth; ++depth) {
      const Declaration* parent = find(at->type);
      if (parent == nullptr) break;
      if (parent->kind == DeclKind::Class) {
        d.classDecl = indexOf(*parent);
        break;
      }
      // An instance as parent, a prototype naming itself or a type that names no declaration
      // leaves classDecl unset.
      if (parent->kind != DeclKind::Prototype || parent == at) break;
      at = parent;
    }
  }
}

// Evaluates depth-first on demand: while an initializer is folded, lookup first evaluates the
// constant it names, so a constant may refer to one declared later. A constant reached again while
// busy still has valueCount 0, so its lookup gives null and the expression that named it fails.
void DeclarationIndex::evaluateAll() {
  enum : uint8_t { kOpen, kBusy, kDone };
  std::vector<uint8_t> state(decls_.size(), kOpen);
  ConstLookup lookup;
  // An array size must fold to a positive int, and anything else, 0 included, records -1. Example:
  // [MAX*2] with MAX = 3 gives 6.
  const auto evaluateSize = [&lookup](std::string_view text) -> int32_t {
    if (text.empty()) return -1;
    const ConstValue v = EvaluateConstExpression(text, BaseType::Int, lookup);
    return v.kind == ConstValue::Kind::Int && v.number > 0 ? v.number : -1;
  };
  std::function<void(uint32_t)> evaluate = [&](uint32_t id) {
    if (state[id] != kOpen) return;
    state[id] = kBusy;  // a constant that names itself, directly or not, gets no value
    Declaration& d = decls_[id];
    if (!d.arraySizeText.empty()) d.arraySize = evaluateSize(d.arraySizeText);
    if (d.kind == DeclKind::Const) {
      const BaseType type = BaseTypeOf(d.type);
      std::vector<ConstValue> values;
      if (!d.arraySizeText.empty()) {
        // Each element is evaluated on its own. A text that is no brace list gives no values, so
        // every element lookup on the constant fails.
        for (const std::string_view element : ArrayElements(d.initializer))
          values.push_back(EvaluateConstExpression(element, type, lookup));
      } else {
        values.push_back(EvaluateConstExpression(d.initializer, type, lookup));
      }
      // Values are collected locally first because the nested evaluations that lookups trigger
      // append their own values to values_; appending afterwards keeps this constant's values
      // contiguous.
      decls_[id].firstValue = static_cast<uint32_t>(values_.size());
      decls_[id].valueCount = static_cast<uint32_t>(values.size());
      for (ConstValue& v : values) values_.push_back(std::move(v));
    }
    state[id] = kDone;
  };
  // Assigned after evaluate is built because the two refer to each other; evaluateSize captures
  // lookup by reference, so it sees this function. Negative elements give null.
  lookup = [&](std::string_view name, int32_t element) -> const ConstValue* {
    const Declaration* d = find(name);
    if (d == nullptr || d->kind != DeclKind::Const || element < 0) return nullptr;
    evaluate(indexOf(*d));
    return value(*d, static_cast<size_t>(element));
  };
  for (uint32_t id = 0; id < decls_.size(); ++id) evaluate(id);
  // Member sizes are folded after every constant has its value, so a size may name any constant.
  for (Member& m : members_) {
    if (!m.arraySizeText.empty()) m.arraySize = evaluateSize(m.arraySizeText);
  }
}

const Declaration* DeclarationIndex::find(std::string_view name) const {
  const auto it = names_.find(name);
  // The head of the chain, the first declaration of the name that was read.
  return it == names_.end() ? nullptr : &decls_[it->second.first];
}

std::vector<const Declaration*> DeclarationIndex::findAll(std::string_view name) const {
  std::vector<const Declaration*> all;
  for (const Declaration* d = find(name); d != nullptr; d = next(*d)) all.push_back(d);
  return all;
}

const ConstValue* DeclarationIndex::value(const Declaration& d, size_t element) const {
  // A const element past its values gives null. A var gives the shared zero of its type for each
  // index below its size, or only index 0 when it is no array or its size is unknown: var int A[3]
  // gives 0 for elements 0 to 2 and null for 3.
  if (d.kind == DeclKind::Const) return element < d.valueCount ? &values_[d.firstValue + element] : nullptr;
  if (d.kind != DeclKind::Var) return nullptr;
  const size_t count = d.arraySize > 0 ? static_cast<size_t>(d.arraySize) : 1;
  if (element >= count) return nullptr;
  const ConstValue& zero = ZeroOf(BaseTypeOf(d.type));
  return zero.kind == ConstValue::Kind::None ? nullptr : &zero;
}

std::optional<int32_t> DeclarationIndex::intValue(std::string_view name, size_t element) const {
  const Declaration* d = find(name);
  const ConstValue* v = d == nullptr ? nullptr : value(*d, element);
  if (v == nullptr || v->kind != ConstValue::Kind::Int) return std::nullopt;
  return v->number;
}

const std::string* DeclarationIndex::stringValue(std::string_view name, size_t element) const {
  const Declaration* d = find(name);
  const ConstValue* v = d == nullptr ? nullptr : value(*d, element);
  return v == nullptr || v->kind != ConstValue::Kind::String ? nullptr : &v->text;
}

const Member* DeclarationIndex::member(const Declaration& d, std::string_view name) const {
  const Declaration* owner = &d;
  // Instances and prototypes search their class's members; a func or class searches its own.
  if (d.kind == DeclKind::Instance || d.kind == DeclKind::Prototype) owner = classOf(d);
  if (owner == nullptr) return nullptr;
  const Member* first = membersOf(*owner);
  for (uint32_t k = 0; k < owner->memberCount; ++k) {
    if (Cp1252EqualsNoCase(first[k].name, name)) return &first[k];
  }
  return nullptr;
}

bool DeclarationIndex::isInstanceOf(const Declaration& d, std::string_view className) const {
  const Declaration* c = classOf(d);
  return c != nullptr && Cp1252EqualsNoCase(c->name, className);
}

std::string_view DeclarationIndex::fileName(uint32_t file) const {
  // Out-of-range file indices are also reported as the engine.
  if (file == kEngineFile || file >= files_.size()) return "<Engine>";
  return files_[file].path;
}

}  // namespace pw::mod

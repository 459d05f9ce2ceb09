/*
 * Builds the three NPC lists from a finished declaration index and writes them as files. Each
 * C_NPC instance outside the engine file adds one line to every list: its name, its evaluated
 * voice and its script's disk path. The lines of the three lists therefore match by position.
 */
#include "mod/npc_lists_from_mod.h"

#include "mod/const_expression.h"
#include "settings/npc_lists.h"
#include "text/cp1252.h"

namespace pw::mod {
namespace {

// Bounds the walk up the prototype chain, so a chain that loops past the self-check ends after 64
// steps.
constexpr int kMaxChain = 64;

// The value text of "voice = …" in the instance's body, else in its prototypes'.
std::string_view VoiceText(const DeclarationIndex& index, const Declaration& npc) {
  const Declaration* at = &npc;
  for (int depth = 0; at != nullptr && depth < kMaxChain; ++depth) {
    const FieldAssignment* fields = index.fieldsOf(*at);
    // The last assignment counts, as the body runs.
    for (uint32_t k = at->fieldCount; k-- > 0;) {
      if (Cp1252EqualsNoCase(fields[k].name, "voice")) return fields[k].value;
    }
    const Declaration* parent = index.find(at->type);
    // Only a parent that is a prototype is followed. A class, a missing type or a declaration
    // naming itself ends the walk.
    at = parent != nullptr && parent->kind == DeclKind::Prototype && parent != at ? parent : nullptr;
  }
  return {};
}

std::string ListText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace

ModNpcLists NpcListsFromMod(const DeclarationIndex& index) {
  ModNpcLists lists;
  // Lets the voice expression read constants. A name that is no constant, or an element below
  // zero, gives no value.
  const ConstLookup lookup = [&index](std::string_view name, int32_t element) -> const ConstValue* {
    const Declaration* d = index.find(name);
    if (d == nullptr || d->kind != DeclKind::Const || element < 0) return nullptr;
    return index.value(*d, static_cast<size_t>(element));
  };
  for (const Declaration& d : index.declarations()) {
    if (d.kind != DeclKind::Instance || d.file == kEngineFile || !index.isInstanceOf(d, "C_NPC")) continue;
    // A name declared again later stands once, where the game has it.
    if (index.find(d.name) != &d) continue;
    lists.names.emplace_back(d.name);
    const std::string_view voice = VoiceText(index, d);
    // A voice that is missing or does not evaluate to an int still adds an empty line, so the
    // lists stay aligned.
    const ConstValue value =
        voice.empty() ? ConstValue{} : EvaluateConstExpression(voice, BaseType::Int, lookup);
    lists.voices.push_back(value.kind == ConstValue::Kind::Int ? std::to_string(value.number)
                                                               : std::string());
    lists.paths.push_back(Utf8ToCp1252(index.files()[d.file].diskPath));
  }
  return lists;
}

std::vector<std::string> ExistingNpcLists(const std::string& dir) {
  std::vector<std::string> existing;
  for (const char* name : {kNpcInstanceList, kNpcVoiceList, kNpcPathList}) {
    if (!IsMissing(dir + name)) existing.emplace_back(name);
  }
  return existing;
}

FileResult WriteNpcLists(const std::string& dir, const ModNpcLists& lists) {
  // Each write runs only after the one before succeeded, so the first failure is returned and the
  // later files are left untouched.
  FileResult result = WriteFileSafely(dir + kNpcInstanceList, ListText(lists.names));
  if (result) result = WriteFileSafely(dir + kNpcVoiceList, ListText(lists.voices));
  if (result) result = WriteFileSafely(dir + kNpcPathList, ListText(lists.paths));
  return result;
}

}  // namespace pw::mod

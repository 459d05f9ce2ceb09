// Any bytes as a mod and a list: the part before the first byte 0x1E is read as a script file of the
// mod into the declaration index (with the engine's built-ins), the rest (or all, without that byte)
// as a .dia list checked against it. Reading never fails; every constant's value is of its type; the
// check names only lines of the list, in order, and its NPC lists have a voice and a path per NPC.

#include <cstdint>
#include <string>
#include <vector>

#include "check/mod_check.h"
#include "dialogue/dia_file.h"
#include "fuzz_support.h"
#include "mod/declaration_index.h"
#include "mod/npc_lists_from_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pw;
  const std::string_view input = fuzz::AsText(data, size);
  const size_t split = input.find('\x1e');
  const std::string_view script = input.substr(0, split);
  const std::string_view listText = split == std::string_view::npos ? input : input.substr(split + 1);

  mod::DeclarationIndex index;
  index.addFile("a.d", "/mod/a.d", std::string(script));
  index.addEngineExternals();
  index.finish();
  FUZZ_CHECK(index.messages().size() <= 1);
  for (const mod::Declaration& d : index.declarations()) {
    FUZZ_CHECK(index.find(d.name) != nullptr);
    for (size_t k = 0; k < 3; ++k) {
      const mod::ConstValue* v = index.value(d, k);
      if (v == nullptr || v->kind == mod::ConstValue::Kind::None) continue;
      const mod::BaseType type = mod::BaseTypeOf(d.type);
      if (type == mod::BaseType::Int) FUZZ_CHECK(v->kind == mod::ConstValue::Kind::Int);
      if (type == mod::BaseType::String) FUZZ_CHECK(v->kind == mod::ConstValue::Kind::String);
    }
  }
  const mod::ModNpcLists lists = mod::NpcListsFromMod(index);
  FUZZ_CHECK(lists.voices.size() == lists.names.size() && lists.paths.size() == lists.names.size());

  const VectorLineList list(SplitLines(listText));
  int last = 0;
  for (const Problem& problem : CheckDialogueListWithMod(list, nullptr, &index, "a.dia")) {
    FUZZ_CHECK(problem.line >= last && problem.line < list.count());
    FUZZ_CHECK(!problem.text.empty());
    last = problem.line;
  }
  return 0;
}

#include "check/list_script.h"

#include <algorithm>

#include "compile/convert.h"
#include "dialogue/state.h"

namespace pw {

int ListScript::lineAt(uint32_t offset) const {
  const auto after =
      std::upper_bound(lines.begin(), lines.end(), offset,
                       [](uint32_t at, const std::pair<uint32_t, int>& entry) { return at < entry.first; });
  return after == lines.begin() ? -1 : std::prev(after)->second;
}

ListScript ScriptOfList(const LineList& list) {
  ListScript script;
  ScriptOutput output;
  ProgramState state;
  int line = 0;
  ConvertHooks hooks;
  // The run calls this before each line, from the first on, in order.
  hooks.beforeLine = [&] { script.lines.emplace_back(static_cast<uint32_t>(output.text().size()), line++); };
  hooks.afterOwnCode = [&](int index, std::string_view) {
    // The element's code lines are the pieces appended since its head line, one list line each.
    const std::string& text = output.text();
    const uint32_t start = script.lines.back().first;
    int codeLine = index + 1;
    for (size_t at = start; at < text.size(); ++codeLine) {
      script.lines.emplace_back(static_cast<uint32_t>(at), codeLine);
      const size_t end = text.find("\r\n", at);
      at = end == std::string::npos ? text.size() : end + 2;
    }
  };
  ConvertDialogueList(state, list, output, hooks);
  script.text = output.take();
  return script;
}

}  // namespace pw

#include "mod/map_choices.h"

namespace pw::mod {

void ResolveChoiceConstants(map::DialogueMap& map, const DeclarationIndex& index) {
  for (map::Node& node : map.nodes) {
    if (!node.choiceIsConstant || node.choiceText.empty()) continue;
    if (const std::string* text = index.stringValue(node.choiceText)) {
      node.choiceText = *text;
      node.choiceIsConstant = false;
    }
  }
}

}  // namespace pw::mod

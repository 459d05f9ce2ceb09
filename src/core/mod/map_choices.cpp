/*
 * Walks the dialogue map's nodes and edges and replaces each choice constant with the text the
 * index holds for it, marking it as plain text from then on.
 */
#include "mod/map_choices.h"

namespace pw::mod {

void ResolveChoiceConstants(map::DialogueMap& map, const DeclarationIndex& index) {
  for (map::Node& node : map.nodes) {
    if (!node.choiceIsConstant || node.choiceText.empty()) continue;
    // A name the index holds no text for stays a constant, unchanged.
    if (const std::string* text = index.stringValue(node.choiceText)) {
      node.choiceText = *text;
      node.choiceIsConstant = false;
    }
  }
  // An Info_AddChoice's text given as a constant (DIALOG_BACK) likewise.
  for (map::Edge& edge : map.edges) {
    if (edge.labelKind != map::LabelKind::Constant || edge.label.empty()) continue;
    if (const std::string* text = index.stringValue(edge.label)) {
      edge.label = *text;
      edge.labelKind = map::LabelKind::Text;
    }
  }
}

}  // namespace pw::mod

#include "window/map_job.h"

#include "bridge/text_codec.h"
#include "map/dot_writer.h"
#include "map_drawing.h"
#include "window/map_fonts.h"
#include "window/map_picture.h"

namespace pw {

QString MapJob::allNpcs() { return QStringLiteral("Alle Npcs"); }

int MapJob::DialogueCount(const map::DialogueMap& map) {
  int n = 0;
  for (const map::Node& node : map.nodes) n += node.kind == map::NodeKind::Dialogue;
  return n;
}

void MapJob::run() {
  const VectorLineList list(std::move(lines));
  map::DialogueMap whole = map::BuildDialogueMap(list);
  npcs = map::NpcsOf(whole);
  npc = askedNpc;
  if (npc.isEmpty() && DialogueCount(whole) > wholeMapLimit && npcs.size() > 1)
    npc = FromCp1252(npcs.front());
  map = npc.isEmpty() || npc == allNpcs() ? std::move(whole) : map::MapOfNpc(whole, ToCp1252(npc));
  if (npc == allNpcs()) npc.clear();
  if (map.nodes.empty()) return;
  // The layout gets every text's size in the fonts the tab draws with; its own legend is not drawn,
  // the tab shows one of its own.
  const MapFonts fonts(font);
  map::DotOptions options;
  options.legend = false;
  options.measure = [&fonts](const std::vector<std::string>& texts, map::TextRole role) {
    return fonts.measure(texts, role);
  };
  graphviz::Drawing drawing;
  if (!graphviz::DrawDot(map::FormatDot(map, options), drawing, error, graphviz::Output::None)) return;
  picture = std::make_shared<const MapPicture>(map, drawing, fonts);
}

}  // namespace pw

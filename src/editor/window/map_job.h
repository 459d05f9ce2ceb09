#pragma once
// One drawing of the map, made on the drawing worker: the graph of the list, the texts measured in
// the tab's fonts, Graphviz's layout with those sizes and the finished picture. It holds copies of
// all it needs, so the list may change while it runs.

#include <QFont>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "map/dialogue_map.h"

namespace pw {

class MapPicture;

struct MapJob {
  // Given
  std::vector<std::string> lines;  // the list as it was
  QString askedNpc;                // the user's choice; empty: by size
  QFont font;                      // the tab's font
  int wholeMapLimit = 0;           // more dialogues than this: one NPC at a time unless asked

  // Made
  map::DialogueMap map;
  std::vector<std::string> npcs;
  QString npc;  // the NPC drawn alone; empty for all
  std::shared_ptr<const MapPicture> picture;
  std::string error;

  // The text that Alle Npcs has in the NPC box.
  static QString allNpcs();
  static int DialogueCount(const map::DialogueMap& map);
  void run();
};

}  // namespace pw

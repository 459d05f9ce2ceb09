#pragma once
// The fonts the map is drawn with, taken from the tab's own font, and the measure of the map's texts
// in them: the layout gets each text's size from here, so that the drawing never cuts a text. Usable
// on the drawing worker: it holds fonts only, and measures with metrics made where it is asked.

#include <QFont>
#include <QStringList>
#include <string>
#include <vector>

#include "map/map_labels.h"

namespace pw {

class MapFonts {
 public:
  explicit MapFonts(const QFont& base);

  const QFont& font(map::TextRole role) const;
  // Width of the widest line and height of all lines, in pixels of the font (the map's points).
  map::TextSize measure(const std::vector<std::string>& lines, map::TextRole role) const;
  map::TextSize measure(const QStringList& lines, map::TextRole role) const;
  // The distance from one line's top to the next.
  double lineSpacing(map::TextRole role) const;

 private:
  QFont node_;
  QFont edge_;
  QFont cluster_;
};

}  // namespace pw

#include "window/map_fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "bridge/text_codec.h"

namespace pw {

MapFonts::MapFonts(const QFont& base) : node_(base), edge_(base), cluster_(base) {
  // Pixel sizes: the map's unit is a pixel at zoom 1, whatever the screen's resolution.
  const double pixels = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * 96.0 / 72.0;
  node_.setPixelSize(std::max(8, static_cast<int>(std::lround(pixels))));
  edge_.setPixelSize(std::max(7, static_cast<int>(std::lround(pixels * 0.9))));
  cluster_.setPixelSize(node_.pixelSize());
  cluster_.setBold(true);
  // The same letters in every size: no hinting that widens a text at one zoom and not another.
  for (QFont* f : {&node_, &edge_, &cluster_}) f->setHintingPreference(QFont::PreferNoHinting);
}

const QFont& MapFonts::font(map::TextRole role) const {
  switch (role) {
    case map::TextRole::EdgeLabel:
      return edge_;
    case map::TextRole::Cluster:
      return cluster_;
    case map::TextRole::Node:
    case map::TextRole::Legend:
      break;
  }
  return node_;
}

double MapFonts::lineSpacing(map::TextRole role) const { return QFontMetricsF(font(role)).lineSpacing(); }

map::TextSize MapFonts::measure(const QStringList& lines, map::TextRole role) const {
  const QFontMetricsF metrics(font(role));
  map::TextSize size;
  for (const QString& line : lines) size.width = std::max(size.width, metrics.horizontalAdvance(line));
  // A pixel to spare: antialiased letters may reach past their advance.
  size.width = std::ceil(size.width) + 1;
  size.height = std::ceil(metrics.lineSpacing() * lines.size());
  return size;
}

map::TextSize MapFonts::measure(const std::vector<std::string>& lines, map::TextRole role) const {
  QStringList texts;
  for (const std::string& line : lines) texts << FromCp1252(line);
  return measure(texts, role);
}

}  // namespace pw

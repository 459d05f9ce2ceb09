#pragma once
// The legend of the "Karte" tab: a sample of every kind of node and edge with its name, drawn with
// the map's own painting, so that it shows what the map shows (the double border of a permanent
// dialogue, the dashed red "nur vor"). Its entries flow into as many rows as the width needs: no
// text is ever cut.

#include <QString>
#include <QWidget>
#include <vector>

#include "map/dialogue_map.h"
#include "window/map_picture.h"

namespace pw {

class MapLegend : public QWidget {
  Q_OBJECT
 public:
  explicit MapLegend(QWidget* parent = nullptr);

  struct Entry {
    QString text;
    bool edge = false;
    MapPicture::NodeLook node;
    map::EdgeKind edgeKind = map::EdgeKind::Requires;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  // Each entry's place at the present width.
  std::vector<QRect> entryRects() const { return layout(width()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QRect> layout(int width) const;
  int entryWidth(const Entry& entry) const;
  int rowHeight() const;

  std::vector<Entry> entries_;
};

}  // namespace pw

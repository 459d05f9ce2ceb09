#pragma once
// The map as the tab draws it: every node, edge, edge label and cluster at the place Graphviz gave it,
// the texts in the tab's own fonts (the sizes the layout was given, so nothing is cut). Made once per
// drawing on the drawing worker and never changed afterwards, so that the tile worker may paint it
// while the window asks it for places and tooltips. A grid over the drawing finds what lies in a part
// of it: painting a tile touches only what stands in the tile.

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "map/dialogue_map.h"
#include "map_drawing.h"
#include "window/map_fonts.h"

class QPainter;

namespace pw {

class MapPicture {
 public:
  MapPicture(const map::DialogueMap& map, const graphviz::Drawing& layout, const MapFonts& fonts);

  // The whole drawing, in the map's points (a pixel at zoom 1).
  QRectF bounds() const { return bounds_; }
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  // A node's box by its index in the map; empty when the layout gave it no place.
  QRectF nodeRect(int node) const;
  // The full text of the node or edge label at a point, and its box; empty when there is none.
  QString toolTipAt(const QPointF& at, QRectF* box = nullptr) const;

  // Paints the part `area` of the map. The painter maps the map's points to pixels, `scale` pixels to
  // a point; texts smaller than a few pixels are left out.
  void paint(QPainter& painter, const QRectF& area, double scale) const;

  // How a node looks; the legend draws its samples with the same calls.
  enum class Look { Dialogue, Important, Handler, HandlerElsewhere, Missing, Unreachable };
  struct NodeLook {
    Look look = Look::Dialogue;
    bool permanent = false;
    bool endsTalk = false;
  };
  static NodeLook LookOf(const map::Node& node);
  static void PaintNode(QPainter& painter, const QRectF& box, const NodeLook& look, const QStringList& lines,
                        const QFont& font, bool withText);
  // An edge of the kind from one point to another, with its head.
  static void PaintEdgeSample(QPainter& painter, const QPointF& from, const QPointF& to, map::EdgeKind kind);

 private:
  struct NodeItem {
    QRectF box;
    NodeLook look;
    QStringList lines;
    QString toolTip;
  };
  struct EdgeItem {
    map::EdgeKind kind = map::EdgeKind::Requires;
    QPainterPath path;
    bool arrow = false;
    QPointF arrowFrom;
    QPointF arrowTip;
    QRectF labelBox;  // empty when it has no label
    QStringList labelLines;
    QString toolTip;
  };
  struct ClusterItem {
    QRectF box;
    QString label;
    QPointF labelCentre;
    bool dashed = false;
  };

  // The grid's cells that a box touches, as a range of columns and rows.
  struct CellRange {
    int left = 0, top = 0, right = -1, bottom = -1;
  };
  CellRange cellsOf(const QRectF& box) const;
  void index(std::vector<std::vector<int>>& cells, const QRectF& box, int item);
  std::vector<int> itemsIn(const std::vector<std::vector<int>>& cells, const QRectF& area) const;
  static void PaintArrow(QPainter& painter, const QPointF& from, const QPointF& tip, map::EdgeKind kind);

  QRectF bounds_;
  QFont nodeFont_;
  QFont edgeFont_;
  QFont clusterFont_;
  std::vector<NodeItem> nodes_;  // by the map's node index
  std::vector<EdgeItem> edges_;
  std::vector<ClusterItem> clusters_;
  double cellSize_ = 256;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<std::vector<int>> nodeCells_;
  std::vector<std::vector<int>> edgeCells_;
};

}  // namespace pw

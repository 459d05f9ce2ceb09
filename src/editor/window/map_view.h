#pragma once
// The drawing of the dialogue map, zoomed with Strg+Mausrad or Strg+Plus/Minus and moved by
// dragging. It shows finished pictures of the map (map_tiles.h), so a step of zoom or pan costs the
// same on a map of a whole mod as on one of a single NPC; the sharp pictures of a new zoom follow
// after a short pause. Its nodes are known by the places Graphviz gave them, so a click, Tab and
// Return reach them, and a screen reader finds them as a list of named items; hovering a node or a
// choice's label shows its full text.

#include <QGraphicsView>
#include <QString>
#include <memory>
#include <vector>

class QGraphicsRectItem;
class QTimer;

namespace pw {

class MapPicture;
class MapTiles;

class MapView : public QGraphicsView {
  Q_OBJECT
 public:
  struct Node {
    QString name;         // what a screen reader says: name, kind and choice text
    QString description;  // what Return does with it; empty when it leads nowhere
    QRectF rect;          // in scene coordinates
  };

  explicit MapView(QWidget* parent = nullptr);
  ~MapView() override;

  // A pause after zooming before the sharp pictures are painted.
  static constexpr int kSharpDelayMs = 120;

  // Shows a new drawing; nodes in any order (they are walked in reading order: by column, then
  // from the top). Keeps the zoom; the focused node stays focused by its index in `nodes`.
  void showDrawing(std::shared_ptr<const MapPicture> picture, std::vector<Node> nodes);
  void clearDrawing();
  MapTiles* tiles() const { return tiles_; }
  // Every visible part of the drawing has its picture at the present zoom.
  bool sharp() const;

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  const Node& node(int index) const { return nodes_[static_cast<size_t>(index)]; }
  // Indexes of the nodes in reading order.
  const std::vector<int>& readingOrder() const { return order_; }
  // The node under a point of the viewport; -1 when none.
  int nodeAt(QPoint viewportPos) const;
  // The node's place on the viewport.
  QRect nodeRectInViewport(int index) const;

  int focusedNode() const { return focused_; }
  void focusNode(int index);

  double zoom() const;
  void zoomBy(double factor);
  // "Ganze Karte": the whole drawing fits the view.
  void fitAll();

 signals:
  // A click on a node, or Return on the focused one.
  void nodeActivated(int index);
  void zoomChanged(double zoom);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void announceFocus();
  double deviceScale() const;
  // Asks for the sharp pictures of what is in view (and a tile around it).
  void requestSharp();

  MapTiles* tiles_ = nullptr;
  QTimer* sharpTimer_ = nullptr;
  QGraphicsRectItem* focusFrame_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<int> order_;
  int focused_ = -1;
  QPoint pressPos_;
  bool pressed_ = false;
};

}  // namespace pw

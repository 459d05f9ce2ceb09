#pragma once
// The drawing of the dialogue map: the SVG that Graphviz made, zoomed with Strg+Mausrad or
// Strg+Plus/Minus and moved by dragging. Its nodes are known by the places Graphviz gave them, so a
// click, Tab and Return reach them, and a screen reader finds them as a list of named items.

#include <QGraphicsView>
#include <QString>
#include <vector>

class QGraphicsItem;
class QGraphicsRectItem;
class QSvgRenderer;

namespace pw {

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

  // Shows a new drawing; nodes in any order (they are walked in reading order: by column, then
  // from the top). Keeps the zoom; the focused node stays focused by its index in `nodes`.
  void showDrawing(const QByteArray& svg, std::vector<Node> nodes);
  void clearDrawing();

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

 private:
  void announceFocus();
  // The drawing as an item of the scene, nullptr when it cannot be shown: through Qt's SVG module
  // where the program has it, else (Windows) with its own painter.
  QGraphicsItem* newDrawingItem(const QByteArray& svg);

  QSvgRenderer* renderer_ = nullptr;
  QGraphicsItem* svgItem_ = nullptr;
  QGraphicsRectItem* focusFrame_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<int> order_;
  int focused_ = -1;
  QPoint pressPos_;
  bool pressed_ = false;
};

}  // namespace pw

/*
 * Shows the dialogue map in a QGraphicsView whose background is painted from MapTiles, with the
 * map's nodes kept as rectangles in scene coordinates. Zoom changes restart a single-shot timer,
 * and requestSharp then asks the tiles for the visible area at zoom times device pixel ratio; pans
 * and resizes ask at once unless that timer is pending. Clicks, Tab and Return pick nodes through
 * nodeAt, order_ and focused_, which the two accessibility classes read through the view's public
 * accessors. showDrawing must drop the accessible children before it replaces the nodes, because
 * those children are keyed by node index.
 */
#include "window/map_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "window/map_picture.h"
#include "window/map_tiles.h"

namespace pw {
namespace {

// Bounds for the transform's scale factor; each wheel notch or key press multiplies it by
// kZoomStep, so two notches give 1.25 × 1.25 = 1.5625.
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 8.0;
constexpr double kZoomStep = 1.25;

// A node for a screen reader: a list item with the node's name and its place on the screen.
class MapNodeAccessible : public QAccessibleInterface {
 public:
  // The view is held by a QPointer, and isValid turns false once it is gone or a smaller drawing
  // leaves index_ past the node count.
  MapNodeAccessible(MapView* view, int index) : view_(view), index_(index) {}

  bool isValid() const override { return view_ != nullptr && index_ < view_->nodeCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return view_->node(index_).name;
    if (t == QAccessible::Description) return view_->node(index_).description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Accessibility wants screen coordinates, so the node's viewport rectangle is moved to global
  // coordinates.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view_->nodeRectInViewport(index_);
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  // Focused needs both keyboard focus on the view and this node focused, while selected only needs
  // the node focused; a node outside the viewport counts as invisible and offscreen.
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    if (!isValid()) return s;
    s.focused = view_->hasFocus() && view_->focusedNode() == index_;
    s.selected = view_->focusedNode() == index_;
    s.invisible = !view_->viewport()->rect().intersects(view_->nodeRectInViewport(index_));
    s.offscreen = s.invisible;
    return s;
  }

 private:
  QPointer<MapView> view_;
  int index_;
};

// The view as a list of its nodes, in reading order.
class MapViewAccessible : public QAccessibleWidget {
 public:
  explicit MapViewAccessible(MapView* view) : QAccessibleWidget(view, QAccessible::List) {}

  MapView* view() const { return static_cast<MapView*>(widget()); }
  int childCount() const override { return view()->nodeCount(); }
  // `i` is a position in reading order, but children_ is indexed by node index. Each node's
  // interface is registered on first request and then reused, so the same pointer comes back every
  // time, which the pointer comparison in indexOfChild relies on.
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= childCount()) return nullptr;
    const int node = view()->readingOrder()[static_cast<size_t>(i)];
    while (static_cast<int>(children_.size()) <= node) children_.push_back(0);
    if (children_[static_cast<size_t>(node)] == 0) {
      children_[static_cast<size_t>(node)] =
          QAccessible::registerAccessibleInterface(new MapNodeAccessible(view(), node));
    }
    return QAccessible::accessibleInterface(children_[static_cast<size_t>(node)]);
  }
  // Linear scan that calls child() for each position, so it registers interfaces for every node up
  // to the match.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }
  // Finds the node under the global point and turns its node index back into a reading-order
  // position.
  QAccessibleInterface* childAt(int x, int y) const override {
    const int node = view()->nodeAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    if (node < 0) return nullptr;
    const auto& order = view()->readingOrder();
    return child(static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin()));
  }
  QAccessibleInterface* focusChild() const override {
    const int node = view()->focusedNode();
    if (node < 0) return nullptr;
    const auto& order = view()->readingOrder();
    return child(static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin()));
  }
  // A new drawing has new nodes: the old items go.
  void dropChildren() {
    for (QAccessible::Id id : children_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
    children_.clear();
  }
  ~MapViewAccessible() override { dropChildren(); }

 private:
  mutable std::vector<QAccessible::Id> children_;
};

// Matched by class name; any other object gets null, leaving it to other factories.
QAccessibleInterface* MapAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("pw::MapView") && object != nullptr && object->isWidgetType()) {
    return new MapViewAccessible(static_cast<MapView*>(object));
  }
  return nullptr;
}

}  // namespace

MapView::MapView(QWidget* parent) : QGraphicsView(parent) {
  // The static initializer installs the factory once per process, however many views are made.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(MapAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setScene(new QGraphicsScene(this));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setFocusPolicy(Qt::StrongFocus);
  // Zoom steps keep the scene point under the mouse in place.
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setBackgroundBrush(Qt::white);
  // The pictures are whole: painting the strip that a scroll uncovers is enough.
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setOptimizationFlag(QGraphicsView::DontSavePainterState);
  tiles_ = new MapTiles(this);
  // The painted area is in scene points; it is mapped to the viewport and grown by a pixel on each
  // side to cover rounding.
  connect(tiles_, &MapTiles::painted, this, [this](const QRectF& area) {
    viewport()->update(mapFromScene(area).boundingRect().adjusted(-1, -1, 1, 1));
  });
  // Each zoom step restarts this single-shot timer, so the sharp request fires kSharpDelayMs after
  // the last step of a run.
  sharpTimer_ = new QTimer(this);
  sharpTimer_->setSingleShot(true);
  sharpTimer_->setInterval(kSharpDelayMs);
  connect(sharpTimer_, &QTimer::timeout, this, &MapView::requestSharp);
}

MapView::~MapView() = default;

void MapView::clearDrawing() { showDrawing(nullptr, {}); }

void MapView::showDrawing(std::shared_ptr<const MapPicture> picture, std::vector<Node> nodes) {
  if (auto* accessible = dynamic_cast<MapViewAccessible*>(QAccessible::queryAccessibleInterface(this))) {
    accessible->dropChildren();
  }
  // Clearing the scene deletes the old focus frame item, so its pointer is reset and a new frame
  // is added below.
  scene()->clear();
  focusFrame_ = nullptr;
  nodes_ = std::move(nodes);
  scene()->setSceneRect(picture ? picture->bounds() : QRectF());
  tiles_->setPicture(std::move(picture));
  viewport()->update();
  requestSharp();
  focusFrame_ = scene()->addRect(QRectF(), QPen(QColor(0xe0, 0x70, 0x00), 3));
  focusFrame_->setZValue(1);
  focusFrame_->hide();

  // Reading order: column by column (left to right), each from the top.
  order_.resize(nodes_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  // Columns are compared by the rounded x of the centres, so centres at 99.6 and 100.4 both give
  // 100 and fall back to ordering by y. The stable sort keeps the given order for exact ties.
  std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
    const QRectF& ra = nodes_[static_cast<size_t>(a)].rect;
    const QRectF& rb = nodes_[static_cast<size_t>(b)].rect;
    const double ca = std::round(ra.center().x()), cb = std::round(rb.center().x());
    return ca != cb ? ca < cb : ra.center().y() < rb.center().y();
  });
  // The old index survives only if it is still in range. focused_ is cleared first so that an
  // out-of-range index leaves no node focused.
  const int keep = focused_ < nodeCount() ? focused_ : -1;
  focused_ = -1;
  if (keep >= 0) focusNode(keep);
  // Tells screen readers that the list of children has changed.
  QAccessibleEvent event(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

// Checks nodes in storage order, so where rectangles overlap the lowest index wins.
int MapView::nodeAt(QPoint viewportPos) const {
  const QPointF at = mapToScene(viewportPos);
  for (int i = 0; i < nodeCount(); ++i) {
    if (nodes_[static_cast<size_t>(i)].rect.contains(at)) return i;
  }
  return -1;
}

// The caller keeps `index` within 0 to nodeCount() − 1.
QRect MapView::nodeRectInViewport(int index) const {
  return mapFromScene(nodes_[static_cast<size_t>(index)].rect).boundingRect();
}

// Out-of-range indexes are ignored. The frame sits 3 points outside the node, and ensureVisible
// scrolls so the node has a 40-pixel margin.
void MapView::focusNode(int index) {
  if (index < 0 || index >= nodeCount()) return;
  focused_ = index;
  const QRectF r = nodes_[static_cast<size_t>(index)].rect;
  focusFrame_->setRect(r.adjusted(-3, -3, 3, 3));
  focusFrame_->show();
  ensureVisible(r, 40, 40);
  announceFocus();
}

void MapView::announceFocus() {
  if (focused_ < 0 || !hasFocus()) return;
  // The event's child is the reading-order position, the same index MapViewAccessible::child
  // takes.
  const auto position = std::find(order_.begin(), order_.end(), focused_) - order_.begin();
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(static_cast<int>(position));
  QAccessible::updateAccessibility(&event);
}

// The view is only scaled uniformly here, so m11 is the zoom.
double MapView::zoom() const { return transform().m11(); }

void MapView::zoomBy(double factor) {
  // At a limit the clamped target equals the current zoom and nothing is emitted. For example, 7 ×
  // 1.25 = 8.75 clamps to 8, so the applied step is 8 / 7.
  const double target = std::clamp(zoom() * factor, kMinZoom, kMaxZoom);
  if (target == zoom()) return;
  const double step = target / zoom();
  scale(step, step);
  sharpTimer_->start();
  emit zoomChanged(zoom());
}

void MapView::fitAll() {
  if (scene()->sceneRect().isEmpty()) return;
  // Never larger than the drawing itself: a small map is not blown up.
  fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
  // If fitting would enlarge the drawing past 1:1, the transform is reset to 1.
  if (zoom() > 1.0) resetTransform();
  sharpTimer_->start();
  emit zoomChanged(zoom());
}

void MapView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // One notch is 120; deltas under 120 give 0 steps and are swallowed without zooming, and
    // negative steps zoom out (−1 gives 0.8).
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) zoomBy(std::pow(kZoomStep, steps));
    event->accept();
    return;
  }
  QGraphicsView::wheelEvent(event);
}

void MapView::keyPressEvent(QKeyEvent* event) {
  // Control with Plus or Minus counts as well as the platform's zoom sequences. Handled keys are
  // accepted; all other keys go to QGraphicsView.
  if (event->matches(QKeySequence::ZoomIn) ||
      (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Plus)) {
    zoomBy(kZoomStep);
  } else if (event->matches(QKeySequence::ZoomOut) ||
             (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Minus)) {
    zoomBy(1 / kZoomStep);
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focused_ >= 0) {
    emit nodeActivated(focused_);
  } else {
    QGraphicsView::keyPressEvent(event);
    return;
  }
  event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms the click test in mouseReleaseEvent.
  pressed_ = event->button() == Qt::LeftButton;
  pressPos_ = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class runs first so its scroll-hand drag ends either way.
  QGraphicsView::mouseReleaseEvent(event);
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  // A drag moves the map; only a click without moving picks a node.
  if ((event->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance())
    return;
  const int node = nodeAt(event->position().toPoint());
  if (node < 0) return;
  // Mouse focus reason keeps focusInEvent from jumping to the first node.
  setFocus(Qt::MouseFocusReason);
  focusNode(node);
  emit nodeActivated(node);
}

bool MapView::focusNextPrevChild(bool next) {
  // Tab walks the nodes in reading order; past the last (or before the first) it leaves the map.
  if (!hasFocus() || order_.empty()) return QGraphicsView::focusNextPrevChild(next);
  const auto at = std::find(order_.begin(), order_.end(), focused_);
  // With no focused node, forward starts before position 0 and backward after the last. For 3
  // nodes with the third focused, forward gives 3, which is out of range, so focus leaves the map.
  long position = at == order_.end() ? (next ? -1 : static_cast<long>(order_.size())) : at - order_.begin();
  position += next ? 1 : -1;
  if (position < 0 || position >= static_cast<long>(order_.size())) {
    return QGraphicsView::focusNextPrevChild(next);
  }
  focusNode(order_[static_cast<size_t>(position)]);
  return true;
}

void MapView::focusInEvent(QFocusEvent* event) {
  QGraphicsView::focusInEvent(event);
  // Only the keyboard brings a node into focus: a click to drag the map must not scroll it away.
  const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (focused_ < 0 && !order_.empty() && byKeyboard) {
    // Coming back with Shift+Tab starts at the last node.
    focusNode(event->reason() == Qt::BacktabFocusReason ? order_.back() : order_.front());
  } else {
    announceFocus();
  }
}

// Device pixels per map point, the scale tiles are keyed by; for example, zoom 0.5 at ratio 2
// gives 1.
double MapView::deviceScale() const { return zoom() * viewport()->devicePixelRatioF(); }

void MapView::requestSharp() {
  // Stopping the timer lets a direct call replace a pending delayed one.
  sharpTimer_->stop();
  if (!tiles_->picture()) return;
  const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
  // One tile of margin, in scene points: at zoom 0.5 that is 256 / 0.5 = 512 points.
  const double margin = MapTiles::kTileSize / zoom();
  tiles_->request(visible.adjusted(-margin, -margin, margin, margin), deviceScale(),
                  viewport()->devicePixelRatioF());
}

void MapView::drawBackground(QPainter* painter, const QRectF& rect) {
  QGraphicsView::drawBackground(painter, rect);
  // The base class fills the white brush first; whether the tiles were sharp is not used here.
  tiles_->paint(*painter, rect, deviceScale(), viewport()->devicePixelRatioF());
}

bool MapView::sharp() const {
  return tiles_->sharp(mapToScene(viewport()->rect()).boundingRect(), deviceScale());
}

void MapView::scrollContentsBy(int dx, int dy) {
  QGraphicsView::scrollContentsBy(dx, dy);
  // A pan at the same zoom: the uncovered part is wanted now; after a zoom, after its pause.
  if (!sharpTimer_->isActive()) requestSharp();
}

void MapView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (!sharpTimer_->isActive()) requestSharp();
}

bool MapView::viewportEvent(QEvent* event) {
  // Only tooltip events with a picture loaded are handled here.
  if (event->type() != QEvent::ToolTip || !tiles_->picture()) return QGraphicsView::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  QRectF box;
  const QString text = tiles_->picture()->toolTipAt(mapToScene(help->pos()), &box);
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    // The tip stays up while the pointer is within the hovered item's box, mapped from scene to
    // viewport.
    QToolTip::showText(help->globalPos(), text, viewport(), mapFromScene(box).boundingRect());
  }
  // The event counts as handled even when no tip is shown.
  return true;
}

}  // namespace pw

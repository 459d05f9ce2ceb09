/*
 * Turns a laid-out map into a picture that can be painted part by part. The constructor copies
 * each node box, edge spline, arrow head, edge label and cluster frame from the Graphviz drawing
 * into items with their texts and tooltips, and enters nodes and edges into two grids of square
 * cells. paint and toolTipAt ask a grid for the items in an area, so a small area visits only the
 * items of its cells. Painting goes clusters, edges, nodes, then edge labels, so labels lie over
 * lines and nodes. The static LookOf, PaintNode and PaintEdgeSample hold the styles and work
 * without a picture.
 */
#include "window/map_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "bridge/text_codec.h"
#include "map/dot_writer.h"
#include "map/map_labels.h"

namespace pw {
namespace {

using map::EdgeKind;

QColor Colour(std::string_view hex) {
  // Parses the colour constant as QColor reads names such as "#rrggbb"; a string it cannot read
  // gives an invalid colour.
  return QColor(QLatin1String(hex.data(), static_cast<int>(hex.size())));
}

// Offers, and any kind not listed, fall through to the colour after the switch.
QColor EdgeColour(EdgeKind kind) {
  switch (kind) {
    case EdgeKind::Requires:
      return Colour(map::colours::kRequires);
    case EdgeKind::RequiresNot:
      return Colour(map::colours::kRequiresNot);
    case EdgeKind::Asks:
      return Colour(map::colours::kAsks);
    case EdgeKind::Offers:
      break;
  }
  return Colour(map::colours::kOffers);
}

QPen EdgePen(EdgeKind kind) {
  QPen pen(EdgeColour(kind), 1);
  // RequiresNot and Offers are dashed; Requires and Asks are solid.
  if (kind == EdgeKind::RequiresNot || kind == EdgeKind::Offers) pen.setStyle(Qt::DashLine);
  return pen;
}

QStringList Texts(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << FromCp1252(line);
  return out;
}

// Lines centred in a box, one under the other.
void PaintLines(QPainter& painter, const QRectF& box, const QStringList& lines, const QFont& font) {
  painter.setFont(font);
  const double spacing = QFontMetricsF(font).lineSpacing();
  // Starts half the block's height above the centre. Three lines of spacing 14 in a box centred at
  // y 100 start at 79, 93 and 107 and end at 121.
  double top = box.center().y() - spacing * lines.size() / 2;
  for (const QString& line : lines) {
    // QPainter clips text to the given rectangle, so it is widened by 50 on each side: a line a
    // little wider than its box is still drawn whole, centred on the box.
    painter.drawText(QRectF(box.left() - 50, top, box.width() + 100, spacing), Qt::AlignCenter, line);
    top += spacing;
  }
}

// A text is worth drawing when its letters are a few pixels high.
bool Readable(const QFont& font, double scale) { return font.pixelSize() * scale >= 3.5; }

constexpr double kGap = 4;  // between the two borders of a permanent dialogue, as Graphviz draws them

}  // namespace

MapPicture::MapPicture(const map::DialogueMap& map, const graphviz::Drawing& layout, const MapFonts& fonts)
    : bounds_(0, 0, layout.width, layout.height),
      nodeFont_(fonts.font(map::TextRole::Node)),
      edgeFont_(fonts.font(map::TextRole::EdgeLabel)),
      clusterFont_(fonts.font(map::TextRole::Cluster)) {
  // At least 1, so that an empty drawing still gets a grid.
  const double area = std::max(1.0, bounds_.width() * bounds_.height());
  // The cell side grows with the drawing so the grid has at most about 4096 cells, but never below
  // 256. An 8192 by 8192 drawing gives sqrt(16384) = 128, so 256 is used: 32 by 32 cells. A 40960
  // by 40960 drawing gives 640: 64 by 64 cells.
  cellSize_ = std::max(256.0, std::sqrt(area / 4096));
  // At least one column and one row, even for a width or height of 0.
  columns_ = std::max(1, static_cast<int>(std::ceil(bounds_.width() / cellSize_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(bounds_.height() / cellSize_)));
  nodeCells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  edgeCells_.resize(nodeCells_.size());

  nodes_.resize(map.nodes.size());
  for (size_t i = 0; i < map.nodes.size(); ++i) {
    nodes_[i].look = LookOf(map.nodes[i]);
    nodes_[i].lines = Texts(map::NodeLines(map.nodes[i]));
    nodes_[i].toolTip = FromCp1252(map::NodeTooltip(map.nodes[i]));
  }
  for (const graphviz::NodeBox& box : layout.nodes) {
    // Boxes for indexes the map does not have are skipped; a node that gets no box keeps an empty
    // QRectF, is never entered in the grid and so is never painted or hit.
    if (box.node < 0 || box.node >= nodeCount()) continue;
    NodeItem& item = nodes_[static_cast<size_t>(box.node)];
    // Graphviz gives the centre; the box is moved to its top left corner.
    item.box = QRectF(box.x - box.width / 2, box.y - box.height / 2, box.width, box.height);
    index(nodeCells_, item.box, box.node);
  }
  for (const graphviz::EdgePath& path : layout.edges) {
    // Unknown or empty edges are dropped, so an edge's id below is its place in edges_, not its
    // index in the map.
    if (path.edge < 0 || path.edge >= static_cast<int>(map.edges.size()) || path.points.empty()) continue;
    const map::Edge& edge = map.edges[static_cast<size_t>(path.edge)];
    EdgeItem item;
    item.kind = edge.kind;
    item.toolTip = FromCp1252(map::EdgeTooltip(edge));
    // The points form a B-spline: a start point, then groups of two control points and an end
    // point. With 7 points the loop runs for k 1 and 4, giving pieces 0 to 3 and 3 to 6; points
    // after the last full group are not used.
    item.path.moveTo(path.points[0].x, path.points[0].y);
    const int id = static_cast<int>(edges_.size());
    for (size_t k = 1; k + 2 < path.points.size(); k += 3) {
      const QPointF a(path.points[k - 1].x, path.points[k - 1].y), b(path.points[k].x, path.points[k].y),
          c(path.points[k + 1].x, path.points[k + 1].y), d(path.points[k + 2].x, path.points[k + 2].y);
      item.path.cubicTo(b, c, d);
      // A piece lies within the box of its four points.
      index(edgeCells_, QPolygonF({a, b, c, d}).boundingRect().adjusted(-2, -2, 2, 2), id);
    }
    if (path.arrow) {
      item.arrow = true;
      item.arrowFrom = QPointF(path.arrowFrom.x, path.arrowFrom.y);
      item.arrowTip = QPointF(path.arrowTip.x, path.arrowTip.y);
      // Normalised because the arrow may point in any direction; the margin takes in the head's
      // width beside its axis.
      index(edgeCells_, QRectF(item.arrowFrom, item.arrowTip).normalized().adjusted(-6, -6, 6, 6), id);
    }
    const std::vector<std::string> label = map::EdgeLines(edge);
    // The layout gives only the label's centre; its size is measured in the same fonts the layout
    // was given.
    if (path.label && !label.empty()) {
      item.labelLines = Texts(label);
      const map::TextSize size = fonts.measure(item.labelLines, map::TextRole::EdgeLabel);
      item.labelBox = QRectF(path.labelCentre.x - size.width / 2, path.labelCentre.y - size.height / 2,
                             size.width, size.height);
      index(edgeCells_, item.labelBox, id);
    }
    edges_.push_back(std::move(item));
  }
  const std::vector<std::string> npcs = map::NpcsOf(map);
  for (const graphviz::ClusterBox& box : layout.clusters) {
    ClusterItem item;
    item.box = QRectF(box.x, box.y, box.width, box.height);
    item.labelCentre = QPointF(box.labelCentre.x, box.labelCentre.y);
    // Tested before the general case: "cu" also begins with 'c', and strtoul would read it as 0
    // and give it the first NPC's name.
    if (box.id == "cu") {
      item.label = QStringLiteral("nicht erreichbar");
      item.dashed = true;
    } else if (box.id.size() > 1 && box.id[0] == 'c') {
      // An id whose rest is not a number reads as 0; an index beyond the NPC list leaves the label
      // empty.
      const size_t k = std::strtoul(box.id.c_str() + 1, nullptr, 10);
      if (k < npcs.size()) item.label = FromCp1252(npcs[k]);
    }
    clusters_.push_back(std::move(item));
  }
}

QRectF MapPicture::nodeRect(int node) const {
  // An index out of range gives an empty rect, as for a node without a place.
  return node >= 0 && node < nodeCount() ? nodes_[static_cast<size_t>(node)].box : QRectF();
}

MapPicture::CellRange MapPicture::cellsOf(const QRectF& box) const {
  CellRange r;
  // floor keeps negative values below 0 before the clamp. With 256-point cells, a box from -10 to
  // 300 spans column -1 to 1, clamped to columns 0 to 1; boxes outside the drawing land in its
  // border cells.
  r.left = std::clamp(static_cast<int>(std::floor(box.left() / cellSize_)), 0, columns_ - 1);
  r.right = std::clamp(static_cast<int>(std::floor(box.right() / cellSize_)), 0, columns_ - 1);
  r.top = std::clamp(static_cast<int>(std::floor(box.top() / cellSize_)), 0, rows_ - 1);
  r.bottom = std::clamp(static_cast<int>(std::floor(box.bottom() / cellSize_)), 0, rows_ - 1);
  return r;
}

void MapPicture::index(std::vector<std::vector<int>>& cells, const QRectF& box, int item) {
  const CellRange r = cellsOf(box);
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      std::vector<int>& cell =
          cells[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
      // Only an item just added to this cell is skipped; itemsIn removes any other repeats.
      if (cell.empty() || cell.back() != item) cell.push_back(item);
    }
  }
}

std::vector<int> MapPicture::itemsIn(const std::vector<std::vector<int>>& cells, const QRectF& area) const {
  std::vector<int> items;
  // Needed because the clamping in cellsOf would map an area wholly outside the drawing to its
  // border cells.
  if (!area.intersects(bounds_)) return items;
  const CellRange r = cellsOf(area);
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      const std::vector<int>& cell =
          cells[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
      items.insert(items.end(), cell.begin(), cell.end());
    }
  }
  // An item found in several cells is returned once, in index order, so paint draws items in the
  // same order whatever the area.
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

QString MapPicture::toolTipAt(const QPointF& at, QRectF* box) const {
  // A rectangle of zero size intersects nothing in Qt, so the point gets a tiny one for itemsIn.
  const QRectF point(at, QSizeF(0.01, 0.01));
  // Nodes are searched before edge labels, so a node wins where both lie; for edges only the label
  // box answers, never the line.
  for (int i : itemsIn(nodeCells_, point)) {
    const NodeItem& node = nodes_[static_cast<size_t>(i)];
    if (!node.box.contains(at)) continue;
    if (box != nullptr) *box = node.box;
    return node.toolTip;
  }
  for (int i : itemsIn(edgeCells_, point)) {
    const EdgeItem& edge = edges_[static_cast<size_t>(i)];
    if (edge.labelBox.isEmpty() || !edge.labelBox.contains(at)) continue;
    if (box != nullptr) *box = edge.labelBox;
    return edge.toolTip;
  }
  return {};
}

MapPicture::NodeLook MapPicture::LookOf(const map::Node& node) {
  NodeLook look;
  look.permanent = node.permanent;
  look.endsTalk = node.endsTalk;
  switch (node.kind) {
    case map::NodeKind::Dialogue:
      look.look = node.important ? Look::Important : Look::Dialogue;
      break;
    case map::NodeKind::Handler:
      // reachable is tested before found, as in the spoken names.
      look.look = !node.reachable ? Look::Unreachable : node.found ? Look::Handler : Look::HandlerElsewhere;
      break;
    case map::NodeKind::Missing:
      look.look = Look::Missing;
      break;
  }
  return look;
}

void MapPicture::PaintNode(QPainter& painter, const QRectF& box, const NodeLook& look,
                           const QStringList& lines, const QFont& font, bool withText) {
  // Branches are drawn as ellipses, all other looks as rounded rectangles.
  const bool ellipse =
      look.look == Look::Handler || look.look == Look::HandlerElsewhere || look.look == Look::Unreachable;
  QColor border(Qt::black);
  QColor text(Qt::black);
  QBrush fill(Qt::NoBrush);
  Qt::PenStyle style = Qt::SolidLine;
  switch (look.look) {
    case Look::Dialogue:
      fill = Colour(map::colours::kDialogueFill);
      break;
    case Look::Important:
      fill = Colour(map::colours::kImportantFill);
      break;
    case Look::Handler:
      fill = Colour(map::colours::kHandlerFill);
      break;
    case Look::HandlerElsewhere:
      style = Qt::DashLine;
      break;
    case Look::Missing:
      border = text = Colour(map::colours::kMissing);
      style = Qt::DashLine;
      break;
    case Look::Unreachable:
      border = Colour(map::colours::kUnreachable);
      style = Qt::DashLine;
      break;
  }
  // A dialogue that ends the talk gets a border twice as wide.
  QPen pen(border, look.endsTalk ? 2 : 1, style);
  painter.setPen(pen);
  painter.setBrush(fill);
  // A permanent dialogue gets a filled inner rectangle kGap inside its box and an unfilled outer
  // border around it. An ellipse gets only one border, but its text still goes in the smaller box.
  const QRectF inner = look.permanent ? box.adjusted(kGap, kGap, -kGap, -kGap) : box;
  if (ellipse) {
    painter.drawEllipse(box);
  } else {
    painter.drawRoundedRect(inner, 5, 5);
    if (look.permanent) {
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box, 5 + kGap, 5 + kGap);
    }
  }
  if (!withText) return;
  painter.setPen(text);
  PaintLines(painter, inner, lines, font);
}

void MapPicture::PaintArrow(QPainter& painter, const QPointF& from, const QPointF& tip, EdgeKind kind) {
  // The axis runs from the tip back to the base; a length of 0 gives no direction and nothing is
  // drawn.
  const QLineF axis(tip, from);
  if (axis.length() <= 0) return;
  const QPointF along = (from - tip) / axis.length();
  const QPointF across(-along.y(), along.x());
  const double length = axis.length();
  painter.setPen(QPen(EdgeColour(kind), 1));
  if (kind == EdgeKind::RequiresNot) {
    // A bar across the line: this far and not beyond.
    painter.drawLine(from, tip);
    // The bar crosses the line one point behind the tip, 9 points long and 2 wide.
    const QPointF bar = tip + along * 1.0;
    painter.setPen(QPen(EdgeColour(kind), 2));
    painter.drawLine(bar + across * 4.5, bar - across * 4.5);
    return;
  }
  // A triangle from the tip to two corners at the base, each 0.35 of the arrow's length to the
  // side: a head 10 long is 7 wide.
  const QPolygonF head({tip, from + across * length * 0.35, from - across * length * 0.35});
  // An Asks head is hollow, white inside; the others are filled with their colour.
  painter.setBrush(kind == EdgeKind::Asks ? QBrush(Qt::white) : QBrush(EdgeColour(kind)));
  painter.drawPolygon(head);
}

void MapPicture::PaintEdgeSample(QPainter& painter, const QPointF& from, const QPointF& to, EdgeKind kind) {
  const QLineF line(from, to);
  const double head = std::min(10.0, line.length() / 2);
  const QPointF arrowFrom = to + (from - to) * (head / line.length());
  painter.setPen(EdgePen(kind));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(from, arrowFrom);
  PaintArrow(painter, arrowFrom, to, kind);
}

void MapPicture::paint(QPainter& painter, const QRectF& area, double scale) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor clusterColour = Colour(map::colours::kCluster);
  for (const ClusterItem& cluster : clusters_) {
    // Clusters are not in the grid; each is tested against the area itself.
    if (!cluster.box.intersects(area)) continue;
    painter.setPen(QPen(cluster.dashed ? Colour(map::colours::kUnreachable) : clusterColour, 1,
                        cluster.dashed ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cluster.box, 8, 8);
    if (!Readable(clusterFont_, scale)) continue;
    painter.setPen(Qt::black);
    // A 2 by 2 box around the label centre, so PaintLines centres the label there.
    PaintLines(painter, QRectF(cluster.labelCentre - QPointF(1, 1), QSizeF(2, 2)), {cluster.label},
               clusterFont_);
  }
  // Kept for the label pass at the end.
  const std::vector<int> edges = itemsIn(edgeCells_, area);
  for (int i : edges) {
    const EdgeItem& edge = edges_[static_cast<size_t>(i)];
    painter.setPen(EdgePen(edge.kind));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(edge.path);
    if (edge.arrow) PaintArrow(painter, edge.arrowFrom, edge.arrowTip, edge.kind);
  }
  // Decided once for all nodes, as they share one font.
  const bool nodeText = Readable(nodeFont_, scale);
  for (int i : itemsIn(nodeCells_, area)) {
    const NodeItem& node = nodes_[static_cast<size_t>(i)];
    PaintNode(painter, node.box, node.look, node.lines, nodeFont_, nodeText);
  }
  if (!Readable(edgeFont_, scale)) return;
  // All labels take the colour of Offers edges, whatever their edge's kind.
  painter.setPen(EdgeColour(EdgeKind::Offers));
  for (int i : edges) {
    const EdgeItem& edge = edges_[static_cast<size_t>(i)];
    if (!edge.labelLines.isEmpty()) PaintLines(painter, edge.labelBox, edge.labelLines, edgeFont_);
  }
}

}  // namespace pw

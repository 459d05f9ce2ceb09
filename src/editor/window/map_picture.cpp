#include "window/map_picture.h"

#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace pw {
namespace {

QStringView Attribute(const QXmlStreamAttributes& a, const char* name) { return a.value(QLatin1String(name)); }
bool Has(const QXmlStreamAttributes& a, const char* name) { return a.hasAttribute(QLatin1String(name)); }

// Reads the numbers of a list ("1,2 3.5 -4"); stops at the first thing that is no number.
class NumberReader {
 public:
  explicit NumberReader(QStringView text) : text_(text) {}

  bool next(double& value) {
    skipSeparators();
    int end = at_;
    while (end < text_.size() && (text_[end].isDigit() || QStringLiteral("+-.eE").contains(text_[end]))) {
      // A sign starts a new number unless it follows an exponent.
      if (end > at_ && (text_[end] == u'-' || text_[end] == u'+') && text_[end - 1] != u'e' &&
          text_[end - 1] != u'E')
        break;
      ++end;
    }
    bool ok = false;
    value = text_.mid(at_, end - at_).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    at_ = end;
    return true;
  }
  // The next letter of a path's data, or 0 when a number (or the end) comes next.
  QChar command() {
    skipSeparators();
    if (at_ < text_.size() && text_[at_].isLetter()) return text_[at_++];
    return QChar();
  }
  bool atEnd() {
    skipSeparators();
    return at_ >= text_.size();
  }

 private:
  void skipSeparators() {
    while (at_ < text_.size() && (text_[at_].isSpace() || text_[at_] == u',')) ++at_;
  }
  QStringView text_;
  int at_ = 0;
};

// "M x,y C x,y x,y x,y ..." with the commands Graphviz writes (M, L, C, Z; also relative); what
// follows anything else is left out.
QPainterPath PathOf(QStringView data) {
  QPainterPath path;
  NumberReader in(data);
  QChar command;
  QPointF current;
  auto point = [&](QPointF& p, bool relative) {
    double x = 0, y = 0;
    if (!in.next(x) || !in.next(y)) return false;
    p = relative ? current + QPointF(x, y) : QPointF(x, y);
    return true;
  };
  while (!in.atEnd()) {
    const QChar c = in.command();
    if (!c.isNull()) command = c;
    const bool relative = command.isLower();
    const QChar kind = command.toUpper();
    if (kind == u'Z') {
      path.closeSubpath();
      current = path.currentPosition();
      command = QChar();
      continue;
    }
    QPointF p1, p2, p3;
    if (kind == u'M' && point(p1, relative)) {
      path.moveTo(p1);
      current = p1;
      command = relative ? u'l' : u'L';  // further pairs are lines
    } else if (kind == u'L' && point(p1, relative)) {
      path.lineTo(p1);
      current = p1;
    } else if (kind == u'C' && point(p1, relative) && point(p2, relative) && point(p3, relative)) {
      path.cubicTo(p1, p2, p3);
      current = p3;
    } else {
      break;
    }
  }
  return path;
}

// "x,y x,y ..." as the corners of a polygon or polyline.
QPolygonF PointsOf(QStringView data) {
  QPolygonF points;
  NumberReader in(data);
  double x = 0, y = 0;
  while (in.next(x) && in.next(y)) points << QPointF(x, y);
  return points;
}

// "scale(1 1) rotate(0) translate(4 98)" and matrix(...), applied left to right.
QTransform TransformOf(QStringView data) {
  QTransform transform;
  int at = 0;
  while (at < data.size()) {
    const int open = data.indexOf(u'(', at);
    const int close = open < 0 ? -1 : data.indexOf(u')', open);
    if (close < 0) break;
    const QString name = data.mid(at, open - at).trimmed().toString();
    std::vector<double> v;
    NumberReader in(data.mid(open + 1, close - open - 1));
    for (double x = 0; in.next(x);) v.push_back(x);
    QTransform step;
    if (name == u"translate" && !v.empty()) {
      step.translate(v[0], v.size() > 1 ? v[1] : 0);
    } else if (name == u"scale" && !v.empty()) {
      step.scale(v[0], v.size() > 1 ? v[1] : v[0]);
    } else if (name == u"rotate" && !v.empty()) {
      step.rotate(v[0]);
    } else if (name == u"matrix" && v.size() == 6) {
      step = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    transform = step * transform;
    at = close + 1;
    while (at < data.size() && (data[at].isSpace() || data[at] == u',')) ++at;
  }
  return transform;
}

// A colour and its opacity; invalid for "none".
QColor ColourOf(const QXmlStreamAttributes& a, const char* name, const char* opacity, const QColor& fallback) {
  if (!Has(a, name)) return fallback;
  const QStringView value = Attribute(a, name);
  if (value == u"none") return QColor();
  QColor colour = QColor::fromString(value);
  if (!colour.isValid()) return fallback;
  if (Has(a, opacity)) {
    bool ok = false;
    const double alpha = Attribute(a, opacity).toDouble(&ok);
    if (ok) colour.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0) * colour.alphaF()));
  }
  return colour;
}

double NumberOf(const QXmlStreamAttributes& a, const char* name, double fallback = 0) {
  bool ok = false;
  const double value = Attribute(a, name).toDouble(&ok);
  return ok && std::isfinite(value) ? value : fallback;
}

QPen PenOf(const QXmlStreamAttributes& a) {
  const QColor colour = ColourOf(a, "stroke", "stroke-opacity", QColor());
  if (!colour.isValid() || colour.alpha() == 0) return Qt::NoPen;
  const double width = NumberOf(a, "stroke-width", 1);
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::FlatCap);
  if (Has(a, "stroke-dasharray") && width > 0) {
    QList<qreal> dashes;  // in pen widths
    NumberReader in(Attribute(a, "stroke-dasharray"));
    for (double d = 0; in.next(d);) dashes << std::max(d, 0.0) / width;
    if (dashes.size() % 2 == 1) dashes += dashes;
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
  }
  return pen;
}

// A length as Qt's SVG module reads a picture's size: a point counts as a pixel, an inch as 90,
// and the size is cut to whole pixels.
double LengthOf(QStringView text, double fallback) {
  static const struct {
    const char16_t* unit;
    double factor;
  } kUnits[] = {{u"pt", 1}, {u"px", 1}, {u"in", 90}, {u"cm", 90 / 2.54}, {u"mm", 9 / 2.54}, {u"pc", 15}};
  double factor = 1;
  QStringView number = text.trimmed();
  for (const auto& u : kUnits) {
    if (number.endsWith(QStringView(u.unit))) {
      factor = u.factor;
      number.chop(2);
      break;
    }
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok && value > 0 && std::isfinite(value) ? std::floor(value * factor) : fallback;
}

}  // namespace

MapPicture::MapPicture(const QByteArray& svg) {
  valid_ = read(svg);
  if (!valid_) shapes_.clear();
}

bool MapPicture::read(const QByteArray& svg) {
  QXmlStreamReader xml(svg);
  std::vector<QTransform> groups;  // the transform inside each open element
  bool root = true;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (!groups.empty()) groups.pop_back();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const QStringView name = xml.name();
    if (root) {
      if (name != u"svg") return false;
      root = false;
      NumberReader box(Attribute(a, "viewBox"));
      double x = 0, y = 0, w = 0, h = 0;
      if (box.next(x) && box.next(y) && box.next(w) && box.next(h) && w > 0 && h > 0) viewBox_ = QRectF(x, y, w, h);
      size_ = QSizeF(LengthOf(Attribute(a, "width"), std::round(viewBox_.width())),
                     LengthOf(Attribute(a, "height"), std::round(viewBox_.height())));
      if (viewBox_.isEmpty()) viewBox_ = QRectF(QPointF(0, 0), size_);
      if (size_.isEmpty()) return false;
      groups.push_back(QTransform());
      continue;
    }
    const QTransform outer = groups.empty() ? QTransform() : groups.back();
    const QTransform here =
        Has(a, "transform") ? TransformOf(Attribute(a, "transform")) * outer : outer;
    Shape shape;
    shape.transform = here;
    shape.pen = PenOf(a);
    const QColor fill = ColourOf(a, "fill", "fill-opacity", Qt::black);
    if (fill.isValid() && fill.alpha() > 0) shape.brush = fill;
    if (name == u"polygon" || name == u"polyline") {
      const QPolygonF points = PointsOf(Attribute(a, "points"));
      if (points.size() >= 2) {
        shape.path.addPolygon(points);
        if (name == u"polygon") {
          shape.path.closeSubpath();
        } else {
          shape.brush = QBrush();
        }
      }
    } else if (name == u"ellipse") {
      shape.path.addEllipse(QPointF(NumberOf(a, "cx"), NumberOf(a, "cy")), NumberOf(a, "rx"),
                            NumberOf(a, "ry"));
    } else if (name == u"path") {
      shape.path = PathOf(Attribute(a, "d"));
      shape.path.setFillRule(Qt::WindingFill);
    } else if (name == u"text") {
      QFont font;
      font.setFamilies(Attribute(a, "font-family").toString().split(u',', Qt::SkipEmptyParts));
      font.setStyleHint(QFont::SansSerif);
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(NumberOf(a, "font-size", 14)))));
      if (Attribute(a, "font-weight") == u"bold") font.setBold(true);
      if (Attribute(a, "font-style") == u"italic") font.setItalic(true);
      if (Attribute(a, "text-decoration") == u"underline") font.setUnderline(true);
      const QString anchor = Attribute(a, "text-anchor").toString();
      shape.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      shape.font = font;
      shape.pen = fill.isValid() ? QPen(fill) : Qt::NoPen;
      shape.brush = QBrush();
      const double width = QFontMetricsF(font).horizontalAdvance(shape.text);
      const double shift = anchor == u"middle" ? width / 2 : anchor == u"end" ? width : 0;
      shape.origin = QPointF(NumberOf(a, "x") - shift, NumberOf(a, "y"));
      if (!shape.text.isEmpty() && shape.pen.style() != Qt::NoPen) shapes_.push_back(std::move(shape));
      continue;  // its end was read with its text
    } else if (name == u"title") {
      xml.skipCurrentElement();
      continue;
    }
    groups.push_back(here);
    if (!shape.path.isEmpty() && (shape.pen.style() != Qt::NoPen || shape.brush.style() != Qt::NoBrush))
      shapes_.push_back(std::move(shape));
  }
  return !root && !xml.hasError();
}

QRectF MapPicture::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void MapPicture::render(QPainter* painter, const QRectF& target) const {
  if (!valid_ || target.isEmpty()) return;
  painter->save();
  QTransform toTarget;
  toTarget.translate(target.x(), target.y());
  toTarget.scale(target.width() / viewBox_.width(), target.height() / viewBox_.height());
  toTarget.translate(-viewBox_.x(), -viewBox_.y());
  const QTransform base = toTarget * painter->transform();
  for (const Shape& shape : shapes_) {
    painter->setTransform(shape.transform * base);
    if (shape.text.isEmpty()) {
      painter->setPen(shape.pen);
      painter->setBrush(shape.brush);
      painter->drawPath(shape.path);
    } else {
      painter->setFont(shape.font);
      painter->setPen(shape.pen);
      painter->drawText(shape.origin, shape.text);
    }
  }
  painter->restore();
}

void MapPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  render(painter, boundingRect());
}

}  // namespace pw

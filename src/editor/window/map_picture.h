#pragma once
// Graphviz's SVG drawn without Qt's SVG module, which the Qt for Windows lacks: the few elements
// Graphviz writes (polygon, polyline, ellipse, a path of lines and cubic curves, text) are read once
// into a list of shapes and painted with QPainter in the file's order. Anything else is skipped.
// The picture has the size Qt's SVG module gives the same file, so node places match either way.

#include <QBrush>
#include <QFont>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

class QByteArray;

namespace pw {

class MapPicture : public QGraphicsItem {
 public:
  explicit MapPicture(const QByteArray& svg);

  // False for text that is not an SVG with a size.
  bool isValid() const { return valid_; }
  // The SVG's user units (its view box) on the picture: the item's scale.
  QRectF viewBox() const { return viewBox_; }

  // Draws the whole picture into `target` (of the painter's coordinates).
  void render(QPainter* painter, const QRectF& target) const;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  struct Shape {
    QTransform transform;  // of the groups around it, in user units
    QPainterPath path;     // empty for text
    QPen pen = Qt::NoPen;
    QBrush brush;
    QString text;
    QFont font;
    QPointF origin;  // the text's start on its base line
  };

  bool read(const QByteArray& svg);

  std::vector<Shape> shapes_;
  QRectF viewBox_;
  QSizeF size_;
  bool valid_ = false;
};

}  // namespace pw

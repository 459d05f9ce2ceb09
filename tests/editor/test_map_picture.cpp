// The map's own painter for Graphviz's SVG (the editor's drawing where Qt has no SVG module): a real
// map comes out as Qt's SVG module draws it, with every node where Graphviz placed it; of a file it
// draws what it knows and leaves the rest, and text that is no SVG gives no picture.

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "daedalus/import.h"
#include "map/dialogue_map.h"
#include "map/dot_writer.h"
#include "map_drawing.h"
#include "support/test_support.h"
#include "window/map_picture.h"

#ifdef PW_MAP_QT_SVG
#include <QSvgRenderer>
#endif

using namespace pw;

namespace {

const QString kHedda = QStringLiteral(PW_TEST_DATA "/../../examples/Wirtin_Hedda.d");

struct Drawn {
  map::DialogueMap map;
  graphviz::Drawing drawing;
};

Drawn DrawHedda() {
  Drawn drawn;
  drawn.map = map::BuildDialogueMapOfScript(test::ReadAll(kHedda).toStdString());
  std::string error;
  if (!graphviz::DrawDot(map::FormatDot(drawn.map), drawn.drawing, error)) qWarning("%s", error.c_str());
  return drawn;
}

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

QImage Render(const MapPicture& picture, QSize size) {
  QImage image = Blank(size);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QImage RenderSvg(const char* svg, QSize size = QSize(100, 100)) {
  const MapPicture picture{QByteArray(svg)};
  return Render(picture, size);
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

#ifdef PW_MAP_QT_SVG
// The share of pixels that differ clearly (by more than `tolerance` in a channel).
double Differing(const QImage& a, const QImage& b, int tolerance) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance ||
          std::abs(p.blue() - q.blue()) > tolerance)
        ++differing;
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}
#endif

int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == colour;
  return n;
}

}  // namespace

class TestMapPicture : public QObject {
  Q_OBJECT

 private slots:
  void everyNodeIsWhereGraphvizPlacedIt() {
    const Drawn drawn = DrawHedda();
    QVERIFY(!drawn.drawing.nodes.empty());
    const MapPicture picture(QByteArray::fromStdString(drawn.drawing.svg));
    QVERIFY(picture.isValid());
    // The scene's size, to which the map page scales Graphviz's places: the SVG's, in whole pixels.
    const QRectF bounds = picture.boundingRect();
    QVERIFY(std::abs(bounds.width() - drawn.drawing.width) < 1);
    QVERIFY(std::abs(bounds.height() - drawn.drawing.height) < 1);
    const double scale = bounds.width() / drawn.drawing.width;
    const QImage image = Render(picture, bounds.size().toSize());
    int checked = 0;
    for (const graphviz::NodeBox& box : drawn.drawing.nodes) {
      const map::Node& node = drawn.map.nodes[static_cast<size_t>(box.node)];
      if (node.kind == map::NodeKind::Missing) continue;  // drawn without a fill
      const QRgb fill = node.kind == map::NodeKind::Handler ? 0xe6f4e1 : node.important ? 0xfde7b4 : 0xeef3fb;
      // Just below the top border, above the first line of text.
      const int x = static_cast<int>(box.x * scale);
      // (A permanent dialogue's second border lies 4 units outside the first.)
      const int y = static_cast<int>((box.y - box.height / 2 + (node.permanent ? 6.5 : 2.5)) * scale);
      QCOMPARE(QString::number(At(image, x, y), 16), QString::number(fill, 16));
      // Just above the box the fill ends.
      const int above = static_cast<int>((box.y - box.height / 2 - 2) * scale);
      QVERIFY2(At(image, x, above) != fill, node.name.c_str());
      ++checked;
    }
    QVERIFY(checked > 40);
  }

  void aRealMapLooksAsQtSvgDrawsIt() {
#ifndef PW_MAP_QT_SVG
    QSKIP("built without Qt SVG: nothing to compare with");
#else
    const Drawn drawn = DrawHedda();
    const QByteArray svg = QByteArray::fromStdString(drawn.drawing.svg);
    const MapPicture picture(svg);
    QSvgRenderer reference(svg);
    QVERIFY(reference.isValid());
    QCOMPARE(picture.boundingRect().size(), QSizeF(reference.defaultSize()));
    for (double zoom : {1.0, 0.4}) {
      const QSize size = (picture.boundingRect().size() * zoom).toSize();
      QImage expected = Blank(size);
      {
        QPainter painter(&expected);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        reference.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
      }
      const QImage actual = Render(picture, size);
      // The same fills, borders, arrows and texts: only the edges of glyphs and lines may differ.
      QVERIFY2(Differing(actual, expected, 64) < 0.01, qPrintable(QString::number(Differing(actual, expected, 64))));
      // At full size also the same areas of each fill (smaller, the glyphs' edges take a share).
      if (zoom < 1) continue;
      for (QRgb fill : {0xeef3fbu, 0xfde7b4u, 0xe6f4e1u, 0x2f5d9au}) {
        const int a = Count(actual, fill), e = Count(expected, fill);
        QVERIFY2(std::abs(a - e) <= e / 50 + 20, qPrintable(QStringLiteral("%1: %2 vs %3 at %4").arg(fill, 0, 16).arg(a).arg(e).arg(zoom)));
      }
    }
#endif
  }

  void drawsTheElementsItKnowsAndSkipsTheRest_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QPoint>("painted");  // a pixel that must be red
    QTest::addColumn<QPoint>("blank");    // one that must stay white
    auto svg = [](const char* body) {
      return QByteArray("<?xml version='1.0'?><svg width='75pt' height='75pt' viewBox='0 0 75 75'>") + body +
             "</svg>";
    };
    // Drawn into 100 x 100 pixels: a unit of the view box is 4/3 of a pixel.
    QTest::newRow("polygon") << svg("<polygon fill='red' points='0,0 30,0 30,30 0,30'/>") << QPoint(20, 20)
                             << QPoint(60, 60);
    QTest::newRow("ellipse") << svg("<ellipse fill='#ff0000' cx='45' cy='45' rx='10' ry='5'/>")
                             << QPoint(60, 60) << QPoint(60, 50);
    QTest::newRow("curves") << svg("<path fill='red' d='M0,0C0,0 30,0 30,0 30,0 30,30 30,30 30,30 0,30 0,30z'/>")
                            << QPoint(20, 20) << QPoint(60, 60);
    QTest::newRow("the group's transform")
        << svg("<g transform='scale(1 1) rotate(0) translate(45 45)'><polygon fill='red' points='0,0 30,0 30,30 0,30'/></g>")
        << QPoint(80, 80) << QPoint(20, 20);
    QTest::newRow("an unknown element among known ones")
        << svg("<image href='x.png' width='75' height='75'/><polygon fill='red' points='0,0 30,0 30,30 0,30'/>")
        << QPoint(20, 20) << QPoint(60, 60);
    QTest::newRow("a path broken off after its first curve")
        << svg("<path fill='red' d='M0,0C0,0 30,0 30,0 30,0 30,30 30,30 Q 75,75 x 0,30z'/>") << QPoint(30, 10)
        << QPoint(70, 70);
    QTest::newRow("no fill, a thick red stroke")
        << svg("<polyline fill='none' stroke='red' stroke-width='6' points='0,45 75,45'/>") << QPoint(50, 60)
        << QPoint(50, 20);
    QTest::newRow("transparent fill") << svg("<polygon fill='transparent' points='0,0 75,0 75,75 0,75'/>"
                                             "<polygon fill='red' points='0,0 30,0 30,30 0,30'/>")
                                      << QPoint(20, 20) << QPoint(60, 60);
  }

  void drawsTheElementsItKnowsAndSkipsTheRest() {
    QFETCH(QByteArray, svg);
    QFETCH(QPoint, painted);
    QFETCH(QPoint, blank);
    const MapPicture picture(svg);
    QVERIFY(picture.isValid());
    QCOMPARE(picture.boundingRect(), QRectF(0, 0, 75, 75));
    const QImage image = Render(picture, QSize(100, 100));
    QCOMPARE(QString::number(At(image, painted.x(), painted.y()), 16), QStringLiteral("ff0000"));
    QCOMPARE(QString::number(At(image, blank.x(), blank.y()), 16), QStringLiteral("ffffff"));
  }

  void textStandsOnItsBaseLineAtItsAnchor() {
    // A wide dark block of text: "end" puts it left of x, "start" right of it.
    const char* end =
        "<svg width='75pt' height='75pt' viewBox='0 0 75 75'><text text-anchor='end' x='37' y='40' "
        "font-family='Helvetica,sans-Serif' font-size='20.00'>MMMM</text></svg>";
    const char* start =
        "<svg width='75pt' height='75pt' viewBox='0 0 75 75'><text text-anchor='start' x='37' y='40' "
        "font-family='Helvetica,sans-Serif' font-size='20.00'>MMMM</text></svg>";
    auto inked = [](const QImage& image, int x0, int x1, int y0, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += qGray(image.pixel(x, y)) < 128;
      return n;
    };
    const QImage left = RenderSvg(end), right = RenderSvg(start);
    // 37 units are 49 pixels; the base line at 53, nothing below it but the white.
    QVERIFY(inked(left, 0, 49, 0, 54) > 50);
    QCOMPARE(inked(left, 51, 100, 0, 100), 0);
    QVERIFY(inked(right, 51, 100, 0, 54) > 50);
    QCOMPARE(inked(right, 0, 48, 0, 100), 0);
    QCOMPARE(inked(left, 0, 100, 56, 100), 0);
  }

  void textThatIsNoSvgGivesNoPicture_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another document") << QByteArray("<html><body/></html>");
    QTest::newRow("broken off") << QByteArray("<svg width='10pt' height='10pt'><polygon points='0,0 1,1");
    QTest::newRow("no size") << QByteArray("<svg><polygon fill='red' points='0,0 30,0 30,30'/></svg>");
    QTest::newRow("not XML") << QByteArray("digraph { a -> b }");
  }

  void textThatIsNoSvgGivesNoPicture() {
    QFETCH(QByteArray, text);
    const MapPicture picture(text);
    QVERIFY(!picture.isValid());
    // Drawing it draws nothing, and nothing breaks.
    const QImage image = Render(picture, QSize(20, 20));
    QCOMPARE(Count(image, 0xffffff), 400);
  }
};

QTEST_MAIN(TestMapPicture)
#include "test_map_picture.moc"

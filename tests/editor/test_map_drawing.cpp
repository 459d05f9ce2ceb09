// How the "Karte" tab draws: every text fits its place in the tab's own font, the legend shows each
// kind with its look, the counts speak German in the right number and fit the window's default
// width, zooming shows the finished pictures at once and sharp ones after a pause, and hovering a
// node or a choice shows its whole text.

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include "bridge/text_codec.h"
#include "daedalus/import.h"
#include "map/dot_writer.h"
#include "map/map_labels.h"
#include "support/driving.h"
#include "window/map_fonts.h"
#include "window/map_legend.h"
#include "window/map_page.h"
#include "window/map_picture.h"
#include "window/map_tiles.h"
#include "window/map_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const QString kHedda = QStringLiteral(PW_TEST_DATA "/../../examples/Wirtin_Hedda.d");
constexpr int kDrawingTimeoutMs = 60000;

void WaitForDrawing(MapPage* page) {
  QSignalSpy drawn(page, &MapPage::drawn);
  QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && !page->redrawTimer->isActive(), kDrawingTimeoutMs);
  if (drawn.isEmpty()) QVERIFY(drawn.wait(kDrawingTimeoutMs));
  QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && !page->redrawTimer->isActive(), kDrawingTimeoutMs);
}

// The window at `size` with `lines`, the tab "Karte" clicked and drawn.
MapPage* ShowMap(TestEditor& t, Lines lines, QSize size = {800, 900}) {
  ShowWithList(t, std::move(lines));
  MainWindow* w = Main(t);
  w->resize(size);
  w->activateWindow();
  [&] { QVERIFY(QTest::qWaitForWindowActive(w)); }();
  QTabBar* tabs = w->pages->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->pages->indexOf(w->mapPage)).center());
  WaitForDrawing(w->mapPage);
  return w->mapPage;
}

// Waits until every visible part of the map has its sharp picture.
void WaitForSharp(MapView* view) {
  QTRY_VERIFY_WITH_TIMEOUT(view->sharp() && !view->tiles()->busy(), kDrawingTimeoutMs);
  QCoreApplication::processEvents();
}

Lines HeddaLines() { return ImportScript(ReadAll(kHedda).toStdString()).lines; }

Lines Header(const std::string& name, const std::string& rest, const Lines& info = {}) {
  Lines lines{"<>Kopf: " + name + " | VLK_470_Hedda" + rest + " | "};
  if (!info.empty()) {
    lines.push_back("    <>Eigener Code: ");
    for (const std::string& code : info) lines.push_back("    :  :Code: " + code);
  }
  lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"" + name + "\""});
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  all.push_back("<>");
  return all;
}

// Whether the picture has a pixel darker than `limit` (text or a border) inside `r`.
bool HasDark(const QImage& image, const QRect& r, int limit = 110) {
  for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y) {
    for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x) {
      if (qGray(image.pixel(x, y)) < limit) return true;
    }
  }
  return false;
}

// The dark runs met going from the left edge of `r` to its middle along its middle row.
int BordersFromLeft(const QImage& image, const QRect& r) {
  int runs = 0;
  bool inRun = false;
  const int y = r.center().y();
  for (int x = r.left(); x <= r.center().x(); ++x) {
    const bool dark = qGray(image.pixel(x, y)) < 140;
    if (dark && !inRun) ++runs;
    inRun = dark;
  }
  return runs;
}

}  // namespace

class TestMapDrawing : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    QToolTip::hideText();
    CancelPendingDialogActions();
  }

  void everyNodeTextFitsItsBoxInTheTabsFont() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    const MapFonts fonts(page->view->font());
    const QFontMetricsF metrics(fonts.font(map::TextRole::Node));
    const map::DialogueMap& map = page->shownMap();
    for (size_t i = 0; i < map.nodes.size(); ++i) {
      const QRectF box = page->view->node(static_cast<int>(i)).rect;
      const std::vector<std::string> lines = map::NodeLines(map.nodes[i]);
      double widest = 0;
      for (const std::string& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(FromCp1252(line)));
      QVERIFY2(box.width() >= widest + 2 * map::kNodePadX - 0.5, map.nodes[i].name.c_str());
      QVERIFY2(box.height() >= metrics.lineSpacing() * lines.size(), map.nodes[i].name.c_str());
    }
  }

  void theConvertersEstimateIsNeverNarrowerThanTheFont() {
    // The converter has no font at hand: its estimate must hold whatever sans face draws the SVG.
    std::vector<std::string> samples = {"DIA_Hedda_FaesserGebracht", "VLK_470_Hedda, nr 47",
                                        "[dauerhaft \xb7 beendet das Gespr\xe4"
                                        "ch]",
                                        "WWWWMMMM mmmmwwww",
                                        "\x84Ich habe diesen Ring im Wrack gefunden.\x93"};
    for (int c = 32; c < 256; ++c) {
      if (c == 127 || (c >= 0x81 && c <= 0x9f && c != 0x84 && c != 0x85 && c != 0x93 && c != 0x97)) continue;
      samples.emplace_back(3, static_cast<char>(c));
    }
    for (const bool bold : {false, true}) {
      QFont face(QStringLiteral("DejaVu Sans"));
      face.setPixelSize(static_cast<int>(map::FontSizeOf(map::TextRole::Node)));
      face.setBold(bold);
      const QFontMetricsF metrics(face);
      for (const std::string& sample : samples) {
        const double drawn = metrics.horizontalAdvance(FromCp1252(sample));
        const double estimated = map::EstimateTextSize({sample}, map::TextRole::Node).width;
        QVERIFY2(estimated >= drawn, (sample + (bold ? " bold" : "")).c_str());
      }
    }
  }

  void theCountsAreInTheRightNumber() {
    const auto counts = [](int dialogues, int edges, int missing, int unreachable) {
      map::DialogueMap map;
      for (int i = 0; i < dialogues; ++i) map.nodes.push_back({});
      map::Node missingNode;
      missingNode.kind = map::NodeKind::Missing;
      map::Node handler;
      handler.kind = map::NodeKind::Handler;
      handler.reachable = false;
      map.nodes.insert(map.nodes.end(), static_cast<size_t>(missing), missingNode);
      map.nodes.insert(map.nodes.end(), static_cast<size_t>(unreachable), handler);
      map.edges.resize(static_cast<size_t>(edges));
      return MapPage::CountsText(map);
    };
    QCOMPARE(counts(1, 1, 1, 1), QStringLiteral("1 Dialog, 1 Verbindung, 1 fehlt, 1 Zweig nicht erreichbar"));
    QCOMPARE(counts(2, 0, 2, 3),
             QStringLiteral("2 Dialoge, 0 Verbindungen, 2 fehlen, 3 Zweige nicht erreichbar"));
    QCOMPARE(counts(47, 70, 0, 0), QStringLiteral("47 Dialoge, 70 Verbindungen"));

    // And in the tab: one dialogue asks for one that no list holds.
    TestEditor t;
    MapPage* page = ShowMap(t, Joined({Header("DIA_Hedda_A", " | DIA_Hedda_Weg | \"A?\"")}));
    QCOMPARE(page->stateLabel->text(), QStringLiteral("1 Dialog, 1 Verbindung, 1 fehlt"));
  }

  void theTabsTextsFitTheWindowsDefaultWidth() {
    TestEditor t;
    const QSize defaultSize = Main(t)->size();
    // A large list: the longest state text, with the note that one NPC is drawn at a time.
    Lines lines;
    for (int d = 0; d < MapPage::kWholeMapLimit + 20; ++d) {
      const std::string npc = "VLK_" + std::to_string(500 + d % 3) + "_Npc";
      const std::string name = "DIA_" + std::to_string(d % 3) + "_" + std::to_string(d);
      lines.insert(lines.end(), {"<>Kopf: " + name + " | " + npc + " | DIA_Weg_" + std::to_string(d % 2) +
                                     " | \"Frage\" | ",
                                 "    <>", ":  :Ende von Kopf: \"" + name + "\""});
    }
    lines.push_back("<>");
    MapPage* page = ShowMap(t, lines, defaultSize);
    QVERIFY(page->stateLabel->text().contains(QStringLiteral("ein Npc je Karte")));
    QCoreApplication::processEvents();
    for (QLabel* label : page->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      const QRect room = label->contentsRect();  // what the text may take
      if (label->wordWrap()) {
        QVERIFY2(label->heightForWidth(room.width()) <= label->height(), qPrintable(label->text()));
      } else {
        QVERIFY2(label->minimumSizeHint().width() <= label->width(), qPrintable(label->text()));
      }
    }
    QVERIFY(page->fitButton->sizeHint().width() <= page->fitButton->width());
    QVERIFY(page->legend->heightForWidth(page->legend->width()) <= page->legend->height());
    for (const QRect& entry : page->legend->entryRects()) QVERIFY(entry.right() < page->legend->width());
    QVERIFY(page->view->height() > 100);
  }

  void theLegendShowsEachKindAsTheMapDrawsIt() {
    MapLegend legend;
    legend.resize(legend.sizeHint());
    QStringList texts;
    for (const MapLegend::Entry& e : legend.entries()) texts << e.text;
    QCOMPARE(texts, (QStringList{"Dialog", "wichtig", "dauerhaft", "beendet das Gespr\u00e4ch",
                                 "Zweig einer Auswahl", "nicht in dieser Liste", "nicht erreichbar", "fehlt",
                                 "setzt voraus", "nur vor", "fragt nach", "bietet an"}));
    QVERIFY(legend.accessibleDescription().contains(QStringLiteral("dauerhaft (doppelter Rand)")));
    const QImage image = legend.grab().toImage();
    const std::vector<QRect> rects = legend.entryRects();
    // The samples sit at the left of each entry; a permanent dialogue's has two borders, a plain one.
    const auto sample = [&](int i) {
      const QRect r = rects[static_cast<size_t>(i)];
      return QRect(r.left(), r.top(), 34, r.height());
    };
    QCOMPARE(BordersFromLeft(image, sample(0)), 1);
    QCOMPARE(BordersFromLeft(image, sample(2)), 2);
    // "nur vor" is drawn red, "bietet an" green.
    const auto hasColour = [&](int i, auto test) {
      const QRect r = sample(i);
      for (int x = r.left(); x <= r.right(); ++x)
        if (test(image.pixelColor(x, r.center().y()))) return true;
      return false;
    };
    QVERIFY(hasColour(9, [](const QColor& c) { return c.red() > 150 && c.green() < 110; }));
    QVERIFY(hasColour(11, [](const QColor& c) { return c.green() > 100 && c.red() < 110; }));
    // Narrower, the entries wrap onto more rows and still fit.
    const int oneRow = legend.heightForWidth(5000);
    QVERIFY(legend.heightForWidth(300) > 2 * oneRow);
  }

  void zoomingShowsTheFinishedPicturesAtOnceAndSharpOnesAfterAPause() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    MapView* view = page->view;
    WaitForSharp(view);
    QVERIFY(view->tiles()->hasOverview());
    const int node = page->shownMap().find("DIA_Hedda_Wer");
    view->centerOn(view->node(node).rect.center());
    QWheelEvent wheel(QPointF(view->viewport()->rect().center()),
                      view->viewport()->mapToGlobal(QPointF(view->viewport()->rect().center())), QPoint(),
                      QPoint(0, 120 * 6), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    view->centerOn(view->node(node).rect.center());
    // At once: no sharp pictures of this zoom yet, but the node is shown from the ones there are, its
    // fill scaled up (its letters were too small to be drawn in them).
    QVERIFY(!view->sharp());
    const QRect box = view->nodeRectInViewport(node);
    const QImage scaled = view->viewport()->grab().toImage();
    const QColor fill(QStringLiteral("#eef3fb"));
    const QColor stand = scaled.pixelColor(box.left() + 6, box.center().y());
    QVERIFY(std::abs(stand.red() - fill.red()) < 12 && std::abs(stand.blue() - fill.blue()) < 12);
    // After the pause the sharp ones come: the node's text in dark letters, its fill around them.
    WaitForSharp(view);
    const QImage sharp = view->viewport()->grab().toImage();
    QVERIFY(HasDark(sharp, box.adjusted(4, 4, -4, -4)));
    QCOMPARE(sharp.pixelColor(box.left() + 6, box.center().y()), fill);
    QVERIFY(view->tiles()->tileCount() <= MapTiles::kMaxTiles);
  }

  void hoveringANodeOrAChoiceShowsItsWholeText() {
    const std::string longer =
        "Ich nehme die schwere R\xfcstung der Stadtwache f\xfcr 2500 Goldst\xfc"
        "cke";
    TestEditor t;
    MapPage* page = ShowMap(
        t, Joined({Header("DIA_Hedda_Ruestung", " | \"" + longer + "\"", {"B_Hedda_Angebot ();"}),
                   {"<>Eigener Code: ", ":  :Code: FUNC VOID B_Hedda_Angebot ()", ":  :Code: {",
                    ":  :Code: Info_AddChoice (DIA_Hedda_Ruestung, \"" + longer + "\", DIA_Hedda_R_Ja);",
                    ":  :Code: };", ":  :Code: FUNC VOID B_Hedda_Alt ()", ":  :Code: {",
                    ":  :Code: Info_AddChoice (DIA_Hedda_Ruestung, \"Alt\", DIA_Hedda_R_Alt);",
                    ":  :Code: };"}}));
    MapView* view = page->view;
    view->resetTransform();
    const map::DialogueMap& map = page->shownMap();
    const int node = map.find("DIA_Hedda_Ruestung");
    view->centerOn(view->node(node).rect.center());
    const auto hover = [&](QPoint at) {
      QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
      QApplication::sendEvent(view->viewport(), &help);
    };
    hover(view->nodeRectInViewport(node).center());
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(FromCp1252("\x84" + longer + "\x93")));
    QToolTip::hideText();

    // The choice's label: between the dialogue and its branch, the whole text and the helper it
    // comes through.
    const int branch = map.find("DIA_Hedda_R_Ja");
    const QRect from = view->nodeRectInViewport(node), to = view->nodeRectInViewport(branch);
    QString found;

    for (int x = from.right(); x < to.left() && found.isEmpty(); x += 4) {
      for (int y = std::min(from.top(), to.top()) - 40; y < std::max(from.bottom(), to.bottom()) + 40;
           y += 3) {
        QRectF box;
        const QString text = view->tiles()->picture()->toolTipAt(view->mapToScene(QPoint(x, y)), &box);
        if (text.startsWith(QStringLiteral("bietet an"))) {
          hover(QPoint(x, y));
          QTRY_VERIFY(QToolTip::isVisible());
          found = QToolTip::text();
          break;
        }
      }
    }
    QCOMPARE(found, FromCp1252("bietet an: \x84" + longer +
                               "\x93 (\xfc"
                               "ber B_Hedda_Angebot)"));
    // Beside everything, the tip goes.
    hover(QPoint(2, 2));
    QTRY_VERIFY(!QToolTip::isVisible());

    // The branch only a function nobody calls offers: listed as not reachable.
    const int old = map.find("DIA_Hedda_R_Alt");
    QVERIFY(old >= 0);
    QVERIFY(!map.nodes[static_cast<size_t>(old)].reachable);
    QVERIFY(page->stateLabel->text().endsWith(QStringLiteral("1 Zweig nicht erreichbar")));
    QCOMPARE(view->node(old).name, QStringLiteral("DIA_Hedda_R_Alt, Zweig, nicht erreichbar"));
  }
};

QTEST_MAIN(TestMapDrawing)
#include "test_map_drawing.moc"

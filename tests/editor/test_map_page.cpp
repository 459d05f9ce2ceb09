// The "Karte" tab: the map of the open list, reached with real mouse and key events: a click on a
// node selects its header on the list tab, zoom and pan, Tab and Return between the nodes, the nodes
// for a screen reader, following the list's changes, and large lists one NPC at a time.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

#include "daedalus/import.h"
#include "support/driving.h"
#include "window/map_page.h"
#include "window/map_view.h"

using namespace pw;
using namespace pw::test;

namespace {

// The example script most tests here draw, found relative to the test data folder.
const QString kHedda = QStringLiteral(PW_TEST_DATA "/../../examples/Wirtin_Hedda.d");
// The upper bound of each wait on a drawing, in milliseconds; the waits return as soon as their
// condition holds, so only a drawing that never ends costs the full minute.
constexpr int kDrawingTimeoutMs = 60000;

int MapTab(MainWindow* w) { return w->pages->indexOf(w->mapPage); }

// Waits until the map shows the list as it is now.
void WaitForDrawing(MapPage* page) {
  // The spy exists before the first check, so a drawing that finishes during that wait is still
  // recorded.
  QSignalSpy drawn(page, &MapPage::drawn);
  QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && !page->redrawTimer->isActive(), kDrawingTimeoutMs);
  // If no drawing was due, neither idle nor signalled, this wait fails after the timeout; each
  // caller therefore starts or schedules a drawing first.
  if (drawn.isEmpty()) QVERIFY(drawn.wait(kDrawingTimeoutMs));
  // Checked again after the signal, so the page is idle with no redraw pending when this returns.
  QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && !page->redrawTimer->isActive(), kDrawingTimeoutMs);
}

// Shows the window with `lines`, clicks on the tab "Karte" and waits for the drawing.
MapPage* ShowMap(TestEditor& t, Lines lines) {
  ShowWithList(t, std::move(lines));
  MainWindow* w = Main(t);
  // Keys and focus go to the active window only.
  w->activateWindow();
  // QVERIFY and QCOMPARE end their function with a bare return; inside the lambda that return
  // leaves only the lambda, so ShowMap, which returns a value, still compiles and a failure is
  // recorded.
  [&] { QVERIFY(QTest::qWaitForWindowActive(w)); }();
  QTabBar* tabs = w->pages->tabBar();
  [&] { QCOMPARE(tabs->tabText(MapTab(w)), QStringLiteral("Karte")); }();
  // The click lands in the middle of the tab, as a user's would, instead of setting the current
  // page directly.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(MapTab(w)).center());
  [&] { QCOMPARE(w->pages->currentWidget(), w->mapPage); }();
  // The click starts the first drawing; ShowMap returns only once it is shown.
  WaitForDrawing(w->mapPage);
  return w->mapPage;
}

// The example script, turned into list lines by the importer.
Lines HeddaLines() { return ImportScript(ReadAll(kHedda).toStdString()).lines; }

// The index of the node with that name in the shown map; the tests below expect -1 for a name the
// map lacks.
int NodeNamed(MapPage* page, const char* name) { return page->shownMap().find(name); }

// In viewport coordinates, where mouse events on the view are delivered.
QPoint NodeCentre(MapPage* page, int node) { return page->view->nodeRectInViewport(node).center(); }

void CtrlWheel(QWidget* viewport, QPoint pos, int steps) {
  // One notch is 120 units of angle delta, so two steps send 240; with Strg held this zooms, by
  // 1.25 per notch in the test below.
  QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
}

void MouseMove(QWidget* widget, QPoint pos) {
  // A move with the left button held, as a drag needs between its press and its release.
  QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class TestMapPage : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this after each test function, so dialog actions a test left pending do not reach
  // the next one.
  void cleanup() { CancelPendingDialogActions(); }

  void theMapOfARealSizedScriptIsDrawn() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    const map::DialogueMap& map = page->shownMap();
    // One drawn item for each node of the map.
    QCOMPARE(page->view->nodeCount(), static_cast<int>(map.nodes.size()));
    int dialogues = 0;
    for (const map::Node& node : map.nodes) dialogues += node.kind == map::NodeKind::Dialogue;
    // The example script holds 47 dialogues; the state text must give the same count.
    QCOMPARE(dialogues, 47);
    QVERIFY(page->stateLabel->text().startsWith(QStringLiteral("47 Dialoge, ")));
    QVERIFY(page->stateLabel->text().contains(QStringLiteral("4 fehlen")));
    // Every node has its place, inside the drawing.
    for (int i = 0; i < page->view->nodeCount(); ++i) {
      QVERIFY(!page->view->node(i).rect.isEmpty());
      QVERIFY(page->view->sceneRect().contains(page->view->node(i).rect));
    }
    // The first drawing fits the window: the whole map is in view.
    QVERIFY(page->view->mapToScene(page->view->viewport()->rect())
                .boundingRect()
                .contains(page->view->sceneRect()));
  }

  void clickOnANodeSelectsItsHeaderOnTheListTab() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    MainWindow* w = Main(t);
    for (const char* name : {"DIA_Hedda_Schluessel", "DIA_Hedda_Hallo"}) {
      // Made current again each time, because the click before switched to the list tab at index
      // 0.
      w->pages->setCurrentWidget(page);
      const int node = NodeNamed(page, name);
      QVERIFY(node >= 0);
      QTest::mouseClick(page->view->viewport(), Qt::LeftButton, {}, NodeCentre(page, node));
      QCOMPARE(w->pages->currentIndex(), 0);
      const int row = SelectedRow(t);
      // A node's line is the list row of its header.
      QCOMPARE(row, page->shownMap().nodes[static_cast<size_t>(node)].line);
      // rfind at position 0 tests whether the row begins with this header.
      QVERIFY(ListLines(t)[static_cast<size_t>(row)].rfind(std::string("<>Kopf: ") + name + " | ", 0) == 0);
    }
    // A click beside the nodes selects nothing and stays on the map.
    w->pages->setCurrentWidget(page);
    // A point the test takes to lie beside every node.
    QTest::mouseClick(page->view->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(w->pages->currentWidget(), page);
  }

  void zoomWithCtrlWheelAndKeysAndTheWholeMap() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    MapView* view = page->view;
    // The zoom of the first drawing, which fits the whole map.
    const double fitted = view->zoom();
    CtrlWheel(view->viewport(), view->viewport()->rect().center(), 2);
    // Each notch multiplies by 1.25: two up give fitted times 1.5625, one down brings it back to
    // fitted times 1.25.
    QCOMPARE(view->zoom(), fitted * 1.25 * 1.25);
    CtrlWheel(view->viewport(), view->viewport()->rect().center(), -1);
    QCOMPARE(view->zoom(), fitted * 1.25);
    view->setFocus();
    // Strg with plus or minus steps by the same factor as one notch, so two minus presses from
    // 1.5625 return to fitted.
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view->zoom(), fitted * 1.25 * 1.25);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view->zoom(), fitted);
    // A wheel without Strg scrolls and leaves the zoom.
    QWheelEvent plain(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &plain);
    QCOMPARE(view->zoom(), fitted);

    // Three notches in make the scene larger than the view, so the fit button has something to
    // undo.
    CtrlWheel(view->viewport(), view->viewport()->rect().center(), 3);
    QVERIFY(!view->mapToScene(view->viewport()->rect()).boundingRect().contains(view->sceneRect()));
    // The fit button restores the first zoom exactly.
    QTest::mouseClick(page->fitButton, Qt::LeftButton);
    QCOMPARE(view->zoom(), fitted);
    QVERIFY(view->mapToScene(view->viewport()->rect()).boundingRect().contains(view->sceneRect()));
  }

  void draggingMovesTheMapAndSelectsNothing() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    MapView* view = page->view;
    // Six notches in, so the map is larger than the view and can be dragged.
    CtrlWheel(view->viewport(), view->viewport()->rect().center(), 6);
    // From the node nearest the middle, so that the map can move both ways.
    const QPointF middle = view->sceneRect().center();
    int node = 0;
    // A linear search for the node whose centre is nearest the scene's centre; on a tie the lower
    // index stays.
    for (int i = 1; i < view->nodeCount(); ++i) {
      if (QLineF(view->node(i).rect.center(), middle).length() <
          QLineF(view->node(node).rect.center(), middle).length())
        node = i;
    }
    view->centerOn(view->node(node).rect.center());
    const QPoint from = NodeCentre(page, node);
    const int h = view->horizontalScrollBar()->value();
    const int v = view->verticalScrollBar()->value();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // Ten steps of 8 and 5 pixels drag the map up and left by 80 and 50, which raises the scroll
    // bars by the same amounts.
    for (int step = 1; step <= 10; ++step) MouseMove(view->viewport(), from - QPoint(8 * step, 5 * step));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from - QPoint(80, 50));
    QCOMPARE(view->horizontalScrollBar()->value(), h + 80);
    QCOMPARE(view->verticalScrollBar()->value(), v + 50);
    // The press began on a node, yet the drag selected nothing and the map stays current.
    QCOMPARE(Main(t)->pages->currentWidget(), page);
  }

  void tabWalksTheNodesInReadingOrderAndReturnSelects() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    MapView* view = page->view;
    const std::vector<int>& order = view->readingOrder();
    QCOMPARE(static_cast<int>(order.size()), view->nodeCount());
    // Reading order runs by column: centres from left to right, and for x within half a unit, from
    // top to bottom.
    for (size_t k = 1; k < order.size(); ++k) {
      const QPointF a = view->node(order[k - 1]).rect.center();
      const QPointF b = view->node(order[k]).rect.center();
      QVERIFY(a.x() < b.x() + 0.5 || (std::abs(a.x() - b.x()) < 0.5 && a.y() <= b.y()));
    }
    // From "Ganze Karte" Tab enters the map at its first node (the NPC box is off with one NPC), and
    // goes on node by node.
    QVERIFY(!page->npcBox->isEnabled());
    page->fitButton->setFocus();
    QTest::keyClick(page->fitButton, Qt::Key_Tab);
    QVERIFY(view->hasFocus());
    // Tab into the view focuses the first node in reading order.
    QCOMPARE(view->focusedNode(), order[0]);
    for (int k = 1; k < 4; ++k) {
      QTest::keyClick(view, Qt::Key_Tab);
      QCOMPARE(view->focusedNode(), order[static_cast<size_t>(k)]);
    }
    // Backtab steps back one, from order[3] to order[2].
    QTest::keyClick(view, Qt::Key_Backtab);
    QCOMPARE(view->focusedNode(), order[2]);
    const int node = order[2];
    // Return on the focused node acts as a click on it.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(Main(t)->pages->currentIndex(), 0);
    QCOMPARE(SelectedRow(t), page->shownMap().nodes[static_cast<size_t>(node)].line);
  }

  void theNodesAreListedForAScreenReader() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(page->view);
    QVERIFY(map != nullptr);
    QCOMPARE(map->role(), QAccessible::List);
    QCOMPARE(map->text(QAccessible::Name), QStringLiteral("Karte der Dialoge"));
    // One accessible child for each node.
    QCOMPARE(map->childCount(), page->view->nodeCount());
    QStringList names;
    for (int i = 0; i < map->childCount(); ++i) {
      QAccessibleInterface* item = map->child(i);
      QVERIFY(item != nullptr);
      QCOMPARE(item->role(), QAccessible::ListItem);
      QCOMPARE(item->parent(), map);
      // indexOfChild must give back the index that child() was called with.
      QCOMPARE(map->indexOfChild(item), i);
      names << item->text(QAccessible::Name);
    }
    // A name joins the node's name, its kind and its details, with the dialogue's text in German
    // quotes.
    QVERIFY(names.contains(QStringLiteral("DIA_Hedda_Wer, Dialog, \u201eWer bist du?\u201c")));
    QVERIFY(names.contains(
        QStringLiteral("DIA_Hedda_EXIT, Dialog, DIALOG_ENDE, dauerhaft, beendet das Gespr\u00e4ch")));
    QVERIFY(names.contains(QStringLiteral("DIA_Bosun_Kisten, fehlender Dialog")));
    QVERIFY(names.contains(QStringLiteral("DIA_Hedda_Zimmer_Holz, Zweig einer Auswahl, leert die Auswahl")));
    // The focused node is the focus child; its place is where it is drawn.
    page->view->setFocus();
    const int node = NodeNamed(page, "DIA_Hedda_Wer");
    // The view has focus first, so the focused node can be its focus child.
    page->view->focusNode(node);
    QAccessibleInterface* focused = map->focusChild();
    QVERIFY(focused != nullptr);
    QVERIFY(focused->text(QAccessible::Name).startsWith(QStringLiteral("DIA_Hedda_Wer,")));
    QVERIFY(focused->state().focused);
    const QRect onScreen = focused->rect();
    // The accessible rectangle is in global screen coordinates, hence the node's centre mapped
    // from the viewport to global.
    QCOMPARE(onScreen.center(), page->view->viewport()->mapToGlobal(NodeCentre(page, node)));
    // childAt takes screen coordinates and must find that same child.
    QCOMPARE(map->childAt(onScreen.center().x(), onScreen.center().y()), focused);
  }

  void theMapFollowsChangesOfTheList() {
    TestEditor t;
    MapPage* page = ShowMap(t, HeddaLines());
    QCOMPARE(NodeNamed(page, "DIA_Hedda_Neu"), -1);
    // The header's third field names DIA_Hedda_Jorin, which the map must show as an edge from that
    // dialogue to the new one.
    Main(t)->model()->insertMany(0, {"<>Kopf: DIA_Hedda_Neu | VLK_470_Hedda | DIA_Hedda_Jorin | \"Neu?\" | ",
                                     "    <>", ":  :Ende von Kopf: \"DIA_Hedda_Neu\""});
    // A change does not redraw at once: it starts the 300 ms timer, so quick edits share one
    // drawing.
    QVERIFY(page->redrawTimer->isActive());
    QCOMPARE(page->redrawTimer->interval(), 300);
    WaitForDrawing(page);
    const int node = NodeNamed(page, "DIA_Hedda_Neu");
    QVERIFY(node >= 0);
    // Inserted at row 0, so the new header's line is 0.
    QCOMPARE(page->shownMap().nodes[static_cast<size_t>(node)].line, 0);
    bool linked = false;
    for (const map::Edge& e : page->shownMap().edges) {
      linked = linked || (e.to == node && e.from == NodeNamed(page, "DIA_Hedda_Jorin"));
    }
    QVERIFY(linked);
    QCOMPARE(page->view->nodeCount(), static_cast<int>(page->shownMap().nodes.size()));
  }

  void aLargeListIsDrawnOneNpcAtATime() {
    TestEditor t;
    Lines lines;
    // Above the limit, the dialogues go to three NPCs by d % 3; the first NPC gets d = 0, 3, 6 and
    // so on, so seven dialogues would give it (7 + 2) / 3 = 3 nodes.
    const int dialogues = MapPage::kWholeMapLimit + 20;
    for (int d = 0; d < dialogues; ++d) {
      const std::string npc = "VLK_" + std::to_string(500 + d % 3) + "_Npc";
      const std::string name = "DIA_" + std::to_string(d % 3) + "_" + std::to_string(d);
      lines.insert(lines.end(), {"<>Kopf: " + name + " | " + npc + " | \"Frage\" | ", "    <>",
                                 ":  :Ende von Kopf: \"" + name + "\""});
    }
    lines.push_back("<>");
    MapPage* page = ShowMap(t, lines);
    QCOMPARE(page->npcBox->currentText(), QStringLiteral("VLK_500_Npc"));
    QCOMPARE(page->npcBox->count(), 4);  // "Alle Npcs" and the three
    QCOMPARE(page->view->nodeCount(), (dialogues + 2) / 3);
    QVERIFY(page->stateLabel->text().contains(QStringLiteral("ein Npc je Karte")));
    // Another NPC chosen from the keyboard.
    page->npcBox->setFocus();
    // Down in the combo box picks the next NPC, which brings a new drawing.
    QTest::keyClick(page->npcBox, Qt::Key_Down);
    WaitForDrawing(page);
    QCOMPARE(page->npcBox->currentText(), QStringLiteral("VLK_501_Npc"));
    // The first node of the new drawing belongs to the chosen NPC.
    QCOMPARE(page->shownMap().nodes.front().npc, "VLK_501_Npc");
  }
};

// QTEST_MAIN gives the program its main, which creates the application and runs each private slot
// as a test.
QTEST_MAIN(TestMapPage)
#include "test_map_page.moc"

// The list shows what the program selects: after an insert, an edit, a move, a copy, an undo, a find
// and a jump from "Prüfung" or the map, the selected line is in view, and with it the element it
// belongs to as far as it fits. All driven by keys.

#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "forms/find_dialog.h"
#include "support/driving.h"
#include "window/check_page.h"
#ifdef PW_EDITOR_MAP
#include "window/map_page.h"
#include "window/map_view.h"
#endif

using namespace pw;
using namespace pw::test;

namespace {

// One header with `messages` messages of one text line each; the message at `withoutVoice` (its
// index among them) has no voice number, which the check warns about. Line 1 + 2 k is message k's
// head line, 1 + 2 messages the header's slot line.
Lines LongHeader(int messages, int withoutVoice = -1) {
  Lines lines = {"<>Kopf: DIA_Wirt | Wirt | important | "};
  for (int k = 0; k < messages; ++k) {
    lines.push_back(k == withoutVoice ? "    <>Message: Wirt,  | Zum Helden : "
                                      : "    <>Message: Wirt, 5 | Zum Helden : ");
    lines.push_back("    :  :Message: \"Satz " + std::to_string(k) + "\"");
  }
  lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"DIA_Wirt\"", "<>"});
  return lines;
}

int MessageHead(int k) { return 1 + 2 * k; }

QListView* List(TestEditor& t) { return Main(t)->listPage->dialogueList; }

// Whether the whole row is inside the list's visible area.
bool FullyShown(TestEditor& t, int row) {
  QListView* list = List(t);
  QCoreApplication::processEvents();
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  return rect.isValid() && list->viewport()->rect().contains(rect);
}

// The rows shown, for a failure message.
QByteArray Shown(TestEditor& t) {
  QListView* list = List(t);
  const int first = list->indexAt(QPoint(2, 2)).row();
  const int last = list->indexAt(QPoint(2, list->viewport()->height() - 2)).row();
  return QByteArray("rows ") + QByteArray::number(first) + ".." + QByteArray::number(last) + " shown, row " +
         QByteArray::number(SelectedRow(t)) + " selected";
}

#define VERIFY_SHOWN(row) QVERIFY2(FullyShown(t, (row)), Shown(t).constData())

// The list focused with `row` selected and standing as the last row the list shows.
void SelectAtBottomEdge(TestEditor& t, int row) {
  QListView* list = List(t);
  QCoreApplication::processEvents();
  list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtBottom);
  FocusRow(t, row);
  QVERIFY(FullyShown(t, row));
  QVERIFY(!FullyShown(t, row + 1));
}

}  // namespace

class ListFollowsTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    CancelPendingDialogActions();
    QVERIFY(!AnyDialogVisible());
  }

  // Insert on a slot line at the bottom edge: the new message and the slot line below it, which is
  // selected again, are in view; undo shows the slot line where it was.
  void insertShowsTheNewElementAndTheSelectedLine() {
    TestEditor t;
    const Lines before = LongHeader(80);
    ShowWithList(t, before);
    const int slot = MessageHead(80);
    SelectAtBottomEdge(t, slot);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    WhenMessageShown([](MessageDialog* form) {
      FillMessage(form, {{}, QStringLiteral("5"), {}, QStringLiteral("Eins\nZwei\nDrei")});
    });
    Press(Qt::Key_Insert);
    QCOMPARE(ListLines(t).size(), before.size() + 4);
    QCOMPARE(SelectedRow(t), slot + 4);
    VERIFY_SHOWN(slot + 4);
    VERIFY_SHOWN(slot);  // the new message's head line

    List(t)->scrollToTop();
    // The window active again after the dialogs, as for a user.
    Main(t)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main(t)));
    QTest::keyClick(List(t), Qt::Key_Z, Qt::ControlModifier);
    COMPARE_LINES(ListLines(t), before);
    QCOMPARE(SelectedRow(t), slot);
    VERIFY_SHOWN(slot);
  }

  // Edit of a message at the bottom edge that grows by two lines: the line below it is selected
  // and shown with the message.
  void editShowsTheEditedElement() {
    TestEditor t;
    ShowWithList(t, LongHeader(80));
    const int head = MessageHead(60);
    SelectAtBottomEdge(t, head);
    WhenMessageShown(
        [](MessageDialog* form) { TypeInto(form->textBox, QStringLiteral("Eins\nZwei\nDrei")); });
    Press(Qt::Key_Return);
    QCOMPARE(SelectedRow(t), head + 4);
    VERIFY_SHOWN(head);
    VERIFY_SHOWN(head + 4);
  }

  // Alt+Down and Strg+D on a message at the bottom edge: the moved message or the copy is selected
  // and shown whole.
  void moveAndDuplicateShowTheWholeElement_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Unten") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("Strg+D") << int(Qt::Key_D) << int(Qt::ControlModifier);
  }

  void moveAndDuplicateShowTheWholeElement() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestEditor t;
    ShowWithList(t, LongHeader(80));
    const int head = MessageHead(60);
    SelectAtBottomEdge(t, head);
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(SelectedRow(t), head + 2);
    VERIFY_SHOWN(head + 2);
    VERIFY_SHOWN(head + 3);  // its text line
  }

  // F3 finds a line far below.
  void findShowsTheMatch() {
    TestEditor t;
    ShowWithList(t, LongHeader(80));
    FocusRow(t, 0);
    MainWindow* w = Main(t);
    Press(Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(w->findDialog->findEdit->hasFocus());
    QTest::keyClicks(w->findDialog->findEdit, "Satz 70");
    QTest::keyClick(w->findDialog->findEdit, Qt::Key_Return);
    QCOMPARE(SelectedRow(t), MessageHead(70) + 1);
    VERIFY_SHOWN(MessageHead(70) + 1);
    w->findDialog->close();
  }

  // Return on a problem of "Prüfung": its line stands at the top of the list with its element below
  // it, not at the bottom edge.
  void problemJumpShowsTheLineWithItsElement() {
    TestEditor t;
    ShowWithList(t, LongHeader(120, 70));
    MainWindow* w = Main(t);
    QTRY_COMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (1)"));
    QTabBar* tabs = w->pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTableView* table = w->checkPage->problemList;
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(w->pages->currentIndex(), 0);
    const int line = MessageHead(70);
    QCOMPARE(SelectedRow(t), line);
    VERIFY_SHOWN(line);
    VERIFY_SHOWN(line + 1);
    QListView* list = List(t);
    QVERIFY2(list->visualRect(list->model()->index(line, 0)).top() < list->viewport()->height() / 4,
             Shown(t).constData());
  }

#ifdef PW_EDITOR_MAP
  // Return on a node of the map: its header stands at the top of the list with its element below.
  void mapJumpShowsTheHeaderWithItsElement() {
    TestEditor t;
    Lines lines;
    for (int h = 0; h < 8; ++h) {
      const std::string name = "DIA_Wirt_" + std::to_string(h);
      Lines header = LongHeader(12);
      header[0] = "<>Kopf: " + name + " | Wirt | important | ";
      header[header.size() - 2] = ":  :Ende von Kopf: \"" + name + "\"";
      header.pop_back();
      lines.insert(lines.end(), header.begin(), header.end());
    }
    lines.push_back("<>");
    ShowWithList(t, lines);
    MainWindow* w = Main(t);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTabBar* tabs = w->pages->tabBar();
    const int mapTab = w->pages->indexOf(w->mapPage);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(mapTab).center());
    MapPage* page = w->mapPage;
    QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && !page->redrawTimer->isActive() && page->view->nodeCount() == 8,
                             60000);
    // Tab from "Ganze Karte" into the map, on to the last header's node.
    const int target = 5 * static_cast<int>(LongHeader(12).size() - 1);
    page->fitButton->setFocus();
    QTest::keyClick(page->fitButton, Qt::Key_Tab);
    for (int k = 0;
         k < 8 && page->shownMap().nodes[static_cast<size_t>(page->view->focusedNode())].line != target;
         ++k) {
      QTest::keyClick(page->view, Qt::Key_Tab);
    }
    QCOMPARE(page->shownMap().nodes[static_cast<size_t>(page->view->focusedNode())].line, target);
    QTest::keyClick(page->view, Qt::Key_Return);
    QCOMPARE(w->pages->currentIndex(), 0);
    QCOMPARE(SelectedRow(t), target);
    VERIFY_SHOWN(target);
    VERIFY_SHOWN(target + 10);
    QListView* list = List(t);
    QVERIFY2(list->visualRect(list->model()->index(target, 0)).top() < list->viewport()->height() / 4,
             Shown(t).constData());
  }
#endif
};

QTEST_MAIN(ListFollowsTest)
#include "test_list_follows.moc"

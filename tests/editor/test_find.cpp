// Find and replace through the keys and the find window: in the list (highlighted matches, F3 and
// Umschalt+F3, each replacement one undo step, "Alle ersetzen" one step) and in the code view.

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "forms/find_dialog.h"
#include "list/list_history.h"
#include "support/driving.h"
#include "window/code_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const Lines kList = {
    "<>Kopf: DIA_Wirt_Hallo | Wirt | ",
    "    <>Message: Der Held, 15 | Zu Wirt : ",
    "    :  :Message: \"Ein Bier, bitte.\"",
    "    <>Message: Wirt, 5 | Zum Helden : ",
    "    :  :Message: \"Ein BIER kommt.\"",
    "    <>Eigener Code: ",
    "    :  :Code: B_GiveInvItems (self, other, ItFo_Bier, 1);",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    "<>",
};

// The background a row is painted with, at its right end (where no text stands).
QColor RowBackground(TestEditor& t, int row) {
  QListView* list = Main(t)->listPage->dialogueList;
  const QImage image = list->viewport()->grab().toImage();
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  return image.pixelColor(rect.right() - 20, rect.center().y());
}

}  // namespace

class FindTest : public QObject {
  Q_OBJECT
 private slots:
  void findInTheListGoesOnWithF3AndHighlights() {
    TestEditor t;
    ShowWithList(t, kList);
    MainWindow* w = Main(t);
    QListView* list = w->listPage->dialogueList;
    ClickRow(t, 0);
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    FindDialog* find = w->findDialog;
    QTRY_VERIFY(find->isVisible());
    QVERIFY(!find->replaceEdit->isVisible());
    QTRY_VERIFY(find->findEdit->hasFocus());
    QCOMPARE(find->findEdit->accessibleName(), QStringLiteral("Suchen nach:"));
    QTest::keyClicks(find->findEdit, "bier");
    QTest::keyClick(find->findEdit, Qt::Key_Return);  // letter case ignored
    QCOMPARE(SelectedRow(t), 2);
    QTest::keyClick(find->findEdit, Qt::Key_F3);
    QCOMPARE(SelectedRow(t), 4);
    // F3 and Umschalt+F3 from the list as well.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(list, Qt::Key_F3);
    QCOMPARE(SelectedRow(t), 6);
    QTest::keyClick(list, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(SelectedRow(t), 4);
    // Every matching line is highlighted, the others are not.
    const QColor plain = RowBackground(t, 1);
    QVERIFY(RowBackground(t, 2) != plain);
    QVERIFY(RowBackground(t, 6) != plain);
    QCOMPARE(RowBackground(t, 3), plain);
    // With letter case: only the exact spelling.
    QTest::mouseClick(find->matchCaseBox, Qt::LeftButton);
    QTest::mouseClick(find->nextButton, Qt::LeftButton);
    QCOMPARE(find->statusLabel->text(), QStringLiteral("\u201ebier\u201c nicht gefunden"));
    QCOMPARE(SelectedRow(t), 4);
    find->findEdit->clear();
    QTest::keyClicks(find->findEdit, "Bier");
    QTest::mouseClick(find->nextButton, Qt::LeftButton);
    QCOMPARE(SelectedRow(t), 6);  // not "BIER" in the selected line
    QTest::mouseClick(find->matchCaseBox, Qt::LeftButton);
    // Names, NPCs and speakers are searched; the end line is not.
    find->findEdit->clear();
    QTest::keyClicks(find->findEdit, "Wirt");
    QList<int> rows;
    for (int i = 0; i < 5; ++i) {
      QTest::mouseClick(find->nextButton, Qt::LeftButton);
      rows << SelectedRow(t);
    }
    // Name and NPC of the header, listener, speaker, and round again past the end line.
    QCOMPARE(rows, (QList<int>{0, 0, 1, 3, 0}));
    find->findEdit->clear();
    QTest::keyClicks(find->findEdit, "Ende von");
    QTest::mouseClick(find->nextButton, Qt::LeftButton);
    QCOMPARE(find->statusLabel->text(), QStringLiteral("\u201eEnde von\u201c nicht gefunden"));
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
  }

  void replaceIsOneStepEachAndAllAtOnceOneStep() {
    TestEditor t;
    ShowWithList(t, kList);
    MainWindow* w = Main(t);
    QListView* list = w->listPage->dialogueList;
    ClickRow(t, 0);
    QTest::keyClick(list, Qt::Key_H, Qt::ControlModifier);
    FindDialog* find = w->findDialog;
    QTRY_VERIFY(find->replaceEdit->isVisible());
    QTest::keyClicks(find->findEdit, "bier");
    QTest::keyClicks(find->replaceEdit, "Met");
    const int steps = w->listPage->history().stepCount();
    QTest::mouseClick(find->replaceButton, Qt::LeftButton);  // finds the first match
    QCOMPARE(SelectedRow(t), 2);
    QCOMPARE(w->listPage->history().stepCount(), steps);
    QTest::mouseClick(find->replaceButton, Qt::LeftButton);  // replaces it, goes on
    QCOMPARE(ListLines(t)[2], "    :  :Message: \"Ein Met, bitte.\"");
    QCOMPARE(SelectedRow(t), 4);
    QCOMPARE(w->listPage->history().stepCount(), steps + 1);
    QTest::mouseClick(find->replaceAllButton, Qt::LeftButton);
    QCOMPARE(ListLines(t)[4], "    :  :Message: \"Ein Met kommt.\"");
    QCOMPARE(ListLines(t)[6], "    :  :Code: B_GiveInvItems (self, other, ItFo_Met, 1);");
    QCOMPARE(w->listPage->history().stepCount(), steps + 2);
    // Names are not replaced in.
    find->findEdit->clear();
    QTest::keyClicks(find->findEdit, "Wirt");
    QTest::mouseClick(find->replaceAllButton, Qt::LeftButton);
    QCOMPARE(ListLines(t)[0], kList[0]);
    // One undo takes "Alle ersetzen" back whole.
    find->close();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ListLines(t)[4], kList[4]);
    QCOMPARE(ListLines(t)[6], kList[6]);
    QCOMPARE(ListLines(t)[2], "    :  :Message: \"Ein Met, bitte.\"");
  }

  void codeViewIsSearchedToo() {
    TestEditor t;
    ShowWithList(t, kList);
    MainWindow* w = Main(t);
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QTRY_VERIFY(!w->converting());
    w->pages->setCurrentWidget(w->codePage);
    w->codeView->setFocus();
    w->codeView->setCursorPosition(0, 0);
    QTest::keyClick(w->codeView, Qt::Key_F, Qt::ControlModifier);
    FindDialog* find = w->findDialog;
    QTRY_VERIFY(find->isVisible());
    QVERIFY(!find->replaceEdit->isVisible());
    QTest::keyClicks(find->findEdit, "ai_output");
    QTest::keyClick(find->findEdit, Qt::Key_Return);
    QCOMPARE(w->codeView->selectedText(), QStringLiteral("AI_Output"));
    int first = 0, index = 0;
    w->codeView->getCursorPosition(&first, &index);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->codeView, Qt::Key_F3);
    int second = 0;
    w->codeView->getCursorPosition(&second, &index);
    QVERIFY(second > first);
    QTest::keyClick(w->codeView, Qt::Key_F3, Qt::ShiftModifier);
    int back = 0;
    w->codeView->getCursorPosition(&back, &index);
    QCOMPARE(back, first);
  }
};

QTEST_MAIN(FindTest)
#include "test_find.moc"

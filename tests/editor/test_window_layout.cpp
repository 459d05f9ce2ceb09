// The main window's size and place between starts (its own section of Options.ini), and the
// "Prüfung" tab at the window's default size: every message is read whole, wrapped in its column, and
// only the rows in view are measured.

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "list/dialogue_list_model.h"
#include "program/editor.h"
#include "settings/window_placement.h"
#include "support/driving.h"
#include "support/test_support.h"
#include "window/check_page.h"
#include "window/main_window.h"

using namespace pw;
using namespace pw::test;

namespace {

const QString kCheckCases = QStringLiteral(PW_TEST_DATA "/check/");
// The window's size at a first start: 656 x 577 outside on the original platform.
const QSize kDefaultSize(648, 543);

// The editor started in `dir` as the program starts, its main window on screen.
std::unique_ptr<Editor> StartShown(const QTemporaryDir& dir, ScriptedPrompter& prompter) {
  std::unique_ptr<Editor> editor = Startup(dir.path() + QLatin1Char('/'), prompter);
  editor->mainWindow->show();
  if (!QTest::qWaitForWindowExposed(editor->mainWindow)) qWarning("the main window was not shown");
  return editor;
}

// The check tab chosen from the keyboard, as a user switches tabs.
void ShowCheckTab(MainWindow* w) {
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
  w->listPage->dialogueList->setFocus();
  for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(w->pages->currentWidget(), static_cast<QWidget*>(w->checkPage));
}

// The height a message needs, wrapped at its cell's width less the margins the style draws it with.
int WrappedHeight(const QTableView* table, const QModelIndex& index) {
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  const int width = table->columnWidth(index.column()) - 2 * margin;
  return QFontMetrics(table->font())
      .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, index.data().toString())
      .height();
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CancelPendingDialogActions(); }

  void firstStartHasTheDefaultSize() {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    auto editor = StartShown(dir, prompter);
    QCOMPARE(editor->mainWindow->size(), kDefaultSize);
  }

  // Moved and resized as a window system does it, or maximised: the next start has it back.
  void placeAndSizeSurviveARestart_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("moved and resized") << QPoint(40, 30) << QSize(700, 500) << false;
    QTest::newRow("smaller") << QPoint(120, 90) << QSize(500, 400) << false;
    QTest::newRow("maximised") << QPoint(60, 50) << QSize(600, 450) << true;
  }

  void placeAndSizeSurviveARestart() {
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(bool, maximized);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    {
      auto editor = StartShown(dir, prompter);
      MainWindow* w = editor->mainWindow;
      w->resize(size);
      w->move(place);
      QTRY_COMPARE(w->pos(), place);
      if (maximized) {
        w->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(w->isMaximized());
      }
      w->close();
    }
    const std::optional<WindowPlacement> stored = LoadWindowPlacement(dir.path().toStdString() + "/");
    QVERIFY(stored.has_value());
    QCOMPARE(QSize(stored->width, stored->height), size);

    auto editor = StartShown(dir, prompter);
    MainWindow* w = editor->mainWindow;
    QCOMPARE(w->isMaximized(), maximized);
    const QRect normal = maximized ? w->normalGeometry() : w->geometry();
    QCOMPARE(normal.size(), size);
    QCOMPARE(maximized ? normal.topLeft() : w->pos(), place);
    QCOMPARE(prompter.errors, QStringList());
  }

  // A place on a screen that is gone, or a size larger than any screen, does not carry over.
  void placeOffEveryScreenIsLeftToTheWindowSystem() {
    QTemporaryDir dir;
    WriteAll(dir.filePath(QStringLiteral("Options.ini")),
             "[Hauptfenster]\r\nLinks=20000\r\nOben=20000\r\nBreite=50000\r\nHoehe=400\r\n");
    ScriptedPrompter prompter;
    auto editor = StartShown(dir, prompter);
    MainWindow* w = editor->mainWindow;
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY2(screen.contains(w->frameGeometry().topLeft()),
             qPrintable(QStringLiteral("%1,%2").arg(w->x()).arg(w->y())));
    QCOMPARE(w->height(), 400);
    QVERIFY(w->width() <= screen.width());
  }

  // At the default size the messages of the check are read whole: each wraps in its column, and
  // its row holds all its lines.
  void checkMessagesAreReadWholeAtTheDefaultSize() {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    auto editor = StartShown(dir, prompter);
    MainWindow* w = editor->mainWindow;
    QCOMPARE(w->size(), kDefaultSize);
    prompter.openAnswers.push_back(kCheckCases + QStringLiteral("dialogue_name/hit.dia"));
    w->openListAction->trigger();
    ShowCheckTab(w);
    QTableView* table = w->checkPage->problemList;
    QVERIFY(table->wordWrap());
    const int rows = table->model()->rowCount();
    QVERIFY(rows >= 3);
    const int lineSpacing = QFontMetrics(table->font()).lineSpacing();
    int shortRow = -1, longRow = -1;
    for (int row = 0; row < rows; ++row) {
      const QModelIndex message = table->model()->index(row, 2);
      const int needed = WrappedHeight(table, message);
      (needed > lineSpacing ? longRow : shortRow) = row;
      QTRY_VERIFY2(
          table->rowHeight(row) >= needed,
          qPrintable(QStringLiteral("row %1: %2 < %3").arg(row).arg(table->rowHeight(row)).arg(needed)));
    }
    // At this size some messages need more than one line, and their rows are higher than a row of
    // one line.
    QVERIFY(shortRow >= 0 && longRow >= 0);
    QTRY_VERIFY(table->rowHeight(longRow) > table->rowHeight(shortRow));
    // The line and the kind keep what they need, the message has the rest.
    QVERIFY(table->columnWidth(2) > table->columnWidth(0) + table->columnWidth(1));
  }

  // Thousands of problems: the rows in view are measured, the others when they are scrolled to.
  void onlyTheRowsInViewAreMeasured() {
    TestEditor t;
    Lines lines;
    for (int i = 0; i < 3000; ++i) lines.push_back("<>Kaputt " + std::to_string(i));
    lines.push_back("<>");
    ShowWithList(t, lines);
    MainWindow* w = Main(t);
    w->resize(kDefaultSize);
    w->checkPage->runCheck();
    ShowCheckTab(w);
    QTableView* table = w->checkPage->problemList;
    const int last = table->model()->rowCount() - 1;
    QVERIFY(last > 1000);
    const int unmeasured = table->verticalHeader()->defaultSectionSize();
    QTRY_VERIFY(table->rowHeight(0) != unmeasured);
    QVERIFY(table->rowHeight(0) >= WrappedHeight(table, table->model()->index(0, 2)));
    QCOMPARE(table->rowHeight(last), unmeasured);

    table->setFocus();
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY(table->rowHeight(last) != unmeasured);
    QVERIFY(table->rowHeight(last) >= WrappedHeight(table, table->model()->index(last, 2)));
    QCOMPARE(table->rowHeight(last / 2), unmeasured);
  }
};

QTEST_MAIN(WindowLayoutTest)
#include "test_window_layout.moc"

// The main window: start-up state, the file commands and the resize rule.

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app/code_view.h"
#include "app/dialogue_list_model.h"
#include "app/gradient_tool_button.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "support/test_support.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::TestEditor;
using pw::test::WriteAll;

namespace {

std::vector<std::string> Lines(const TestEditor& t) { return t.editor->mainWindow->model()->lines(); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheRootSlotLine() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    QCOMPARE(w->windowTitle(), QStringLiteral("Plauderwerk V1.3"));
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QCOMPARE(w->pages->currentIndex(), 0);
    QCOMPARE(w->pages->tabText(0), QStringLiteral("Plauderwerk Code"));
    QCOMPARE(w->pages->tabText(1), QStringLiteral("Gothic Code"));
    QCOMPARE(w->convertButton->text(), QStringLiteral("Umwandeln"));
    QVERIFY(w->statusBar->isHidden());
    QCOMPARE(w->statusBar->panelText(0), QStringLiteral(" Status:"));
    QCOMPARE(w->statusBar->panelText(1), QStringLiteral(" L\u00e4dt"));
    QVERIFY(!w->dialogueList->selectionModel()->hasSelection());
    QCOMPARE(w->contextMenu(), ContextMenu::None);
    QVERIFY(!w->openScriptAction->isEnabled());
    QVERIFY(!w->toolbarStart->isEnabled());
    // The start-up progress window is gone once start-up has finished.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      QVERIFY(top->objectName() != QStringLiteral("TFormProcessbar"));
    }
    // Every dialog exists once, hidden.
    for (const char* name : {"TFormCodeInsert", "TFormMessage", "TFormMenue", "TFormKopf", "TFormvoices",
                             "TFormOptions"}) {
      int found = 0;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name)) {
          ++found;
          QVERIFY(!top->isVisible());
        }
      }
      QCOMPARE(found, 1);
    }
  }

  void openReplacesTheWholeList() {
    TestEditor t;
    const QString file = t.dir.filePath(QStringLiteral("gruss.dia"));
    // LF line ends and no final break load into the same lines.
    WriteAll(file, QByteArray("<>Kopf: a | b | \n    <>\n:  :Ende von Kopf: \"a\"\n<>"));
    t.prompter.openAnswers.push_back(t.dir.filePath(QStringLiteral("gruss")));  // typed without ".dia"
    t.editor->mainWindow->openListAction->trigger();
    QCOMPARE(Lines(t), (std::vector<std::string>{"<>Kopf: a | b | ", "    <>", ":  :Ende von Kopf: \"a\"", "<>"}));
    QVERIFY(t.prompter.errors.isEmpty());
    // Back to the start state: nothing selected, no context menu.
    QCOMPARE(t.editor->mainWindow->contextMenu(), ContextMenu::None);
    QVERIFY(!t.editor->mainWindow->dialogueList->selectionModel()->hasSelection());
    // The dialog offers the name last chosen in it.
    t.editor->mainWindow->openListAction->trigger();
    QCOMPARE(t.prompter.offeredNames.last(), file);
  }

  void openingAMissingFileKeepsTheList() {
    TestEditor t;
    const QString file = t.dir.filePath(QStringLiteral("nope.dia"));
    t.prompter.openAnswers.push_back(file);
    t.editor->mainWindow->openListAction->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei ") + file +
                                              QStringLiteral(" kann nicht ge\u00f6ffnet werden. ")),
             qPrintable(t.prompter.errors[0]));
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
  }

  void hostileFilesOpenWithoutHarm() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A folder: the open error, the list kept.
    t.prompter.openAnswers.push_back(t.dir.path());
    w->onOpenList();
    QCOMPARE(t.prompter.errors.size(), 1);
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});

    // NUL bytes end the text; a huge line without breaks is opened, painted and selected.
    const QString nul = t.dir.filePath(QStringLiteral("nul.dia"));
    WriteAll(nul, QByteArray("<>\r\nab", 6) + QByteArray(1, '\0') + QByteArray("cd\r\n"));
    t.prompter.openAnswers.push_back(nul);
    w->onOpenList();
    QCOMPARE(Lines(t), (std::vector<std::string>{"<>", "ab"}));

    const QString huge = t.dir.filePath(QStringLiteral("huge.dia"));
    WriteAll(huge, QByteArray(20 * 1000 * 1000, 'x') + "<>Kopf: a | b | ");
    t.prompter.openAnswers.push_back(huge);
    w->onOpenList();
    QCOMPARE(w->model()->count(), 1);
    QCOMPARE(w->model()->at(0).size(), size_t(20 * 1000 * 1000 + 16));
    w->dialogueList->viewport()->repaint();
    w->SelectAndRefresh(0, 0);
    w->dialogueList->viewport()->repaint();
    QCOMPARE(t.prompter.errors.size(), 1);
  }

  void cancellingDoesNothing() {
    TestEditor t;
    t.editor->mainWindow->openListAction->trigger();
    t.editor->mainWindow->saveListAction->trigger();
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void saveWritesCrLfAndAddsTheExtension() {
    TestEditor t;
    t.editor->mainWindow->model()->insert(0, "    <>Gespr\xe4" "ch beenden:");
    t.prompter.saveAnswers.push_back(t.dir.filePath(QStringLiteral("neu")));
    t.editor->mainWindow->saveListAction->trigger();
    QVERIFY(t.prompter.errors.isEmpty());
    QCOMPARE(ReadAll(t.dir.filePath(QStringLiteral("neu.dia"))),
             QByteArray("    <>Gespr\xe4" "ch beenden:\r\n<>\r\n"));
  }

  void failedSaveKeepsTheOldFile() {
    TestEditor t;
    const QString missing = t.dir.filePath(QStringLiteral("fehlt/x.dia"));
    t.prompter.saveAnswers.push_back(missing);
    t.editor->mainWindow->saveListAction->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei \"") + missing +
                                              QStringLiteral("\" kann nicht erstellt werden. ")),
             qPrintable(t.prompter.errors[0]));
    QVERIFY(!QFile::exists(missing));
  }

  void savesTheCodeViewWithItsHandEdits() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    struct Case {
      QString memo;
      QByteArray bytes;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("a"), QByteArray("a\r\n")},
        {QStringLiteral("a\n"), QByteArray("a\r\n")},
        {QStringLiteral("\n"), QByteArray("\r\n")},
        {QStringLiteral("instance X\n \n//F\u00fcr \u20ac \u4e2d"), QByteArray("instance X\r\n \r\n//F\xfcr \x80 ?\r\n")},
    };
    int n = 0;
    for (const Case& c : cases) {
      w->codeView->setText(c.memo);
      const QString file = t.dir.filePath(QStringLiteral("s%1").arg(n++));
      t.prompter.saveAnswers.push_back(file);
      w->saveScriptAction->trigger();
      QCOMPARE(ReadAll(file + QStringLiteral(".d")), c.bytes);
    }
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void resizeRule() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const QSize size : {QSize(648, 543), QSize(900, 700), QSize(400, 300), QSize(109, 300)}) {
      w->resize(size);
      QTRY_COMPARE(w->width(), size.width());
      QCOMPARE(w->convertButton->y(), w->dialogueList->height() + 45);
      QCOMPARE(w->convertButton->x(), w->listPage->width() / 2 - w->convertButton->width() / 2);
      QCOMPARE(w->toolbarStart->width(), w->frameGeometry().width() - 8);
      QCOMPARE(w->toolbarLine->width(), w->frameGeometry().width() - 8);
      QCOMPARE(w->convertButton->size(), QSize(193, 33));
    }
    // Narrower than the button: nothing is clamped.
    QVERIFY(w->convertButton->x() < 0);
  }

  void anyMouseButtonOpensTheFileMenuBelowTheButton() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      QTest::mousePress(w->listMenuButton, button, {}, QPoint(5, 5));
      QTest::mouseRelease(w->listMenuButton, button, {}, QPoint(5, 5));
      QTRY_VERIFY(w->listFileMenu->isVisible());
      QCOMPARE(w->listFileMenu->pos(), w->listMenuButton->mapToGlobal(QPoint(1, w->listMenuButton->height())));
      w->listFileMenu->hide();
    }
    QTest::mouseRelease(w->scriptMenuButton, Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(w->scriptFileMenu->isVisible());
    w->scriptFileMenu->hide();
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"

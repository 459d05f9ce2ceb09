// The main window: start-up state, the file commands and the resize rule.

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app/adv_tool_button.h"
#include "app/dialogue_list_model.h"
#include "app/form_main.h"
#include "app/html_status_bar.h"
#include "support/test_support.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::TestEditor;
using pw::test::WriteAll;

namespace {

std::vector<std::string> Lines(const TestEditor& t) { return t.editor->Form1->model()->lines(); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheRootSlotLine() {
    TestEditor t;
    TForm1* w = t.editor->Form1;
    QCOMPARE(w->windowTitle(), QStringLiteral("Plauderwerk V1.3"));
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QCOMPARE(w->PageControl1->tabText(0), QStringLiteral("Plauderwerk Code"));
    QCOMPARE(w->PageControl1->tabText(1), QStringLiteral("Gothic Code"));
    QCOMPARE(w->BtCompile->text(), QStringLiteral("Umwandeln"));
    QVERIFY(w->HTMLStatusBar1->isHidden());
    QCOMPARE(w->HTMLStatusBar1->panelText(0), QStringLiteral(" Status:"));
    QCOMPARE(w->HTMLStatusBar1->panelText(1), QStringLiteral(" L\u00e4dt"));
    QVERIFY(!w->ListBox1->selectionModel()->hasSelection());
    QCOMPARE(w->contextMenu(), ContextMenu::None);
    QVERIFY(!w->CompCode_Oeffnen->isEnabled());
    QVERIFY(!w->AdvToolButton2->isEnabled());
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
    t.editor->Form1->LB_Oeffnen->trigger();
    QCOMPARE(Lines(t), (std::vector<std::string>{"<>Kopf: a | b | ", "    <>", ":  :Ende von Kopf: \"a\"", "<>"}));
    QVERIFY(t.prompter.errors.isEmpty());
    // Back to the start state: nothing selected, no context menu.
    QCOMPARE(t.editor->Form1->contextMenu(), ContextMenu::None);
    QVERIFY(!t.editor->Form1->ListBox1->selectionModel()->hasSelection());
    // The dialog offers the name last chosen in it.
    t.editor->Form1->LB_Oeffnen->trigger();
    QCOMPARE(t.prompter.offeredNames.last(), file);
  }

  void openingAMissingFileKeepsTheList() {
    TestEditor t;
    const QString file = t.dir.filePath(QStringLiteral("nope.dia"));
    t.prompter.openAnswers.push_back(file);
    t.editor->Form1->LB_Oeffnen->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei ") + file +
                                              QStringLiteral(" kann nicht ge\u00f6ffnet werden. ")),
             qPrintable(t.prompter.errors[0]));
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
  }

  void hostileFilesOpenWithoutHarm() {
    TestEditor t;
    TForm1* w = t.editor->Form1;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A folder: the open error, the list kept.
    t.prompter.openAnswers.push_back(t.dir.path());
    w->LB_OeffnenClick();
    QCOMPARE(t.prompter.errors.size(), 1);
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});

    // NUL bytes end the text; a huge line without breaks is opened, painted and selected.
    const QString nul = t.dir.filePath(QStringLiteral("nul.dia"));
    WriteAll(nul, QByteArray("<>\r\nab", 6) + QByteArray(1, '\0') + QByteArray("cd\r\n"));
    t.prompter.openAnswers.push_back(nul);
    w->LB_OeffnenClick();
    QCOMPARE(Lines(t), (std::vector<std::string>{"<>", "ab"}));

    const QString huge = t.dir.filePath(QStringLiteral("huge.dia"));
    WriteAll(huge, QByteArray(20 * 1000 * 1000, 'x') + "<>Kopf: a | b | ");
    t.prompter.openAnswers.push_back(huge);
    w->LB_OeffnenClick();
    QCOMPARE(w->model()->count(), 1);
    QCOMPARE(w->model()->at(0).size(), size_t(20 * 1000 * 1000 + 16));
    w->ListBox1->viewport()->repaint();
    w->SelectAndRefresh(0, 0);
    w->ListBox1->viewport()->repaint();
    QCOMPARE(t.prompter.errors.size(), 1);
  }

  void cancellingDoesNothing() {
    TestEditor t;
    t.editor->Form1->LB_Oeffnen->trigger();
    t.editor->Form1->LB_Speichern->trigger();
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void saveWritesCrLfAndAddsTheExtension() {
    TestEditor t;
    t.editor->Form1->model()->insert(0, "    <>Gespr\xe4" "ch beenden:");
    t.prompter.saveAnswers.push_back(t.dir.filePath(QStringLiteral("neu")));
    t.editor->Form1->LB_Speichern->trigger();
    QVERIFY(t.prompter.errors.isEmpty());
    QCOMPARE(ReadAll(t.dir.filePath(QStringLiteral("neu.dia"))),
             QByteArray("    <>Gespr\xe4" "ch beenden:\r\n<>\r\n"));
  }

  void failedSaveKeepsTheOldFile() {
    TestEditor t;
    const QString missing = t.dir.filePath(QStringLiteral("fehlt/x.dia"));
    t.prompter.saveAnswers.push_back(missing);
    t.editor->Form1->LB_Speichern->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei \"") + missing +
                                              QStringLiteral("\" kann nicht erstellt werden. ")),
             qPrintable(t.prompter.errors[0]));
    QVERIFY(!QFile::exists(missing));
  }

  void savesTheCodeViewWithItsHandEdits() {
    TestEditor t;
    TForm1* w = t.editor->Form1;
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
      w->Memo1->setPlainText(c.memo);
      const QString file = t.dir.filePath(QStringLiteral("s%1").arg(n++));
      t.prompter.saveAnswers.push_back(file);
      w->CompCode_Speichern->trigger();
      QCOMPARE(ReadAll(file + QStringLiteral(".d")), c.bytes);
    }
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void resizeRule() {
    TestEditor t;
    TForm1* w = t.editor->Form1;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const QSize size : {QSize(648, 543), QSize(900, 700), QSize(400, 300), QSize(109, 300)}) {
      w->resize(size);
      QTRY_COMPARE(w->width(), size.width());
      QCOMPARE(w->BtCompile->y(), w->ListBox1->height() + 45);
      QCOMPARE(w->BtCompile->x(), w->TabSheet1->width() / 2 - w->BtCompile->width() / 2);
      QCOMPARE(w->AdvToolButton2->width(), w->frameGeometry().width() - 8);
      QCOMPARE(w->Shape1->width(), w->frameGeometry().width() - 8);
      QCOMPARE(w->BtCompile->size(), QSize(193, 33));
    }
    // Narrower than the button: nothing is clamped.
    QVERIFY(w->BtCompile->x() < 0);
  }

  void anyMouseButtonOpensTheFileMenuBelowTheButton() {
    TestEditor t;
    TForm1* w = t.editor->Form1;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      QTest::mousePress(w->Spb_Listbox, button, {}, QPoint(5, 5));
      QTest::mouseRelease(w->Spb_Listbox, button, {}, QPoint(5, 5));
      QTRY_VERIFY(w->Pm_Listbox->isVisible());
      QCOMPARE(w->Pm_Listbox->pos(), w->Spb_Listbox->mapToGlobal(QPoint(1, w->Spb_Listbox->height())));
      w->Pm_Listbox->hide();
    }
    QTest::mouseRelease(w->Spb_CompCode, Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(w->pm_CompCode->isVisible());
    w->pm_CompCode->hide();
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"

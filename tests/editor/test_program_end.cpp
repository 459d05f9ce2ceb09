// Closing the main window ends the program, also in the middle of a conversion run.

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "common/sample_lists.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "support/test_support.h"
#include "widgets/status_bar.h"
#include "window/main_window.h"

using namespace pw;
using pw::test::TestEditor;

class ProgramEndTest : public QObject {
  Q_OBJECT
 private slots:
  // The run stops, no message follows, the event loop ends and the settings are written.
  void closingDuringARunEndsTheProgram() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign(pw::test::ManyHeaders(50000));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    bool closedDuringTheRun = false;
    bool runEnded = false;
    QTimer::singleShot(0, [&] {
      // Runs at the first moment the run lets window events through.
      QTimer::singleShot(0, [&] {
        closedDuringTheRun = w->converting();
        w->windowHandle()->close();
      });
      QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
      runEnded = true;
    });
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    QVERIFY(runEnded);
    QVERIFY(closedDuringTheRun);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->converting());
    QVERIFY(w->statusBar->isHidden());
    QVERIFY2(t.prompter.messages.isEmpty(), qPrintable(t.prompter.messages.join(QLatin1Char('|'))));
    QVERIFY(t.prompter.errors.isEmpty());

    // As the program's own end: the forms go and the settings are written.
    const QString options = t.dir.filePath(QStringLiteral("Options.ini"));
    QVERIFY(!QFile::exists(options));
    t.editor.reset();
    QVERIFY(QFile::exists(options));
  }
};

QTEST_MAIN(ProgramEndTest)
#include "test_program_end.moc"

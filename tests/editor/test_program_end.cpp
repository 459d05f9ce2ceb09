// Closing the main window ends the program, also in the middle of a conversion run.

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "list/dialogue_list_model.h"
#include "window/main_window.h"
#include "widgets/status_bar.h"
#include "support/test_support.h"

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
    std::vector<std::string> lines;
    for (int i = 0; i < 50000; ++i) {
      lines.push_back("<>Kopf: DIA_" + std::to_string(i) + " | Wirt | ");
      lines.push_back("    <>");
      lines.push_back(":  :Ende von Kopf: \"DIA_" + std::to_string(i) + "\"");
    }
    lines.push_back("<>");
    w->model()->assign(lines);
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
      QTest::mouseClick(w->convertButton, Qt::LeftButton);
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

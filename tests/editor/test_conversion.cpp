// "Umwandeln" in the editor: the status bar during a run, the code view, the saved .d file, and
// commands refused while a run is under way.

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/dialogue_list_model.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "compile/convert.h"
#include "support/test_support.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::TestEditor;

namespace {

QString Fixture(const QString& name) { return QStringLiteral(PW_TEST_DATA "/convert/") + name; }

}  // namespace

class ConversionTest : public QObject {
  Q_OBJECT
 private slots:
  // Öffnen, Umwandeln and Speichern of the code view write what the core conversion makes of the
  // file, byte for byte, for every conversion case.
  void savedScriptEqualsTheConversion_data() {
    QTest::addColumn<QString>("folder");
    for (const QString& name : QDir(Fixture(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QTest::newRow(qPrintable(name)) << Fixture(name);
    }
  }
  void savedScriptEqualsTheConversion() {
    QFETCH(QString, folder);
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    const QString input = folder + QStringLiteral("/input.dia");
    t.prompter.openAnswers.push_back(input);
    w->onOpenList();
    QTest::mouseClick(w->convertButton, Qt::LeftButton);
    QCOMPARE(t.prompter.messages, QStringList{QStringLiteral("Compile Vorgang beendet")});
    const QString saved = t.dir.filePath(QStringLiteral("out.d"));
    t.prompter.saveAnswers.push_back(saved);
    w->onSaveScript();
    QVERIFY(t.prompter.errors.isEmpty());
    const QByteArray dia = ReadAll(input);
    const std::string expected = ConvertDiaText(std::string_view(dia.constData(), static_cast<size_t>(dia.size())));
    QCOMPARE(ReadAll(saved), QByteArray::fromStdString(expected));
    QCOMPARE(ReadAll(saved), ReadAll(folder + QStringLiteral("/expected.d")));
  }

  void statusBarDuringAndAfterARun() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->model()->assign({"<>Eigener Code: ", ":  :Code: a", "<>"});
    QList<int> positions;
    connect(w->statusBar, &StatusBar::positionChanged, [&positions](int p) { positions << p; });
    bool visibleAtMessage = false;
    QString wordAtMessage;
    int positionAtMessage = -1;
    t.prompter.onMessage = [&](const QString&) {
      visibleAtMessage = w->statusBar->isVisible();
      wordAtMessage = w->statusBar->panelText(1);
      positionAtMessage = w->statusBar->position();
    };
    w->onConvert();
    QCOMPARE(positions, (QList<int>{33, 66, 100, 0}));
    QVERIFY(visibleAtMessage);
    QCOMPARE(wordAtMessage, QStringLiteral(" Fertig"));
    QCOMPARE(positionAtMessage, 100);
    QVERIFY(w->statusBar->isHidden());
    QCOMPARE(w->statusBar->panelText(1), QStringLiteral(" L\u00e4dt"));
    QCOMPARE(w->codeView->toPlainText(), QStringLiteral("a\n"));
  }

  void theRootSlotLineAloneGivesAnEmptyCodeView() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->codeView->setPlainText(QStringLiteral("old"));
    int finalPosition = -1;
    t.prompter.onMessage = [&](const QString&) { finalPosition = w->statusBar->position(); };
    w->onConvert();
    QCOMPARE(w->codeView->toPlainText(), QString());
    QCOMPARE(finalPosition, 100);
    QCOMPARE(t.prompter.messages.size(), 1);
  }

  void handEditsAreSaved() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign({"<>Eigener Code: ", ":  :Code: a", "<>"});
    w->onConvert();
    w->codeView->moveCursor(QTextCursor::End);
    w->codeView->insertPlainText(QStringLiteral("// von Hand \u00e4"));
    const QString saved = t.dir.filePath(QStringLiteral("hand.d"));
    t.prompter.saveAnswers.push_back(saved);
    w->onSaveScript();
    QCOMPARE(ReadAll(saved), QByteArray("a\r\n// von Hand \xe4\r\n"));
  }

  // While a run lets window events through, the commands that change the list, "Öffnen" and a
  // second "Umwandeln" are refused.
  void commandsAreRefusedDuringARun() {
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
    w->SelectAndRefresh(0, 0);
    const QString other = t.dir.filePath(QStringLiteral("other.dia"));
    pw::test::WriteAll(other, "<>\r\n");

    bool ranDuringTheRun = false;
    QTimer::singleShot(0, [&] {
      ranDuringTheRun = w->converting();
      t.prompter.openAnswers.push_back(other);
      w->onOpenList();
      w->onDelete();
      w->onInsert();
      w->onEdit();
      w->onConvert();
    });
    w->onConvert();
    QVERIFY(ranDuringTheRun);
    QCOMPARE(w->model()->count(), 150001);
    QCOMPARE(t.prompter.messages.size(), 1);  // one run, one message
    QVERIFY(t.prompter.errors.isEmpty());
    QCOMPARE(t.prompter.openAnswers.size(), size_t(1));  // the open dialog never came up
    QVERIFY(!w->converting());
    // Afterwards the commands work again.
    w->onDelete();
    QCOMPARE(w->model()->count(), 150001 - 3);
  }
};

QTEST_MAIN(ConversionTest)
#include "test_conversion.moc"

// "Umwandeln" in the editor: the status bar during a run, the code view, the saved .d file, and
// commands refused while a run is under way.

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "common/sample_lists.h"
#include "compile/convert.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "support/driving.h"
#include "widgets/gradient_tool_button.h"
#include "widgets/status_bar.h"
#include "window/code_view.h"
#include "window/main_window.h"

using namespace pw;
using pw::test::ChooseFromToolbarMenu;
using pw::test::ManyHeaders;
using pw::test::ReadAll;
using pw::test::TestEditor;

namespace {

QString Fixture(const QString& name) { return QStringLiteral(PW_TEST_DATA "/convert/") + name; }

// Every byte 1..255 that a list line can hold (CR and LF end a line).
QByteArray EveryLineByte() {
  QByteArray bytes;
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
  }
  return bytes;
}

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
    // Some cases are lists with errors (hand-edited files): converted all the same when asked.
    t.prompter.yesNoAnswers.push_back(true);
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QCOMPARE(t.prompter.messages, QStringList{QStringLiteral("Compile Vorgang beendet")});
    const QString saved = t.dir.filePath(QStringLiteral("out.d"));
    t.prompter.saveAnswers.push_back(saved);
    w->onSaveScript();
    QVERIFY(t.prompter.errors.isEmpty());
    const QByteArray dia = ReadAll(input);
    const std::string expected =
        ConvertDiaText(std::string_view(dia.constData(), static_cast<size_t>(dia.size())));
    QCOMPARE(ReadAll(saved), QByteArray::fromStdString(expected));
    QCOMPARE(ReadAll(saved), ReadAll(folder + QStringLiteral("/expected.d")));
  }

  // "Öffnen", "Umwandeln" and "Speichern" of the code view give plauderwerk-convert's output byte for
  // byte, with every byte value in names and texts (no-break space included).
  void savedScriptKeepsEveryByte() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QByteArray all = EveryLineByte();
    const QByteArray dia = "<>Kopf: " + all + " | " + all + " | \"" + all + "\" | \r\n" +  //
                           "    <>Message: " + all + ", 7 | " + all + " : \r\n" +          //
                           "    :  :Message: \"" + all + "\"\r\n" +                        //
                           "    <>Eigener Code: \r\n" +                                    //
                           "    :  :Code: " + all + "\r\n" +                               //
                           "    <>\r\n" +                                                  //
                           ":  :Ende von Kopf: \"" + all + "\"\r\n" +                      //
                           "<>Eigener Code: \r\n" +                                        //
                           ":  :Code: " + all + "\r\n" +                                   //
                           "<>\r\n";
    const QString input = t.dir.filePath(QStringLiteral("alle.dia"));
    pw::test::WriteAll(input, dia);
    t.prompter.openAnswers.push_back(input);
    ChooseFromToolbarMenu(w->listMenuButton, QStringLiteral("\u00d6ffnen"));
    QCOMPARE(w->model()->count(), 10);
    t.prompter.yesNoAnswers.push_back(true);  // no name here is a Daedalus name: the check finds errors
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    const QString saved = t.dir.filePath(QStringLiteral("alle.d"));
    t.prompter.saveAnswers.push_back(saved);
    ChooseFromToolbarMenu(w->scriptMenuButton, QStringLiteral("Speichern"));
    QVERIFY(t.prompter.errors.isEmpty());

    QProcess convert;
    convert.start(QStringLiteral(PW_CONVERT_EXE), {input});
    QVERIFY(convert.waitForFinished());
    QCOMPARE(convert.exitCode(), 0);
    const QByteArray expected = convert.readAllStandardOutput();
    QVERIFY(expected.contains("\xa0"));
    QCOMPARE(ReadAll(saved), expected);
  }

  // During a run the code view takes no typing and "Speichern" of it is refused: the file that
  // was there stays as it was.
  void codeViewIsNeitherEditedNorSavedDuringARun() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign(ManyHeaders(50000));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString script = t.dir.filePath(QStringLiteral("alt.d"));
    pw::test::WriteAll(script, "alt\r\n");
    t.prompter.saveAnswers.push_back(script);

    bool ranDuringTheRun = false;
    bool readOnly = false;
    QString typed = QStringLiteral("unset");
    QTimer::singleShot(0, [&] {
      ranDuringTheRun = w->converting();
      readOnly = w->codeView->isReadOnly();
      w->codeView->setFocus();
      QTest::keyClicks(w->codeView, QStringLiteral("von Hand"));
      typed = w->codeView->text();
      ChooseFromToolbarMenu(w->scriptMenuButton, QStringLiteral("Speichern"));
    });
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QVERIFY(ranDuringTheRun);
    QVERIFY(readOnly);
    QCOMPARE(typed, QString());
    QCOMPARE(t.prompter.saveAnswers.size(), size_t(1));  // the save dialog never came up
    QCOMPARE(ReadAll(script), QByteArray("alt\r\n"));
    QVERIFY(!w->codeView->isReadOnly());
    QVERIFY(w->codeView->text().startsWith(QStringLiteral("instance DIA_0 (C_INFO)\r\n")));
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
    QCOMPARE(w->codeView->text(), QStringLiteral("a\r\n"));
  }

  void theRootSlotLineAloneGivesAnEmptyCodeView() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->codeView->setText(QStringLiteral("old"));
    int finalPosition = -1;
    t.prompter.onMessage = [&](const QString&) { finalPosition = w->statusBar->position(); };
    t.prompter.choices.push_back(0);  // "Ja": the text the run replaces was not the last run's
    w->onConvert();
    QCOMPARE(w->codeView->text(), QString());
    QCOMPARE(finalPosition, 100);
    QCOMPARE(t.prompter.messages.size(), 1);
  }

  void handEditsAreSaved() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign({"<>Eigener Code: ", ":  :Code: a", "<>"});
    w->onConvert();
    // Typed at the end, below the script's last line.
    w->codeView->setFocus();
    QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->codeView, QStringLiteral("// von Hand "));
    // A key beyond ASCII comes with its text, as the keyboard sends it.
    QTest::sendKeyEvent(QTest::Click, w->codeView, Qt::Key_Adiaeresis, QStringLiteral("\u00e4"),
                        Qt::NoModifier);
    const QString saved = t.dir.filePath(QStringLiteral("hand.d"));
    t.prompter.saveAnswers.push_back(saved);
    w->onSaveScript();
    QCOMPARE(ReadAll(saved), QByteArray("a\r\n// von Hand \xe4\r\n"));
  }

  // The code view colours Daedalus: keywords in any letter case, strings, numbers and both kinds of
  // comments each in their style; other words stay identifiers.
  void codeViewHighlightsDaedalus_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("style");
    const int keyword = QsciLexerCPP::Keyword;
    QTest::newRow("keywords, any case")
        << QStringLiteral("INSTANCE Prototype class FUNC Var const If eLSe return Int float STRING void")
        << QStringList{QStringLiteral("INSTANCE"), QStringLiteral("Prototype"), QStringLiteral("class"),
                       QStringLiteral("FUNC"),     QStringLiteral("Var"),       QStringLiteral("const"),
                       QStringLiteral("If"),       QStringLiteral("eLSe"),      QStringLiteral("return"),
                       QStringLiteral("Int"),      QStringLiteral("float"),     QStringLiteral("STRING"),
                       QStringLiteral("void")}
        << keyword;
    QTest::newRow("no keywords") << QStringLiteral("Instanz self hero Npc_KnowsInfo while")
                                 << QStringList{QStringLiteral("Instanz"), QStringLiteral("self"),
                                                QStringLiteral("Npc_KnowsInfo"), QStringLiteral("while")}
                                 << int(QsciLexerCPP::Identifier);
    QTest::newRow("string") << QStringLiteral("description = \"Hallo, if else\";")
                            << QStringList{QStringLiteral("\"Hallo"), QStringLiteral("if else\"")}
                            << int(QsciLexerCPP::DoubleQuotedString);
    QTest::newRow("numbers") << QStringLiteral("x = 42 + 1.5;")
                             << QStringList{QStringLiteral("42"), QStringLiteral("1.5")}
                             << int(QsciLexerCPP::Number);
    QTest::newRow("line comment") << QStringLiteral("AI_Output (self,other,\"DIA_5_00\"); //Was gibt's? if")
                                  << QStringList{QStringLiteral("//Was"), QStringLiteral("gibt's"),
                                                 QStringLiteral("? if")}
                                  << int(QsciLexerCPP::CommentLine);
    QTest::newRow("block comment") << QStringLiteral("/* func void */ var")
                                   << QStringList{QStringLiteral("/* func"), QStringLiteral("void */")}
                                   << int(QsciLexerCPP::Comment);
  }
  void codeViewHighlightsDaedalus() {
    QFETCH(QString, code);
    QFETCH(QStringList, words);
    QFETCH(int, style);
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign({"<>Eigener Code: ", ":  :Code: " + code.toStdString(), "<>"});
    w->onConvert();
    QCOMPARE(w->codeView->text(), code + QStringLiteral("\r\n"));
    w->codeView->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    for (const QString& word : words) {
      const qsizetype at = code.indexOf(word);
      QVERIFY2(at >= 0, qPrintable(word));
      for (qsizetype k = at; k < at + word.size(); ++k) {
        if (word.at(k - at) == QLatin1Char(' ')) continue;
        QCOMPARE(
            int(w->codeView->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(k))),
            style);
      }
    }
  }

  // A run fills the code view without an undo step; hand edits are undone one by one and the view
  // stays editable.
  void runIsNoUndoStep() {
    TestEditor t;
    t.prompter.messages.clear();
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->model()->assign({"<>Eigener Code: ", ":  :Code: a", "<>"});
    w->onConvert();
    QVERIFY(!w->codeView->isUndoAvailable());
    QVERIFY(!w->codeView->isReadOnly());
    w->pages->setCurrentIndex(1);
    w->codeView->setFocus();
    QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->codeView, QStringLiteral("b"));
    QCOMPARE(w->codeView->text(), QStringLiteral("a\r\nb"));
    // A second run replaces the text and the edit with it (once the user agrees), again as no step.
    w->model()->assign({"<>Eigener Code: ", ":  :Code: c", "<>"});
    t.prompter.choices.push_back(0);  // "Ja"
    w->onConvert();
    QCOMPARE(w->codeView->text(), QStringLiteral("c\r\n"));
    QVERIFY(!w->codeView->isUndoAvailable());
    QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->codeView, QStringLiteral("d"));
    QTest::keyClick(w->codeView, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->codeView->text(), QStringLiteral("c\r\n"));
    QVERIFY(!w->codeView->isUndoAvailable());
  }

  // Line numbers in a margin wide enough for the last one, both scroll bars, and the names that
  // screen readers and scripts find it by.
  void codeViewShowsLineNumbersAndBothScrollBars() {
    TestEditor t;
    t.prompter.messages.clear();
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->pages->setCurrentIndex(1);
    QCOMPARE(w->codeView->objectName(), QStringLiteral("Memo1"));
    QCOMPARE(w->codeView->accessibleName(), QStringLiteral("Gothic Code"));
    QVERIFY(w->codeView->marginLineNumbers(0));
    w->model()->assign({"<>Eigener Code: ", ":  :Code: a", "<>"});
    w->onConvert();
    QTRY_VERIFY(w->codeView->horizontalScrollBar()->isVisible());
    QVERIFY(w->codeView->verticalScrollBar()->isVisible());
    const int narrow = w->codeView->marginWidth(0);
    QVERIFY(narrow > 0);
    std::vector<std::string> lines{"<>Eigener Code: "};
    for (int i = 0; i < 120000; ++i) lines.push_back(":  :Code: x = " + std::to_string(i) + ";");
    lines.push_back("<>");
    w->model()->assign(lines);
    w->onConvert();
    QCOMPARE(w->codeView->lineCount(), 120001);
    QVERIFY2(w->codeView->marginWidth(0) > narrow, "the margin grows with the number of digits");
  }

  // While a run lets window events through, the commands that change the list, "Öffnen" and a
  // second "Umwandeln" are refused.
  void commandsAreRefusedDuringARun() {
    TestEditor t;
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign(ManyHeaders(50000));
    w->listPage->SelectAndRefresh(0, 0);
    const QString other = t.dir.filePath(QStringLiteral("other.dia"));
    pw::test::WriteAll(other, "<>\r\n");

    bool ranDuringTheRun = false;
    QTimer::singleShot(0, [&] {
      ranDuringTheRun = w->converting();
      t.prompter.openAnswers.push_back(other);
      w->onOpenList();
      w->listPage->onDelete();
      w->listPage->onInsert();
      w->listPage->onEdit();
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
    w->listPage->onDelete();
    QCOMPARE(w->model()->count(), 150001 - 3);
  }
};

QTEST_MAIN(ConversionTest)
#include "test_conversion.moc"

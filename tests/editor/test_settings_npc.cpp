// Settings, NPC data and list colours in the running editor.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "bridge/colours.h"
#include "forms/header_dialog.h"
#include "forms/message_dialog.h"
#include "forms/options_dialog.h"
#include "forms/voices_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "support/test_support.h"
#include "widgets/gradient_tool_button.h"
#include "widgets/progress_window.h"
#include "window/main_window.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::ScriptedPrompter;
using pw::test::TestEditor;
using pw::test::WhenDialogShown;
using pw::test::WriteAll;

namespace {

// A program folder prepared before start-up.
struct Folder {
  // The temporary folder is removed together with the struct, so each test starts from an empty
  // program folder of its own.
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Startup receives the folder with a trailing separator, as the tests below pass it.
  QString appDir() const { return dir.path() + QLatin1Char('/'); }
  // The three lists correspond by line: Bauer is the second instance and gets the second voice, 2,
  // and Wirt gets the first path line, as the voice and viewer tests below show.
  void writeLists() {
    WriteAll(path("Npc_Instancen.GothicList"), "Wirt\r\nBauer\r\nTorwache\r\n");
    WriteAll(path("Npc_voices.GothicList"), "5\r\n2\r\n7\r\n");
    // The first path holds spaces, a semicolon, quotes, backticks, a pipe and a wildcard, so the
    // viewer test can check that it arrives unchanged as a single argument.
    WriteAll(path("Npc_Pfade.GothicList"),
             "Wirt mit Leerzeichen; rm -rf $HOME `id` | \"x\" 'y' *.d\r\nBauer.d\r\nTorwache.d\r\n");
  }
};

// The search buttons are looked up by object name on both the header and the message form; a name
// missing from a form is skipped, so the count tells how many of the four exist.
QList<QPushButton*> NpcButtons(Editor& e) {
  QList<QPushButton*> buttons;
  for (QWidget* form : {static_cast<QWidget*>(e.headerDialog), static_cast<QWidget*>(e.messageDialog)}) {
    for (const char* name : {"btnpcsuchen", "btnpcsuchen2"}) {
      // findChild returns null when no child has that name, hence the check before appending.
      if (auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name))) buttons << b;
    }
  }
  return buttons;
}

}  // namespace

class SettingsNpcTest : public QObject {
  Q_OBJECT
 private slots:
  // Without any list files, start-up reports each missing list while the progress window still
  // shows and the main window is still hidden.
  void startupWithoutListsWarnsBeforeTheMainWindow() {
    Folder folder;
    ScriptedPrompter prompter;
    QList<int> progressAtMessage;
    QList<bool> mainWindowVisible;
    // The callback runs inside the prompter at each message, so it records the windows as they
    // stand at that very moment.
    prompter.onMessage = [&](const QString&) {
      int position = -1;
      bool mainVisible = false;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        // The position stays -1 if no progress window is open when the message comes.
        if (auto* bar = qobject_cast<ProgressWindow*>(w)) position = bar->position();
        // The main window is recognised by its object name, "TForm1".
        if (w->objectName() == QStringLiteral("TForm1")) mainVisible = w->isVisible();
      }
      progressAtMessage << position;
      mainWindowVisible << mainVisible;
    };
    auto editor = Startup(folder.appDir(), prompter);
    // The folder also lacks the path list, yet only the instance and voice lists give a message.
    QCOMPARE(prompter.messages.size(), 2);
    // The notes as they always were, then the folder itself (the build has no example lists).
    const QString place = QStringLiteral("\r\n\r\nIhr Ordner: ") + QDir::toNativeSeparators(folder.dir.path());
    QCOMPARE(prompter.messages[0],
             QStringLiteral("Sie haben keine Npc Instanz Liste in ihrem Ordner.\r\n"
                            "Um alle Funktionen auszunutzen, m\u00fcssen Sie eine Instance Liste\r\n"
                            "mit dem Listenpfleger erstellen.") +
                 place + QStringLiteral("\r\nLegen Sie die Liste dort als Npc_Instancen.GothicList ab."));
    QCOMPARE(prompter.messages[1],
             QStringLiteral("Sie haben keine Npc Voice Liste in ihrem Ordner.\r\n"
                            "Um alle Funktionen auszunutzen, m\u00fcssen Sie eine Voice Liste\r\n"
                            "mit dem Listenpfleger erstellen.") +
                 place + QStringLiteral("\r\nLegen Sie die Liste dort als Npc_voices.GothicList ab."));
    // Both messages came while progress stood at 60, each before the main window was visible.
    QCOMPARE(progressAtMessage, (QList<int>{60, 60}));
    QCOMPARE(mainWindowVisible, (QList<bool>{false, false}));
    // Three of the four looked-up names exist, and without the lists every one of them is
    // disabled.
    QCOMPARE(NpcButtons(*editor).size(), 3);
    for (QPushButton* b : NpcButtons(*editor)) QVERIFY(!b->isEnabled());
    QVERIFY(prompter.errors.isEmpty());
  }

  // With all three lists, start-up stays silent, the buttons are enabled and the header dialog's
  // name box holds the instance names.
  void startupWithAllListsOffersTheNames() {
    Folder folder;
    folder.writeLists();
    ScriptedPrompter prompter;
    auto editor = Startup(folder.appDir(), prompter);
    QVERIFY(prompter.messages.isEmpty());
    for (QPushButton* b : NpcButtons(*editor)) QVERIFY(b->isEnabled());
    auto* names = editor->headerDialog->findChild<QComboBox*>(QStringLiteral("comboNPCName"));
    QVERIFY(names != nullptr);
    QStringList items;
    for (int i = 0; i < names->count(); ++i) items << names->itemText(i);
    // The file order is Wirt, Bauer, Torwache; the box shows the names sorted.
    QCOMPARE(items, (QStringList{"Bauer", "Torwache", "Wirt"}));  // the box sorts
  }

  // Each row is a Pfad value in the Gothic section: the two marker texts disable the search
  // buttons, while a real path or no Options.ini at all leaves them enabled.
  void gamePathDisablesTheButtons_data() {
    QTest::addColumn<QByteArray>("pfad");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("buggy") << QByteArray("buggy pfad") << false;
    QTest::newRow("none") << QByteArray("KEIN GOTHIC VORHANDEN") << false;
    QTest::newRow("other") << QByteArray("C:\\Gothic") << true;
    QTest::newRow("missing") << QByteArray() << true;
  }
  void gamePathDisablesTheButtons() {
    QFETCH(QByteArray, pfad);
    QFETCH(bool, enabled);
    Folder folder;
    folder.writeLists();
    // The empty row writes no Options.ini, so "missing" starts without the file.
    if (!pfad.isEmpty()) WriteAll(folder.path("Options.ini"), "[Gothic]\r\nPfad=" + pfad + "\r\n");
    ScriptedPrompter prompter;
    auto editor = Startup(folder.appDir(), prompter);
    for (QPushButton* b : NpcButtons(*editor)) QCOMPARE(b->isEnabled(), enabled);
  }

  // Values read from Options.ini, changed in the options dialog and confirmed with Ok, are taken
  // at once and written when the editor ends.
  void optionsOkTakesTheValuesAndExitWritesThem() {
    Folder folder;
    folder.writeLists();
    WriteAll(folder.path("Options.ini"),
             "[Gothic]\r\nPfad=C:\\Spiele\\Gothic\r\n[Einstellungen]\r\nSearchHeads=2\r\n");
    {
      ScriptedPrompter prompter;
      auto editor = Startup(folder.appDir(), prompter);
      QCOMPARE(editor->settings.SearchHeads, 2);
      OptionsDialog* options = editor->optionsDialog;
      // The scripted colour dialog answers the next colour request with this value.
      prompter.colourAnswers.push_back(QColor(0xFF, 0x80, 0x00));  // an orange without a name
      // WhenDialogShown does the clicks once the modal dialog appears, since the click on the
      // options button below returns only after it closes.
      WhenDialogShown(QStringLiteral("TFormOptions"), [options](QDialog*) {
        // SearchHeads was loaded as 2, yet the box shows it unchecked.
        QVERIFY(!options->searchHeadsBox->isChecked());  // 2 counts as off
        QVERIFY(options->autovoiceBox->isChecked());
        // Clicking the Kopf1 button asks the prompter for a colour and receives the orange above.
        QTest::mouseClick(options->kopf1Button, Qt::LeftButton);
        QTest::keyClick(options->autovoiceBox, Qt::Key_Space);
        QTest::mouseClick(options->okButton, Qt::LeftButton);
      });
      QTest::mouseClick(editor->mainWindow->optionsButton, Qt::LeftButton);
      // Orange (0xFF, 0x80, 0x00) is kept as 0x000080FF: red in the lowest byte, blue in the
      // highest.
      QCOMPARE(editor->settings.Kopf1, 0x000080FFu);
      QCOMPARE(editor->settings.Autovoice, 0);
      QCOMPARE(editor->settings.SearchHeads, 0);
    }
    // A colour with a name is written as its cl name, any other as "$" and eight hex digits, so
    // Kopf1 becomes $000080FF; the untouched Gothic section stays first.
    QCOMPARE(ReadAll(folder.path("Options.ini")),
             QByteArray("[Gothic]\r\nPfad=C:\\Spiele\\Gothic\r\n[Einstellungen]\r\nSearchHeads=0\r\n"
                        "SearchNpc=1\r\nAutovoice=0\r\n"
                        "[Highlight]\r\nCondition1=$000080FF\r\nCondition2=$00004080\r\nKopf1=$000080FF\r\n"
                        "Kopf2=clMaroon\r\nMessage1=clBlue\r\nMessage2=clNavy\r\nCode1=clGreen\r\n"
                        "Code2=clTeal\r\nGespraech=$00404080\r\n"));
  }

  // Abbrechen leaves the stored setting alone, but the list keeps the colour the message button
  // was given.
  void abbrechenKeepsTheSettingButNotTheMessageButton() {
    Folder folder;
    folder.writeLists();
    // The file sets Message1 to red and Message2 to lime; neither shows in the list before the
    // dialog opens.
    WriteAll(folder.path("Options.ini"), "[Highlight]\r\nMessage1=clRed\r\nMessage2=clLime\r\n");
    ScriptedPrompter prompter;
    auto editor = Startup(folder.appDir(), prompter);
    MainWindow* w = editor->mainWindow;
    const std::string head = "    <>Message: Der Held, 15 | Zu Wirt : ";
    const std::string text = "    :  :Message: \"Hallo\"";
    const QPalette pal = w->listPage->dialogueList->palette();
    // Until the options dialog is first opened, message lines are blue and navy.
    QCOMPARE(w->listPage->lineColour(head), QColor(0, 0, 255));
    QCOMPARE(w->listPage->lineColour(text), QColor(0, 0, 0x80));

    OptionsDialog* options = editor->optionsDialog;
    // The answer for the Message1 button's colour request.
    prompter.colourAnswers.push_back(QColor(0x12, 0x34, 0x56));
    WhenDialogShown(QStringLiteral("TFormOptions"), [options](QDialog*) {
      QTest::mouseClick(options->message1Button, Qt::LeftButton);
      QTest::mouseClick(options->cancelButton, Qt::LeftButton);
    });
    // onOptions opens the dialog directly, without clicking the options button.
    w->onOptions();
    // The setting still holds the file's red, 0x000000FF.
    QCOMPARE(editor->settings.Message1, 0x000000FFu);
    // The head line takes the colour just picked and the text line the file's lime, although the
    // dialog was cancelled.
    QCOMPARE(w->listPage->lineColour(head), QColor(0x12, 0x34, 0x56));
    QCOMPARE(w->listPage->lineColour(text), QColor(0, 0xFF, 0));
    // The colour dialog was preset with the button's colour (red, the setting).
    QCOMPARE(prompter.offeredColours.value(0), QColor(0xFF, 0, 0));

    // Opening the dialog again sets the button back to the setting.
    WhenDialogShown(QStringLiteral("TFormOptions"), [options](QDialog* d) {
      // buttonColour reads the button back in the same 0x00BBGGRR form as the settings.
      QCOMPARE(OptionsDialog::buttonColour(options->message1Button), 0x000000FFu);
      d->reject();
    });
    w->onOptions();
    // Opening and closing the dialog again brings the head line back to the red setting.
    QCOMPARE(w->listPage->lineColour(head), QColor(0xFF, 0, 0));
  }

  // Of the two unreadable colours, only Kopf1's "Rot" brings an error message; Code1's bad text
  // brings none.
  void aColourThatIsNoColourIsReportedOnce() {
    Folder folder;
    folder.writeLists();
    const QByteArray ini = "[Highlight]\r\nKopf1=Rot\r\nKopf2=clOlive\r\nCode1=auchfalsch\r\n";
    WriteAll(folder.path("Options.ini"), ini);
    {
      ScriptedPrompter prompter;
      auto editor = Startup(folder.appDir(), prompter);
      QCOMPARE(prompter.errors, QStringList{QStringLiteral("'Rot' ist kein g\u00fcltiger Integerwert")});
      QCOMPARE(editor->settings.Kopf1, 0x000000FFu);  // its default
      QCOMPARE(editor->settings.Kopf2, 0x00008080u);  // loaded
    }
    // The values that were never loaded are not written over.
    const QByteArray saved = ReadAll(folder.path("Options.ini"));
    // The values that failed to load keep their text in the saved file.
    QVERIFY2(saved.contains("Kopf1=Rot\r\n"), saved.constData());
    QVERIFY2(saved.contains("Kopf2=clOlive\r\n"), saved.constData());
    QVERIFY2(saved.contains("Code1=auchfalsch\r\n"), saved.constData());
  }

  // "Ok" in the options dialog confirms every colour: one that failed to load is written at exit,
  // also when the confirmed colour is its default, so the error does not come back. Without "Ok"
  // the stored text stays.
  void aColourThatIsNoColourIsWrittenAfterOk_data() {
    // ok chooses the button that closes the dialog; kopf1 is the line expected in the saved file.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("kopf1");
    // After Ok, the default red is written by name, as clRed.
    QTest::newRow("Ok") << true << QByteArray("Kopf1=clRed\r\n");
    QTest::newRow("Abbrechen") << false << QByteArray("Kopf1=Rot\r\n");
  }

  void aColourThatIsNoColourIsWrittenAfterOk() {
    QFETCH(bool, ok);
    QFETCH(QByteArray, kopf1);
    Folder folder;
    folder.writeLists();
    WriteAll(folder.path("Options.ini"), "[Highlight]\r\nKopf1=Rot\r\n");
    {
      ScriptedPrompter prompter;
      auto editor = Startup(folder.appDir(), prompter);
      // The single error comes from "Rot" at start-up.
      QCOMPARE(prompter.errors.size(), 1);
      OptionsDialog* options = editor->optionsDialog;
      WhenDialogShown(QStringLiteral("TFormOptions"), [options, ok](QDialog*) {
        QTest::mouseClick(ok ? options->okButton : options->cancelButton, Qt::LeftButton);
      });
      QTest::mouseClick(editor->mainWindow->optionsButton, Qt::LeftButton);
      // In both rows the setting holds the default red.
      QCOMPARE(editor->settings.Kopf1, 0x000000FFu);
    }
    const QByteArray saved = ReadAll(folder.path("Options.ini"));
    QVERIFY2(saved.contains(kopf1), saved.constData());
    // The next start reads it without an error only after "Ok".
    ScriptedPrompter again;
    auto editor = Startup(folder.appDir(), again);
    // After Abbrechen, "Rot" stays in the file and the next start reports it again.
    QCOMPARE(again.errors.isEmpty(), ok);
  }

  // lineColour maps each line kind to its setting through ToQColor with the list's palette; a bare
  // "<>" line, indented or not, gets an invalid QColor.
  void lineColourPerKind() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    const Settings& s = t.editor->settings;
    const QPalette pal = w->listPage->dialogueList->palette();
    struct Case {
      std::string line;
      QColor colour;
    } cases[] = {
        {"<>Kopf: a | b | ", ToQColor(s.Kopf1, pal)},
        {":  :Ende von Kopf: \"a\"", ToQColor(s.Kopf2, pal)},
        {"    <>Condition:", ToQColor(s.Condition1, pal)},
        {"    :  :Ende von Condition:", ToQColor(s.Condition2, pal)},
        {"    <>Eigener Code: ", ToQColor(s.Code1, pal)},
        {"    :  :Code: x", ToQColor(s.Code2, pal)},
        {"    <>Gespr\xe4"
         "ch beenden:",
         ToQColor(s.Gespraech, pal)},
        {"    <>", QColor()},
        {"<>", QColor()},
    };
    for (const Case& c : cases) QCOMPARE(w->listPage->lineColour(c.line), c.colour);
  }

  void paintedLinesTakeTheirKindColour() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    // 0x0000FF00 has its middle byte set, which is green, QColor(0, 0xFF, 0).
    t.editor->settings.Kopf1 = 0x0000FF00;  // lime
    w->model()->assign({"<>Kopf: Gruss | Bauer | ", "    <>", ":  :Ende von Kopf: \"Gruss\"", "<>"});
    // Unselected: the list focused would select its first line and paint it in the selection colours.
    w->listPage->convertButton->setFocus();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QImage image = w->listPage->dialogueList->viewport()->grab().toImage();
    const QRect row = w->listPage->dialogueList->visualRect(w->model()->index(0));
    // The row is 15 pixels high.
    QCOMPARE(row.height(), 15);
    bool found = false;
    for (int y = row.top(); y <= row.bottom() && !found; ++y) {
      // Only the first 150 pixels of the row are searched, and one pure lime pixel is enough.
      for (int x = row.left(); x < row.left() + 150 && !found; ++x) {
        found = image.pixelColor(x, y) == QColor(0, 0xFF, 0);
      }
    }
    QVERIFY2(found, "the header head line is not painted in its colour");
  }

  // A shell script stands in as the viewer and writes its argument count and first two arguments
  // to args.txt, one per line.
  void viewerReceivesThePathAsOneArgument() {
    Folder folder;
    folder.writeLists();
    ScriptedPrompter prompter;
    auto editor = Startup(folder.appDir(), prompter);
    const QString out = folder.path("args.txt");
    const QString viewer = folder.path("viewer.sh");
    WriteAll(viewer, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$2\" > '") + out.toUtf8() + "'\n");
    // The script must be executable for the owner, or the viewer start finds no program.
    QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    editor->viewerPath = viewer;
    // "wirt" in lower case still finds Wirt, whose path is the first line of the path list.
    editor->StartNpcViewer("wirt");
    // The viewer runs apart from the test, which waits until the file ends in a newline and holds
    // at least three lines.
    QTRY_VERIFY(QFile::exists(out) && ReadAll(out).endsWith('\n') && ReadAll(out).count('\n') >= 3);
    // After "--", so that the viewer takes no path for an option.
    QCOMPARE(ReadAll(out), QByteArray("2\n--\nWirt mit Leerzeichen; rm -rf $HOME `id` | \"x\" 'y' *.d\n"));
    QVERIFY(prompter.errors.isEmpty());

    // A missing viewer does not disturb the editor.
    editor->viewerPath = folder.path("kein-viewer");
    // An unstartable viewer is passed over quietly, with no error to the prompter.
    editor->StartNpcViewer("Bauer");
    QVERIFY(prompter.errors.isEmpty());
  }

  // The viewer reads a recorded path that begins with "-" as its file, not as an option of the
  // toolkit. The file is a named pipe: a writer can open it only once the viewer opens it to read.
  void viewerTakesAPathThatBeginsWithADash_data() {
    QTest::addColumn<QStringList>("before");  // what comes before the path: the editor gives "--"
    QTest::addColumn<QString>("path");
    QTest::newRow("-reverse") << QStringList{} << QStringLiteral("-reverse");
    QTest::newRow("-style=") << QStringList{} << QStringLiteral("-style=Wirt.d");
    QTest::newRow("-reverse after --") << QStringList{"--"} << QStringLiteral("-reverse");
    QTest::newRow("--help after --") << QStringList{"--"} << QStringLiteral("--help");
    QTest::newRow("--version after --") << QStringList{"--"} << QStringLiteral("--version");
    QTest::newRow("-- after --") << QStringList{"--"} << QStringLiteral("--");
  }

  // The path names a FIFO in the viewer's working directory, so opening it for reading is what
  // shows the viewer took the argument as its file.
  void viewerTakesAPathThatBeginsWithADash() {
    QFETCH(QStringList, before);
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(path));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QProcess viewer;
    viewer.setWorkingDirectory(dir.path());
    // PW_NPC_EXE is the viewer program, given when the tests are built.
    viewer.start(QStringLiteral(PW_NPC_EXE), before + QStringList{path});
    QVERIFY(viewer.waitForStarted());
    int fd = -1;
    // With O_NONBLOCK, opening a FIFO to write fails as long as no process has it open for
    // reading, so this retry succeeds only once the viewer opens the path.
    QTRY_VERIFY((fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0);
    // 14 is the byte length of "instance Wirt\n".
    QCOMPARE(::write(fd, "instance Wirt\n", 14), ssize_t(14));
    ::close(fd);
    // Opening the file was all this row checks, so the viewer is killed afterwards.
    viewer.kill();
    viewer.waitForFinished();
  }

  // With only the instance list present, StartNpcViewer throws std::runtime_error.
  void viewerWithoutPathListShowsTheOpenError() {
    Folder folder;
    WriteAll(folder.path("Npc_Instancen.GothicList"), "Wirt\r\n");
    ScriptedPrompter prompter;
    auto editor = Startup(folder.appDir(), prompter);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, editor->StartNpcViewer("Wirt"));
  }

  void rememberedVoicesWinOverTheLists() {
    Folder folder;
    folder.writeLists();
    ScriptedPrompter prompter;
    auto editor = Startup(folder.appDir(), prompter);
    // The lookup ignores case: "bauer" finds Bauer, second in both lists, so its voice is 2.
    QCOMPARE(editor->LookupVoice("bauer"), std::string("2"));
    editor->RememberVoice("Der Held", "15");
    // A name that is in the instance list is not remembered.
    editor->RememberVoice("Bauer", "9");  // listed: not remembered
    QCOMPARE(editor->voicesDialog->rememberedLines(), std::vector<std::string>{"Der Held = 15"});
    QCOMPARE(editor->LookupVoice("der held"), std::string("15"));
    // setRememberedLines replaces the remembered entries, and Bauer's 11 now wins over the list's
    // 2.
    editor->voicesDialog->setRememberedLines({"Bauer = 11"});
    QCOMPARE(editor->LookupVoice("Bauer"), std::string("11"));
    // Only whole names match: "Bau" finds nothing and gives an empty string.
    QCOMPARE(editor->LookupVoice("Bau"), std::string());
  }
};

// QTEST_MAIN creates the application and runs each private slot, feeding a _data slot's rows to
// the test of the same name.
QTEST_MAIN(SettingsNpcTest)
#include "test_settings_npc.moc"

// Where the file dialogs start and what they offer: the open list's folder and a name made from the
// list's, else the folder last used (kept in Options.ini), else the documents folder. And the safe
// answer as the default of every question that can lose work, pressed with Return in the real
// message box.

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "support/driving.h"
#include "window/code_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const QByteArray kHedda =
    "<>Kopf: DIA_Hedda_Gruss | Hedda | important | \r\n"
    "    <>Message: Hedda, 17 | Zum Helden : \r\n"
    "    :  :Message: \"Gr\xfc\xdf dich!\"\r\n"
    "    <>\r\n"
    ":  :Ende von Kopf: \"DIA_Hedda_Gruss\"\r\n"
    "<>\r\n";
const QString kHeddaFile = QStringLiteral("Hedda Gr\u00fc\u00dfe");

const QString kScriptMenu = QStringLiteral("Speichern");
const QString kVoiceMenu = QStringLiteral("Sprecherliste exportieren\u2026");

// The questions with buttons go to Qt's real message box; everything else is scripted.
class RealQuestions : public ScriptedPrompter {
 public:
  using ScriptedPrompter::choose;
  int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
             int escape, int defaultButton) override {
    questions << text;
    return real_.choose(parent, title, text, buttons, escape, defaultButton);
  }

 private:
  QtPrompter real_;
};

// What the next message box showed, its default button, and what Return on it chose.
struct ReturnPressed {
  QString text;
  QString defaultButton;
  bool seen = false;
};

// Presses Return in the next message box, into whatever has the focus there, as a user does.
void PressReturnInNextMessageBox(ReturnPressed& pressed) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &pressed] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    pressed.seen = true;
    pressed.text = box->text();
    if (box->defaultButton() != nullptr) pressed.defaultButton = box->defaultButton()->text();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
  });
  timer->start();
}

// The window shown and active with the list focused.
void ShowActive(MainWindow* w) {
  w->show();
  QVERIFY(QTest::qWaitForWindowActive(w));
  w->listPage->dialogueList->setFocus();
}

// Strg+O with `file` as the dialog's answer.
void OpenWithKeys(TestEditor& t, const QString& file) {
  t.prompter.openAnswers.push_back(file);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
}

// The window active again (after a message box), as for a user: its keys act only then.
void Reactivate(MainWindow* w) {
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
}

// F9 from the list; waits for the run.
void Convert(MainWindow* w) {
  Reactivate(w);
  const std::string before = w->codeViewBytes();
  w->listPage->dialogueList->setFocus();
  QTest::keyClick(w->listPage->dialogueList, Qt::Key_F9);
  QTRY_VERIFY(!w->converting());
  QVERIFY(w->codeViewBytes() != before);
}

QString LastOffered(TestEditor& t) {
  return t.prompter.offeredNames.isEmpty() ? QStringLiteral("(none)") : t.prompter.offeredNames.last();
}

// A home folder of the test's own, with a documents folder, for as long as it lives.
struct OwnHome {
  OwnHome() {
    old = qgetenv("HOME");
    oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
  }
  ~OwnHome() {
    qputenv("HOME", old);
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  QString documents() const { return home.filePath(QStringLiteral("Documents")); }
  QTemporaryDir home;
  QByteArray old;
  QByteArray oldConfig;
};

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { CancelPendingDialogActions(); }

  // With a list open, every dialog starts beside it and offers the list's name with its own type.
  void dialogsOfferTheListsNameInItsFolder() {
    TestEditor t;
    MainWindow* w = Main(t);
    QVERIFY(QDir(t.dir.path()).mkpath(QStringLiteral("Mod/Dialoge")));
    const QString folder = t.dir.filePath(QStringLiteral("Mod/Dialoge"));
    const QString list = folder + QLatin1Char('/') + kHeddaFile + QStringLiteral(".dia");
    WriteAll(list, kHedda);
    ShowActive(w);
    OpenWithKeys(t, list);
    QCOMPARE(ListLines(t).size(), size_t{6});
    Convert(w);

    ChooseFromToolbarMenu(w->scriptMenuButton, kScriptMenu);  // cancelled
    QCOMPARE(LastOffered(t), folder + QLatin1Char('/') + kHeddaFile + QStringLiteral(".d"));
    ChooseFromToolbarMenu(w->scriptMenuButton, kVoiceMenu);
    QCOMPARE(LastOffered(t), folder + QLatin1Char('/') + kHeddaFile + QStringLiteral(".csv"));
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(LastOffered(t), list);
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(LastOffered(t), list);
    // The import offers no script that is not there: the folder.
    ChooseFromToolbarMenu(w->listMenuButton, QStringLiteral("Importieren\u2026"));
    QCOMPARE(LastOffered(t), folder);

    // Saved once, the script's dialog offers where it went for this list.
    const QString script = t.dir.filePath(QStringLiteral("Skripte.d"));
    t.prompter.saveAnswers.push_back(script);
    ChooseFromToolbarMenu(w->scriptMenuButton, kScriptMenu);
    QVERIFY(QFile::exists(script));
    ChooseFromToolbarMenu(w->scriptMenuButton, kScriptMenu);
    QCOMPARE(LastOffered(t), script);
  }

  // A list imported from a script: the script's own name for the script, the same name made into a
  // list's and a voice script's.
  void anImportedScriptOffersItsName() {
    TestEditor t;
    MainWindow* w = Main(t);
    const QString script = t.dir.filePath(QStringLiteral("DIA_Hedda.d"));
    WriteAll(script, QByteArray("instance DIA_Hedda_Gruss (C_INFO)\r\n{\r\n\tnpc = Hedda;\r\n};\r\n"));
    ShowActive(w);
    t.prompter.openAnswers.push_back(script);
    ChooseFromToolbarMenu(w->listMenuButton, QStringLiteral("Importieren\u2026"));
    QVERIFY(ListLines(t).size() > 1);
    ChooseFromToolbarMenu(w->scriptMenuButton, kScriptMenu);
    QCOMPARE(LastOffered(t), script);
    ChooseFromToolbarMenu(w->scriptMenuButton, kVoiceMenu);
    QCOMPARE(LastOffered(t), t.dir.filePath(QStringLiteral("DIA_Hedda.csv")));
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(LastOffered(t), t.dir.filePath(QStringLiteral("DIA_Hedda.dia")));
  }

  // Without a list file: the folder last used, kept in Options.ini in a section of its own (every
  // other byte of the file stays), also for the next start; else the documents folder.
  void withoutAListTheLastFolderThenTheDocuments() {
    OwnHome home;
    const QByteArray options =
        "[Einstellungen]\r\nSearchNpc=0\r\n; von Hand\r\n[Highlight]\r\nKopf1=clLime\r\n";
    QString used;
    {
      TestEditor t(false);
      WriteAll(t.dir.filePath(QStringLiteral("Options.ini")), options);
      t.editor = Startup(t.appDir(), t.prompter);
      MainWindow* w = Main(t);
      ShowActive(w);
      // Nothing used yet: the documents folder.
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
      QCOMPARE(LastOffered(t), home.documents());
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(LastOffered(t), home.documents());
      // A voice script written elsewhere: that folder is the next dialog's.
      QVERIFY(QDir(t.dir.path()).mkpath(QStringLiteral("Sprecher")));
      used = t.dir.filePath(QStringLiteral("Sprecher"));
      t.prompter.saveAnswers.push_back(used + QStringLiteral("/liste.csv"));
      ChooseFromToolbarMenu(w->scriptMenuButton, kVoiceMenu);
      QVERIFY(QFile::exists(used + QStringLiteral("/liste.csv")));
      QCOMPARE(ReadAll(t.dir.filePath(QStringLiteral("Options.ini"))),
               options + "[Dateiauswahl]\r\nOrdner=" + used.toUtf8() + "\r\n");
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
      QCOMPARE(LastOffered(t), used);
      ChooseFromToolbarMenu(w->scriptMenuButton, kScriptMenu);
      QCOMPARE(LastOffered(t), used);

      // The next start begins there too; once the folder is gone, in the documents again.
      TestEditor next(false);
      QVERIFY(QFile::copy(t.dir.filePath(QStringLiteral("Options.ini")),
                          next.dir.filePath(QStringLiteral("Options.ini"))));
      next.editor = Startup(next.appDir(), next.prompter);
      ShowActive(Main(next));
      QTest::keyClick(Main(next)->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
      QCOMPARE(LastOffered(next), used);
      QVERIFY(QDir(used).removeRecursively());
      QTest::keyClick(Main(next)->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
      QCOMPARE(LastOffered(next), home.documents());
    }
  }

  // The real dialog starts in the folder it is given, with the name offered in its field.
  void theRealDialogStartsWhereItIsTold() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Mod")));
    const QString folder = dir.filePath(QStringLiteral("Mod"));
    QtPrompter real;
    const auto look = [](QString& shownFolder, QString& shownName) {
      QTimer::singleShot(100, [&shownFolder, &shownName] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          if (dialog == nullptr || !dialog->isVisible()) continue;
          shownFolder = dialog->directory().absolutePath();
          if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            shownName = field->text();
          dialog->reject();
        }
      });
    };
    QString shownFolder, shownName;
    look(shownFolder, shownName);
    QCOMPARE(real.getSaveFileName(nullptr, folder + QLatin1Char('/') + kHeddaFile + QStringLiteral(".d"),
                                  QStringLiteral("Gothicscript-Dateien (*.d)"), QStringLiteral("d")),
             QString());
    QCOMPARE(shownFolder, folder);
    QCOMPARE(shownName, kHeddaFile + QStringLiteral(".d"));
    shownFolder.clear();
    shownName = QStringLiteral("(not read)");
    look(shownFolder, shownName);
    QCOMPARE(real.getOpenFileName(nullptr, folder, QStringLiteral("Dialog-Dateien (*.dia)"),
                                  QStringLiteral("dia")),
             QString());
    QCOMPARE(shownFolder, folder);
    QCOMPARE(shownName, QString());
  }

  // Return in "Die Datei … gibt es schon. Ersetzen?" keeps the file; in "Trotzdem umwandeln?" over
  // hand edits it keeps the code view.
  void returnChoosesTheAnswerThatKeepsTheWork() {
    QTemporaryDir dir;
    RealQuestions prompter;
    std::unique_ptr<Editor> editor = Startup(dir.path() + QLatin1Char('/'), prompter);
    MainWindow* w = editor->mainWindow;
    const QString list = dir.filePath(QStringLiteral("hedda.dia"));
    WriteAll(list, kHedda);
    const QString other = dir.filePath(QStringLiteral("anders.dia"));
    WriteAll(other, QByteArray("alt\r\n"));
    ShowActive(w);
    prompter.openAnswers.push_back(list);
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w->listFile(), list);

    ReturnPressed replace;
    PressReturnInNextMessageBox(replace);
    prompter.saveAnswers.push_back(other);
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(replace.seen);
    QCOMPARE(replace.text, QStringLiteral("Die Datei anders.dia gibt es schon. Ersetzen?"));
    QCOMPARE(replace.defaultButton, QStringLiteral("Abbrechen"));
    QCOMPARE(ReadAll(other), QByteArray("alt\r\n"));
    QCOMPARE(w->listFile(), list);
    // Back in the dialog at the name chosen; cancelled there.
    QCOMPARE(prompter.offeredNames.last(), other);

    Convert(w);
    w->pages->setCurrentWidget(w->codePage);
    w->codeView->setFocus();
    QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->codeView, "// von Hand");
    const std::string edited = w->codeViewBytes();
    ReturnPressed convert;
    PressReturnInNextMessageBox(convert);
    QTest::keyClick(w->codeView, Qt::Key_F9);
    QVERIFY(convert.seen);
    QCOMPARE(convert.text,
             QStringLiteral("Die \u00c4nderungen am Gothic Code gehen verloren. Trotzdem umwandeln?"));
    QCOMPARE(convert.defaultButton, QStringLiteral("Nein"));
    QCOMPARE(w->codeViewBytes(), edited);
    QVERIFY(w->codeEdited());

    // Not at the end: the question before closing is a question of its own.
    ReturnPressed close;
    PressReturnInNextMessageBox(close);
    w->close();
    QVERIFY(close.seen);
    QCOMPARE(close.text, QStringLiteral("Die \u00c4nderungen am Gothic Code speichern?"));
    QCOMPARE(close.defaultButton, QStringLiteral("Speichern"));
    CancelDialogActions();
    editor.reset();
  }
};

QTEST_MAIN(FileDialogsTest)
#include "test_file_dialogs.moc"

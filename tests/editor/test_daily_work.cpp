// The day's work: unsaved changes asked about, the caption with the file and its change mark, no
// silent overwrite, the keys of the daily moves, the lists opened last, the keyboard at once, a
// script offered for import, and the copy that survives a crash.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "list/list_history.h"
#include "program/recovery.h"
#include "support/driving.h"
#include "window/check_page.h"
#include "window/code_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const QByteArray kWirt = "<>Kopf: DIA_Wirt | Wirt | \r\n    <>\r\n:  :Ende von Kopf: \"DIA_Wirt\"\r\n<>\r\n";
const Lines kWirtLines = {"<>Kopf: DIA_Wirt | Wirt | ", "    <>", ":  :Ende von Kopf: \"DIA_Wirt\"", "<>"};

// The caption as the window system shows it: "[*]" becomes "*" while the window is modified.
QString ShownCaption(const QWidget* w) {
  QString title = w->windowTitle();
  return title.replace(QStringLiteral("[*]"), w->isWindowModified() ? QStringLiteral("*") : QString());
}

// Shows the window, with the list focused, and opens `file` through Strg+O.
void ShowAndOpen(TestEditor& t, const QString& file) {
  MainWindow* w = Main(t);
  w->show();
  QVERIFY(QTest::qWaitForWindowActive(w));
  t.prompter.openAnswers.push_back(file);
  QTest::keyClick(w->listPage->dialogueList, Qt::Key_O, Qt::ControlModifier);
}

// Opens "Zuletzt geöffnet" in the "Plauderwerk Code" menu with the mouse and clicks entry `index`.
void ChooseRecent(MainWindow* w, int index) {
  QTest::mouseClick(w->listMenuButton, Qt::LeftButton);
  QTRY_VERIFY(w->listFileMenu->isVisible());
  QTest::mouseClick(w->listFileMenu, Qt::LeftButton, {},
                    w->listFileMenu->actionGeometry(w->recentMenu->menuAction()).center());
  QTRY_VERIFY(w->recentMenu->isVisible());
  QAction* entry = w->recentMenu->actions().at(index);
  QTest::mouseClick(w->recentMenu, Qt::LeftButton, {}, w->recentMenu->actionGeometry(entry).center());
}

// One change through the keys: the selected head line is deleted.
void DeleteFirstElement(TestEditor& t) {
  QListView* list = Main(t)->listPage->dialogueList;
  ClickRow(t, 0);
  QTest::keyClick(list, Qt::Key_Delete);
}

}  // namespace

class DailyWorkTest : public QObject {
  Q_OBJECT
 private slots:
  void captionShowsTheFileAndFollowsTheUndoHistory() {
    TestEditor t;
    MainWindow* w = Main(t);
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3"));
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    ShowAndOpen(t, file);
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 wirt.dia"));
    DeleteFirstElement(t);
    QCOMPARE(ListLines(t), Lines{"<>"});
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 wirt.dia*"));
    // Undo back to the saved state counts as unchanged; redo changes it again.
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 wirt.dia"));
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 wirt.dia*"));
    // Strg+S writes the open file without a dialog.
    const int dialogs = t.prompter.offeredNames.size();
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.prompter.offeredNames.size(), dialogs);
    QCOMPARE(ReadAll(file), QByteArray("<>\r\n"));
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 wirt.dia"));
    QVERIFY(t.prompter.questions.isEmpty());
  }

  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");  // 0 Speichern, 1 Verwerfen, 2 Abbrechen
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QByteArray>("saved");
    for (const char* command : {"open", "import", "new", "close"}) {
      QTest::addRow("%s-speichern", command)
          << QString::fromLatin1(command) << 0 << true << QByteArray("<>\r\n");
      QTest::addRow("%s-verwerfen", command) << QString::fromLatin1(command) << 1 << true << kWirt;
      QTest::addRow("%s-abbrechen", command) << QString::fromLatin1(command) << 2 << false << kWirt;
    }
  }
  void unsavedChangesAreAskedAbout() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(QByteArray, saved);
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    const QString other = t.dir.filePath(QStringLiteral("anders.dia"));
    WriteAll(other, QByteArray("<>Eigener Code: \r\n:  :Code: x\r\n<>\r\n"));
    const QString script = t.dir.filePath(QStringLiteral("skript.d"));
    WriteAll(script, QByteArray("const int A = 1;\r\n"));
    ShowAndOpen(t, file);
    DeleteFirstElement(t);
    t.prompter.choices.push_back(answer);
    QListView* list = w->listPage->dialogueList;
    if (command == QLatin1String("open")) {
      t.prompter.openAnswers.push_back(other);
      QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
    } else if (command == QLatin1String("import")) {
      t.prompter.openAnswers.push_back(script);
      ChooseFromToolbarMenu(w->listMenuButton, QStringLiteral("Importieren\u2026"));
    } else if (command == QLatin1String("new")) {
      QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    } else {
      w->close();
    }
    QCOMPARE(t.prompter.questions,
             QStringList{QStringLiteral("Die Dialogliste wurde ge\u00e4ndert. \u00c4nderungen speichern?")});
    QCOMPARE(ReadAll(file), saved);
    if (!goesOn) {
      QCOMPARE(ListLines(t), Lines{"<>"});
      QVERIFY(w->isVisible());
      return;
    }
    if (command == QLatin1String("open"))
      QCOMPARE(ListLines(t), (Lines{"<>Eigener Code: ", ":  :Code: x", "<>"}));
    if (command == QLatin1String("import"))
      QCOMPARE(ListLines(t), (Lines{"<>Eigener Code: ", ":  :Code: const int A = 1;", "<>"}));
    if (command == QLatin1String("new")) {
      QCOMPARE(ListLines(t), Lines{"<>"});
      QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3"));
    }
    if (command == QLatin1String("close")) QVERIFY(!w->isVisible());
  }

  void codeViewEditsAreAskedAboutBeforeConversion() {
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    ShowAndOpen(t, file);
    // F9 converts from the list; no question while the code view holds what the last run wrote.
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_F9);
    QTRY_VERIFY(!w->converting());
    const std::string converted = w->codeViewBytes();
    QVERIFY(converted.find("DIA_Wirt") != std::string::npos);
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_F9);
    QTRY_VERIFY(!w->converting());
    QVERIFY(t.prompter.questions.isEmpty());

    w->pages->setCurrentWidget(w->codePage);
    w->codeView->setFocus();
    QTest::keyClicks(w->codeView, "// von Hand");
    const std::string edited = w->codeViewBytes();
    QVERIFY(edited != converted);
    const QString question =
        QStringLiteral("Die \u00c4nderungen am Gothic Code gehen verloren. Trotzdem umwandeln?");
    t.prompter.choices.push_back(1);  // Nein
    QTest::keyClick(w->codeView, Qt::Key_F9);
    QCOMPARE(t.prompter.questions, QStringList{question});
    QCOMPARE(w->codeViewBytes(), edited);
    t.prompter.choices.push_back(0);  // Ja
    QTest::keyClick(w->codeView, Qt::Key_F9);
    QTRY_VERIFY(!w->converting());
    QCOMPARE(t.prompter.questions.size(), 2);
    QCOMPARE(w->codeViewBytes(), converted);
    // The button takes Return when it has the focus.
    w->pages->setCurrentWidget(w->listPage);
    w->listPage->convertButton->setFocus();
    QTest::keyClicks(w->codeView, "x");
    t.prompter.choices.push_back(1);
    QTest::keyClick(w->listPage->convertButton, Qt::Key_Return);
    QCOMPARE(t.prompter.questions.size(), 3);
  }

  // Hand edits of the code view are asked about before they would go, also while the list is
  // unchanged: "Speichern" saves the script, "Verwerfen" lets them go with the script of the old list,
  // "Abbrechen" keeps everything as it was.
  void codeViewEditsAreAskedAboutBeforeTheyGo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");  // 0 Speichern, 1 Verwerfen, 2 Abbrechen
    for (const char* command : {"open", "import", "new", "recent", "close"}) {
      QTest::addRow("%s-speichern", command) << QString::fromLatin1(command) << 0;
      QTest::addRow("%s-verwerfen", command) << QString::fromLatin1(command) << 1;
      QTest::addRow("%s-abbrechen", command) << QString::fromLatin1(command) << 2;
    }
  }
  void codeViewEditsAreAskedAboutBeforeTheyGo() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    const QString other = t.dir.filePath(QStringLiteral("anders.dia"));
    WriteAll(other, QByteArray("<>Eigener Code: \r\n:  :Code: x\r\n<>\r\n"));
    const QString script = t.dir.filePath(QStringLiteral("skript.d"));
    WriteAll(script, QByteArray("const int A = 1;\r\n"));
    ShowAndOpen(t, other);
    t.prompter.openAnswers.push_back(file);
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_O,
                    Qt::ControlModifier);  // "Zuletzt geöffnet": wirt, anders
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_F9);
    QTRY_VERIFY(!w->converting());
    w->pages->setCurrentWidget(w->codePage);
    w->codeView->setFocus();
    QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->codeView, "// von Hand");
    const std::string edited = w->codeViewBytes();
    QVERIFY(!w->listModified());

    const QString saved = t.dir.filePath(QStringLiteral("wirt.d"));
    const int offered = static_cast<int>(t.prompter.offeredNames.size());
    t.prompter.choices.push_back(answer);
    t.prompter.saveAnswers.push_back(saved);
    if (command == QLatin1String("open")) {
      t.prompter.openAnswers.push_back(other);
      QTest::keyClick(w->codeView, Qt::Key_O, Qt::ControlModifier);
    } else if (command == QLatin1String("import")) {
      t.prompter.openAnswers.push_back(script);
      ChooseFromToolbarMenu(w->listMenuButton, QStringLiteral("Importieren\u2026"));
    } else if (command == QLatin1String("new")) {
      QTest::keyClick(w->codeView, Qt::Key_N, Qt::ControlModifier);
    } else if (command == QLatin1String("recent")) {
      ChooseRecent(w, 1);
    } else {
      w->close();
    }
    QCOMPARE(t.prompter.questions,
             QStringList{QStringLiteral("Die \u00c4nderungen am Gothic Code speichern?")});
    if (answer == 0) {
      // The script's dialog comes first and offers the list's name.
      QCOMPARE(t.prompter.offeredNames.value(offered), saved);
      QCOMPARE(ReadAll(saved).toStdString(), edited);
    } else {
      QVERIFY(!QFile::exists(saved));
    }
    if (answer == 2) {
      COMPARE_LINES(ListLines(t), kWirtLines);
      QCOMPARE(w->codeViewBytes(), edited);
      QVERIFY(w->codeEdited());
      QVERIFY(w->isVisible());
      return;
    }
    if (command == QLatin1String("close")) {
      QVERIFY(!w->isVisible());
      return;
    }
    QVERIFY(ListLines(t) != kWirtLines);
    // The script of the list before is gone with it.
    QCOMPARE(w->codeViewBytes(), std::string());
    QVERIFY(!w->codeEdited());
  }

  void saveDialogsOfferTheOpenFileAndAskBeforeReplacing() {
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    const QString other = t.dir.filePath(QStringLiteral("anders.dia"));
    WriteAll(other, QByteArray("alt\r\n"));
    ShowAndOpen(t, file);
    QListView* list = w->listPage->dialogueList;
    // "Speichern unter…" offers the open file; an existing other file is only replaced when confirmed.
    t.prompter.saveAnswers = {other, other};
    t.prompter.choices = {1, 0};  // Abbrechen: back to the dialog; then Ersetzen
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.prompter.offeredNames.mid(t.prompter.offeredNames.size() - 2), (QStringList{file, other}));
    QCOMPARE(t.prompter.questions,
             (QStringList{QStringLiteral("Die Datei anders.dia gibt es schon. Ersetzen?"),
                          QStringLiteral("Die Datei anders.dia gibt es schon. Ersetzen?")}));
    QCOMPARE(ReadAll(other), kWirt);
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 anders.dia"));

    // Cancelled at the question and then in the dialog: nothing is written.
    WriteAll(file, QByteArray("alt\r\n"));
    t.prompter.saveAnswers = {file};
    t.prompter.choices = {1};
    w->saveListAsAction->trigger();
    QCOMPARE(ReadAll(file), QByteArray("alt\r\n"));

    // An imported script offers its name as a list; a new list offers none.
    const QString script = t.dir.filePath(QStringLiteral("skript.d"));
    WriteAll(script, QByteArray("const int A = 1;\r\n"));
    t.prompter.openAnswers.push_back(script);
    w->importScriptAction->trigger();
    w->saveListAction->trigger();  // no file yet: the dialog
    QCOMPARE(t.prompter.offeredNames.last(), t.dir.filePath(QStringLiteral("skript.dia")));
    // A new list: the folder used last.
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    w->saveListAction->trigger();
    QCOMPARE(t.prompter.offeredNames.last(), t.dir.path());
  }

  void menusShowTheKeys() {
    TestEditor t;
    MainWindow* w = Main(t);
    const struct {
      QAction* action;
      QKeySequence key;
    } keys[] = {
        {w->newListAction, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {w->openListAction, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {w->saveListAction, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {w->saveListAsAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {w->findAction, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {w->replaceAction, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {w->findNextAction, QKeySequence(Qt::Key_F3)},
        {w->findPreviousAction, QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {w->convertAction, QKeySequence(Qt::Key_F9)},
    };
    for (const auto& k : keys) {
      QCOMPARE(k.action->shortcut(), k.key);
      QVERIFY2(
          w->listFileMenu->actions().contains(k.action) || w->scriptFileMenu->actions().contains(k.action),
          qPrintable(k.action->text()));
    }
    QCOMPARE(w->newListAction->text(), QStringLiteral("Neu"));
    QCOMPARE(w->saveListAsAction->text(), QStringLiteral("Speichern unter\u2026"));
  }

  void recentFilesAreKeptAndAMissingOneLeaves() {
    TestEditor t;
    MainWindow* w = Main(t);
    const QString a = t.dir.filePath(QStringLiteral("a.dia"));
    const QString b = t.dir.filePath(QStringLiteral("b.dia"));
    WriteAll(a, kWirt);
    WriteAll(b, QByteArray("<>\r\n"));
    ShowAndOpen(t, a);
    ShowAndOpen(t, b);
    const auto entries = [w] {
      QStringList texts;
      for (QAction* action : w->recentMenu->actions()) texts << action->text();
      return texts;
    };
    QCOMPARE(entries(), (QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(b),
                                     QStringLiteral("&2 ") + QDir::toNativeSeparators(a)}));
    const QByteArray ini = ReadAll(t.dir.filePath(QStringLiteral("Options.ini")));
    QVERIFY2(ini.contains("[Zuletzt ge\xf6"
                          "ffnet]\r\nDatei1=" +
                          b.toUtf8() + "\r\nDatei2=" + a.toUtf8()),
             ini.constData());

    // The menu opens an entry; a new start reads the list back.
    ChooseRecent(w, 1);
    QCOMPARE(ListLines(t), kWirtLines);
    QCOMPARE(entries().first(), QStringLiteral("&1 ") + QDir::toNativeSeparators(a));

    QFile::remove(b);
    ChooseRecent(w, 1);
    QCOMPARE(t.prompter.messages.last(), QStringLiteral("Die Datei %1 gibt es nicht mehr; sie wird aus der "
                                                        "Liste \u201eZuletzt ge\u00f6ffnet\u201c entfernt.")
                                             .arg(QDir::toNativeSeparators(b)));
    QCOMPARE(entries(), QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(a)});
    QCOMPARE(ListLines(t), kWirtLines);
  }

  void keyboardWorksAtOnce() {
    TestEditor t;
    MainWindow* w = Main(t);
    QListView* list = w->listPage->dialogueList;
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // At start the list has the focus and its first line is selected: Einfg opens the insert menu.
    QTRY_VERIFY(list->hasFocus());
    QVERIFY(list->selectionModel()->isSelected(list->model()->index(0, 0)));
    bool menuShown = false;
    WhenDialogShown(QStringLiteral("TFormMenue"), [&](QDialog* d) {
      menuShown = true;
      d->reject();
    });
    QTest::keyClick(list, Qt::Key_Insert);
    QVERIFY(menuShown);
    // After "Öffnen" too.
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    t.prompter.openAnswers.push_back(file);
    QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
    QTRY_VERIFY(list->selectionModel()->isSelected(list->model()->index(0, 0)));
    QVERIFY(w->listPage->contextMenu() != ContextMenu::None);
    menuShown = false;
    WhenDialogShown(QStringLiteral("TFormMenue"), [&](QDialog* d) {
      menuShown = true;
      d->reject();
    });
    QTest::keyClick(list, Qt::Key_Insert);
    QVERIFY(menuShown);
  }

  void aScriptIsOfferedForImport_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::newRow("d-ja") << QStringLiteral("wirt.d") << 0;
    QTest::newRow("d-nein") << QStringLiteral("wirt.d") << 1;
    QTest::newRow("dia-with-script-ja") << QStringLiteral("wirt.dia") << 0;
  }
  void aScriptIsOfferedForImport() {
    QFETCH(QString, name);
    QFETCH(int, answer);
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(name);
    WriteAll(file, QByteArray("// Wirt\r\nconst int A = 1;\r\n"));
    t.prompter.choices.push_back(answer);
    ShowAndOpen(t, file);
    QCOMPARE(t.prompter.questions,
             QStringList{QStringLiteral("Diese Datei ist ein Gothic-Skript. Importieren?")});
    if (answer == 0) {
      QCOMPARE(ListLines(t),
               (Lines{"<>Eigener Code: ", ":  :Code: // Wirt", ":  :Code: const int A = 1;", "<>"}));
    } else {
      QCOMPARE(ListLines(t), (Lines{"// Wirt", "const int A = 1;"}));
    }
    // A list is opened without a question.
    const QString list = t.dir.filePath(QStringLiteral("liste.dia"));
    WriteAll(list, kWirt);
    t.prompter.openAnswers.push_back(list);
    w->openListAction->trigger();
    QCOMPARE(t.prompter.questions.size(), 1);
    QCOMPARE(ListLines(t), kWirtLines);
  }

  // The copy follows the unsaved changes: written at a step, gone when the list is back at its saved
  // state and at a clean end.
  void recoveryCopyFollowsTheUnsavedChanges() {
    QTemporaryDir copies;
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, kWirt);
    const auto listed = [&copies] {
      return QDir(copies.path()).entryList({QStringLiteral("*.dia")}, QDir::Files);
    };
    {
      Recovery recovery(copies.path(), *w, t.prompter);
      recovery.offerRestore();
      QVERIFY(t.prompter.questions.isEmpty());  // nothing left by a crash
      ShowAndOpen(t, file);
      QVERIFY(listed().isEmpty());
      DeleteFirstElement(t);
      QCOMPARE(listed().size(), 1);
      QCOMPARE(ReadAll(recovery.copyPath()), QByteArray("<>\r\n"));
      // Undone back to the saved state: nothing to recover.
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_Z, Qt::ControlModifier);
      QVERIFY(listed().isEmpty());
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_Y, Qt::ControlModifier);
      QCOMPARE(listed().size(), 1);
    }
    QVERIFY(listed().isEmpty());
  }

  // The code view's hand edits are kept in the copy as typed, also while the list is unchanged, and
  // come back with it: the list as its file holds it, the code view edited.
  void recoveryCopyKeepsTheCodeViewsHandEdits() {
    QTemporaryDir copies;
    QTemporaryDir files;
    const QString left = copies.filePath(QStringLiteral("20250101-120000-000-1"));
    const QString file = files.filePath(QStringLiteral("wirt.dia"));
    {
      TestEditor t;
      MainWindow* w = Main(t);
      WriteAll(file, kWirt);
      Recovery recovery(copies.path(), *w, t.prompter);
      ShowAndOpen(t, file);
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_F9);
      QTRY_VERIFY(!w->converting());
      w->pages->setCurrentWidget(w->codePage);
      w->codeView->setFocus();
      QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(w->codeView, "// von Hand ");
      QTest::sendKeyEvent(QTest::Click, w->codeView, Qt::Key_unknown, QStringLiteral("\u2192"),
                          Qt::NoModifier);
      // What the timer does at most ten seconds after an edit.
      recovery.writeNow();
      QVERIFY(!recovery.copyPath().isEmpty());
      const QString base = recovery.copyPath().chopped(4);
      QVERIFY(ReadAll(base + QStringLiteral(".d")).endsWith("// von Hand \xe2\x86\x92"));
      // Left behind as by a program that was killed.
      for (const char* suffix : {".dia", ".datei", ".d"}) {
        QVERIFY(QFile::copy(base + QLatin1String(suffix), left + QLatin1String(suffix)));
      }
    }
    QVERIFY(QFile::exists(left + QStringLiteral(".d")));
    TestEditor t;
    MainWindow* w = Main(t);
    Recovery recovery(copies.path(), *w, t.prompter);
    t.prompter.choices.push_back(0);
    recovery.offerRestore();
    QCOMPARE(t.prompter.questions.size(), 1);
    QVERIFY2(t.prompter.questions.first().contains(QStringLiteral("\u201ewirt.dia\u201c und am Gothic Code")),
             qPrintable(t.prompter.questions.first()));
    COMPARE_LINES(ListLines(t), kWirtLines);
    QVERIFY(!w->listModified());
    QVERIFY(w->codeEdited());
    QVERIFY(w->codeView->text().endsWith(QStringLiteral("// von Hand \u2192")));
    // The copy is this session's now, with the code.
    QVERIFY(QFile::exists(recovery.copyPath().chopped(4) + QStringLiteral(".d")));
    t.prompter.choices.push_back(1);
    w->close();
    QCOMPARE(t.prompter.questions.last(), QStringLiteral("Die \u00c4nderungen am Gothic Code speichern?"));
  }

  // A copy no running program holds is offered at start; one a running program holds is not.
  void leftCopyIsOfferedAtStart_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("wiederherstellen") << 0;
    QTest::newRow("verwerfen") << 1;
  }
  void leftCopyIsOfferedAtStart() {
    QFETCH(int, answer);
    QTemporaryDir copies;
    TestEditor t;
    MainWindow* w = Main(t);
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, QByteArray("<>\r\n"));
    const QString left = copies.filePath(QStringLiteral("20250101-120000-000-1"));
    WriteAll(left + QStringLiteral(".dia"), kWirt);
    WriteAll(left + QStringLiteral(".datei"), file.toUtf8());
    // Another program's copy, its lock held.
    const QString held = copies.filePath(QStringLiteral("20250101-130000-000-2"));
    WriteAll(held + QStringLiteral(".dia"), QByteArray("<>\r\n"));
    QLockFile lock(held + QStringLiteral(".lock"));
    QVERIFY(lock.tryLock(0));

    t.prompter.choices.push_back(answer);
    Recovery recovery(copies.path(), *w, t.prompter);
    recovery.offerRestore();
    QCOMPARE(t.prompter.questions.size(), 1);
    QVERIFY2(t.prompter.questions.first().contains(QStringLiteral("\u201ewirt.dia\u201c")),
             qPrintable(t.prompter.questions.first()));
    QVERIFY(t.prompter.questions.first().endsWith(QStringLiteral("Wiederherstellen?")));
    QVERIFY(!QFile::exists(left + QStringLiteral(".dia")));
    QVERIFY(QFile::exists(held + QStringLiteral(".dia")));
    if (answer == 1) {
      QCOMPARE(ListLines(t), Lines{"<>"});
      QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3"));
      return;
    }
    QCOMPARE(ListLines(t), kWirtLines);
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 wirt.dia*"));
    QVERIFY(QFile::exists(recovery.copyPath()));
    // Strg+S puts it back into its file.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadAll(file), kWirt);
    QVERIFY(recovery.copyPath().isEmpty());
  }
};

QTEST_MAIN(DailyWorkTest)
#include "test_daily_work.moc"

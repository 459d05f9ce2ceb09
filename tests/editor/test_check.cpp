// The "Prüfung" tab, the error marks in the dialogue list and "Sprecherliste exportieren…".

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "check/voice_script.h"
#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "list/list_delegate.h"
#include "support/driving.h"
#include "widgets/gradient_tool_button.h"
#include "window/check_page.h"

using namespace pw;
using namespace pw::test;

namespace {

const QString kCheckCases = QStringLiteral(PW_TEST_DATA "/check/");
const QString kWorkedExample = QStringLiteral(PW_TEST_DATA "/convert/worked_example/input.dia");

// A header whose first message has a speaker the script cannot name (an error on line 1) and whose
// second message has no text (a warning on line 3).
const Lines kOneErrorOneWarning = {"<>Kopf: DIA_A | Wirt | important | ",
                                   "    <>Message: Der Wirt, 5 | Zum Helden : ",
                                   "    :  :Message: \"Na?\"",
                                   "    <>Message: Wirt, 5 | Zum Helden : ",
                                   "    <>",
                                   ":  :Ende von Kopf: \"DIA_A\"",
                                   "<>"};
const QString kSpeakerError = QStringLiteral(
    "Der Sprecher \"Der Wirt\" ist weder der Held noch der Npc des Dialoges und kein Daedalus-Name: so kann "
    "das Skript ihn nicht nennen");

void OpenList(TestEditor& t, const QString& path) {
  t.prompter.openAnswers.push_back(path);
  Main(t)->openListAction->trigger();
}

QString Cell(const QTableView* table, int row, int column) {
  return table->model()->index(row, column).data().toString();
}

// Whether an image holds more than one colour.
bool HasInk(const QImage& image) {
  const QColor first = image.pixelColor(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != first) return true;
    }
  }
  return false;
}

Lines LinesOf(const QString& path) { return SplitLines(ReadAll(path).toStdString()); }

// A double-click as the platform delivers it: press, release, press, double-click, release.
void DoubleClick(QWidget* widget, QPoint pos) {
  QTest::mousePress(widget, Qt::LeftButton, {}, pos);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
  QTest::mousePress(widget, Qt::LeftButton, {}, pos);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Opens the "Gothic Code" menu from the keyboard and chooses "Sprecherliste exportieren…".
void ExportVoiceScript(TestEditor& t) {
  MainWindow* w = Main(t);
  w->scriptMenuButton->setFocus();
  QTest::keyClick(w->scriptMenuButton, Qt::Key_Space);
  QTRY_VERIFY(w->scriptFileMenu->isVisible());
  QTest::mouseClick(w->scriptFileMenu, Qt::LeftButton, {},
                    w->scriptFileMenu->actionGeometry(w->exportVoiceScriptAction).center());
  QTRY_VERIFY(!w->scriptFileMenu->isVisible());
}

}  // namespace

class CheckTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { CancelPendingDialogActions(); }

  void thirdTabListsTheProblemsOfAnOpenedList() {
    TestEditor t;
    MainWindow* w = Main(t);
    // The map "Karte" follows where the build has Graphviz, then "Probelauf".
    QCOMPARE(w->pages->count(), w->mapPage != nullptr ? 5 : 4);
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (0)"));
    auto* table = w->findChild<QTableView*>(QStringLiteral("LV_Pruefung"));
    QVERIFY(table != nullptr);
    QCOMPARE(table->accessibleName(), QStringLiteral("Pr\u00fcfung"));
    QCOMPARE(w->pages->widget(2)->accessibleName(), QStringLiteral("Pr\u00fcfung"));
    const QStringList headers = {QStringLiteral("Zeile"), QStringLiteral("Art"), QStringLiteral("Meldung")};
    for (int c = 0; c < 3; ++c)
      QCOMPARE(table->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);

    // Right after "Öffnen", without waiting.
    OpenList(t, kCheckCases + QStringLiteral("duplicate_name/hit.dia"));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (2)"));
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("12"));
    QCOMPARE(Cell(table, 0, 1), QStringLiteral("Fehler"));
    QCOMPARE(Cell(table, 0, 2),
             QStringLiteral("Der Dialog \"DIA_Wirt_Hallo\" steht zweimal in der Liste (auch in Zeile 3)"));
    QCOMPARE(Cell(table, 1, 0), QStringLiteral("17"));

    OpenList(t, kCheckCases + QStringLiteral("no_choice/hit.dia"));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (2)"));
    QCOMPARE(Cell(table, 1, 1), QStringLiteral("Warnung"));
    OpenList(t, kCheckCases + QStringLiteral("no_choice/near_miss.dia"));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (0)"));
  }

  void theNpcListsBesideTheProgramCount() {
    TestEditor t;
    MainWindow* w = Main(t);
    const QString voiceCase = kCheckCases + QStringLiteral("voice/");
    OpenList(t, voiceCase + QStringLiteral("hit.dia"));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (3)"));
    for (const char* list : {"Npc_Instancen.GothicList", "Npc_voices.GothicList"}) {
      QVERIFY(QFile::copy(voiceCase + QLatin1String(list), t.appDir() + QLatin1String(list)));
    }
    OpenList(t, voiceCase + QStringLiteral("hit.dia"));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (5)"));
    QCOMPARE(Cell(w->checkPage->problemList, 3, 2),
             QStringLiteral("Die Stimmennummer 7 passt nicht zu \"Wirt\": die Npc-Liste gibt 5"));
  }

  void returnOrDoubleClickSelectsTheLineWithItsContext_data() {
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<int>("problem");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QStringList>("menu");
    const QStringList full = {QStringLiteral("Edit"),
                              QStringLiteral("Insert"),
                              QStringLiteral("Delete"),
                              QString(),
                              QStringLiteral("Nach oben verschieben"),
                              QStringLiteral("Nach unten verschieben"),
                              QStringLiteral("Duplizieren")};
    QTest::newRow("Return on a message") << true << 2 << 3 << QStringLiteral("    ") << full;
    QTest::newRow("double-click on a message") << false << 3 << 5 << QStringLiteral("    ") << full;
    // A text line keeps the indent it found and offers no command.
    QTest::newRow("Return on a text line") << true << 6 << 8 << QString() << QStringList();
    QTest::newRow("double-click on the header") << false << 0 << 0 << QString() << full;
  }
  void returnOrDoubleClickSelectsTheLineWithItsContext() {
    QFETCH(bool, keyboard);
    QFETCH(int, problem);
    QFETCH(int, line);
    QFETCH(QString, indent);
    QFETCH(QStringList, menu);
    TestEditor t;
    MainWindow* w = Main(t);
    // Problems on lines 0 (no choice), 1, 3, 5, 7 (speakers and listeners; 7 has no text either) and 8
    // (a text line without its closing quote).
    Lines lines = LinesOf(kCheckCases + QStringLiteral("speaker_listener/hit.dia"));
    lines[0] = "<>Kopf: DIA_A | Wirt | ";
    lines[8] = "    :  :Message: \"D";
    ShowWithList(t, lines);
    QTRY_COMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (7)"));

    w->pages->setCurrentIndex(2);
    QTableView* table = w->checkPage->problemList;
    QCoreApplication::processEvents();
    if (keyboard) {
      table->setFocus();
      QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
      for (int i = 0; i < problem; ++i) QTest::keyClick(table, Qt::Key_Down);
      QCOMPARE(table->currentIndex().row(), problem);
      QTest::keyClick(table, Qt::Key_Return);
    } else {
      // The rows have their places once the tab is shown and laid out.
      const QModelIndex index = table->model()->index(problem, 2);
      QTRY_VERIFY(table->isVisible() &&
                  table->viewport()->rect().contains(table->visualRect(index).center()));
      DoubleClick(table->viewport(), table->visualRect(index).center());
    }
    QCOMPARE(w->pages->currentIndex(), 0);
    QCOMPARE(SelectedRow(t), line);
    QCOMPARE(t.editor->state.SelectedIndex, line);
    QCOMPARE(QString::fromStdString(t.editor->state.CurrentIndent), indent);
    QMenu* contextMenu = RightClickList(t);
    QCOMPARE(MenuItems(contextMenu), menu);
    if (contextMenu != nullptr) contextMenu->close();
  }

  // With the NPC lists, an NPC they do not hold is named once, at its first dialogue, with the number
  // of its dialogues; not once per dialogue.
  void anUnknownNpcIsOneProblem() {
    TestEditor t;
    MainWindow* w = Main(t);
    WriteAll(t.dir.filePath(QStringLiteral("Npc_Instancen.GothicList")), QByteArray("Wirt\r\n"));
    WriteAll(t.dir.filePath(QStringLiteral("Npc_voices.GothicList")), QByteArray("5\r\n"));
    Lines lines;
    for (int d = 0; d < 40; ++d) {
      const std::string name = "DIA_Vatras_" + std::to_string(d);
      lines.insert(lines.end(), {"<>Kopf: " + name + " | Vatras | important | ", "    <>",
                                 ":  :Ende von Kopf: \"" + name + "\""});
    }
    lines.push_back("<>");
    ShowWithList(t, lines);
    QTRY_COMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (1)"));
    QTabBar* tabs = w->pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    const QTableView* table = w->checkPage->problemList;
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("1"));
    QCOMPARE(Cell(table, 0, 2),
             QStringLiteral("Der Npc \"Vatras\" steht nicht in der Npc-Liste (40 Dialoge)"));
  }

  void linesWithAnErrorAreMarkedOverTheirKindColour() {
    TestEditor t;
    MainWindow* w = Main(t);
    ShowWithList(t, kOneErrorOneWarning);
    QTRY_COMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (2)"));
    DialogueListModel* model = w->model();
    QCOMPARE(model->index(1).data(Qt::ToolTipRole).toString(), kSpeakerError);
    QCOMPARE(model->index(1).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Fehler: ") + kSpeakerError);
    QVERIFY2(!model->index(3).data(Qt::ToolTipRole).isValid(), "a warning is no error");
    QVERIFY(!model->index(0).data(Qt::ToolTipRole).isValid());

    // What a screen reader finds: the tab's table by its name, the marked row with its error.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w->checkPage->problemList);
    QVERIFY(table != nullptr);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Pr\u00fcfung"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w->listPage->dialogueList);
    QVERIFY(list != nullptr && list->tableInterface() != nullptr);
    QAccessibleInterface* markedCell = list->tableInterface()->cellAt(1, 0);
    QVERIFY(markedCell != nullptr);
    QCOMPARE(markedCell->text(QAccessible::Description), QStringLiteral("Fehler: ") + kSpeakerError);
    QCOMPARE(list->tableInterface()->cellAt(3, 0)->text(QAccessible::Description), QString());

    // The tool tip as the platform asks for it.
    QListView* view = w->listPage->dialogueList;
    const QRect row1 = view->visualRect(model->index(1));
    QHelpEvent help(QEvent::ToolTip, row1.center(), view->viewport()->mapToGlobal(row1.center()));
    QApplication::sendEvent(view->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), kSpeakerError);
    QToolTip::hideText();

    // The mark is painted over the row; the rest of the row, kind colour included, is as without it.
    const QRect mark = DialogueListDelegate::errorMarkRect(row1);
    const QImage marked = view->viewport()->grab().toImage();
    QCOMPARE(marked.pixelColor(mark.center()), DialogueListDelegate::errorMarkColour());
    const QRect row3 = view->visualRect(model->index(3));
    QVERIFY(marked.pixelColor(DialogueListDelegate::errorMarkRect(row3).center()) !=
            DialogueListDelegate::errorMarkColour());
    model->setErrorNotes({});
    const QImage plain = view->viewport()->grab().toImage();
    QVERIFY(plain.pixelColor(mark.center()) != DialogueListDelegate::errorMarkColour());
    const QRect text(row1.left(), row1.top(), mark.left() - row1.left(), row1.height());
    QCOMPARE(marked.copy(text), plain.copy(text));
    QVERIFY2(HasInk(marked.copy(text)), "the row shows its text");
  }

  void marksMoveWithTheirLinesAndOneCheckFollowsABurstOfChanges() {
    TestEditor t;
    MainWindow* w = Main(t);
    ShowWithList(t, kOneErrorOneWarning);
    QTRY_COMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (2)"));
    // Long enough that the check cannot run on its own while the test looks.
    w->checkPage->recheckTimer->setInterval(60 * 60 * 1000);
    QSignalSpy checks(w->checkPage, &CheckPage::checked);

    // Two messages inserted above the marked line, through the insert menu and the message dialog.
    InsertMessage(t, 1, {QString(), QStringLiteral("15"), QString(), QStringLiteral("Hallo")});
    QTRY_COMPARE(ListLines(t).size(), size_t(9));
    InsertGespraechBeenden(t, 1);
    QTRY_COMPARE(ListLines(t).size(), size_t(10));
    QCOMPARE(checks.count(), 0);
    QVERIFY(w->checkPage->recheckTimer->isActive());
    // The mark and the problem went down with their line at once.
    QVERIFY(w->model()->errorNote(1) == nullptr);
    QCOMPARE(*w->model()->errorNote(4), kSpeakerError);
    QCOMPARE(Cell(w->checkPage->problemList, 0, 0), QStringLiteral("5"));

    // A removed line takes its mark and problem along.
    w->model()->removeRange(4, 2);
    QVERIFY(w->model()->errorNote(4) == nullptr);
    QCOMPARE(w->checkPage->problemModel->rowCount(), 1);
    QCOMPARE(Cell(w->checkPage->problemList, 0, 0), QStringLiteral("5"));

    // One check for the whole burst, when the time has come.
    w->checkPage->recheckTimer->setInterval(0);
    QTRY_COMPARE(checks.count(), 1);
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (1)"));
    QCoreApplication::processEvents();
    QCOMPARE(checks.count(), 1);
  }

  void importWarningsStayUntilTheListIsReplaced() {
    TestEditor t;
    MainWindow* w = Main(t);
    ShowWithList(t, {"<>"});
    const QString script = t.dir.filePath(QStringLiteral("wirt.d"));
    WriteAll(script, QByteArray("instance DIA_W (C_INFO)\n{\n\tnpc = Wirt;\n\tcondition = DIA_W_Condition;\n"
                                "\tinformation = DIA_W_Info;\n\timportant = TRUE;\n};\n"
                                "func int DIA_W_Condition () { return TRUE; };\n"
                                "func void DIA_W_Info ()\n{\n\tAI_Stopprocessinfos (self);\n};\n"
                                "func void DIA_W_Choice () { };\n"
                                "instance DIA_X (C_INFO) { npc = Wirt; };\n"));
    t.prompter.openAnswers.push_back(script);
    w->listMenuButton->setFocus();
    QTest::keyClick(w->listMenuButton, Qt::Key_Space);
    QTRY_VERIFY(w->listFileMenu->isVisible());
    QTest::mouseClick(w->listFileMenu, Qt::LeftButton, {},
                      w->listFileMenu->actionGeometry(w->importScriptAction).center());
    QTRY_COMPARE(ListLines(t).size(), size_t(9));
    // The choice handler is own code by design; the dialogue that could not become elements is named
    // with its script line, and leads to the own code that holds it.
    const QString warning = QStringLiteral(
        "Skriptzeile 14: Dialog DIA_X bleibt eigener Code: die Funktionen DIA_X_Condition und DIA_X_Info "
        "folgen nicht direkt.");
    QTableView* table = w->checkPage->problemList;
    QCOMPARE(table->model()->rowCount(), 1);  // the imported dialogue itself is clean
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("7"));
    QCOMPARE(ListLines(t)[6], "<>Eigener Code: ");
    QCOMPARE(ListLines(t)[7], ":  :Code: instance DIA_X (C_INFO) { npc = Wirt; };");
    QCOMPARE(Cell(table, 0, 1), QStringLiteral("Warnung"));
    QCOMPARE(Cell(table, 0, 2), warning);
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (1)"));

    // An edit of the list moves its list line along; the script's line stays in the text.
    InsertGespraechBeenden(t, 1);
    QTRY_COMPARE(ListLines(t).size(), size_t(10));
    w->checkPage->runCheck();
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("8"));
    QCOMPARE(Cell(table, 0, 2), warning);

    // Return on it selects that own code on the first tab.
    ClickRow(t, 0);
    w->pages->setCurrentIndex(2);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(w->pages->currentIndex(), 0);
    QCOMPARE(SelectedRow(t), 7);
    QCOMPARE(ListLines(t)[7], "<>Eigener Code: ");

    // Another list drops it (the edited import is not saved).
    t.prompter.choices.push_back(1);  // "Verwerfen"
    OpenList(t, kCheckCases + QStringLiteral("duplicate_name/hit.dia"));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (2)"));
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("12"));
    QCOMPARE(Cell(table, 0, 1), QStringLiteral("Fehler"));
  }

  // A list with errors is converted when the user answers "Ja" to the question before the run.
  void umwandelnIsNotHeldUpByProblems() {
    TestEditor t;
    MainWindow* w = Main(t);
    const Lines lines = LinesOf(kCheckCases + QStringLiteral("grammar/hit.dia"));
    ShowWithList(t, lines);
    QTRY_COMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (5)"));
    t.prompter.messages.clear();  // the start-up warnings about missing NPC lists
    t.prompter.yesNoAnswers.push_back(true);
    Click(w->listPage->convertButton);
    QCOMPARE(t.prompter.questions,
             QStringList{QStringLiteral(
                 "Die Liste enth\u00e4lt 5 Fehler (siehe Pr\u00fcfung). Trotzdem umwandeln?")});
    QCOMPARE(t.prompter.messages, QStringList{QStringLiteral("Compile Vorgang beendet")});
    QVERIFY(t.prompter.errors.isEmpty());
    ProgramState state;
    QCOMPARE(w->codeViewBytes(), ConvertDialogueList(state, VectorLineList(lines)));
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (5)"));
  }

  void exportsTheVoiceScript() {
    TestEditor t;
    MainWindow* w = Main(t);
    const Lines lines = LinesOf(kWorkedExample);
    ShowWithList(t, lines);
    QCOMPARE(w->exportVoiceScriptAction->text(), QStringLiteral("Sprecherliste exportieren\u2026"));
    QVERIFY(w->scriptFileMenu->actions().contains(w->exportVoiceScriptAction));

    t.prompter.saveAnswers.push_back(t.dir.filePath(QStringLiteral("Sprecher")));  // typed without ".csv"
    ExportVoiceScript(t);
    QCOMPARE(t.prompter.offeredFilters.last(), QStringLiteral("Sprecherliste (*.csv)"));
    const QByteArray csv = ReadAll(t.dir.filePath(QStringLiteral("Sprecher.csv")));
    QCOMPARE(csv.toStdString(), FormatVoiceScriptCsv(CollectSpokenLines(VectorLineList(lines))));
    QVERIFY(csv.contains("\r\nDIA_Wirt_Hallo_5_00;DIA_Wirt_Hallo;Wirt;Zum Helden;5;Was darf es sein?\r\n"));
    QVERIFY(t.prompter.errors.isEmpty());

    // The dialog offers the name chosen last; cancelling writes nothing.
    ExportVoiceScript(t);
    QCOMPARE(t.prompter.offeredNames.last(), t.dir.filePath(QStringLiteral("Sprecher.csv")));
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void voiceScriptExportReportsWhatFails() {
    TestEditor t;
    MainWindow* w = Main(t);
    ShowWithList(t, LinesOf(kWorkedExample));
    const QString missing = t.dir.filePath(QStringLiteral("fehlt/x.csv"));
    t.prompter.saveAnswers.push_back(missing);
    ExportVoiceScript(t);
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei \"") + missing +
                                             QStringLiteral("\" kann nicht erstellt werden. ")),
             qPrintable(t.prompter.errors[0]));
    QVERIFY(!QFile::exists(missing));

    // A list the conversion cannot read to its end: the same error box, the old file untouched.
    const QString old = t.dir.filePath(QStringLiteral("alt.csv"));
    WriteAll(old, "alt");
    w->model()->assign({"    :  :Ende von Condition:", "<>"});
    t.prompter.saveAnswers.push_back(old);
    t.prompter.choices.push_back(0);  // "Ersetzen": the file exists
    ExportVoiceScript(t);
    QCOMPARE(t.prompter.questions.size(), 1);
    QCOMPARE(t.prompter.errors.size(), 2);
    QCOMPARE(t.prompter.errors[1], QStringLiteral("Listenindex \u00fcberschreitet das Maximum (-1)"));
    QCOMPARE(ReadAll(old), QByteArray("alt"));
  }
};

QTEST_MAIN(CheckTest)
#include "test_check.moc"

// The "Probelauf" tab played as a user plays it: the tab clicked, the NPC chosen, "Start", keys 1 to
// 9 and Return, clicks on menu entries, "Zurück" and "Neu starten"; transcript lines that lead to
// their list lines by click, Return and the context menu; Annahmen typed and ticked; the names a
// screen reader reads; the example script played to its end.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "daedalus/import.h"
#include "forms/options_dialog.h"
#include "play/outside_value_table.h"
#include "program/mod_scripts_watch.h"
#include "support/driving.h"
#include "window/assumption_panel.h"
#include "window/play_page.h"
#include "window/play_transcript.h"

using namespace pw;
using namespace pw::test;

namespace {

const QString kHedda = QStringLiteral(PW_TEST_DATA "/../../examples/Wirtin_Hedda.d");
const QString kMod = QStringLiteral(PW_TEST_DATA "/mod");

Lines HeddaLines() { return ImportScript(ReadAll(kHedda).toStdString()).lines; }

int PlayTab(MainWindow* w) { return w->pages->indexOf(w->playPage); }

// Shows the window with `lines`, clicks on the tab "Probelauf".
PlayPage* ShowPlay(TestEditor& t, Lines lines) {
  ShowWithList(t, std::move(lines));
  MainWindow* w = Main(t);
  w->activateWindow();
  [&] { QVERIFY(QTest::qWaitForWindowActive(w)); }();
  QTabBar* tabs = w->pages->tabBar();
  [&] { QCOMPARE(tabs->tabText(PlayTab(w)), QStringLiteral("Probelauf")); }();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PlayTab(w)).center());
  [&] { QCOMPARE(w->pages->currentWidget(), w->playPage); }();
  return w->playPage;
}

QStringList Rows(const PlayTranscript* transcript) {
  QStringList rows;
  for (int i = 0; i < transcript->count(); ++i) rows << transcript->item(i)->text().trimmed();
  return rows;
}

// The entries of the menu shown now, without their numbers.
QStringList Menu(const PlayTranscript* transcript) {
  QStringList entries;
  for (int i = transcript->count() - transcript->menuSize(); i < transcript->count(); ++i) {
    entries << transcript->item(i)->text().trimmed().section(QStringLiteral(". "), 1);
  }
  return entries;
}

int RowOf(const PlayTranscript* transcript, const QString& text) {
  for (int i = transcript->count() - 1; i >= 0; --i) {
    if (transcript->item(i)->text().trimmed() == text) return i;
  }
  return -1;
}

// Chooses the menu's entry `text` by its number key, or by Down and Return beyond 9.
void ChooseByKey(PlayTranscript* transcript, const QString& text) {
  const int number = Menu(transcript).indexOf(text) + 1;
  QVERIFY2(number > 0, qPrintable(text));
  transcript->setFocus();
  if (number <= 9) {
    Press(static_cast<Qt::Key>(Qt::Key_0 + number));
    return;
  }
  transcript->setCurrentRow(transcript->count() - transcript->menuSize());
  for (int k = 1; k < number; ++k) Press(Qt::Key_Down);
  Press(Qt::Key_Return);
}

void ClickRowOf(PlayTranscript* transcript, int row) {
  QVERIFY(row >= 0);
  transcript->scrollToItem(transcript->item(row));
  QTest::mouseClick(transcript->viewport(), Qt::LeftButton, {},
                    transcript->visualItemRect(transcript->item(row)).center());
}

// Clicks into an Annahme's box and types a number, one key at a time, over what stands there.
void TypeNumber(PlayPage* page, QSpinBox* box, int value) {
  QCoreApplication::processEvents();  // new rows are shown once events run
  page->assumptionPanel->ensureWidgetVisible(box);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 3, box->height() / 2));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : QString::number(value)) QTest::keyClick(box, c.toLatin1());
}

// Starts with the first NPC by a click on "Start"; the transcript has the focus then.
void ClickStart(PlayPage* page) {
  QVERIFY(page->npcBox->count() > 0);
  Click(page->startButton);
  QVERIFY(page->play() != nullptr);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->transcript));
}

// The Annahme's editor by its text as written.
QWidget* Annahme(PlayPage* page, const QString& written) {
  const int row = page->assumptionPanel->rowOf(written);
  return row < 0 ? nullptr : page->assumptionPanel->editorAt(row);
}

}  // namespace

class TestPlayPage : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { CancelPendingDialogActions(); }

  void keysAndClicksChooseAndBackAndRestart() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    QCOMPARE(page->npcBox->currentText(), QStringLiteral("VLK_470_Hedda"));
    QVERIFY(!page->backButton->isEnabled());
    ClickStart(page);
    PlayTranscript* tr = page->transcript;
    QCOMPARE(Rows(tr).first(),
             QStringLiteral("VLK_470_Hedda: Na, noch ein durstiges Gesicht. Willkommen im Krummen Anker."));
    QCOMPARE(Menu(tr), QStringList({"Wer bist du?", "Hast du ein Zimmer frei?", "Der Abwasch ist erledigt.",
                                    "Was gibt es zu essen?", "DIALOG_ENDE"}));
    // The first entry is highlighted, as in the game.
    QCOMPARE(tr->entryAt(tr->currentRow()), 1);
    const QStringList start = Rows(tr);

    Press(Qt::Key_2);  // "Hast du ein Zimmer frei?"
    QCOMPARE(Menu(tr), QStringList({"Zu teuer.", "Kann ich daf\u00fcr arbeiten?"}));
    QVERIFY(Rows(tr).contains(QStringLiteral("\u2192 2. Hast du ein Zimmer frei?")));
    // A key beyond the menu does nothing.
    Press(Qt::Key_7);
    QCOMPARE(Menu(tr).size(), 2);
    // Down to the second entry and Return.
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QCOMPARE(Menu(tr), QStringList({"Abwaschen.", "Holz hacken.", "DIALOG_BACK"}));
    // A click on an entry of the menu shown chooses it.
    ClickRowOf(tr, tr->count() - 2);
    QVERIFY(Rows(tr).contains(QStringLiteral("VLK_470_Hedda: Hinterm Haus liegt genug. Bis heute Abend.")));
    QCOMPARE(Main(t)->pages->currentWidget(), page);

    QVERIFY(page->backButton->isEnabled());
    Click(page->backButton);
    QCOMPARE(Menu(tr), QStringList({"Abwaschen.", "Holz hacken.", "DIALOG_BACK"}));
    Click(page->backButton);
    Click(page->backButton);
    QCOMPARE(Rows(tr), start);
    QVERIFY(!page->backButton->isEnabled());
    Press(Qt::Key_5);  // DIALOG_ENDE
    QCOMPARE(Rows(tr).last(), QStringLiteral("\u2014 Ende des Gespr\u00e4chs \u2014"));
    QCOMPARE(tr->menuSize(), 0);
    QVERIFY(page->stateLabel->text().contains(QStringLiteral("zu Ende")));
    Click(page->restartButton);
    QCOMPARE(Rows(tr), start);
  }

  void transcriptLinesLeadToTheirListLines() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    MainWindow* w = Main(t);
    ClickStart(page);
    PlayTranscript* tr = page->transcript;
    Press(Qt::Key_2);
    // A click on a spoken line: its message on the list tab.
    ClickRowOf(tr, RowOf(tr, QStringLiteral("Held: Hast du ein Zimmer frei?")));
    QCOMPARE(w->pages->currentIndex(), 0);
    int row = SelectedRow(t);
    QCOMPARE(ListLines(t)[static_cast<size_t>(row)],
             std::string("    <>Message: Der Held, 15 | Zu VLK_470_Hedda : "));
    QCOMPARE(ListLines(t)[static_cast<size_t>(row + 1)],
             std::string("    :  :Message: \"Hast du ein Zimmer frei?\""));

    // Return on a chosen entry of an earlier menu: its header.
    w->pages->setCurrentWidget(page);
    tr->setFocus();
    tr->setCurrentRow(RowOf(tr, QStringLiteral("\u2192 2. Hast du ein Zimmer frei?")));
    Press(Qt::Key_Return);
    QCOMPARE(w->pages->currentIndex(), 0);
    row = SelectedRow(t);
    QVERIFY(ListLines(t)[static_cast<size_t>(row)].rfind("<>Kopf: DIA_Hedda_Zimmer | ", 0) == 0);

    // The menu shown now is chosen from, not left: its entries lead to the list by the context menu.
    w->pages->setCurrentWidget(page);
    const int entry = tr->count() - 1;  // "Kann ich dafür arbeiten?"
    QMenu* menu = RightClickAt(tr->viewport(), tr->visualItemRect(tr->item(entry)).center());
    QVERIFY(menu != nullptr);
    QCOMPARE(MenuItems(menu), QStringList({"In der Liste zeigen"}));
    ClickMenuItem(menu, QStringLiteral("In der Liste zeigen"));
    QCOMPARE(w->pages->currentIndex(), 0);
    row = SelectedRow(t);
    QVERIFY(ListLines(t)[static_cast<size_t>(row)].find(
                "Info_AddChoice (DIA_Hedda_Zimmer, \"Kann ich daf\xfcr arbeiten?\"") != std::string::npos);
    QCOMPARE(tr->menuSize(), 2);  // nothing was chosen
  }

  void annahmenTypedAndTickedFollowAtOnce() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    ClickStart(page);
    PlayTranscript* tr = page->transcript;
    auto* running = qobject_cast<QSpinBox*>(Annahme(page, QStringLiteral("LOG_RUNNING")));
    QVERIFY(running != nullptr);
    // 0 == 0 while LOG_RUNNING is not known.
    QVERIFY(Menu(tr).contains(QStringLiteral("Der Abwasch ist erledigt.")));
    TypeNumber(page, running, 1);
    QCOMPARE(running->value(), 1);
    QVERIFY(!Menu(tr).contains(QStringLiteral("Der Abwasch ist erledigt.")));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(running));  // the box keeps the focus

    ChooseByKey(tr, QStringLiteral("Wer bist du?"));
    // Chapter two: the important dialogue starts by itself as soon as the number is typed.
    auto* chapter = qobject_cast<QSpinBox*>(Annahme(page, QStringLiteral("Kapitel")));
    QVERIFY(chapter != nullptr);
    TypeNumber(page, chapter, 2);
    QVERIFY(Rows(tr).contains(QStringLiteral(
        "VLK_470_Hedda: Da bist du ja wieder. Es hat sich einiges getan, seit du weg warst.")));
    ChooseByKey(tr, QStringLiteral("Was hat sich getan?"));
    const QString sperre = QStringLiteral("Wie komme ich trotzdem zur Insel?");
    ClickRowOf(tr, RowOf(tr, QString::number(Menu(tr).indexOf(sperre) + 1) + QStringLiteral(". ") + sperre));
    QVERIFY(!Menu(tr).contains(QStringLiteral("Ich verlasse die Stadt.")));
    auto* jorin =
        qobject_cast<QCheckBox*>(Annahme(page, QStringLiteral("Npc_KnowsInfo (other, DIA_Jorin_Ablegen)")));
    QVERIFY(jorin != nullptr);
    page->assumptionPanel->ensureWidgetVisible(jorin);
    ClickCheckBox(jorin);
    QVERIFY(jorin->isChecked());
    // The example played to its end.
    ChooseByKey(tr, QStringLiteral("Ich verlasse die Stadt."));
    QCOMPARE(Rows(tr).last(), QStringLiteral("\u2014 Ende des Gespr\u00e4chs \u2014"));
    QVERIFY(page->play()->ended());
    // The values stay for the next start.
    Click(page->restartButton);
    QCOMPARE(qobject_cast<QSpinBox*>(Annahme(page, QStringLiteral("Kapitel")))->value(), 2);
  }

  void aChangedListIsPlayedAfterNeuStarten() {
    TestEditor t;
    const Lines list = {"<>Kopf: DIA_Wirt_Bier | Wirt | \"Ein Bier!\" | ", "    <>",
                        ":  :Ende von Kopf: \"DIA_Wirt_Bier\"", "<>"};
    PlayPage* page = ShowPlay(t, list);
    ClickStart(page);
    QCOMPARE(Menu(page->transcript), QStringList({"Ein Bier!"}));
    Main(t)->model()->replace(0, "<>Kopf: DIA_Wirt_Bier | Wirt | \"Zwei Bier!\" | ");
    QVERIFY(page->stateLabel->text().contains(QStringLiteral("Neu starten")));
    QCOMPARE(Menu(page->transcript), QStringList({"Ein Bier!"}));
    Click(page->restartButton);
    QCOMPARE(Menu(page->transcript), QStringList({"Zwei Bier!"}));
    QVERIFY(!page->stateLabel->text().contains(QStringLiteral("ge\u00e4ndert")));
    // Another list: the play is gone, its NPCs are offered.
    Main(t)->model()->assign({"<>Kopf: DIA_Bauer_A | Bauer | \"Wetter?\" | ", "    <>",
                              ":  :Ende von Kopf: \"DIA_Bauer_A\"", "<>"});
    QVERIFY(page->play() == nullptr);
    QCOMPARE(page->transcript->count(), 0);
    QCOMPARE(page->npcBox->currentText(), QStringLiteral("Bauer"));
  }

  void theAnnahmenFitTheWindowAtItsFirstSize() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    Main(t)->resize(648, 543);  // the size the window opens with
    ClickStart(page);
    QCoreApplication::processEvents();
    AssumptionPanel* panel = page->assumptionPanel;
    QVERIFY(panel->rowCount() > 10);
    // Long calls wrap beside their boxes: no box is cut off, nothing to scroll sideways.
    const int room = panel->viewport()->width();
    QVERIFY2(panel->widget()->minimumSizeHint().width() <= room,
             qPrintable(QStringLiteral("%1 > %2").arg(panel->widget()->minimumSizeHint().width()).arg(room)));
    QTest::qWait(20);  // the scroll area lays out its content once events run
    QVERIFY(!panel->horizontalScrollBar()->isVisible());
    for (int row = 0; row < panel->rowCount(); ++row) {
      QWidget* editor = panel->editorAt(row);
      const QRect shown(editor->mapTo(panel->viewport(), QPoint(0, 0)), editor->size());
      QVERIFY2(shown.right() < panel->viewport()->width(), qPrintable(editor->accessibleName()));
    }
    // A click on a yes/no Annahme's text ticks its box, and the menu follows.
    const QString dead = QStringLiteral("Npc_IsDead (VLK_471_Bruno)");
    auto* box = qobject_cast<QCheckBox*>(Annahme(page, dead));
    QVERIFY(box != nullptr && !box->isChecked());
    auto* text = qobject_cast<QLabel*>(panel->labelAt(panel->rowOf(dead)));
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(), dead);
    panel->ensureWidgetVisible(text);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
    QVERIFY(box->isChecked());
    QCOMPARE(page->play()->assumptionValue(panel->assumptionAt(panel->rowOf(dead))), 1);
  }

  void valuesKnownFromOutsideAreTakenAtTheNextStart() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    ClickStart(page);
    QVERIFY(page->assumptionPanel->rowOf(QStringLiteral("LOG_RUNNING")) >= 0);
    QCOMPARE(Menu(page->transcript).last(), QStringLiteral("DIALOG_ENDE"));
    // What the mod's scripts would tell: no longer an Annahme, a constant shown by its value.
    auto mod = std::make_shared<play::OutsideValueTable>();
    mod->setInt("LOG_RUNNING", 1);
    mod->setString("DIALOG_ENDE", "ENDE");
    page->setOutsideValues(mod);
    mod.reset();  // the page keeps what it was given
    QCOMPARE(Menu(page->transcript).last(), QStringLiteral("DIALOG_ENDE"));  // the play under way stays
    Click(page->restartButton);
    QCOMPARE(page->assumptionPanel->rowOf(QStringLiteral("LOG_RUNNING")), -1);
    QCOMPARE(Menu(page->transcript).last(), QStringLiteral("ENDE"));
    page->setOutsideValues(nullptr);
    Click(page->restartButton);
    QCOMPARE(Menu(page->transcript).last(), QStringLiteral("DIALOG_ENDE"));
  }

  void theModsScriptsSetInTheOptionsPlayAtNeuStarten() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    ClickStart(page);
    PlayTranscript* tr = page->transcript;
    QVERIFY(Menu(tr).contains(QStringLiteral("Der Abwasch ist erledigt.")));
    QVERIFY(page->assumptionPanel->rowOf(QStringLiteral("LOG_RUNNING")) >= 0);
    // The options dialog, the path typed, "Ok"; the scripts are read in the background.
    WhenShown(QStringLiteral("TFormOptions"), [](QDialog* d) {
      auto* options = static_cast<OptionsDialog*>(d);
      TypeInto(options->scriptsField, kMod);
      Click(options->okButton);
      CloseIfOpen(options);
    });
    Click(Main(t)->optionsButton);
    // The window manager gives the main window back its activation once the dialog is gone.
    Main(t)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main(t)));
    ModScriptsWatch* watch = t.editor->modScripts;
    QTRY_VERIFY_WITH_TIMEOUT(!watch->reading() && watch->scripts() != nullptr, 10000);
    // The play under way stays as it began, and says what "Neu starten" will do.
    QVERIFY(Menu(tr).contains(QStringLiteral("Der Abwasch ist erledigt.")));
    QTRY_VERIFY2(page->stateLabel->text().contains(QStringLiteral("Skripten des Mods")),
                 qPrintable(page->stateLabel->text()));
    Click(page->restartButton);
    // LOG_RUNNING is the mod's 1: Hedda's task is not running yet, and her menu ends with the mod's
    // text of DIALOG_ENDE. Her quest variable, which the mod does not declare, stays an Annahme.
    QCOMPARE(Menu(tr), QStringList({"Wer bist du?", "Hast du ein Zimmer frei?", "Was gibt es zu essen?", "ENDE"}));
    QCOMPARE(page->assumptionPanel->rowOf(QStringLiteral("LOG_RUNNING")), -1);
    QVERIFY(page->assumptionPanel->rowOf(QStringLiteral("MIS_Hedda_Abwasch")) >= 0);
    QVERIFY(!page->stateLabel->text().contains(QStringLiteral("Skripten des Mods")));
    // Typing the quest's value as running brings the entry back.
    TypeNumber(page, qobject_cast<QSpinBox*>(Annahme(page, QStringLiteral("MIS_Hedda_Abwasch"))), 1);
    QVERIFY(Menu(tr).contains(QStringLiteral("Der Abwasch ist erledigt.")));
  }

  void theTabAndItsControlsAreNamedForAScreenReader() {
    TestEditor t;
    PlayPage* page = ShowPlay(t, HeddaLines());
    ClickStart(page);
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(page);
    QVERIFY(tab != nullptr);
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("Probelauf"));
    for (QWidget* control : std::initializer_list<QWidget*>{page->npcBox, page->startButton, page->backButton,
                                                            page->restartButton, page->transcript}) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
      QVERIFY(a != nullptr);
      QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    QVERIFY(page->assumptionPanel->rowCount() > 10);
    for (int row = 0; row < page->assumptionPanel->rowCount(); ++row) {
      QWidget* editor = page->assumptionPanel->editorAt(row);
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editor);
      QVERIFY(!a->text(QAccessible::Name).isEmpty());
      QCOMPARE(a->text(QAccessible::Name), editor->accessibleName());
    }
    // The menu's entries say what they are.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page->transcript);
    const int last = page->transcript->count() - 1;
    QAccessibleInterface* item = list->child(last);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Wahl 5: DIALOG_ENDE"));
  }
};

QTEST_MAIN(TestPlayPage)
#include "test_play_page.moc"

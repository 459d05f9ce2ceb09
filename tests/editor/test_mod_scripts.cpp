// The mod's scripts in the editor: the setting in the options dialog, the background reading and its
// status on the "Prüfung" tab, the check against them, a reading again when a file changes or on
// "Neu einlesen", completion in the code view, the own-code dialog and the header dialog's NPC field
// (through real key events), and the NPC lists made from them.

#include <Qsci/qsciscintilla.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "bridge/mod_apis.h"
#include "forms/options_dialog.h"
#include "program/mod_scripts_watch.h"
#include "support/driving.h"
#include "widgets/gradient_tool_button.h"
#include "window/check_page.h"
#include "window/code_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const QString kMod = QStringLiteral(PW_TEST_DATA "/mod");

// A list whose header names an NPC the mod spells otherwise ("Lobartt").
const Lines kTypo = {"<>Kopf: DIA_Neu_Hallo | BAU_950_Lobartt | important | ", "    <>",
                     ":  :Ende von Kopf: \"DIA_Neu_Hallo\"", "<>"};
const QString kTypoError =
    QStringLiteral("Unbekannter Name \u201eBAU_950_Lobartt\u201c, meinten Sie \u201eBAU_950_Lobart\u201c?");

QStringList Messages(const CheckPage* page) {
  QStringList texts;
  const auto* table = page->problemList;
  for (int row = 0; row < table->model()->rowCount(); ++row)
    texts << table->model()->index(row, 2).data().toString();
  return texts;
}

// Copies the test mod into `dir`, so that a test may change its files.
void CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  const QDir source(from);
  for (const QFileInfo& entry :
       source.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir()) {
      CopyTree(entry.filePath(), target);
    } else {
      QFile::copy(entry.filePath(), target);
    }
  }
}

// Waits until the scripts are read (in the background) and handed on.
void WaitForScripts(TestEditor& t) {
  ModScriptsWatch* watch = t.editor->modScripts;
  QTRY_VERIFY_WITH_TIMEOUT(!watch->reading() && watch->scripts() != nullptr, 10000);
}
#define WAIT_FOR_SCRIPTS(t)                 \
  do {                                      \
    WaitForScripts(t);                      \
    if (QTest::currentTestFailed()) return; \
  } while (false)

// Sets the scripts as a user does: the options dialog, the path typed, "Ok".
void SetScriptsInOptions(TestEditor& t, const QString& path) {
  WhenShown(QStringLiteral("TFormOptions"), [path](QDialog* d) {
    auto* options = static_cast<OptionsDialog*>(d);
    TypeInto(options->scriptsField, path);
    Click(options->okButton);
    CloseIfOpen(options);
  });
  Click(Main(t)->optionsButton);
}

// Types into a code editor key by key, as the keyboard does.
void TypeCode(QWidget* editor, const QString& text) {
  editor->setFocus();
  for (const QChar c : text) QTest::keyClick(editor, c.toLatin1());
}

}  // namespace

class ModScriptsTest : public QObject {
  Q_OBJECT

 private slots:
  void theSettingIsKeptInASectionOfItsOwnAndReadInTheBackground() {
    TestEditor t;
    ShowWithList(t, kTypo);
    CheckPage* page = Main(t)->checkPage;
    QCOMPARE(page->modStatus->text(), QStringLiteral("Skripte des Mods: keine eingestellt (Optionen)"));
    QVERIFY(!page->reloadButton->isEnabled());
    QVERIFY(!Messages(page).contains(kTypoError));

    SetScriptsInOptions(t, kMod);
    WAIT_FOR_SCRIPTS(t);
    const QByteArray ini = ReadAll(t.appDir() + QStringLiteral("Options.ini"));
    QVERIFY2(ini.contains("[Skripte des Mods]\r\nPfad=" + kMod.toUtf8() + "\r\n"), ini.constData());
    QVERIFY2(page->modStatus->text().startsWith(QStringLiteral("Skripte des Mods: 14 Dateien, ")),
             qPrintable(page->modStatus->text()));
    QVERIFY(page->reloadButton->isEnabled());
    // What reading found wrong, once each: the missing file and folder, the broken file.
    QCOMPARE(page->modMessages->count(), 3);
    QVERIFY(page->modMessages->isVisibleTo(page));
    QCOMPARE(page->modMessages->item(2)->text(),
             QStringLiteral(
                 "Story/Dialoge/DIA_Zz_Kaputt.d:6: Erwartet: \u201evar\u201c, hier steht \u201e{\u201c"));
    // The check ran again with them.
    QTRY_VERIFY(Messages(page).contains(kTypoError));
    QCOMPARE(Main(t)->pages->tabText(2), QStringLiteral("Pr\u00fcfung (%1)").arg(Messages(page).size()));

    // The next start reads the same setting; clearing it ends the check against the mod.
    TestEditor again(false);
    WriteAll(again.appDir() + QStringLiteral("Options.ini"), ini);
    again.editor = Startup(again.appDir(), again.prompter);
    ShowWithList(again, kTypo);
    WAIT_FOR_SCRIPTS(again);
    QTRY_VERIFY(Messages(Main(again)->checkPage).contains(kTypoError));
    SetScriptsInOptions(again, QString());
    QTRY_VERIFY(!Messages(Main(again)->checkPage).contains(kTypoError));
    QVERIFY(!ReadAll(again.appDir() + QStringLiteral("Options.ini")).contains("Pfad=" + kMod.toUtf8()));
  }

  void aChangedFileOrNeuEinlesenReadsTheScriptsAgainAndTheCheckFollows() {
    TestEditor t;
    const QString mod = t.appDir() + QStringLiteral("mod");
    CopyTree(kMod, mod);
    ShowWithList(t, kTypo);
    SetScriptsInOptions(t, mod + QStringLiteral("/Content"));
    WAIT_FOR_SCRIPTS(t);
    CheckPage* page = Main(t)->checkPage;
    QTRY_VERIFY(Messages(page).contains(kTypoError));

    // The mod gains the NPC the list names: the watch reads again, the error goes.
    const QString npcFile = mod + QStringLiteral("/Content/Story/NPC/BAU_950_Lobartt.d");
    WriteAll(npcFile, "instance BAU_950_Lobartt (Npc_Default) { voice = 5; };\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(!Messages(page).contains(kTypoError), 10000);

    // Gone again, with the watch's change unnoticed: "Neu einlesen" reads it.
    t.editor->modScripts->watcher->blockSignals(true);
    QFile::remove(npcFile);
    QSignalSpy read(t.editor->modScripts, &ModScriptsWatch::scriptsChanged);
    Click(page->reloadButton);
    QTRY_VERIFY_WITH_TIMEOUT(read.count() >= 1, 10000);
    QTRY_VERIFY(Messages(page).contains(kTypoError));
  }

  void theCodeViewOffersTheModsNamesAndAFunctionsSignature() {
    TestEditor t;
    ShowWithList(t, kTypo);
    SetScriptsInOptions(t, kMod);
    WAIT_FOR_SCRIPTS(t);
    Main(t)->pages->setCurrentIndex(1);
    CodeView* view = Main(t)->codeView;
    view->setScript("");
    Main(t)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main(t)));
    TypeCode(view, QStringLiteral("b_giv"));
    QTRY_VERIFY(view->isListActive());
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isListActive());
    QCOMPARE(view->text(), QStringLiteral("B_GiveInvItems"));
    TypeCode(view, QStringLiteral("("));
    QTRY_VERIFY(view->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE) != 0);
    QCOMPARE(view->modApis()->names()->signaturesOf(QStringLiteral("b_giveinvitems")),
             QStringList{QStringLiteral(
                 "VOID B_GiveInvItems (C_NPC giver, C_NPC taker, INT itemInstance, INT amount)")});
    // The engine's built-ins too, with the data file's signature.
    QCOMPARE(view->modApis()->names()->signaturesOf(QStringLiteral("AI_Output")),
             QStringList{QStringLiteral("void AI_Output (C_NPC speaker, C_NPC listener, string sound)")});
  }

  void theOwnCodeDialogOffersTheModsNames() {
    TestEditor t;
    ShowWithList(t, kTypo);
    SetScriptsInOptions(t, kMod);
    WAIT_FOR_SCRIPTS(t);
    bool offered = false;
    ClickRow(t, 1);
    WhenMenuShown([](InsertMenu* m) { return m->ownCodeButton; });
    WhenCodeShown([&](OwnCodeDialog* form) {
      TypeCode(form->codeBox, QStringLiteral("itmi_g"));
      QTRY_VERIFY(form->codeBox->isListActive());
      offered = true;
      QTest::keyClick(form->codeBox, Qt::Key_Return);
      TypeCode(form->codeBox, QStringLiteral(";"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(offered);
    QCOMPARE(ListLines(t)[2], std::string("    :  :Code: ItMi_Gold;"));
  }

  void theHeaderDialogsNpcFieldOffersTheModsNpcs() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    SetScriptsInOptions(t, kMod);
    WAIT_FOR_SCRIPTS(t);
    QStringList items;
    bool popupShown = false;
    ClickRow(t, 0);
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    WhenKopfShown([&](HeaderDialog* kopf) {
      for (int k = 0; k < kopf->npcBox->count(); ++k) items << kopf->npcBox->itemText(k);
      TypeInto(kopf->nameField, QStringLiteral("DIA_Neu"));
      TypeInto(kopf->npcBox, QStringLiteral("bau_9"));
      QAbstractItemView* popup = kopf->npcCompleter->popup();
      QTRY_VERIFY(popup->isVisible());
      popupShown = true;
      QCOMPARE(popup->model()->rowCount(), 1);
      QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
      QCOMPARE(kopf->npcBox->currentText(), QStringLiteral("BAU_950_Lobart"));
      ClickCheckBox(kopf->importantBox);
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QCOMPARE(items, (QStringList{"BAU_950_Lobart", "PC_Hero", "Schaf", "VLK_400_Wirt"}));
    QVERIFY(popupShown);
    QCOMPARE(ListLines(t)[0], std::string("<>Kopf: DIA_Neu | BAU_950_Lobart | important | "));
  }

  void theNpcListsAreMadeFromTheScriptsAndReplacedOnlyAfterAQuestion() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    const QString lists = t.appDir() + QStringLiteral("Npc_Instancen.GothicList");
    const auto pressMake = [&t](const QString& path) {
      WhenShown(QStringLiteral("TFormOptions"), [path](QDialog* d) {
        auto* options = static_cast<OptionsDialog*>(d);
        TypeInto(options->scriptsField, path);
        Click(options->npcListsButton);
        options->reject();
      });
      Click(Main(t)->optionsButton);
    };
    pressMake(kMod);
    QCOMPARE(ReadAll(lists), QByteArray("BAU_950_Lobart\r\nPC_Hero\r\nSchaf\r\nVLK_400_Wirt\r\n"));
    QCOMPARE(ReadAll(t.appDir() + QStringLiteral("Npc_voices.GothicList")),
             QByteArray("5\r\n15\r\n\r\n12\r\n"));
    QCOMPARE(t.prompter.messages.last(), QStringLiteral("Die NPC-Listen mit 4 NPCs stehen jetzt in %1.")
                                             .arg(QDir::toNativeSeparators(t.appDir())));
    QVERIFY(t.prompter.questions.isEmpty());

    WriteAll(lists, "Eigene\r\n");
    t.prompter.yesNoAnswers = {false};
    pressMake(kMod);
    QCOMPARE(t.prompter.questions.size(), 1);
    QVERIFY2(t.prompter.questions.last().contains(QStringLiteral("Npc_Instancen.GothicList")),
             qPrintable(t.prompter.questions.last()));
    QCOMPARE(ReadAll(lists), QByteArray("Eigene\r\n"));
    t.prompter.yesNoAnswers = {true};
    pressMake(kMod);
    QCOMPARE(ReadAll(lists), QByteArray("BAU_950_Lobart\r\nPC_Hero\r\nSchaf\r\nVLK_400_Wirt\r\n"));

    // Scripts that are not there: the reason, nothing written.
    QFile::remove(lists);
    pressMake(t.appDir() + QStringLiteral("nirgends"));
    QVERIFY(t.prompter.errors.last().endsWith(QStringLiteral("gibt es nicht")));
    QVERIFY(!QFile::exists(lists));
    // The dialog was only cancelled: the setting stays as it was.
    QCOMPARE(t.editor->modScriptsSetting(), QString());
  }

  void theNewControlsWorkFromTheKeyboardAndAreNamed() {
    TestEditor t;
    OptionsDialog* options = t.editor->optionsDialog;
    QCOMPARE(options->scriptsField->accessibleName(), QStringLiteral("Skripte des Mods:"));
    QCOMPARE(options->scriptsField->objectName(), QStringLiteral("EdModSkripte"));
    QCOMPARE(options->npcListsButton->text(), QStringLiteral("NPC-Listen aus den Skripten erstellen"));
    QVERIFY(options->npcListsButton->focusPolicy() & Qt::TabFocus);
    QVERIFY(options->scriptsChooseButton->focusPolicy() & Qt::TabFocus);
    // "Wählen…" offers the file dialog and takes its answer.
    t.prompter.openAnswers = {kMod + QStringLiteral("/Content/Gothic.src")};
    options->fillFrom(t.editor->settings);
    options->scriptsChooseButton->setFocus();
    QTest::keyClick(options->scriptsChooseButton, Qt::Key_Space);
    QCOMPARE(options->scriptsField->text(), kMod + QStringLiteral("/Content/Gothic.src"));
    CheckPage* page = Main(t)->checkPage;
    QCOMPARE(page->modMessages->accessibleName(), QStringLiteral("Meldungen der Skripte"));
    QCOMPARE(page->reloadButton->text(), QStringLiteral("Neu einlesen"));
  }
};

QTEST_MAIN(ModScriptsTest)
#include "test_mod_scripts.moc"

// What the list says is what the game gets: the element dialogs write only what they show, refuse
// what Windows-1252 cannot hold and fields set twice, an edit touches only its own element, a
// cancelled dialog changes nothing, the insert menu stays behind the dialogs that open on it, fields
// that open with the focus select their text, "Umwandeln" asks before converting a broken list, the
// code view speaks German and starts at its first line, and the program leaves no Qt state behind.

#include <QClipboard>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "forms/find_dialog.h"
#include "forms/options_dialog.h"
#include "forms/voices_dialog.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "support/driving.h"
#include "window/code_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const Lines kHeaderWithMessage = {
    "<>Kopf: DIA_Wirt_Hallo | Wirt | important | ",       // 0
    "    <>Message: Wirt, 5 | Zum Helden : SVM_5_Hallo",  // 1
    "    :  :Message: \"Hallo!\"",                        // 2
    "    <>",                                             // 3
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",              // 4
    "<>",                                                 // 5
};

// The list and the main window active with `row` clicked, so that the list has the keyboard focus.
void FocusRow(TestEditor& t, const Lines& lines, int row) {
  ShowWithList(t, lines);
  pw::test::FocusRow(t, row);
}

// Types into whatever has the focus, as a keyboard does.
void TypeIntoFocus(const QString& text) {
  for (const QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr, "nothing has the focus");
    if (c.unicode() < 128) {
      QTest::keyClick(focus, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

QString Missing(const QString& characters) {
  return QStringLiteral("Diese Zeichen kann Windows-1252 nicht speichern: ") + characters +
         QStringLiteral("\nIm Skript st\u00fcnde an ihrer Stelle ein \"?\". Bitte ersetzen Sie sie.");
}

}  // namespace

class FidelityTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Qt's own settings would land here; nothing may.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    // As the program starts: Qt's German texts and its components'.
    QVERIFY(InstallGermanTranslation());
  }

  void cleanup() {
    CancelPendingDialogActions();
    QVERIFY(!AnyDialogVisible());
  }

  // F2 and Ok on a header whose end line is missing: its own end line is added at the end of its
  // block; the next header's end line stays its own.
  void headerEditTouchesNoOtherDialogue() {
    const Lines before = {"<>Kopf: DIA_Wirt_Hallo | Wirt | important | ",  "    <>",
                          "<>Kopf: DIA_Wirt_Arbeit | Wirt | important | ", "    <>",
                          ":  :Ende von Kopf: \"DIA_Wirt_Arbeit\"",        "<>"};
    TestEditor t;
    FocusRow(t, before, 0);
    bool opened = false;
    WhenShown(QStringLiteral("TFormKopf"), [&](QDialog* d) {
      opened = true;
      Click(static_cast<HeaderDialog*>(d)->okButton);
      CloseIfOpen(d);
    });
    Press(Qt::Key_F2);
    QVERIFY(opened);
    COMPARE_LINES(ListLines(t), (Lines{"<>Kopf: DIA_Wirt_Hallo | Wirt | important | ", "    <>",
                                       ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
                                       "<>Kopf: DIA_Wirt_Arbeit | Wirt | important | ", "    <>",
                                       ":  :Ende von Kopf: \"DIA_Wirt_Arbeit\"", "<>"}));
  }

  // A choice text typed into a header whose further fields set "description" would be written twice;
  // the dialog says so and writes nothing.
  void headerDialogRefusesAFieldSetTwice() {
    TestEditor t;
    ShowWithList(t, kHeaderWithMessage);
    bool stayedOpen = false;
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    WhenShown(QStringLiteral("TFormKopf"), [&](QDialog* d) {
      auto* kopf = static_cast<HeaderDialog*>(d);
      FillKopf(kopf, {QStringLiteral("DIA_Wirt_Ende"), QStringLiteral("Wirt"), QStringLiteral("Ende"), {}});
      TypeInto(kopf->extraFieldsBox, QStringLiteral("nr = 999\ndescription = DIALOG_ENDE"));
      Click(kopf->okButton);
      stayedOpen = kopf->isVisible();
      CloseIfOpen(kopf);
    });
    ClickRow(t, 5);
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(stayedOpen);
    QCOMPARE(t.prompter.errors,
             QStringList{
                 QStringLiteral("Das Feld \"description\" ist im Kopf schon gesetzt und steht noch einmal in "
                                "den weiteren Feldern. Bitte nur an einer Stelle angeben.")});
    COMPARE_LINES(ListLines(t), kHeaderWithMessage);
  }

  // Strg+D: the copy's messages get generated names, which follow its new dialogue name.
  void duplicateCopiesNoFixedSoundName() {
    TestEditor t;
    FocusRow(t, kHeaderWithMessage, 0);
    Press(Qt::Key_D, Qt::ControlModifier);
    Lines expected(kHeaderWithMessage.begin(), kHeaderWithMessage.begin() + 5);
    expected.insert(expected.end(), {"<>Kopf: DIA_Wirt_Hallo_2 | Wirt | important | ",
                                     "    <>Message: Wirt, 5 | Zum Helden : ", "    :  :Message: \"Hallo!\"",
                                     "    <>", ":  :Ende von Kopf: \"DIA_Wirt_Hallo_2\"", "<>"});
    COMPARE_LINES(ListLines(t), expected);
  }

  // Characters Windows-1252 cannot hold: each element dialog refuses Ok and names them.
  void elementDialogsRefuseWhatWindows1252Lacks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("message text") << QStringLiteral("BtShowForm2") << QStringLiteral("TFormMessage") << 3
                                  << QStringLiteral("Memo1") << QStringLiteral("Za\u017c\u00f3\u0142\u0107")
                                  << QStringLiteral("\u017c \u0142 \u0107");
    QTest::newRow("header name") << QStringLiteral("BTShowFormKopf") << QStringLiteral("TFormKopf") << 5
                                 << QStringLiteral("EdKopfName") << QStringLiteral("DIA_\u2192")
                                 << QStringLiteral("\u2192");
    QTest::newRow("own code") << QStringLiteral("btShowFormCodeInsert") << QStringLiteral("TFormCodeInsert")
                              << 3 << QString() << QStringLiteral("x = 1; // \u2192 \u20ac \u2192 \u0107")
                              << QStringLiteral("\u2192 \u0107");
  }

  void elementDialogsRefuseWhatWindows1252Lacks() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    TestEditor t;
    ShowWithList(t, kHeaderWithMessage);
    ClickRow(t, row);
    bool stayedOpen = false;
    WhenShown(QStringLiteral("TFormMenue"),
              [&](QDialog* d) { Click(d->findChild<QAbstractButton*>(button)); });
    WhenShown(dialog, [&](QDialog* d) {
      QWidget* box = field.isEmpty() ? static_cast<QWidget*>(d->findChild<QPlainTextEdit*>())
                                     : d->findChild<QWidget*>(field);
      QVERIFY(box != nullptr);
      TypeInto(box, typed);
      for (QPushButton* ok : d->findChildren<QPushButton*>()) {
        if (ok->text() == QStringLiteral("Ok") || ok->text() == QStringLiteral("Code einf\u00fcgen"))
          Click(ok);
      }
      stayedOpen = d->isVisible();
      CloseIfOpen(d);
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(stayedOpen);
    QCOMPARE(t.prompter.errors, QStringList{Missing(named)});
    COMPARE_LINES(ListLines(t), kHeaderWithMessage);
  }

  // Saving the code view with such a character is refused likewise; no file is written.
  void codeViewRefusesWhatWindows1252Lacks() {
    TestEditor t;
    ShowWithList(t, kHeaderWithMessage);
    MainWindow* w = Main(t);
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    w->pages->setCurrentIndex(1);
    w->codeView->setFocus();
    QTest::keyClick(w->codeView, Qt::Key_End, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, w->codeView, Qt::Key_unknown, QStringLiteral("\u2192"), Qt::NoModifier);
    const QString target = t.appDir() + QStringLiteral("Skript.d");
    t.prompter.saveAnswers.push_back(target);
    ChooseFromToolbarMenu(w->scriptMenuButton, QStringLiteral("Speichern"));
    QCOMPARE(t.prompter.errors, QStringList{Missing(QStringLiteral("\u2192"))});
    QVERIFY(!QFile::exists(target));
  }

  // The find window refuses them too, before anything changes: a replacement would be written as
  // "?", and a searched text would find a "?" that is there.
  void findWindowRefusesWhatWindows1252Lacks_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::newRow("Alle ersetzen") << QStringLiteral("all") << QStringLiteral("G\u00f6tter")
                                   << QStringLiteral("G\u00f6tter \u2192 Gottheiten");
    QTest::newRow("Ersetzen") << QStringLiteral("one") << QStringLiteral("G\u00f6tter")
                              << QStringLiteral("G\u00f6tter \u2192 Gottheiten");
    QTest::newRow("Weitersuchen") << QStringLiteral("find") << QStringLiteral("Adanos\u2192") << QString();
  }

  void findWindowRefusesWhatWindows1252Lacks() {
    QFETCH(QString, command);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    const Lines list = {"<>Kopf: DIA_Vatras | Vatras | important | ",
                        "    <>Message: Vatras, 5 | Zum Helden : ",
                        "    :  :Message: \"Die G\xf6tter wachen. Adanos? Er schweigt.\"",
                        "    <>",
                        ":  :Ende von Kopf: \"DIA_Vatras\"",
                        "<>"};
    TestEditor t;
    FocusRow(t, list, 0);
    MainWindow* w = Main(t);
    Press(Qt::Key_H, Qt::ControlModifier);
    FindDialog* dialog = w->findDialog;
    QTRY_VERIFY(dialog->findEdit->hasFocus());
    TypeInto(dialog->findEdit, find);
    TypeInto(dialog->replaceEdit, replace);
    const int steps = w->listPage->history().stepCount();
    if (command == QLatin1String("all")) {
      Click(dialog->replaceAllButton);
    } else if (command == QLatin1String("one")) {
      Click(dialog->replaceButton);  // would find the match
      Click(dialog->replaceButton);  // and replace it
    } else {
      dialog->findEdit->setFocus();
      QTest::keyClick(dialog->findEdit, Qt::Key_Return);
    }
    QVERIFY(!t.prompter.errors.isEmpty());
    for (const QString& error : t.prompter.errors) QCOMPARE(error, Missing(QStringLiteral("\u2192")));
    COMPARE_LINES(ListLines(t), list);
    QCOMPARE(w->listPage->history().stepCount(), steps);
    QCOMPARE(SelectedRow(t), 0);
    QCOMPARE(dialog->statusLabel->text(), QString());
    dialog->close();
  }

  // A list of voices pasted into "Zu merkende voices" likewise: "Ok" refuses it, and closing the
  // dialog otherwise leaves the voices as they were.
  void rememberedVoicesRefuseWhatWindows1252Lacks() {
    TestEditor t;
    ShowWithList(t, kHeaderWithMessage);
    VoicesDialog* voices = t.editor->voicesDialog;
    voices->setRememberedLines({"Torwache = 7"});
    bool stayedOpen = false;
    WhenShown(QStringLiteral("TFormvoices"), [&](QDialog* d) {
      QApplication::clipboard()->setText(QStringLiteral("Torwache = 7\nGr\u00e9gor\u2192 = 9\n"));
      voices->voicesBox->setFocus();
      QTest::keyClick(voices->voicesBox, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(voices->voicesBox, Qt::Key_V, Qt::ControlModifier);
      Click(voices->okButton);
      stayedOpen = d->isVisible();
      QTest::keyClick(voices->voicesBox, Qt::Key_Escape);
      CloseIfOpen(d);
    });
    WhenShown(QStringLiteral("TFormMessage"), [&](QDialog* d) {
      Click(static_cast<MessageDialog*>(d)->voicesButton);
      d->reject();
    });
    ClickRow(t, 3);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(stayedOpen);
    QCOMPARE(t.prompter.errors, QStringList{Missing(QStringLiteral("\u2192"))});
    QCOMPARE(voices->rememberedLines(), (std::vector<std::string>{"Torwache = 7"}));
    COMPARE_LINES(ListLines(t), kHeaderWithMessage);
  }

  // Escape in an element dialog opened from the insert menu: neither the list nor the selection
  // changes.
  void cancelledInsertKeepsListAndSelection_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("row");
    QTest::newRow("Kopf") << QStringLiteral("BTShowFormKopf") << QStringLiteral("TFormKopf") << 5;
    QTest::newRow("Message") << QStringLiteral("BtShowForm2") << QStringLiteral("TFormMessage") << 3;
    QTest::newRow("Code") << QStringLiteral("btShowFormCodeInsert") << QStringLiteral("TFormCodeInsert") << 3;
  }

  void cancelledInsertKeepsListAndSelection() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(int, row);
    TestEditor t;
    FocusRow(t, kHeaderWithMessage, row);
    WhenShown(QStringLiteral("TFormMenue"),
              [&](QDialog* d) { Click(d->findChild<QAbstractButton*>(button)); });
    bool escaped = false;
    WhenShown(dialog, [&](QDialog* d) {
      QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : d,
                      Qt::Key_Escape);
      escaped = !d->isVisible();
      CloseIfOpen(d);
    });
    Press(Qt::Key_Insert);
    QVERIFY(escaped);
    COMPARE_LINES(ListLines(t), kHeaderWithMessage);
    QCOMPARE(SelectedRow(t), row);
    QCOMPARE(t.editor->state.SelectedIndex, row);
  }

  // A field that has the focus when its dialog opens selects its text: typing replaces it.
  void fieldsOpenedWithFocusSelectTheirText_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("offered");
    QTest::newRow("message inserted") << 3 << int(Qt::Key_Insert) << QStringLiteral("TFormMessage")
                                      << QStringLiteral("ComboBox1") << QStringLiteral("Der Held");
    QTest::newRow("header by F2") << 0 << int(Qt::Key_F2) << QStringLiteral("TFormKopf")
                                  << QStringLiteral("EdKopfName") << QStringLiteral("DIA_Wirt_Hallo");
    QTest::newRow("message by F2") << 1 << int(Qt::Key_F2) << QStringLiteral("TFormMessage")
                                   << QStringLiteral("ComboBox1") << QStringLiteral("Wirt");
  }

  void fieldsOpenedWithFocusSelectTheirText() {
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, offered);
    TestEditor t;
    FocusRow(t, kHeaderWithMessage, row);
    if (key == Qt::Key_Insert) {
      WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    }
    QString before, after;
    WhenShown(dialog, [&](QDialog* d) {
      QWidget* box = d->findChild<QWidget*>(field);
      auto* combo = qobject_cast<QComboBox*>(box);
      auto* edit = qobject_cast<QLineEdit*>(box);
      before = combo != nullptr ? combo->currentText() : edit->text();
      TypeIntoFocus(QStringLiteral("Neu"));
      after = combo != nullptr ? combo->currentText() : edit->text();
      d->reject();
    });
    Press(static_cast<Qt::Key>(key));
    QCOMPARE(before, offered);
    QCOMPARE(after, QStringLiteral("Neu"));
  }

  // "Umwandeln" of a list with errors asks first; "Nein" (the default answer) converts nothing.
  void convertAsksBeforeAListWithErrors() {
    const Lines broken = {"<>Kopf: DIA_A | Wirt | important | ", "    <>",
                          "<>Kopf: DIA_B | Wirt | important | ", "    <>", "<>"};
    const QString question =
        QStringLiteral("Die Liste enth\u00e4lt 2 Fehler (siehe Pr\u00fcfung). Trotzdem umwandeln?");
    TestEditor t;
    ShowWithList(t, broken);
    MainWindow* w = Main(t);
    const int messages = t.prompter.messages.size();  // start-up's notes on the missing NPC lists
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QCOMPARE(t.prompter.questions, QStringList{question});
    QCOMPARE(w->codeViewBytes(), std::string());
    QCOMPARE(t.prompter.messages.size(), messages);  // no "Compile Vorgang beendet"

    t.prompter.yesNoAnswers.push_back(true);
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QCOMPARE(t.prompter.questions, (QStringList{question, question}));
    QVERIFY(w->codeViewBytes().find("instance DIA_B (C_INFO)") != std::string::npos);

    // A list without errors is converted without a question.
    ShowWithList(t, kHeaderWithMessage);
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QCOMPARE(t.prompter.questions.size(), 2);
  }

  // The code view's context menu in German; after "Umwandeln" it shows the script's first line.
  void codeViewSpeaksGermanAndStartsAtTheTop() {
    TestEditor t;
    Lines lines = {"<>Kopf: DIA_A | Wirt | important | "};
    for (int i = 0; i < 200; ++i) {
      lines.push_back("    <>Message: Wirt, 5 | Zum Helden : ");
      lines.push_back("    :  :Message: \"Zeile " + std::to_string(i) + "\"");
    }
    lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"DIA_A\"", "<>"});
    ShowWithList(t, lines);
    MainWindow* w = Main(t);
    // Converted from the list page, then the code page shown; and converted again while it shows.
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    w->pages->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(w->codeView));
    QCOMPARE(w->codeView->firstVisibleLine(), 0);
    QTest::mouseClick(w->listPage->convertButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(w->codeView->firstVisibleLine(), 0);

    // The component opens its menu without waiting for it to close.
    auto* menu = RightClickAt(w->codeView->viewport(), QPoint(20, 20));
    QVERIFY2(menu != nullptr, "no context menu");
    QStringList items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items << action->text();
    menu->close();
    QCOMPARE(items, (QStringList{QStringLiteral("&R\u00fcckg\u00e4ngig"), QStringLiteral("Wieder&herstellen"),
                                 QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                                 QStringLiteral("Ein&f\u00fcgen"), QStringLiteral("L\u00f6schen"),
                                 QStringLiteral("Alle ausw\u00e4hlen")}));
  }

  // A file dialog opened and closed leaves no QtProject.conf; the options dialog has the forms' font.
  void noQtStateAndTheFormsFont() {
    TestEditor t;
    QtPrompter real;
    QTimer::singleShot(100, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog != nullptr && dialog->isVisible())
          dialog->reject();
      }
    });
    QCOMPARE(real.getOpenFileName(nullptr, t.appDir() + QStringLiteral("x.dia"), QStringLiteral("*.dia"),
                                  QStringLiteral("dia")),
             QString());
    QVERIFY2(QDir(config_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(),
             qPrintable(QDir(config_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ')));
    QCOMPARE(t.editor->optionsDialog->font(), t.editor->headerDialog->font());
    QCOMPARE(t.editor->optionsDialog->font().pointSize(), 8);
  }

 private:
  QTemporaryDir config_;
};

QTEST_MAIN(FidelityTest)
#include "test_fidelity.moc"

// The main window: start-up state, the file commands and the resize rule.

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "forms/header_dialog.h"
#include "forms/insert_menu.h"
#include "forms/message_dialog.h"
#include "forms/options_dialog.h"
#include "forms/own_code_dialog.h"
#include "forms/voices_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/prompter.h"
#include "support/driving.h"
#include "widgets/gradient_tool_button.h"
#include "widgets/status_bar.h"
#include "window/check_page.h"
#include "window/code_view.h"
#include "window/main_window.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::TestEditor;
using pw::test::WriteAll;

namespace {

std::vector<std::string> Lines(const TestEditor& t) { return t.editor->mainWindow->model()->lines(); }

int SelectedRowOf(MainWindow* w) {
  const QModelIndexList rows = w->listPage->dialogueList->selectionModel()->selectedRows();
  return rows.size() == 1 ? rows.front().row() : -1;
}

QList<QWidget*> Forms(const TestEditor& t) {
  const Editor& e = *t.editor;
  return {e.mainWindow,   e.ownCodeDialog, e.messageDialog, e.insertMenu,
          e.headerDialog, e.voicesDialog,  e.optionsDialog};
}

// Roles a user gives input to or presses.
bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
      return true;
    default:
      return false;
  }
}

// Walks the accessible interfaces under `iface` that are on screen and collects every control
// without a name.
void CollectNameless(QAccessibleInterface* iface, QStringList& nameless) {
  if (iface == nullptr || iface->state().invisible) return;
  if (IsControl(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
    QObject* object = iface->object();
    nameless << QStringLiteral("%1 %2 (role %3)")
                    .arg(
                        object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
                        object ? object->objectName() : QString())
                    .arg(iface->role());
  }
  for (int i = 0; i < iface->childCount(); ++i) CollectNameless(iface->child(i), nameless);
}

// The accessible name of a widget, as a screen reader reads it.
QString AccessibleName(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// The texts of a dialog's labels and buttons.
QStringList VisibleTexts(QWidget* dialog) {
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
  return texts;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheRootSlotLine() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    // A new list has no file: the caption is the program's name, with no change mark.
    QCOMPARE(w->windowTitle(), QStringLiteral("Plauderwerk V1.3[*]"));
    QVERIFY(!w->isWindowModified());
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QCOMPARE(w->pages->currentIndex(), 0);
    QCOMPARE(w->pages->tabText(0), QStringLiteral("Plauderwerk Code"));
    QCOMPARE(w->pages->tabText(1), QStringLiteral("Gothic Code"));
    QCOMPARE(w->listPage->convertButton->text(), QStringLiteral("Umwandeln"));
    QVERIFY(w->statusBar->isHidden());
    QCOMPARE(w->statusBar->panelText(0), QStringLiteral(" Status:"));
    QCOMPARE(w->statusBar->panelText(1), QStringLiteral(" L\u00e4dt"));
    QVERIFY(!w->listPage->dialogueList->selectionModel()->hasSelection());
    QCOMPARE(w->listPage->contextMenu(), ContextMenu::None);
    QVERIFY(!w->openScriptAction->isEnabled());
    QVERIFY(!w->toolbarStart->isEnabled());
    // The start-up progress window is gone once start-up has finished.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      QVERIFY(top->objectName() != QStringLiteral("TFormProcessbar"));
    }
    // Every dialog exists once, hidden.
    for (const char* name :
         {"TFormCodeInsert", "TFormMessage", "TFormMenue", "TFormKopf", "TFormvoices", "TFormOptions"}) {
      int found = 0;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name)) {
          ++found;
          QVERIFY(!top->isVisible());
        }
      }
      QCOMPARE(found, 1);
    }
  }

  void openReplacesTheWholeList() {
    TestEditor t;
    const QString file = t.dir.filePath(QStringLiteral("gruss.dia"));
    // LF line ends and no final break load into the same lines.
    WriteAll(file, QByteArray("<>Kopf: a | b | \n    <>\n:  :Ende von Kopf: \"a\"\n<>"));
    t.prompter.openAnswers.push_back(t.dir.filePath(QStringLiteral("gruss")));  // typed without ".dia"
    t.editor->mainWindow->openListAction->trigger();
    QCOMPARE(Lines(t),
             (std::vector<std::string>{"<>Kopf: a | b | ", "    <>", ":  :Ende von Kopf: \"a\"", "<>"}));
    QVERIFY(t.prompter.errors.isEmpty());
    // Back to the start state: nothing selected, no context menu.
    QCOMPARE(t.editor->mainWindow->listPage->contextMenu(), ContextMenu::None);
    QVERIFY(!t.editor->mainWindow->listPage->dialogueList->selectionModel()->hasSelection());
    // The dialog offers the name last chosen in it.
    t.editor->mainWindow->openListAction->trigger();
    QCOMPARE(t.prompter.offeredNames.last(), file);
  }

  // "Importieren…" chosen with the mouse from the "Plauderwerk Code" menu: the script becomes the
  // list as "Öffnen" replaces it, and what stayed own code is reported with its line.
  void importReplacesTheListAndReportsWhatStayedCode() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->model()->assign({"<>Kopf: Alt | Npc | ", "    <>", ":  :Ende von Kopf: \"Alt\"", "<>"});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString file = t.dir.filePath(QStringLiteral("wirt.d"));
    WriteAll(file, QByteArray(
                       "instance DIA_W (C_INFO)\n{\n\tnpc = Wirt;\n\tcondition = DIA_W_Condition;\n"
                       "\tinformation = DIA_W_Info;\n\tnr = 3;\n};\n"
                       "func int DIA_W_Condition () { return TRUE; };\n"
                       "func void DIA_W_Info ()\n{\n\tAI_Output (self, other, \"SVM_5_Hallo\"); //Hallo\n};\n"
                       "func void DIA_W_Choice () { };\n"
                       "instance DIA_X (C_INFO) { npc = Wirt; };\n"));
    t.prompter.openAnswers.push_back(t.dir.filePath(QStringLiteral("wirt")));  // typed without ".d"
    const int messagesBefore = t.prompter.messages.size();                     // the start-up's own

    QTest::mouseClick(w->listMenuButton, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(w->listFileMenu->isVisible());
    QCOMPARE(w->importScriptAction->text(), QStringLiteral("Importieren\u2026"));
    QTest::mouseClick(w->listFileMenu, Qt::LeftButton, {},
                      w->listFileMenu->actionGeometry(w->importScriptAction).center());
    QTRY_COMPARE(Lines(t), (std::vector<std::string>{
                               "<>Kopf: DIA_W | Wirt | nr = 3",
                               "    <>Message: Wirt,  | Zum Helden : SVM_5_Hallo",
                               "    :  :Message: \"Hallo\"",
                               "    <>",
                               ":  :Ende von Kopf: \"DIA_W\"",
                               "<>Eigener Code: ",
                               ":  :Code: func void DIA_W_Choice () { };",
                               "<>Eigener Code: ",
                               ":  :Code: instance DIA_X (C_INFO) { npc = Wirt; };",
                               "<>",
                           }));
    QVERIFY(t.prompter.errors.isEmpty());
    // No message box: the warning stands first on the "Prüfung" tab, with the list line of the own
    // code that holds the dialogue (the script's line in its text), above the check's problems of the
    // new list, and the caption counts it. The choice handler is own code by design: no warning.
    QCOMPARE(t.prompter.messages.size(), messagesBefore);
    const QAbstractItemModel* table = w->checkPage->problemList->model();
    const auto cell = [table](int row, int column) { return table->index(row, column).data().toString(); };
    QCOMPARE(cell(0, 0), QStringLiteral("8"));
    QCOMPARE(cell(0, 1), QStringLiteral("Warnung"));
    QCOMPARE(cell(0, 2), QStringLiteral("Skriptzeile 14: Dialog DIA_X bleibt eigener Code: die Funktionen "
                                        "DIA_X_Condition und DIA_X_Info folgen nicht direkt."));
    QCOMPARE(cell(1, 0), QStringLiteral("1"));  // the check's first problem: the header's line
    QCOMPARE(table->rowCount(), 1 + w->checkPage->problemModel->problems().size());
    QCOMPARE(w->pages->tabText(2), QStringLiteral("Pr\u00fcfung (%1)").arg(table->rowCount()));
    // The list has the focus again after the menu: its first line is selected at once.
    if (w->listPage->dialogueList->hasFocus()) {
      QCOMPARE(SelectedRowOf(w), 0);
    } else {
      QVERIFY(!w->listPage->dialogueList->selectionModel()->hasSelection());
    }
  }

  void importingAMissingScriptKeepsTheList() {
    TestEditor t;
    const int messagesBefore = t.prompter.messages.size();
    t.prompter.openAnswers.push_back(t.dir.filePath(QStringLiteral("fehlt.d")));
    t.editor->mainWindow->importScriptAction->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY(t.prompter.errors[0].contains(QStringLiteral(" kann nicht ge\u00f6ffnet werden. ")));
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QCOMPARE(t.prompter.messages.size(), messagesBefore);
  }

  void openingAMissingFileKeepsTheList() {
    TestEditor t;
    const QString file = t.dir.filePath(QStringLiteral("nope.dia"));
    t.prompter.openAnswers.push_back(file);
    t.editor->mainWindow->openListAction->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei ") + file +
                                             QStringLiteral(" kann nicht ge\u00f6ffnet werden. ")),
             qPrintable(t.prompter.errors[0]));
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
  }

  void hostileFilesOpenWithoutHarm() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A folder: the open error, the list kept.
    t.prompter.openAnswers.push_back(t.dir.path());
    w->onOpenList();
    QCOMPARE(t.prompter.errors.size(), 1);
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});

    // NUL bytes end the text; a huge line without breaks is opened, painted and selected.
    const QString nul = t.dir.filePath(QStringLiteral("nul.dia"));
    WriteAll(nul, QByteArray("<>\r\nab", 6) + QByteArray(1, '\0') + QByteArray("cd\r\n"));
    t.prompter.openAnswers.push_back(nul);
    w->onOpenList();
    QCOMPARE(Lines(t), (std::vector<std::string>{"<>", "ab"}));

    const QString huge = t.dir.filePath(QStringLiteral("huge.dia"));
    WriteAll(huge, QByteArray(20 * 1000 * 1000, 'x') + "<>Kopf: a | b | ");
    t.prompter.openAnswers.push_back(huge);
    w->onOpenList();
    QCOMPARE(w->model()->count(), 1);
    QCOMPARE(w->model()->at(0).size(), size_t(20 * 1000 * 1000 + 16));
    w->listPage->dialogueList->viewport()->repaint();
    w->listPage->SelectAndRefresh(0, 0);
    w->listPage->dialogueList->viewport()->repaint();
    QCOMPARE(t.prompter.errors.size(), 1);
  }

  void cancellingDoesNothing() {
    TestEditor t;
    t.editor->mainWindow->openListAction->trigger();
    t.editor->mainWindow->saveListAction->trigger();
    QCOMPARE(Lines(t), std::vector<std::string>{"<>"});
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void saveWritesCrLfAndAddsTheExtension() {
    TestEditor t;
    t.editor->mainWindow->model()->insert(0,
                                          "    <>Gespr\xe4"
                                          "ch beenden:");
    t.prompter.saveAnswers.push_back(t.dir.filePath(QStringLiteral("neu")));
    t.editor->mainWindow->saveListAction->trigger();
    QVERIFY(t.prompter.errors.isEmpty());
    QCOMPARE(ReadAll(t.dir.filePath(QStringLiteral("neu.dia"))), QByteArray("    <>Gespr\xe4"
                                                                            "ch beenden:\r\n<>\r\n"));
  }

  void failedSaveKeepsTheOldFile() {
    TestEditor t;
    const QString missing = t.dir.filePath(QStringLiteral("fehlt/x.dia"));
    t.prompter.saveAnswers.push_back(missing);
    t.editor->mainWindow->saveListAction->trigger();
    QCOMPARE(t.prompter.errors.size(), 1);
    QVERIFY2(t.prompter.errors[0].startsWith(QStringLiteral("Datei \"") + missing +
                                             QStringLiteral("\" kann nicht erstellt werden. ")),
             qPrintable(t.prompter.errors[0]));
    QVERIFY(!QFile::exists(missing));
  }

  void savesTheCodeViewWithItsHandEdits() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    struct Case {
      QString memo;
      QByteArray bytes;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("a"), QByteArray("a\r\n")},
        {QStringLiteral("a\n"), QByteArray("a\r\n")},
        {QStringLiteral("\n"), QByteArray("\r\n")},
        // Beyond Windows-1252 saving is refused (test_fidelity).
        {QStringLiteral("instance X\n \n//F\u00fcr \u20ac"), QByteArray("instance X\r\n \r\n//F\xfcr \x80\r\n")},
    };
    int n = 0;
    for (const Case& c : cases) {
      w->codeView->setText(c.memo);
      const QString file = t.dir.filePath(QStringLiteral("s%1").arg(n++));
      t.prompter.saveAnswers.push_back(file);
      w->saveScriptAction->trigger();
      QCOMPARE(ReadAll(file + QStringLiteral(".d")), c.bytes);
    }
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void resizeRule() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const QSize size : {QSize(648, 543), QSize(900, 700), QSize(400, 300), QSize(109, 300)}) {
      w->resize(size);
      QTRY_COMPARE(w->width(), size.width());
      QCOMPARE(w->listPage->convertButton->y(), w->listPage->dialogueList->height() + 45);
      QCOMPARE(w->listPage->convertButton->x(),
               w->listPage->width() / 2 - w->listPage->convertButton->width() / 2);
      // The strip and its line span the client width, whatever frame the window system draws.
      QCOMPARE(w->toolbarStart->geometry(), QRect(0, 0, w->width(), 33));
      QCOMPARE(w->toolbarLine->geometry(), QRect(0, 33, w->width(), 1));
      QCOMPARE(w->listPage->convertButton->size(), QSize(193, 33));
    }
    // Narrower than the button: nothing is clamped.
    QVERIFY(w->listPage->convertButton->x() < 0);
  }

  // A screen reader finds every control of every form by a name: each form is shown with each of
  // its tabs in front, and its accessible interfaces are walked.
  void everyControlHasAName() {
    TestEditor t;
    for (QWidget* form : Forms(t)) {
      form->show();
      QVERIFY(QTest::qWaitForWindowExposed(form));
      const QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
      const int pages = tabs.isEmpty() ? 1 : tabs.front()->count();
      for (int page = 0; page < pages; ++page) {
        if (!tabs.isEmpty()) tabs.front()->setCurrentIndex(page);
        QStringList nameless;
        CollectNameless(QAccessible::queryAccessibleInterface(form), nameless);
        QVERIFY2(nameless.isEmpty(),
                 qPrintable(form->objectName() + QStringLiteral(": ") + nameless.join(QStringLiteral(", "))));
      }
      form->hide();
    }
  }

  void controlsAreNamedByTheirLabels() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Plauderwerk V1.3"));
    QCOMPARE(AccessibleName(w->listPage->dialogueList), QStringLiteral("Plauderwerk Code"));
    QCOMPARE(AccessibleName(w->codeView), QStringLiteral("Gothic Code"));

    MessageDialog* message = t.editor->messageDialog;
    message->speakerBox->setEditText(QStringLiteral("Der Held"));
    message->listenerBox->setEditText(QStringLiteral("Zu Wirt"));
    message->show();
    QVERIFY(QTest::qWaitForWindowExposed(message));
    // The boxes and the text fields in them carry their labels, not their current texts.
    QCOMPARE(AccessibleName(message->speakerBox), QStringLiteral("Wer spricht?"));
    QCOMPARE(AccessibleName(message->speakerBox->lineEdit()), QStringLiteral("Wer spricht?"));
    QCOMPARE(AccessibleName(message->listenerBox), QStringLiteral("Zu wem?"));
    QCOMPARE(AccessibleName(message->listenerBox->lineEdit()), QStringLiteral("Zu wem?"));
    QCOMPARE(AccessibleName(message->voiceField), QStringLiteral("Stimmennummer:"));
    // The "npc?" buttons are named by their own caption.
    QCOMPARE(AccessibleName(message->speakerViewerButton), QStringLiteral("npc?"));
    QCOMPARE(AccessibleName(message->listenerViewerButton), QStringLiteral("npc?"));
    message->hide();
  }

  // The main window and the voices dialog use the dialogs' stand-in for MS Sans Serif 8 pt, and the
  // voices dialog's outer size is set as the other dialogs' are.
  void formsShareTheirFont() {
    TestEditor t;
    const QFontInfo reference(t.editor->messageDialog->font());
    for (QWidget* form : Forms(t)) {
      if (form == t.editor->optionsDialog) continue;  // the options dialog keeps the system's font
      const QFontInfo info(form->font());
      QCOMPARE(info.family(), reference.family());
      QCOMPARE(info.pointSizeF(), reference.pointSizeF());
      QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
      QCOMPARE(form->font().pointSizeF(), 8.0);
    }
    // 508 x 419 outside; the frame takes 8 pixels across and 34 down, as for the others.
    QCOMPARE(t.editor->voicesDialog->size(), QSize(500, 385));
    QCOMPARE(t.editor->messageDialog->size(), QSize(535, 473));
  }

  // The file and colour dialogs speak German whatever the system's locale.
  void standardDialogsSpeakGerman() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(InstallGermanTranslation());
    QtPrompter prompter;
    QStringList fileTexts;
    QTimer::singleShot(0, [&fileTexts] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog != nullptr);
      fileTexts = VisibleTexts(dialog);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(prompter.getOpenFileName(nullptr, QString(), QStringLiteral("Dialog-Dateien (*.dia)"),
                                      QStringLiteral("dia")),
             QString());
    QVERIFY2(fileTexts.contains(QStringLiteral("Suchen in:")), qPrintable(fileTexts.join(QLatin1Char('|'))));
    QVERIFY2(fileTexts.contains(QStringLiteral("Abbrechen")), qPrintable(fileTexts.join(QLatin1Char('|'))));
    for (const char* english : {"Look in:", "File &name:", "Cancel", "&Open", "Files of type:"}) {
      QVERIFY2(!fileTexts.contains(QLatin1String(english)), english);
    }

    QStringList colourTexts;
    QTimer::singleShot(0, [&colourTexts] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog != nullptr);
      colourTexts = VisibleTexts(dialog);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!prompter.getColor(nullptr, Qt::red).has_value());
    QVERIFY2(colourTexts.contains(QStringLiteral("Abbrechen")),
             qPrintable(colourTexts.join(QLatin1Char('|'))));
    for (const char* english : {"Cancel", "&Basic colors", "&Add to Custom Colors"}) {
      QVERIFY2(!colourTexts.contains(QLatin1String(english)), english);
    }
  }

  // The code view's own menu (QScintilla's) speaks German too.
  void codeViewMenuSpeaksGerman() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(InstallGermanTranslation());
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    w->pages->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* menu = pw::test::RightClickAt(w->codeView->viewport(), QPoint(20, 20));
    QVERIFY(menu != nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    menu->close();
    for (const char* german : {"&R\u00fcckg\u00e4ngig", "Alle ausw\u00e4hlen"}) {
      QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(QLatin1Char('|'))));
    }
    for (const char* english : {"&Undo", "Select All"})
      QVERIFY2(!texts.contains(QLatin1String(english)), english);
  }

  void anyMouseButtonOpensTheFileMenuBelowTheButton() {
    TestEditor t;
    MainWindow* w = t.editor->mainWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      QTest::mousePress(w->listMenuButton, button, {}, QPoint(5, 5));
      QTest::mouseRelease(w->listMenuButton, button, {}, QPoint(5, 5));
      QTRY_VERIFY(w->listFileMenu->isVisible());
      QCOMPARE(w->listFileMenu->pos(),
               w->listMenuButton->mapToGlobal(QPoint(1, w->listMenuButton->height())));
      w->listFileMenu->hide();
    }
    QTest::mouseRelease(w->scriptMenuButton, Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(w->scriptFileMenu->isVisible());
    w->scriptFileMenu->hide();
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"

// The selection context and the list's commands: which menu each line offers, what Insert offers at
// each level, what Edit opens and what Delete removes.

#include "common/sample_lists.h"
#include "program/editor.h"
#include "support/driving.h"

using namespace pw;
using namespace pw::test;

namespace {

const Lines& kGruss = GrussList();

Lines Without(Lines lines, int first, int n) {
  lines.erase(lines.begin() + first, lines.begin() + first + n);
  return lines;
}

// The head line's menu: the three commands, then moving and duplicating.
const QStringList kFullMenu{QStringLiteral("Edit"),
                            QStringLiteral("Insert"),
                            QStringLiteral("Delete"),
                            QString(),
                            QStringLiteral("Nach oben verschieben"),
                            QStringLiteral("Nach unten verschieben"),
                            QStringLiteral("Duplizieren")};
const QStringList kInsertOnly{QStringLiteral("Insert")};

}  // namespace

class ListCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    CancelPendingDialogActions();
    QVERIFY(!AnyDialogVisible());
  }

  void rightClickBeforeAnySelectionShowsNothing() {
    TestEditor t;
    // Focused from the keyboard the list selects its first line; without the focus nothing is selected.
    Main(t)->listPage->convertButton->setFocus();
    ShowWithList(t, kGruss);
    QCOMPARE(RightClickList(t), static_cast<QMenu*>(nullptr));
    QCOMPARE(Main(t)->listPage->contextMenu(), ContextMenu::None);
  }

  void eachLineOffersItsMenu_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("indent");  // after first clicking line 6 (indent of four blanks)
    const QString four(4, QLatin1Char(' '));
    const QString eight(8, QLatin1Char(' '));
    QTest::newRow("Kopf head") << 0 << kFullMenu << QString();
    QTest::newRow("Condition head") << 1 << kFullMenu << four;
    QTest::newRow("Eigener Code head") << 2 << kFullMenu << eight;
    QTest::newRow("code text line") << 3 << QStringList() << four;
    QTest::newRow("condition slot") << 4 << kInsertOnly << eight;
    QTest::newRow("condition end") << 5 << QStringList() << four;
    QTest::newRow("message text line") << 7 << QStringList() << four;
    QTest::newRow("Gespraech beenden") << 10 << kFullMenu << four;
    QTest::newRow("header slot") << 11 << kInsertOnly << four;
    QTest::newRow("header end") << 12 << QStringList() << four;
    QTest::newRow("root slot") << 13 << kInsertOnly << QString();
  }

  void eachLineOffersItsMenu() {
    QFETCH(int, row);
    QFETCH(QStringList, items);
    QFETCH(QString, indent);
    TestEditor t;
    ShowWithList(t, kGruss);
    ClickRow(t, 6);
    ClickRow(t, row);
    QCOMPARE(SelectedRow(t), row);
    QCOMPARE(t.editor->state.SelectedIndex, row);
    // A text or end line keeps the indent of the head line clicked before.
    QCOMPARE(QString::fromStdString(t.editor->state.CurrentIndent), indent);
    QMenu* menu = RightClickList(t);
    QCOMPARE(MenuItems(menu), items);
    if (menu != nullptr) menu->close();
  }

  // A right-click (press, release, context-menu event) anywhere on the list shows the menu of the
  // selected line and selects nothing.
  void rightClickKeepsTheSelection_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("clicked");  // -1: the empty space below the last row
    QTest::addColumn<QStringList>("items");
    QTest::newRow("on a text line, Kopf selected") << 0 << 7 << kFullMenu;
    QTest::newRow("on a head line, slot selected") << 11 << 0 << kInsertOnly;
    QTest::newRow("on an end line, message selected") << 8 << 12 << kFullMenu;
    QTest::newRow("below the last row, text line selected") << 3 << -1 << QStringList();
  }

  void rightClickKeepsTheSelection() {
    QFETCH(int, selected);
    QFETCH(int, clicked);
    QFETCH(QStringList, items);
    TestEditor t;
    ShowWithList(t, kGruss);
    ClickRow(t, selected);
    const std::string indent = t.editor->state.CurrentIndent;
    const QPoint pos = clicked >= 0 ? RowCentre(t, clicked) : BelowLastRow(t);
    QMenu* menu = RightClickListAt(t, pos);
    QCOMPARE(MenuItems(menu), items);
    if (menu != nullptr) menu->close();
    QCOMPARE(SelectedRow(t), selected);
    QCOMPARE(t.editor->state.SelectedIndex, selected);
    QCOMPARE(t.editor->state.CurrentIndent, indent);
  }

  void rightClickBeforeAnySelectionSelectsNothing() {
    TestEditor t;
    Main(t)->listPage->convertButton->setFocus();
    ShowWithList(t, kGruss);
    QCOMPARE(RightClickListAt(t, RowCentre(t, 6)), static_cast<QMenu*>(nullptr));
    QCOMPARE(SelectedRow(t), -1);
    QCOMPARE(Main(t)->listPage->contextMenu(), ContextMenu::None);
  }

  // A click that would leave no line selected keeps the selection, so a following Delete acts on the
  // line the user chose and never falls back to the first header.
  void clickThatWouldDeselectKeepsTheSelection_data() {
    QTest::addColumn<bool>("ctrlOnSelected");  // otherwise a click below the last row
    QTest::newRow("click below the last row") << false;
    QTest::newRow("Ctrl+click on the selected row") << true;
  }

  void clickThatWouldDeselectKeepsTheSelection() {
    QFETCH(bool, ctrlOnSelected);
    TestEditor t;
    ShowWithList(t, kGruss);
    ClickRow(t, 8);
    QListView* list = Main(t)->listPage->dialogueList;
    if (ctrlOnSelected) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(t, 8));
    } else {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, BelowLastRow(t));
    }
    QCOMPARE(SelectedRow(t), 8);
    QCOMPARE(t.editor->state.SelectedIndex, 8);
    ChooseFromContextMenu(t, QStringLiteral("Delete"));
    COMPARE_LINES(ListLines(t), Without(kGruss, 8, 2));
  }

  // An empty list (an empty file opened, or every line deleted) becomes a new list: the root slot
  // line, at which a header can be inserted, giving a well-formed list.
  void anEmptyListIsNoDeadEnd_data() {
    QTest::addColumn<bool>("openEmptyFile");  // otherwise the last element is deleted
    QTest::newRow("empty file opened") << true;
    QTest::newRow("every line deleted") << false;
  }

  void anEmptyListIsNoDeadEnd() {
    QFETCH(bool, openEmptyFile);
    TestEditor t;
    if (openEmptyFile) {
      ShowWithList(t, kGruss);
      const QString empty = t.dir.filePath(QStringLiteral("leer.dia"));
      WriteAll(empty, QByteArray());
      t.prompter.openAnswers.push_back(empty);
      ChooseFromToolbarMenu(Main(t)->listMenuButton, QStringLiteral("\u00d6ffnen"));
    } else {
      ShowWithList(t, {"<>Kopf: A | B | ", "    <>"});
      ClickRow(t, 0);
      ChooseFromContextMenu(t, QStringLiteral("Delete"));
    }
    QVERIFY(t.prompter.errors.isEmpty());
    COMPARE_LINES(ListLines(t), Lines{"<>"});
    KopfInput kopf;
    kopf.name = QStringLiteral("Neu");
    kopf.npc = QStringLiteral("Wirt");
    InsertKopf(t, 0, kopf);
    COMPARE_LINES(ListLines(t),
                  (Lines{"<>Kopf: Neu | Wirt | ", "    <>", ":  :Ende von Kopf: \"Neu\"", "<>"}));
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // Only the message dialog closes the insert menu before it opens; the header and own-code dialogs
  // open on top of it, and it has closed once they have.
  void insertMenuClosesBeforeTheDialogOpens_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("menuBehind");
    QTest::newRow("Kopf einfuegen") << 13 << QStringLiteral("BTShowFormKopf") << QStringLiteral("TFormKopf")
                                    << true;
    QTest::newRow("Message einfuegen")
        << 11 << QStringLiteral("BtShowForm2") << QStringLiteral("TFormMessage") << false;
    QTest::newRow("Code einfuegen") << 11 << QStringLiteral("btShowFormCodeInsert")
                                    << QStringLiteral("TFormCodeInsert") << true;
  }

  void insertMenuClosesBeforeTheDialogOpens() {
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(bool, menuBehind);
    TestEditor t;
    ShowWithList(t, kGruss);
    ClickRow(t, row);
    WhenMenuShown([button](InsertMenu* m) { return m->findChild<QAbstractButton*>(button); });
    bool menuVisible = !menuBehind;
    bool shown = false;
    WhenShown(dialog, [&](QDialog* d) {
      shown = true;
      menuVisible = t.editor->insertMenu->isVisible();
      d->reject();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(shown);
    QCOMPARE(menuVisible, menuBehind);
    QVERIFY(!AnyDialogVisible());
  }

  void insertOffersTheButtonsOfTheLevel_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("kopf");  // otherwise "Message einfügen" and "Gespräch beenden"
    QTest::newRow("initial root slot") << Lines{"<>"} << 0 << true;
    QTest::newRow("header head line") << kGruss << 0 << true;
    QTest::newRow("root slot") << kGruss << 13 << true;
    QTest::newRow("header slot") << kGruss << 11 << false;
    QTest::newRow("message head") << kGruss << 8 << false;
    QTest::newRow("condition slot") << kGruss << 4 << false;
    QTest::newRow("own code in condition") << kGruss << 2 << false;
  }

  void insertOffersTheButtonsOfTheLevel() {
    QFETCH(Lines, lines);
    QFETCH(int, row);
    QFETCH(bool, kopf);
    TestEditor t;
    ShowWithList(t, lines);
    ClickRow(t, row);
    bool shown = false;
    WhenShown(QStringLiteral("TFormMenue"), [&](QDialog* d) {
      auto* menu = static_cast<InsertMenu*>(d);
      shown = true;
      QCOMPARE(menu->windowTitle(), QStringLiteral("Men\u00fc"));
      QCOMPARE(menu->headerButton->isEnabled(), kopf);
      QCOMPARE(menu->messageButton->isEnabled(), !kopf);
      QCOMPARE(menu->endConversationButton->isEnabled(), !kopf);
      QVERIFY(menu->ownCodeButton->isEnabled());
      // Closed by its frame: nothing is inserted.
      menu->close();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(shown);
    COMPARE_LINES(ListLines(t), lines);
    QVERIFY(!AnyDialogVisible());
  }

  void editWithoutEditOperationOpensNothing_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("row");
    QTest::newRow("Condition") << kGruss << 1;
    QTest::newRow("Gespraech beenden") << kGruss << 10;
    // A slot line with blanks behind it counts as a head line without a kind word.
    QTest::newRow("slot line with blanks") << Lines{"<>  ", "<>"} << 0;
  }

  void editWithoutEditOperationOpensNothing() {
    QFETCH(Lines, lines);
    QFETCH(int, row);
    TestEditor t;
    ShowWithList(t, lines);
    ClickRow(t, row);
    QCOMPARE(MenuItems(RightClickList(t)), kFullMenu);
    QApplication::activePopupWidget()->close();
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    QVERIFY(!AnyDialogVisible());
    COMPARE_LINES(ListLines(t), lines);
    QCOMPARE(t.editor->state.EditMode, 1);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  void deleteRemovesTheElementAndSelectsTheLineInItsPlace_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<Lines>("after");
    QTest::addColumn<int>("selected");
    QTest::newRow("Kopf: whole block") << kGruss << 0 << Lines{"<>"} << 0;
    QTest::newRow("Condition: through its end line") << kGruss << 1 << Without(kGruss, 1, 5) << 1;
    QTest::newRow("Eigener Code with its line") << kGruss << 2 << Without(kGruss, 2, 2) << 2;
    QTest::newRow("Message with its line") << kGruss << 8 << Without(kGruss, 8, 2) << 8;
    QTest::newRow("Gespraech beenden alone") << kGruss << 10 << Without(kGruss, 10, 1) << 10;
    QTest::newRow("slot line with blanks alone") << Lines{"<>  ", "<>"} << 0 << Lines{"<>"} << 0;
    // A hand-edited list: the head line is the last line; the new last line is selected.
    QTest::newRow("head line as last line") << Lines{"<>", "<>Kopf: A | B | "} << 1 << Lines{"<>"} << 0;
    // Nothing is left: the list is a new list again, with nothing selected.
    QTest::newRow("header without end line")
        << Lines{"<>Kopf: A | B | ", "    <>Message: a, 1 | b : ", "    :  :Message: \"x\""} << 0
        << Lines{"<>"} << -1;
    // A header without its end line takes no element after it.
    QTest::newRow("header without end line before a header")
        << Lines{"<>Kopf: A | B | ", "    <>", "<>Kopf: C | D | ", "    <>", ":  :Ende von Kopf: \"C\"", "<>"}
        << 0 << Lines{"<>Kopf: C | D | ", "    <>", ":  :Ende von Kopf: \"C\"", "<>"} << 0;
    QTest::newRow("header without end line before the root slot")
        << Lines{"<>Kopf: A | B | ", "    <>Message: a, 1 | b : ", "    <>", "<>"} << 0 << Lines{"<>"} << 0;
    QTest::newRow("condition without end line before a message")
        << Lines{"<>Kopf: A | B | ", "    <>Condition:",         "        <>", "    <>Message: a, 1 | b : ",
                 "    <>",           ":  :Ende von Kopf: \"A\"", "<>"}
        << 1
        << Lines{"<>Kopf: A | B | ", "    <>Message: a, 1 | b : ", "    <>", ":  :Ende von Kopf: \"A\"", "<>"}
        << 1;
  }

  void deleteRemovesTheElementAndSelectsTheLineInItsPlace() {
    QFETCH(Lines, lines);
    QFETCH(int, row);
    QFETCH(Lines, after);
    QFETCH(int, selected);
    TestEditor t;
    ShowWithList(t, lines);
    ClickRow(t, row);
    ChooseFromContextMenu(t, QStringLiteral("Delete"));
    COMPARE_LINES(ListLines(t), after);
    QCOMPARE(SelectedRow(t), selected);
    QVERIFY(t.prompter.errors.isEmpty());
    if (selected >= 0) {
      // The context describes the selected line: its menu is the one the line calls for.
      QCOMPARE(t.editor->state.SelectedIndex, selected);
      QVERIFY(Main(t)->listPage->contextMenu() != ContextMenu::None);
    } else {
      QCOMPARE(Main(t)->listPage->contextMenu(), ContextMenu::None);
    }
  }

  // A hand-edited list that ends with a header head line: Edit opens the header, and "Ok" gives it the
  // end line it lacked instead of overwriting a line.
  void editOfAHeadLineThatIsTheLastLine() {
    TestEditor t;
    ShowWithList(t, {"<>", "<>Kopf: A | B | important | "});
    ClickRow(t, 1);
    WhenKopfShown([](HeaderDialog* kopf) {
      QCOMPARE(kopf->nameField->text(), QStringLiteral("A"));
      QCOMPARE(kopf->npcBox->currentText(), QStringLiteral("B"));
      QVERIFY(kopf->importantBox->isChecked());
      QVERIFY(!kopf->expertConditionsBox->isChecked());
      TypeInto(kopf->nameField, QStringLiteral("C"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), (Lines{"<>", "<>Kopf: C | B | important | ", ":  :Ende von Kopf: \"C\""}));
    QCOMPARE(SelectedRow(t), 1);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // A message head line as the last line: the line below the message lies past the end, so the
  // first line is selected after "Ok".
  void editOfAMessageThatIsTheLastLine() {
    TestEditor t;
    const Lines lines{"<>Kopf: A | B | ", "    <>Message: Der Held, 3 | Zu B : "};
    ShowWithList(t, lines);
    ClickRow(t, 1);
    WhenMessageShown([](MessageDialog* form) {
      QCOMPARE(form->speakerBox->currentText(), QStringLiteral("Der Held"));
      QCOMPARE(form->voiceField->text(), QStringLiteral("3"));
      QCOMPARE(form->textBox->toPlainText(), QString());
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), lines);
    QCOMPARE(SelectedRow(t), 0);
    QCOMPARE(t.editor->state.SelectedIndex, 0);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // When SelectedIndex names no line any more, every command reports the index error and changes
  // nothing. (The editor itself never leaves it so; a list replaced under the context would.)
  void commandsOnALineThatIsGoneReportTheIndexError_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");  // the line clicked before the list became shorter
    QTest::newRow("Edit") << QStringLiteral("Edit") << 6;
    QTest::newRow("Delete") << QStringLiteral("Delete") << 6;
    QTest::newRow("Message einfuegen") << QStringLiteral("BtShowForm2") << 6;
    QTest::newRow("Gespraech beenden") << QStringLiteral("btGespraechbeenden") << 6;
    QTest::newRow("Code einfuegen") << QStringLiteral("btShowFormCodeInsert") << 6;
    QTest::newRow("Kopf einfuegen") << QStringLiteral("BTShowFormKopf") << 13;
  }

  void commandsOnALineThatIsGoneReportTheIndexError() {
    QFETCH(QString, command);
    QFETCH(int, row);
    TestEditor t;
    ShowWithList(t, kGruss);
    ClickRow(t, row);
    const Lines shorter{"<>Kopf: A | B | ", "    <>", ":  :Ende von Kopf: \"A\"", "<>"};
    t.editor->list().assign(shorter);
    MainWindow* w = Main(t);
    if (command == QLatin1String("Edit")) {
      w->listPage->editAction->trigger();
    } else if (command == QLatin1String("Delete")) {
      w->listPage->deleteAction->trigger();
    } else {
      // The element dialogs answer "Ok" as they are; the writers then meet the missing line.
      WhenKopfShown([](HeaderDialog*) {});
      WhenCodeShown([](OwnCodeDialog* form) { TypeInto(form->codeBox, QStringLiteral("x")); });
      WhenShown(QStringLiteral("TFormMenue"), [command](QDialog* d) {
        Click(d->findChild<QAbstractButton*>(command));
        CloseIfOpen(d);
      });
      w->listPage->headInsertAction->trigger();
    }
    QVERIFY(!AnyDialogVisible());
    COMPARE_LINES(ListLines(t), shorter);
    QVERIFY2(t.prompter.errors.contains(
                 QStringLiteral("Listenindex \u00fcberschreitet das Maximum (%1)").arg(row)),
             qPrintable(t.prompter.errors.join(QLatin1Char('|'))));
  }
};

QTEST_MAIN(ListCommandsTest)
#include "test_list_commands.moc"

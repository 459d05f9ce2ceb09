// The dialogue list from the keyboard: the keys of its context menus and where the menus show them,
// the context-menu key, moving and duplicating elements; and the insert menu and the dialogs worked
// by Tab, Return and Escape.

#include "forms/options_dialog.h"
#include "list/list_history.h"
#include "program/editor.h"
#include "support/driving.h"
#include "widgets/gradient_tool_button.h"

using namespace pw;
using namespace pw::test;

namespace {

const Lines kList = {
    "<>Kopf: DIA_Wirt_Hallo | Wirt | ",          // 0
    "    <>Condition:",                          // 1
    "        <>",                                // 2
    "    :  :Ende von Condition:",               // 3
    "    <>Message: Der Held, 15 | Zu Wirt : ",  // 4
    "    :  :Message: \"Hallo!\"",               // 5
    "    <>Eigener Code: ",                      // 6
    "    :  :Code: B_GivePlayerXP (5);",         // 7
    "    <>Message: Wirt, 5 | Zum Helden : ",    // 8
    "    :  :Message: \"Was willst du?\"",       // 9
    "    <>",                                    // 10
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",     // 11
    "<>Kopf: DIA_Wirt_Exit | Wirt | ",           // 12
    "    <>Gespr\xe4"
    "ch beenden:",                           // 13
    "    <>",                                // 14
    ":  :Ende von Kopf: \"DIA_Wirt_Exit\"",  // 15
    "<>",                                    // 16
};

Lines Part(int first, int n) { return Lines(kList.begin() + first, kList.begin() + first + n); }

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The objectNames that the focus visits, starting where the dialog put it and pressing Tab `n` times.
QStringList FocusChain(int n) {
  QStringList names;
  for (int i = 0; i <= n; ++i) {
    QWidget* focus = QApplication::focusWidget();
    names << (focus != nullptr ? focus->objectName() : QStringLiteral("(none)"));
    if (i < n) Press(Qt::Key_Tab);
  }
  return names;
}

}  // namespace

class ListKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    CancelPendingDialogActions();
    QVERIFY(!AnyDialogVisible());
  }

  // Einfg, Return, Enter, F2 and Entf do what the selected line's context menu offers, and nothing
  // where it does not offer it. A dialog that opens is closed by Escape, which writes nothing.
  void keysOfTheContextMenus_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens");  // objectName of the dialog, or empty
    QTest::addColumn<Lines>("after");
    QTest::newRow("Einfg on the root slot") << 16 << int(Qt::Key_Insert) << "TFormMenue" << kList;
    QTest::newRow("Einfg on a head line") << 4 << int(Qt::Key_Insert) << "TFormMenue" << kList;
    QTest::newRow("Einfg on a text line") << 5 << int(Qt::Key_Insert) << "" << kList;
    QTest::newRow("Return on a message") << 4 << int(Qt::Key_Return) << "TFormMessage" << kList;
    QTest::newRow("Enter on a header") << 0 << int(Qt::Key_Enter) << "TFormKopf" << kList;
    QTest::newRow("F2 on own code") << 6 << int(Qt::Key_F2) << "TFormCodeInsert" << kList;
    QTest::newRow("F2 on a slot line") << 10 << int(Qt::Key_F2) << "" << kList;
    QTest::newRow("Entf on a message") << 8 << int(Qt::Key_Delete) << "" << Join({Part(0, 8), Part(10, 7)});
    QTest::newRow("Entf on a header") << 12 << int(Qt::Key_Delete) << "" << Join({Part(0, 12), Part(16, 1)});
    QTest::newRow("Entf on a slot line") << 10 << int(Qt::Key_Delete) << "" << kList;
    QTest::newRow("Entf on an end line") << 11 << int(Qt::Key_Delete) << "" << kList;
  }

  void keysOfTheContextMenus() {
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QString, opens);
    QFETCH(Lines, after);
    TestEditor t;
    ShowWithList(t, kList);
    FocusRow(t, row);
    QString shown;
    for (const char* name : {"TFormMenue", "TFormMessage", "TFormKopf", "TFormCodeInsert"}) {
      WhenShown(QString::fromLatin1(name), [&shown](QDialog* d) {
        shown = d->objectName();
        Press(Qt::Key_Escape);
      });
    }
    Press(Qt::Key(key));
    QCOMPARE(shown, opens);
    COMPARE_LINES(ListLines(t), after);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // The menus show each key beside its entry, in German.
  void menusShowTheKeys() {
    TestEditor t;
    MainWindow* w = Main(t);
    const auto shown = [](QAction* action) { return action->shortcut().toString(QKeySequence::NativeText); };
    QCOMPARE(shown(w->listPage->slotInsertAction), QStringLiteral("Einfg"));
    QCOMPARE(shown(w->listPage->headInsertAction), QStringLiteral("Einfg"));
    QCOMPARE(shown(w->listPage->editAction), QStringLiteral("Eingabe"));
    QCOMPARE(w->listPage->editAction->shortcuts().value(1).toString(QKeySequence::NativeText),
             QStringLiteral("F2"));
    QCOMPARE(shown(w->listPage->deleteAction), QStringLiteral("Entf"));
    QCOMPARE(shown(w->listPage->moveUpAction), QStringLiteral("Alt+Pfeil hoch"));
    QCOMPARE(shown(w->listPage->moveDownAction), QStringLiteral("Alt+Pfeil runter"));
    QCOMPARE(shown(w->listPage->duplicateAction), QStringLiteral("Strg+D"));
    QVERIFY(w->listPage->headMenu->actions().contains(w->listPage->moveUpAction));
    QVERIFY(w->listPage->headMenu->actions().contains(w->listPage->duplicateAction));
  }

  // The context-menu key and Umschalt+F10 open the selected line's menu below that line.
  void contextMenuKeyOpensTheSelectedLinesMenu_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shiftF10");
    QTest::addColumn<QString>("menu");
    QTest::newRow("menu key on a head line") << 4 << false << "PopupMenu2";
    QTest::newRow("Umschalt+F10 on a head line") << 12 << true << "PopupMenu2";
    QTest::newRow("menu key on a slot line") << 14 << false << "PopupMenu1";
    QTest::newRow("Umschalt+F10 on a text line") << 5 << true << "";
  }

  void contextMenuKeyOpensTheSelectedLinesMenu() {
    QFETCH(int, row);
    QFETCH(bool, shiftF10);
    QFETCH(QString, menu);
    TestEditor t;
    ShowWithList(t, kList);
    FocusRow(t, row);
    if (shiftF10) {
      Press(Qt::Key_F10, Qt::ShiftModifier);
    } else {
      Press(Qt::Key_Menu);
    }
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(popup != nullptr ? popup->objectName() : QString(), menu);
    if (popup == nullptr) return;
    // Below the selected line, not where the mouse happens to be.
    QListView* list = Main(t)->listPage->dialogueList;
    const QRect line = list->visualRect(list->model()->index(row, 0));
    const QPoint lineBottom = list->viewport()->mapToGlobal(line.bottomLeft());
    QVERIFY2(
        qAbs(popup->geometry().top() - lineBottom.y()) <= line.height(),
        qPrintable(
            QStringLiteral("menu at %1, line ends at %2").arg(popup->geometry().top()).arg(lineBottom.y())));
    // Escape (to the menu, which has the keyboard while it is open) closes it and changes nothing.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    COMPARE_LINES(ListLines(t), kList);
  }

  // Nothing selected yet: the list focused from the keyboard selects its first line, so the key opens
  // that line's menu at once.
  void contextMenuKeyWithoutSelection() {
    TestEditor t;
    Main(t)->listPage->convertButton->setFocus();
    ShowWithList(t, kList);
    Main(t)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main(t)));
    QCOMPARE(SelectedRow(t), -1);
    Main(t)->listPage->dialogueList->setFocus(Qt::TabFocusReason);
    QCOMPARE(SelectedRow(t), 0);
    QTest::keyClick(Main(t)->listPage->dialogueList, Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu, Main(t)->listPage->currentPopupMenu());
    menu->close();
  }

  // Alt+Pfeil hoch/runter: the element with its block past its neighbour of the same level; it stays
  // selected; where no move is allowed nothing happens.
  void altArrowsMoveTheElement_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<Lines>("after");
    QTest::addColumn<int>("selected");
    QTest::newRow("code up past a message")
        << 6 << true << Join({Part(0, 4), Part(6, 2), Part(4, 2), Part(8, 9)}) << 4;
    QTest::newRow("code down past a message")
        << 6 << false << Join({Part(0, 6), Part(8, 2), Part(6, 2), Part(10, 7)}) << 8;
    QTest::newRow("header down past header")
        << 0 << false << Join({Part(12, 4), Part(0, 12), Part(16, 1)}) << 4;
    QTest::newRow("header up past header")
        << 12 << true << Join({Part(12, 4), Part(0, 12), Part(16, 1)}) << 0;
    QTest::newRow("message never above the condition") << 4 << true << kList << 4;
    QTest::newRow("message never below the slot line") << 8 << false << kList << 8;
    QTest::newRow("condition block stays first") << 1 << false << kList << 1;
    QTest::newRow("last header stays above the root slot") << 12 << false << kList << 12;
    QTest::newRow("slot line") << 10 << true << kList << 10;
    QTest::newRow("text line") << 5 << true << kList << 5;
  }

  void altArrowsMoveTheElement() {
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(Lines, after);
    QFETCH(int, selected);
    TestEditor t;
    ShowWithList(t, kList);
    FocusRow(t, row);
    Press(up ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    COMPARE_LINES(ListLines(t), after);
    QCOMPARE(SelectedRow(t), selected);
    QCOMPARE(t.editor->state.SelectedIndex, selected);
    const bool moved = after != kList;
    QCOMPARE(Main(t)->listPage->history().stepCount(), moved ? 1 : 0);
    if (moved) {
      QCOMPARE(Main(t)->listPage->history().undoName(), QStringLiteral("Verschieben"));
      // The moved head line is selected with its context: its menu, its indent.
      QCOMPARE(Main(t)->listPage->contextMenu(), ContextMenu::Full);
    }
  }

  // The context menu's entries do the same, and are disabled where nothing would happen.
  void moveEntriesOfTheContextMenu() {
    TestEditor t;
    ShowWithList(t, kList);
    ClickRow(t, 4);
    QMenu* menu = RightClickList(t);
    QVERIFY(menu != nullptr);
    QVERIFY(!Main(t)->listPage->moveUpAction->isEnabled());
    QVERIFY(Main(t)->listPage->moveDownAction->isEnabled());
    QVERIFY(Main(t)->listPage->duplicateAction->isEnabled());
    menu->close();
    ChooseFromContextMenu(t, QStringLiteral("Nach unten verschieben"));
    COMPARE_LINES(ListLines(t), Join({Part(0, 4), Part(6, 2), Part(4, 2), Part(8, 9)}));
    QCOMPARE(SelectedRow(t), 6);
    ClickRow(t, 1);
    QVERIFY(RightClickList(t) != nullptr);
    QVERIFY(!Main(t)->listPage->moveUpAction->isEnabled());
    QVERIFY(!Main(t)->listPage->moveDownAction->isEnabled());
    QVERIFY(!Main(t)->listPage->duplicateAction->isEnabled());
    QApplication::activePopupWidget()->close();
  }

  // Strg+D: a copy below the element, selected; a header copy named uniquely with its end line.
  void ctrlDDuplicates_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<Lines>("after");
    QTest::addColumn<int>("selected");
    Lines copy = Part(12, 4);
    copy.front() = "<>Kopf: DIA_Wirt_Exit_2 | Wirt | ";
    copy.back() = ":  :Ende von Kopf: \"DIA_Wirt_Exit_2\"";
    QTest::newRow("header") << 12 << Join({Part(0, 16), copy, Part(16, 1)}) << 16;
    QTest::newRow("message") << 4 << Join({Part(0, 6), Part(4, 2), Part(6, 11)}) << 6;
    QTest::newRow("end of conversation") << 13 << Join({Part(0, 14), Part(13, 4)}) << 14;
    QTest::newRow("condition: nothing") << 1 << kList << 1;
    QTest::newRow("slot line: nothing") << 14 << kList << 14;
  }

  void ctrlDDuplicates() {
    QFETCH(int, row);
    QFETCH(Lines, after);
    QFETCH(int, selected);
    TestEditor t;
    ShowWithList(t, kList);
    FocusRow(t, row);
    Press(Qt::Key_D, Qt::ControlModifier);
    COMPARE_LINES(ListLines(t), after);
    QCOMPARE(SelectedRow(t), selected);
    QCOMPARE(Main(t)->listPage->history().stepCount(), after == kList ? 0 : 1);
    if (after != kList) {
      // One step: undo takes the whole copy back and selects the original again.
      Press(Qt::Key_Z, Qt::ControlModifier);
      COMPARE_LINES(ListLines(t), kList);
      QCOMPARE(SelectedRow(t), row);
    }
  }

  // The insert menu: the focus on the first button offered, Tab through the offered buttons, Return
  // on the focused one, Escape closes it and inserts nothing.
  void insertMenuFromTheKeyboard() {
    TestEditor t;
    ShowWithList(t, kList);
    FocusRow(t, 14);
    QStringList chain;
    WhenShown(QStringLiteral("TFormMenue"), [&chain](QDialog* d) {
      chain = FocusChain(3);
      Press(Qt::Key_Escape);
      CloseIfOpen(d);
    });
    Press(Qt::Key_Insert);
    QCOMPARE(chain,
             (QStringList{"BtShowForm2", "btGespraechbeenden", "btShowFormCodeInsert", "BtShowForm2"}));
    COMPARE_LINES(ListLines(t), kList);

    WhenShown(QStringLiteral("TFormMenue"), [](QDialog* d) {
      Press(Qt::Key_Tab);
      Press(Qt::Key_Return);  // "Gespräch beenden"
      CloseIfOpen(d);
    });
    Main(t)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main(t)));
    Press(Qt::Key_Insert);
    QCOMPARE(ListLines(t)[14], kList[13]);
    QCOMPARE(ListLines(t).size(), kList.size() + 1);
  }

  // Each element dialog opens with the focus in its first field and Tab walks its controls in
  // reading order; Escape closes it and writes nothing.
  void dialogsFromTheKeyboard_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("chain");
    QTest::newRow("header") << 0 << "TFormKopf"
                            << QStringList{"EdKopfName",        "comboNPCName",      "btnpcsuchen",
                                           "EdDescription",     "cbImportant",       "cbpermanent",
                                           "cbProfiConditions", "MemoWeitereFelder", "BtOk",
                                           "EdKopfName"};
    QTest::newRow("message") << 4 << "TFormMessage" << QStringList{"ComboBox1",    "Edvoicenummerself",
                                                                   "ComboBox2",    "btshowFormvoices",
                                                                   "btnpcsuchen",  "btnpcsuchen2",
                                                                   "EdSounddatei", "Memo1",
                                                                   "BtOk",         "ComboBox1"};
    QTest::newRow("own code") << 6 << "TFormCodeInsert" << QStringList{"Memo1", "btCodeEinfuegen", "Memo1"};
  }

  void dialogsFromTheKeyboard() {
    QFETCH(int, row);
    QFETCH(QString, dialog);
    QFETCH(QStringList, chain);
    TestEditor t;
    ShowWithList(t, kList);
    FocusRow(t, row);
    QStringList visited;
    WhenShown(dialog, [&](QDialog* d) {
      // The "npc?" buttons as with the NPC lists in place (without them start-up disables them).
      for (QPushButton* button : d->findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QLatin1String("btnpcsuchen"))) button->setEnabled(true);
      }
      visited = FocusChain(static_cast<int>(chain.size()) - 1);
      // Text typed into the first field, then Escape: nothing is written.
      Press(Qt::Key_Tab);
      Press(Qt::Key_X);
      Press(Qt::Key_Escape);
      CloseIfOpen(d);
    });
    Press(Qt::Key_Return);
    QCOMPARE(visited, chain);
    QVERIFY(!AnyDialogVisible());
    COMPARE_LINES(ListLines(t), kList);
    QCOMPARE(Main(t)->listPage->history().stepCount(), 0);
  }

  // The options dialog: Return on the focused "Abbrechen" cancels, Escape too; the switches stay.
  void optionsDialogFromTheKeyboard() {
    TestEditor t;
    ShowWithList(t, kList);
    const int before = t.editor->settings.SearchHeads;
    for (const bool escape : {false, true}) {
      WhenShown(QStringLiteral("TFormOptions"), [escape](QDialog* d) {
        auto* options = static_cast<OptionsDialog*>(d);
        options->searchHeadsBox->setFocus();
        Press(Qt::Key_Space);  // toggles the switch
        if (escape) {
          Press(Qt::Key_Escape);
        } else {
          for (int i = 0; i < 12 && QApplication::focusWidget() != options->cancelButton; ++i)
            Press(Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(options->cancelButton));
          Press(Qt::Key_Return);
        }
        CloseIfOpen(d);
      });
      QTest::mouseClick(Main(t)->optionsButton, Qt::LeftButton);
      QCOMPARE(t.editor->settings.SearchHeads, before);
    }
  }
};

QTEST_MAIN(ListKeysTest)
#include "test_list_keys.moc"

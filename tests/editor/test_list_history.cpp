// Undo and redo of the dialogue list: a piece of editing done with real keys and clicks, taken back
// step by step and done again; what each step holds; the menu entries; "Öffnen" and a running
// conversion; the code view's own text undo.

#include <QUndoStack>

#include "common/sample_lists.h"
#include "list/list_history.h"
#include "program/editor.h"
#include "support/driving.h"
#include "widgets/gradient_tool_button.h"
#include "window/code_view.h"

using namespace pw;
using namespace pw::test;

namespace {

const QString kUndo = QStringLiteral("R\u00fcckg\u00e4ngig");
const QString kRedo = QStringLiteral("Wiederholen");

// The list with its selected line and selection context, as the user sees them.
struct View {
  Lines lines;
  int selectedRow = -1;
  int selectedIndex = 0;
  std::string indent;
  ContextMenu menu = ContextMenu::None;
};

View Look(TestEditor& t) {
  return {ListLines(t), SelectedRow(t), t.editor->state.SelectedIndex, t.editor->state.CurrentIndent,
          Main(t)->listPage->contextMenu()};
}

#define COMPARE_VIEW(actual, expected)                                                \
  do {                                                                                \
    const View va_ = (actual);                                                        \
    const View ve_ = (expected);                                                      \
    COMPARE_LINES(va_.lines, ve_.lines);                                              \
    QCOMPARE(va_.selectedRow, ve_.selectedRow);                                       \
    QCOMPARE(va_.selectedIndex, ve_.selectedIndex);                                   \
    QCOMPARE(QString::fromStdString(va_.indent), QString::fromStdString(ve_.indent)); \
    QCOMPARE(va_.menu, ve_.menu);                                                     \
  } while (false)

// The main window active with the list focused, as after a click into it.
void FocusList(TestEditor& t) {
  MainWindow* w = Main(t);
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
  w->listPage->dialogueList->setFocus(Qt::OtherFocusReason);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->listPage->dialogueList));
}

// A key pressed on whatever has the keyboard focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY2(focus != nullptr, "nothing has the focus");
  QTest::keyClick(focus, key, modifiers);
}

// A key on the list. The offscreen platform gives the main window no activation back when a modal
// dialog closes, as a desktop does; this does it, and the list must then have kept the focus.
void PressOnList(TestEditor& t, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  MainWindow* w = Main(t);
  if (QApplication::activeWindow() != w) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
  }
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->listPage->dialogueList));
  Press(key, modifiers);
}

void TypeText(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      QTest::keyClick(focus, Qt::Key_Return);
    } else {
      QTest::keyClick(focus, c.toLatin1());
    }
  }
}

// In an open dialog: Tab until `target` has the focus (at most `limit` presses), then Return.
void TabToAndPress(QWidget* target, int limit = 12) {
  for (int i = 0; i < limit && QApplication::focusWidget() != target; ++i) Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), target);
  Press(Qt::Key_Return);
}

// Once the insert menu opens: Tab to `button` and press Return on it.
void WhenMenuShownPress(std::function<QAbstractButton*(InsertMenu*)> button) {
  WhenShown(QStringLiteral("TFormMenue"), [button](QDialog* d) {
    auto* menu = static_cast<InsertMenu*>(d);
    TabToAndPress(button(menu), 6);
    CloseIfOpen(menu);
  });
}

// The message dialog filled from the keyboard: a click into the text box, the text typed, Tab to
// "Ok" and Return.
void WhenMessageTyped(const QString& voice, const QString& text) {
  WhenShown(QStringLiteral("TFormMessage"), [voice, text](QDialog* d) {
    auto* form = static_cast<MessageDialog*>(d);
    QTest::mouseClick(form->voiceField, Qt::LeftButton);
    form->voiceField->selectAll();
    TypeText(voice);
    QTest::mouseClick(form->textBox->viewport(), Qt::LeftButton);
    TypeText(text);
    TabToAndPress(form->okButton);
    CloseIfOpen(form);
  });
}

const Lines kStart = {
    "<>Kopf: DIA_Wirt_Exit | Wirt | permanent | \"Ende\" | ",
    "    <>Gespr\xe4"
    "ch beenden:",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Exit\"",
    "<>",
};

}  // namespace

class ListHistoryTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    CancelPendingDialogActions();
    QVERIFY(!AnyDialogVisible());
  }

  // A realistic piece of editing, by mouse and keys; then every step undone back to the start and
  // done again, the whole list and the selection compared after each.
  void editingSessionUndoesAndRedoesEveryStep() {
    TestEditor t;
    ShowWithList(t, kStart);
    FocusList(t);
    MainWindow* w = Main(t);
    std::vector<View> before, after;
    QStringList names;
    auto step = [&](const QString& name, const std::function<void()>& command) {
      before.push_back(Look(t));
      command();
      QVERIFY(!AnyDialogVisible());
      after.push_back(Look(t));
      names << name;
      QCOMPARE(w->listPage->history().stepCount(), names.size());
      QCOMPARE(w->listPage->undoAction->text(), kUndo + QStringLiteral(": ") + name);
      QVERIFY(t.prompter.errors.isEmpty());
    };

    // 1. A header at the root slot line: right-click, Insert, "Kopf einfügen" by mouse.
    ClickRow(t, 4);
    step(QStringLiteral("Kopf einf\u00fcgen"), [&] {
      WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
      WhenShown(QStringLiteral("TFormKopf"), [](QDialog* d) {
        auto* kopf = static_cast<HeaderDialog*>(d);
        KopfInput in;
        in.name = QStringLiteral("DIA_Wirt_Hallo");
        in.npc = QStringLiteral("Wirt");
        in.description = QStringLiteral("Hallo!");
        FillKopf(kopf, in);
        Click(kopf->okButton);
        CloseIfOpen(kopf);
      });
      ChooseFromContextMenu(t, QStringLiteral("Insert"));
    });
    QCOMPARE(ListLines(t)[4], std::string("<>Kopf: DIA_Wirt_Hallo | Wirt | \"Hallo!\" | "));

    // 2. and 3. Two messages at its slot line, by keys: Einfg, Return on "Message einfügen", the
    // dialog typed into.
    ClickRow(t, 5);
    step(QStringLiteral("Message einf\u00fcgen"), [&] {
      WhenMenuShownPress([](InsertMenu* m) { return m->messageButton; });
      WhenMessageTyped(QStringLiteral("15"), QStringLiteral("Hallo!"));
      PressOnList(t, Qt::Key_Insert);
    });
    step(QStringLiteral("Message einf\u00fcgen"), [&] {
      WhenMenuShownPress([](InsertMenu* m) { return m->messageButton; });
      WhenMessageTyped(QStringLiteral("5"), QStringLiteral("Was willst du?"));
      PressOnList(t, Qt::Key_Insert);
    });
    // 4. Own code at the slot line.
    step(QStringLiteral("Code einf\u00fcgen"), [&] {
      WhenMenuShownPress([](InsertMenu* m) { return m->ownCodeButton; });
      WhenShown(QStringLiteral("TFormCodeInsert"), [](QDialog* d) {
        auto* form = static_cast<OwnCodeDialog*>(d);
        QTest::mouseClick(form->codeBox->viewport(), Qt::LeftButton);
        TypeText(QStringLiteral("B_GiveInvItems (self, other, ItMi_Gold, 5);"));
        TabToAndPress(form->insertButton);
        CloseIfOpen(form);
      });
      PressOnList(t, Qt::Key_Insert);
    });
    const Lines written = {
        "<>Kopf: DIA_Wirt_Hallo | Wirt | \"Hallo!\" | ",
        "    <>Message: Der Held, 15 | Zu Wirt : ",
        "    :  :Message: \"Hallo!\"",
        "    <>Message: Der Held, 5 | Zu Wirt : ",
        "    :  :Message: \"Was willst du?\"",
        "    <>Eigener Code: ",
        "    :  :Code: B_GiveInvItems (self, other, ItMi_Gold, 5);",
        "    <>",
        ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    };
    COMPARE_LINES(Lines(ListLines(t).begin() + 4, ListLines(t).end() - 1), written);

    // 5. The second message up, by Alt+Pfeil hoch; it stays selected.
    ClickRow(t, 7);
    step(QStringLiteral("Verschieben"), [&] { PressOnList(t, Qt::Key_Up, Qt::AltModifier); });
    QCOMPARE(SelectedRow(t), 5);
    QCOMPARE(ListLines(t)[5], written[3]);

    // 6. The header's text edited, by F2.
    ClickRow(t, 4);
    step(QStringLiteral("Kopf bearbeiten"), [&] {
      WhenShown(QStringLiteral("TFormKopf"), [](QDialog* d) {
        auto* kopf = static_cast<HeaderDialog*>(d);
        QTest::mouseClick(kopf->choiceTextField, Qt::LeftButton);
        kopf->choiceTextField->selectAll();
        TypeText(QStringLiteral("Hallo, Wirt!"));
        TabToAndPress(kopf->okButton);
        CloseIfOpen(kopf);
      });
      PressOnList(t, Qt::Key_F2);
    });

    // 7. The header duplicated, by Strg+D: the copy below it, renamed and selected.
    step(QStringLiteral("Duplizieren"), [&] { PressOnList(t, Qt::Key_D, Qt::ControlModifier); });
    QCOMPARE(SelectedRow(t), 13);
    QCOMPARE(ListLines(t)[13], std::string("<>Kopf: DIA_Wirt_Hallo_2 | Wirt | \"Hallo, Wirt!\" | "));
    QCOMPARE(ListLines(t)[21], std::string(":  :Ende von Kopf: \"DIA_Wirt_Hallo_2\""));

    // 8. A message of the copy deleted, by Entf; 9. the old header deleted by its context menu.
    ClickRow(t, 16);
    step(QStringLiteral("L\u00f6schen"), [&] { PressOnList(t, Qt::Key_Delete); });
    ClickRow(t, 0);
    step(QStringLiteral("L\u00f6schen"), [&] { ChooseFromContextMenu(t, QStringLiteral("Delete")); });
    QCOMPARE(ListLines(t).size(), size_t(17));

    // Every step back, by Strg+Z: the list and the selection as before that step.
    FocusList(t);
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i) {
      QCOMPARE(w->listPage->undoAction->text(), kUndo + QStringLiteral(": ") + names[i]);
      PressOnList(t, Qt::Key_Z, Qt::ControlModifier);
      COMPARE_VIEW(Look(t), before[static_cast<size_t>(i)]);
    }
    COMPARE_LINES(ListLines(t), kStart);
    QVERIFY(!w->listPage->undoAction->isEnabled());
    QCOMPARE(w->listPage->undoAction->text(), kUndo);
    // Nothing more to take back: the key changes nothing.
    PressOnList(t, Qt::Key_Z, Qt::ControlModifier);
    COMPARE_LINES(ListLines(t), kStart);

    // And every step again, by Strg+Y and Strg+Umschalt+Z in turn.
    for (int i = 0; i < names.size(); ++i) {
      QCOMPARE(w->listPage->redoAction->text(), kRedo + QStringLiteral(": ") + names[i]);
      if (i % 2 == 0) {
        PressOnList(t, Qt::Key_Y, Qt::ControlModifier);
      } else {
        PressOnList(t, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      }
      COMPARE_VIEW(Look(t), after[static_cast<size_t>(i)]);
    }
    QVERIFY(!w->listPage->redoAction->isEnabled());
    QCOMPARE(w->listPage->redoAction->text(), kRedo);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // One user command is one step, however many lines it writes, replaces or removes.
  void oneCommandIsOneStep_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<Lines>("expected");
    const Lines withCondition = {"<>Kopf: A | W | ",
                                 "    <>Condition:",
                                 "        <>Eigener Code: ",
                                 "        :  :Code: return 1;",
                                 "        <>",
                                 "    :  :Ende von Condition:",
                                 "    <>",
                                 ":  :Ende von Kopf: \"A\"",
                                 "<>"};
    QTest::newRow("header with condition block inserted")
        << Lines{"<>"} << 0 << QStringLiteral("insert profi header")
        << Lines{"<>Kopf: B | W | ", "    <>Condition:",         "        <>", "    :  :Ende von Condition:",
                 "    <>",           ":  :Ende von Kopf: \"B\"", "<>"};
    QTest::newRow("header renamed and its condition block removed")
        << withCondition << 0 << QStringLiteral("edit header")
        << Lines{"<>Kopf: B | W | ", "    <>", ":  :Ende von Kopf: \"B\"", "<>"};
    QTest::newRow("header deleted") << withCondition << 0 << QStringLiteral("delete") << Lines{"<>"};
    QTest::newRow("own code rewritten") << withCondition << 2 << QStringLiteral("edit code")
                                        << Lines{"<>Kopf: A | W | ",
                                                 "    <>Condition:",
                                                 "        <>Eigener Code: ",
                                                 "        :  :Code: a",
                                                 "        :  :Code: b",
                                                 "        <>",
                                                 "    :  :Ende von Condition:",
                                                 "    <>",
                                                 ":  :Ende von Kopf: \"A\"",
                                                 "<>"};
  }

  void oneCommandIsOneStep() {
    QFETCH(Lines, lines);
    QFETCH(int, row);
    QFETCH(QString, command);
    QFETCH(Lines, expected);
    TestEditor t;
    ShowWithList(t, lines);
    ClickRow(t, row);
    const View start = Look(t);
    if (command == QLatin1String("insert profi header")) {
      WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
      WhenKopfShown([](HeaderDialog* kopf) {
        KopfInput in;
        in.name = QStringLiteral("B");
        in.npc = QStringLiteral("W");
        in.profi = true;
        FillKopf(kopf, in);
      });
      ChooseFromContextMenu(t, QStringLiteral("Insert"));
    } else if (command == QLatin1String("edit header")) {
      WhenKopfShown([](HeaderDialog* kopf) {
        TypeInto(kopf->nameField, QStringLiteral("B"));
        ClickCheckBox(kopf->expertConditionsBox);
      });
      ChooseFromContextMenu(t, QStringLiteral("Edit"));
    } else if (command == QLatin1String("edit code")) {
      WhenCodeShown([](OwnCodeDialog* form) { TypeInto(form->codeBox, QStringLiteral("a\nb")); });
      ChooseFromContextMenu(t, QStringLiteral("Edit"));
    } else {
      ChooseFromContextMenu(t, QStringLiteral("Delete"));
    }
    COMPARE_LINES(ListLines(t), expected);
    const View done = Look(t);
    MainWindow* w = Main(t);
    QCOMPARE(w->listPage->history().stepCount(), 1);
    w->listPage->undoAction->trigger();
    COMPARE_VIEW(Look(t), start);
    QVERIFY(!w->listPage->history().canUndo());
    w->listPage->redoAction->trigger();
    COMPARE_VIEW(Look(t), done);
  }

  // A dialog closed without "Ok" and a command that finds nothing to do leave no step.
  void commandsThatChangeNothingLeaveNoStep() {
    TestEditor t;
    ShowWithList(t, kStart);
    ClickRow(t, 0);
    WhenShown(QStringLiteral("TFormKopf"), [](QDialog* d) { d->reject(); });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    ClickRow(t, 1);
    FocusList(t);
    PressOnList(t, Qt::Key_Up, Qt::AltModifier);  // the first element of its header
    COMPARE_LINES(ListLines(t), kStart);
    QCOMPARE(Main(t)->listPage->history().stepCount(), 0);
    QVERIFY(!Main(t)->listPage->undoAction->isEnabled());
  }

  // The entries of the "Plauderwerk Code" menu name the step and are disabled when there is none.
  void menuEntriesNameTheStep() {
    TestEditor t;
    ShowWithList(t, kStart);
    MainWindow* w = Main(t);
    QCOMPARE(w->listPage->undoAction->text(), kUndo);
    QCOMPARE(w->listPage->redoAction->text(), kRedo);
    QVERIFY(!w->listPage->undoAction->isEnabled());
    QVERIFY(!w->listPage->redoAction->isEnabled());
    QCOMPARE(w->listPage->undoAction->shortcut().toString(QKeySequence::NativeText),
             QStringLiteral("Strg+Z"));
    QCOMPARE(w->listPage->redoAction->shortcuts().size(), 2);
    QCOMPARE(w->listPage->redoAction->shortcuts()[1].toString(QKeySequence::NativeText),
             QStringLiteral("Strg+Umschalt+Z"));

    InsertGespraechBeenden(t, 2);
    QCOMPARE(w->listPage->undoAction->text(), kUndo + QStringLiteral(": Gespr\u00e4ch beenden"));
    QVERIFY(w->listPage->undoAction->isEnabled());

    // Chosen from the toolbar menu, by mouse.
    QTest::mouseClick(w->listMenuButton, Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu == w->listFileMenu);
    QVERIFY(menu->actions().contains(w->listPage->undoAction));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w->listPage->undoAction).center());
    COMPARE_LINES(ListLines(t), kStart);
    QVERIFY(!w->listPage->undoAction->isEnabled());
    QCOMPARE(w->listPage->redoAction->text(), kRedo + QStringLiteral(": Gespr\u00e4ch beenden"));
    QVERIFY(w->listPage->redoAction->isEnabled());
  }

  // "Öffnen" starts a new history: nothing of the old list can be undone into the new one.
  void openingAFileStartsANewHistory() {
    TestEditor t;
    ShowWithList(t, kStart);
    InsertGespraechBeenden(t, 2);
    QVERIFY(Main(t)->listPage->history().canUndo());
    const QString other = t.dir.filePath(QStringLiteral("other.dia"));
    WriteAll(other, "<>Kopf: X | Y | \r\n    <>\r\n:  :Ende von Kopf: \"X\"\r\n<>\r\n");
    t.prompter.openAnswers.push_back(other);
    t.prompter.choices.push_back(1);  // "Verwerfen": the changed list goes
    Main(t)->onOpenList();
    const Lines opened = {"<>Kopf: X | Y | ", "    <>", ":  :Ende von Kopf: \"X\"", "<>"};
    COMPARE_LINES(ListLines(t), opened);
    QVERIFY(!Main(t)->listPage->history().canUndo());
    QVERIFY(!Main(t)->listPage->undoAction->isEnabled());
    FocusList(t);
    PressOnList(t, Qt::Key_Z, Qt::ControlModifier);
    COMPARE_LINES(ListLines(t), opened);
  }

  // While a conversion lets window events through, undo, redo and the list's keys are refused.
  void undoAndTheKeysAreRefusedDuringAConversion() {
    TestEditor t;
    t.prompter.messages.clear();
    MainWindow* w = Main(t);
    ShowWithList(t, ManyHeaders(50000, true));
    ClickRow(t, 4);
    FocusList(t);
    PressOnList(t, Qt::Key_Delete);  // one step to take back
    PressOnList(t, Qt::Key_Z, Qt::ControlModifier);
    PressOnList(t, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->model()->count(), 199997);
    ClickRow(t, 4);
    const Lines start = ListLines(t);
    bool ranDuringTheRun = false;
    QTimer::singleShot(0, [&] {
      ranDuringTheRun = w->converting();
      for (const auto& [key, modifiers] :
           std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Z, Qt::ControlModifier},
                                                                  {Qt::Key_Y, Qt::ControlModifier},
                                                                  {Qt::Key_Down, Qt::AltModifier},
                                                                  {Qt::Key_D, Qt::ControlModifier},
                                                                  {Qt::Key_Delete, Qt::NoModifier}}) {
        QTest::keyClick(w->listPage->dialogueList, key, modifiers);
      }
      w->listPage->onUndo();
    });
    w->onConvert();
    QVERIFY(ranDuringTheRun);
    QVERIFY(ListLines(t) == start);
    QVERIFY(w->listPage->history().canUndo());
    QVERIFY(!w->listPage->history().canRedo());
  }

  // In the code view Strg+Z takes back typing there, not a change of the list.
  void codeViewKeepsItsOwnUndo() {
    TestEditor t;
    ShowWithList(t, kStart);
    InsertGespraechBeenden(t, 2);
    MainWindow* w = Main(t);
    const Lines written = ListLines(t);
    w->pages->setCurrentIndex(1);
    w->codeView->setFocus();
    QTest::keyClicks(w->codeView, QStringLiteral("abc"));
    QCOMPARE(w->codeView->text(), QStringLiteral("abc"));
    QTest::keyClick(w->codeView, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->codeView->text(), QString());
    COMPARE_LINES(ListLines(t), written);
    QVERIFY(w->listPage->history().canUndo());
  }
};

QTEST_MAIN(ListHistoryTest)
#include "test_list_history.moc"

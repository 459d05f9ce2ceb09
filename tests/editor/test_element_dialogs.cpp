// The element dialogs driven as a user drives them: the lists they write, read back and rewrite.

#include <QFile>
#include <QTextBlock>
#include <QTextLayout>

#include "common/sample_lists.h"
#include "forms/voices_dialog.h"
#include "support/driving.h"

using namespace pw;
using namespace pw::test;

namespace {

// Part of what the dialogs write, as a user reads it in the list.
const Lines kTwoHeaders = {
    "<>Kopf: DIA_Wirt_Hallo | Wirt | important | \"Hallo!\" | ",
    "    <>Message: Wirt, 5 | Zum Helden : ",
    "    :  :Message: \"Was darf es sein?\"",
    "    <>Gespr\xe4"
    "ch beenden:",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    "<>Kopf: DIA_Wirt_Arbeit | Wirt | \"Hast du Arbeit?\" | ",
    "    <>Condition:",
    "        <>Eigener Code: ",
    "        :  :Code: if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))",
    "        :  :Code: {",
    "        :  :Code:         return 1;",
    "        :  :Code: };",
    "        <>",
    "    :  :Ende von Condition:",
    "    <>Message: Der Held, 7 | Zu Wirt : ",
    "    :  :Message: \"Hast du Arbeit f\xfcr mich?\"",
    "    <>Gespr\xe4"
    "ch beenden:",
    "    <>",
    ":  :Ende von Kopf: \"DIA_Wirt_Arbeit\"",
    "<>",
};

// A header for the NPC Wirt with nothing in it yet.
const Lines kEmptyHeader = {"<>Kopf: DIA_Wirt_Hallo | Wirt | ", "    <>",
                            ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"", "<>"};

// a is taken by value, so the caller's vector stays as it was; b is appended to the copy.
Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Copies n lines from index first with no bounds check, so first + n must not exceed the size;
// Slice(kEmptyHeader, 1, 3) gives the header's slot line, its end line and the root slot.
Lines Slice(const Lines& lines, int first, int n) {
  return Lines(lines.begin() + first, lines.begin() + first + n);
}

// The lines the text box shows, read from its own layout: one per displayed row.
QStringList LayoutLines(QPlainTextEdit* box) {
  QStringList lines;
  // Each block is one paragraph; its layout holds one QTextLine per displayed row, and textStart
  // and textLength cut the block's text into those rows.
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines << block.text().mid(line.textStart(), line.textLength());
    }
  }
  return lines;
}

// Edit on `row`, then the element dialog's button pressed without any change.
void EditAndConfirm(TestEditor& t, int row) {
  // Clicks the row and registers an empty action for each of the three element dialogs, so
  // whichever one Edit opens is confirmed with what was read into it.
  ClickRow(t, row);
  WhenKopfShown([](HeaderDialog*) {});
  WhenMessageShown([](MessageDialog*) {});
  WhenCodeShown([](OwnCodeDialog*) {});
  ChooseFromContextMenu(t, QStringLiteral("Edit"));
}

// The objectNames of `names` in the order in which Tab visits them, starting at the first.
QStringList TabOrder(QWidget* dialog, const QStringList& names) {
  QStringList order;
  // names.front() must exist in dialog, else first is null and the walk dereferences it.
  QWidget* first = dialog->findChild<QWidget*>(names.front());
  QWidget* w = first;
  do {
    // The window check drops widgets of other windows that the focus chain passes through.
    if (names.contains(w->objectName()) && w->window() == dialog) order << w->objectName();
    w = w->nextInFocusChain();
  } while (w != first && order.size() < names.size());
  return order;
}

QWidget* Form(TestEditor& t, const QString& name) {
  // Looks the form up by objectName among the four dialogs the editor owns; nullptr when none
  // matches, which the caller checks.
  for (QWidget* form :
       {static_cast<QWidget*>(t.editor->insertMenu), static_cast<QWidget*>(t.editor->headerDialog),
        static_cast<QWidget*>(t.editor->messageDialog), static_cast<QWidget*>(t.editor->ownCodeDialog)}) {
    if (form->objectName() == name) return form;
  }
  return nullptr;
}

// What a person reads on or beside a control.
QString Caption(QWidget* w) {
  // Buttons, check boxes included, give their text, group boxes their title and labels their text;
  // any other control gives its accessible name, which the tests expect to equal its label's text.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return w->accessibleName();
}

void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Sends the key to whichever widget has focus, as a keyboard user's key press goes.
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Copies the NPC lists of the test data into the program folder, then starts.
void StartWithNpcLists(TestEditor& t) {
  // Copies the three list files from the test data into the test folder before Startup, so the
  // editor reads them on start; a failed copy returns only from this helper.
  for (const char* name : {"Npc_Instancen.GothicList", "Npc_voices.GothicList", "Npc_Pfade.GothicList"}) {
    QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA "/npc/") + QLatin1String(name),
                        t.dir.filePath(QLatin1String(name))));
  }
  t.editor = Startup(t.appDir(), t.prompter);
}

}  // namespace

class ElementDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // After each test, pending dialog actions are cancelled and no dialog may remain open, so a
  // failed test cannot leave a dialog behind for the next one.
  void cleanup() {
    CancelPendingDialogActions();
    QVERIFY(!AnyDialogVisible());
  }

  // Header with a condition block, own code in it, two messages and the end of conversation.
  void buildsTheGrussList() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    // The fields are name, NPC, choice text and condition, then important, permanent and
    // Profi-Conditions; the first and last flag here give "important" and the condition block.
    InsertKopf(t, 0, {"Gruss", "Bauer", "Hallo!", {}, true, false, true});
    COMPARE_LINES(
        ListLines(t),
        (Lines{"<>Kopf: Gruss | Bauer | important | \"Hallo!\" | ", "    <>Condition:", "        <>",
               "    :  :Ende von Condition:", "    <>", ":  :Ende von Kopf: \"Gruss\"", "<>"}));
    // The line below the head line is selected after "Ok".
    QCOMPARE(SelectedRow(t), 1);
    // Row 2 is the condition block's slot line.
    InsertCode(t, 2, QStringLiteral("return 1;"));
    QVERIFY2(t.prompter.errors.isEmpty(), qPrintable(t.prompter.errors.join(QLatin1Char('|'))));
    // Row 6 is the header's slot line below the end of the condition, which the code's two lines
    // have moved down; empty speaker and listener take the offered defaults.
    InsertMessage(t, 6, {{}, QStringLiteral("15"), {}, QStringLiteral("Hallo!")});
    InsertMessage(t, 8,
                  {QStringLiteral("Bauer"), QStringLiteral("2"), QStringLiteral("Zum Helden"),
                   QStringLiteral("Was willst du?")});
    // Each insert moves the following slot line down: the second message lands at 8 and the end of
    // the conversation at 10.
    InsertGespraechBeenden(t, 10);
    COMPARE_LINES(ListLines(t), GrussList());
    QCOMPARE(SelectedRow(t), 11);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // Both headers of the conversion example, with their options, own code in a condition block, two
  // messages and the end of conversation, entered through the dialogs.
  void buildsTheTwoHeaderList() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    InsertKopf(t, 0, {"DIA_Wirt_Hallo", "Wirt", "Hallo!", {}, true, false, false});
    InsertMessage(t, 1,
                  {QStringLiteral("Wirt"), QStringLiteral("5"), QStringLiteral("Zum Helden"),
                   QStringLiteral("Was darf es sein?")});
    InsertGespraechBeenden(t, 3);
    // After the message at rows 1 and 2 and the end line at 3, the selection is the header's slot
    // at 4; row 6 is the root slot after the first header's end.
    QCOMPARE(SelectedRow(t), 4);
    QStringList offered;
    ClickRow(t, 6);
    // The lambda returns the menu button the menu handler then presses.
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    WhenKopfShown([&offered](HeaderDialog* kopf) {
      for (int i = 0; i < kopf->conditionBox->count(); ++i) offered << kopf->conditionBox->itemText(i);
      // A new header starts with an empty condition, even though one is offered.
      QCOMPARE(kopf->conditionBox->currentText(), QString());
      FillKopf(kopf, {"DIA_Wirt_Arbeit", "Wirt", "Hast du Arbeit?", {}, false, false, true});
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // The condition box offers the dialogues the list already holds.
    QCOMPARE(offered, QStringList{QStringLiteral("DIA_Wirt_Hallo")});
    // Row 8 is the new header's condition slot; the four code lines end at 12, so its message goes
    // at the header slot 15 and the end of the conversation at 17.
    InsertCode(t, 8, QStringLiteral("if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))\n{\n        return 1;\n};"));
    // The speaker left empty gives "Der Held"; the listener comes from the header's NPC.
    InsertMessage(t, 15, {{}, QStringLiteral("7"), {}, QStringLiteral("Hast du Arbeit f\u00fcr mich?")});
    InsertGespraechBeenden(t, 17);
    COMPARE_LINES(ListLines(t), kTwoHeaders);
    QCOMPARE(SelectedRow(t), 18);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // Two messages at a header's slot line, the second picked from the offered speakers and listeners
  // with the keyboard.
  void messageWorkedExample() {
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    // Row 1 is the header's slot line.
    ClickRow(t, 1);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    WhenMessageShown([](MessageDialog* form) {
      // The hero speaks to the dialogue's NPC unless the user says otherwise.
      QCOMPARE(form->speakerBox->currentText(), QStringLiteral("Der Held"));
      QCOMPARE(form->listenerBox->currentText(), QStringLiteral("Zu Wirt"));
      QCOMPARE(form->textBox->toPlainText(), QString());
      TypeInto(form->voiceField, QStringLiteral("15"));
      TypeInto(form->textBox, QStringLiteral("Hallo!\nWie geht's?"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // The message head at 1 and its two text lines at 2 and 3 put the new slot line, now selected,
    // at 4.
    QCOMPARE(SelectedRow(t), 4);

    ClickRow(t, 4);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    WhenMessageShown([](MessageDialog* form) {
      // The second message offers two speakers, the hero and the header's NPC; Down in each box
      // moves to its second item, "Wirt" and "Zum Helden".
      QCOMPARE(form->speakerBox->count(), 2);
      QCOMPARE(form->speakerBox->itemText(1), QStringLiteral("Wirt"));
      QCOMPARE(form->listenerBox->itemText(1), QStringLiteral("Zum Helden"));
      form->speakerBox->setFocus();
      QTest::keyClick(form->speakerBox, Qt::Key_Down);
      form->listenerBox->setFocus();
      QTest::keyClick(form->listenerBox, Qt::Key_Down);
      TypeInto(form->voiceField, QStringLiteral("5"));
      TypeInto(form->textBox, QStringLiteral("Gut."));
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    COMPARE_LINES(ListLines(t), (Lines{
                                    "<>Kopf: DIA_Wirt_Hallo | Wirt | ",
                                    "    <>Message: Der Held, 15 | Zu Wirt : ",
                                    "    :  :Message: \"Hallo!\"",
                                    "    :  :Message: \"Wie geht's?\"",
                                    "    <>Message: Wirt, 5 | Zum Helden : ",
                                    "    :  :Message: \"Gut.\"",
                                    "    <>",
                                    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
                                    "<>",
                                }));
    // The second message fills rows 4 and 5, so the slot line is at 6.
    QCOMPARE(SelectedRow(t), 6);

    // Edit and "Ok" without changes rewrite the same lines and select the line after the message.
    const Lines before = ListLines(t);
    ClickRow(t, 1);
    WhenMessageShown([](MessageDialog* form) {
      QCOMPARE(form->speakerBox->currentText(), QStringLiteral("Der Held"));
      QCOMPARE(form->voiceField->text(), QStringLiteral("15"));
      QCOMPARE(form->listenerBox->currentText(), QStringLiteral("Zu Wirt"));
      // No empty line after the text (Strg+Ende goes on in its last line).
      QCOMPARE(form->textBox->toPlainText(), QStringLiteral("Hallo!\nWie geht's?"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), before);
    QCOMPARE(SelectedRow(t), 4);
    // EditMode back at 0 shows the editor has left editing once the dialog was confirmed.
    QCOMPARE(t.editor->state.EditMode, 0);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // Own code typed at a condition's slot line, then edited in place.
  void ownCodeWorkedExample() {
    TestEditor t;
    // The first header of kTwoHeaders followed by the second header with an empty condition block,
    // its slot line at row 8.
    const Lines start =
        Concat(Slice(kTwoHeaders, 0, 6),
               {"<>Kopf: DIA_Wirt_Arbeit | Wirt | \"Hast du Arbeit?\" | ", "    <>Condition:", "        <>",
                "    :  :Ende von Condition:", "    <>", ":  :Ende von Kopf: \"DIA_Wirt_Arbeit\"", "<>"});
    ShowWithList(t, start);
    InsertCode(t, 8, QStringLiteral("if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))\n{\n        return 1;\n};"));
    // The first 14 lines of kTwoHeaders reach the condition's slot line; start's last four lines,
    // from the end of the condition to the root slot, follow.
    COMPARE_LINES(ListLines(t), Concat(Slice(kTwoHeaders, 0, 14), Slice(start, 9, 4)));
    // The condition's slot line below the four code lines.
    QCOMPARE(SelectedRow(t), 13);
    // The indent of the condition block's inside, eight blanks, is kept as the current one.
    QCOMPARE(t.editor->state.CurrentIndent, std::string(8, ' '));

    ClickRow(t, 8);
    WhenCodeShown([](OwnCodeDialog* form) {
      // The box holds the bare code lines, without the prefix and indent the list adds.
      QCOMPARE(form->codeLines(),
               (Lines{"if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))", "{", "        return 1;", "};"}));
      TypeInto(form->codeBox,
               QStringLiteral("if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo))\n{\n    return TRUE;\n};"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    Lines edited = Concat(Slice(kTwoHeaders, 0, 14), Slice(start, 9, 4));
    // Only the third code line changes; with the code's head at 8 it sits at index 11.
    edited[11] = "        :  :Code:     return TRUE;";
    COMPARE_LINES(ListLines(t), edited);
    // An edit leaves the selection alone.
    QCOMPARE(SelectedRow(t), 8);
    QCOMPARE(t.editor->state.EditMode, 0);
  }

  // Each line the text box holds becomes one text line; a final empty line does not count.
  void messageTextBox_data() {
    // Each row gives the typed text and the text lines expected between the message's head line
    // and the header's slot line.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Lines>("textLines");
    QTest::newRow("empty box: head line only") << QString() << Lines{};
    QTest::newRow("one trailing break") << QStringLiteral("Hallo\n") << Lines{"    :  :Message: \"Hallo\""};
    // Only the last break is dropped; the one before it gives an empty text line.
    QTest::newRow("two trailing breaks")
        << QStringLiteral("Hallo\n\n") << Lines{"    :  :Message: \"Hallo\"", "    :  :Message: \"\""};
    QTest::newRow("empty line between")
        << QStringLiteral("A\n\nB")
        << Lines{"    :  :Message: \"A\"", "    :  :Message: \"\"", "    :  :Message: \"B\""};
    // Quotes inside the text are written as they are, only wrapped in the outer pair.
    QTest::newRow("quotes kept") << QStringLiteral("Er sagt \"ja\"")
                                 << Lines{"    :  :Message: \"Er sagt \"ja\"\""};
    // Beyond Windows-1252 the dialog refuses Ok (test_fidelity): no "?" the user did not type.
    QTest::newRow("Windows-1252") << QStringLiteral("F\u00fcr 5 \u20ac")
                                  << Lines{"    :  :Message: \"F\xfcr 5 \x80\""};
  }

  void messageTextBox() {
    QFETCH(QString, typed);
    QFETCH(Lines, textLines);
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    InsertMessage(t, 1, {{}, QStringLiteral("15"), {}, typed});
    // Expected: the header line, the message head with voice 15 and the defaults, the text lines,
    // then the header's slot, end and the root slot.
    const Lines expected =
        Concat(Concat({kEmptyHeader[0], "    <>Message: Der Held, 15 | Zu Wirt : "}, textLines),
               Slice(kEmptyHeader, 1, 3));
    COMPARE_LINES(ListLines(t), expected);
    // What was written reads back into the box and is written again unchanged.
    EditAndConfirm(t, 1);
    COMPARE_LINES(ListLines(t), expected);
  }

  // The edit dialog shows a message's text without an empty line after it: Strg+Ende and typing go on
  // in its last line, so that the words stay apart as typed (the text lines are joined without a
  // blank).
  void editedMessageGoesOnInItsLastLine_data() {
    QTest::addColumn<Lines>("text");
    QTest::addColumn<Lines>("edited");
    QTest::newRow("one line") << Lines{"    :  :Message: \"Die G\xf6tter wachen\""}
                              << Lines{
                                     "    :  :Message: \"Die G\xf6tter wachen \xfc"
                                     "ber uns.\""};
    QTest::newRow("two lines") << Lines{"    :  :Message: \"Die G\xf6tter \"", "    :  :Message: \"wachen\""}
                               << Lines{"    :  :Message: \"Die G\xf6tter \"",
                                        "    :  :Message: \"wachen \xfc"
                                        "ber uns.\""};
  }

  void editedMessageGoesOnInItsLastLine() {
    QFETCH(Lines, text);
    QFETCH(Lines, edited);
    TestEditor t;
    // A header and, at row 1, a message head; the row's text lines follow it.
    const Lines head = {kEmptyHeader[0], "    <>Message: Wirt, 5 | Zum Helden : "};
    ShowWithList(t, Concat(Concat(head, text), Slice(kEmptyHeader, 1, 3)));
    // Return on the focused message row opens its Edit dialog directly, without the insert menu.
    FocusRow(t, 1);
    WhenShown(QStringLiteral("TFormMessage"), [](QDialog* d) {
      auto* form = static_cast<MessageDialog*>(d);
      form->textBox->setFocus();
      // Ctrl+End puts the cursor at the end of the last text line; with an empty line after the
      // text the typed words would form a text line of their own.
      QTest::keyClick(form->textBox, Qt::Key_End, Qt::ControlModifier);
      // ASCII characters go as key codes; the others have no key of their own here and are sent as
      // an event that carries only their text.
      for (const QChar c : QStringLiteral(" \u00fcber uns.")) {
        if (c.unicode() < 128) {
          QTest::keyClick(form->textBox, c.toLatin1());
        } else {
          QTest::sendKeyEvent(QTest::Click, form->textBox, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
      }
      // Ok, then closing if still open, so a refused Ok cannot leave the dialog standing.
      Click(form->okButton);
      CloseIfOpen(d);
    });
    Press(Qt::Key_Return);
    // The typed words join only the last text line; earlier ones stay as they were.
    COMPARE_LINES(ListLines(t), Concat(Concat(head, edited), Slice(kEmptyHeader, 1, 3)));
  }

  // A paragraph wider than the box becomes one text line per row the box shows.
  void wrappedParagraphGivesOneLinePerRow() {
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    QString text;
    // Forty words and "Ende" make a paragraph several times wider than the box, which wraps at its
    // width.
    for (int i = 0; i < 40; ++i) text += QStringLiteral("Wort%1 ").arg(i);
    text += QStringLiteral("Ende");
    QStringList rows;
    ClickRow(t, 1);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    WhenMessageShown([&](MessageDialog* form) {
      TypeInto(form->textBox, text);
      // The rows are read while the dialog is shown, with the box at its displayed size.
      rows = LayoutLines(form->textBox);
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // More than two rows proves the text wrapped; the joined rows equal the text, so nothing is
    // lost or added at the breaks and each row keeps its trailing blank.
    QVERIFY2(rows.size() > 2, qPrintable(rows.join(QLatin1Char('|'))));
    QCOMPARE(rows.join(QString()), text);
    // The voice left empty leaves two blanks between the comma and the bar.
    Lines expected{kEmptyHeader[0], "    <>Message: Der Held,  | Zu Wirt : "};
    for (const QString& row : rows) expected.push_back("    :  :Message: \"" + row.toStdString() + "\"");
    COMPARE_LINES(ListLines(t), Concat(expected, Slice(kEmptyHeader, 1, 3)));
    // The text rows start at 2, so the slot line after them is at 2 plus their count.
    QCOMPARE(SelectedRow(t), 2 + rows.size());
  }

  void ownCodeBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Lines>("lines");  // written at the root slot line of an empty list
    // An empty box inserts nothing, not even a head line.
    QTest::newRow("empty box: nothing at all") << QString() << Lines{"<>"};
    QTest::newRow("one line") << QStringLiteral("x = 1;")
                              << Lines{"<>Eigener Code: ", ":  :Code: x = 1;", "<>"};
    QTest::newRow("trailing break") << QStringLiteral("x;\n")
                                    << Lines{"<>Eigener Code: ", ":  :Code: x;", "<>"};
    // Markers such as "<>", "Code:" and ":  :" inside the code are written verbatim, blanks at
    // both ends are kept, and the empty line becomes an empty code line.
    QTest::newRow("markers, quotes, blanks and an empty line")
        << QStringLiteral("  <>a: \"b\" Code: c  \n\n:  :")
        << Lines{"<>Eigener Code: ", ":  :Code:   <>a: \"b\" Code: c  ",
                 ":  :Code: ", ":  :Code: :  :", "<>"};
  }

  void ownCodeBox() {
    QFETCH(QString, typed);
    QFETCH(Lines, lines);
    TestEditor t;
    ShowWithList(t, {"<>"});
    InsertCode(t, 0, typed);
    COMPARE_LINES(ListLines(t), lines);
    // The empty-box row has no element to edit, so it skips the round trip.
    if (lines.size() > 1) {
      // Read back into the box and written again unchanged.
      EditAndConfirm(t, 0);
      COMPARE_LINES(ListLines(t), lines);
    }
  }

  void ownCodeEditedToEmptyKeepsItsHeadLine() {
    TestEditor t;
    ShowWithList(t, {"    <>Eigener Code: ", "    :  :Code: a", "    :  :Code: b", "    <>"});
    ClickRow(t, 0);
    // Emptying the box on Edit removes the code lines but keeps the head line, unlike an insert of
    // an empty box, which writes nothing.
    WhenCodeShown([](OwnCodeDialog* form) { TypeInto(form->codeBox, QString()); });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), (Lines{"    <>Eigener Code: ", "    <>"}));
  }

  // Edit fills the dialog from the head line; "Ok" rewrites head and end line and keeps the content.
  void headerEditRewritesInPlace() {
    TestEditor t;
    const Lines start{"<>Kopf: Alt | Wirt | DIA_X | permanent | \"Na?\" | ",
                      "    <>Message: Wirt, 5 | Zum Helden : ",
                      "    :  :Message: \"Ja\"",
                      "    <>",
                      ":  :Ende von Kopf: \"Alt\"",
                      "<>"};
    ShowWithList(t, start);
    ClickRow(t, 0);
    WhenKopfShown([](HeaderDialog* kopf) {
      QCOMPARE(kopf->nameField->text(), QStringLiteral("Alt"));
      QCOMPARE(kopf->npcBox->currentText(), QStringLiteral("Wirt"));
      QCOMPARE(kopf->conditionBox->currentText(), QStringLiteral("DIA_X"));
      QCOMPARE(kopf->choiceTextField->text(), QStringLiteral("Na?"));
      QVERIFY(!kopf->importantBox->isChecked());
      QVERIFY(kopf->permanentBox->isChecked());
      QVERIFY(!kopf->expertConditionsBox->isChecked());
      TypeInto(kopf->nameField, QStringLiteral("Neu"));
      ClickCheckBox(kopf->importantBox);
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    Lines expected = start;
    // The flags keep a fixed place: important comes after the condition and before permanent.
    expected[0] = "<>Kopf: Neu | Wirt | DIA_X | important | permanent | \"Na?\" | ";
    // The end line carries the new name as well.
    expected[4] = ":  :Ende von Kopf: \"Neu\"";
    COMPARE_LINES(ListLines(t), expected);
    QCOMPARE(SelectedRow(t), 0);
    QCOMPARE(t.editor->state.EditMode, 0);
  }

  // The further instance fields and a fixed sound name: shown on Edit, kept by "Ok", changed as typed.
  void extraFieldsAndSoundNameSurviveEdit() {
    TestEditor t;
    // Extra fields follow the flags, separated by "; "; the message head carries a sound name
    // after the colon.
    const Lines start{"<>Kopf: DIA_W | Wirt | permanent | nr = 999; description = DIALOG_ENDE",
                      "    <>Message: Wirt, 5 | Zum Helden : SVM_5_Hallo",
                      "    :  :Message: \"Ja\"",
                      "    <>",
                      ":  :Ende von Kopf: \"DIA_W\"",
                      "<>"};
    ShowWithList(t, start);
    ClickRow(t, 0);
    WhenKopfShown([](HeaderDialog* kopf) {
      // The box shows one field per line, the separators turned into line breaks.
      QCOMPARE(kopf->extraFieldsBox->toPlainText(), QStringLiteral("nr = 999\ndescription = DIALOG_ENDE"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), start);

    ClickRow(t, 1);
    WhenMessageShown([](MessageDialog* form) {
      QCOMPARE(form->soundField->text(), QStringLiteral("SVM_5_Hallo"));
      QCOMPARE(form->textBox->toPlainText(), QStringLiteral("Ja"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), start);

    // Typed: a third field on a line of its own; the sound name emptied gives the generated one.
    ClickRow(t, 0);
    WhenKopfShown([](HeaderDialog* kopf) {
      kopf->extraFieldsBox->setFocus();
      // Ctrl+End and Return give the third field a line of its own after the existing two.
      QTest::keyClick(kopf->extraFieldsBox, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClick(kopf->extraFieldsBox, Qt::Key_Return);
      QTest::keyClicks(kopf->extraFieldsBox, QStringLiteral("trade = TRUE"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    ClickRow(t, 1);
    WhenMessageShown([](MessageDialog* form) {
      form->soundField->setFocus();
      form->soundField->selectAll();
      QTest::keyClick(form->soundField, Qt::Key_Delete);
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    Lines expected = start;
    // The new field is joined with "; " like the others.
    expected[0] = "<>Kopf: DIA_W | Wirt | permanent | nr = 999; description = DIALOG_ENDE; trade = TRUE";
    // An emptied sound field writes nothing after the colon.
    expected[1] = "    <>Message: Wirt, 5 | Zum Helden : ";
    COMPARE_LINES(ListLines(t), expected);
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // A new header and message start with an empty box and field, whatever the last edit left there.
  void insertStartsWithoutExtraFieldsOrSoundName() {
    TestEditor t;
    ShowWithList(t, {"<>Kopf: DIA_W | Wirt | nr = 1", "    <>Message: Wirt, 5 | Zum Helden : X", "    <>",
                     ":  :Ende von Kopf: \"DIA_W\"", "<>"});
    // Editing both elements first loads extra fields and a sound name into the dialogs, so the
    // inserts below show whether they are cleared.
    ClickRow(t, 0);
    WhenKopfShown([](HeaderDialog*) {});
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    ClickRow(t, 1);
    WhenMessageShown([](MessageDialog*) {});
    ChooseFromContextMenu(t, QStringLiteral("Edit"));

    // Row 2 is the header's slot line, below the message.
    ClickRow(t, 2);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    WhenMessageShown([](MessageDialog* form) {
      QCOMPARE(form->soundField->text(), QString());
      TypeInto(form->soundField, QStringLiteral("SVM_5_Eigen"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // The empty voice leaves two blanks; the typed sound name follows the colon.
    QCOMPARE(ListLines(t)[2], std::string("    <>Message: Der Held,  | Zu Wirt : SVM_5_Eigen"));

    // The last row is the root slot after the header.
    ClickRow(t, static_cast<int>(ListLines(t).size()) - 1);
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    WhenKopfShown([](HeaderDialog* kopf) {
      QCOMPARE(kopf->extraFieldsBox->toPlainText(), QString());
      TypeInto(kopf->nameField, QStringLiteral("DIA_Neu"));
      TypeInto(kopf->npcBox, QStringLiteral("Wirt"));
      // Empty lines and the blanks around a field are dropped; the fields are joined with "; ".
      TypeInto(kopf->extraFieldsBox, QStringLiteral("nr = 2\n\n  trade = 1  "));
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // The new header's head line is followed by its slot, its end and the root slot, so it is the
    // fourth line from the end.
    QCOMPARE(ListLines(t)[ListLines(t).size() - 4],
             std::string("<>Kopf: DIA_Neu | Wirt | nr = 2; trade = 1"));
  }

  // "Profi-Conditions" on edit: unticking removes the block with its code, ticking adds an empty one
  // directly below the head line.
  void headerEditTogglesTheConditionBlock() {
    TestEditor t;
    // The second header of kTwoHeaders through the root slot, with its condition block and code.
    const Lines withBlock = Slice(kTwoHeaders, 6, 15);
    // The same header without the condition block: head line, then message through root slot.
    const Lines withoutBlock = Concat({kTwoHeaders[6]}, Slice(kTwoHeaders, 15, 6));
    ShowWithList(t, withBlock);
    ClickRow(t, 0);
    WhenKopfShown([](HeaderDialog* kopf) {
      QVERIFY(kopf->expertConditionsBox->isChecked());
      ClickCheckBox(kopf->expertConditionsBox);
    });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    COMPARE_LINES(ListLines(t), withoutBlock);
    ClickRow(t, 0);
    WhenKopfShown([](HeaderDialog* kopf) { ClickCheckBox(kopf->expertConditionsBox); });
    ChooseFromContextMenu(t, QStringLiteral("Edit"));
    // Ticking again adds the condition head, an empty slot and the end directly below the head
    // line; the removed code does not come back.
    COMPARE_LINES(ListLines(t),
                  Concat(Concat({kTwoHeaders[6], kTwoHeaders[7]}, {kTwoHeaders[13], kTwoHeaders[14]}),
                         Slice(kTwoHeaders, 15, 6)));
  }

  // "Profi-Conditions" stays ticked for the next header, greys the condition label and disables
  // the box; a condition typed before ticking it is not written.
  void profiConditionsKeepsItsStateAndDisablesTheCondition() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    ClickRow(t, 0);
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    WhenKopfShown([](HeaderDialog* kopf) {
      FillKopf(kopf, {"A", "N", {}, "DIA_X", false, false, false});
      QVERIFY(kopf->conditionBox->isEnabled());
      const QColor normal = kopf->conditionLabel->palette().color(QPalette::WindowText);
      // Ticking disables the condition box and changes the label's text colour.
      ClickCheckBox(kopf->expertConditionsBox);
      QVERIFY(!kopf->conditionBox->isEnabled());
      QVERIFY(kopf->conditionLabel->palette().color(QPalette::WindowText) != normal);
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // The condition typed before ticking does not appear in the head line.
    COMPARE_LINES(ListLines(t),
                  (Lines{"<>Kopf: A | N | ", "    <>Condition:", "        <>",
                         "    :  :Ende von Condition:", "    <>", ":  :Ende von Kopf: \"A\"", "<>"}));
    bool seen = false;
    // Row 6 is the root slot after the new header.
    ClickRow(t, 6);
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    // The dialog is closed, not confirmed, so this insert writes nothing; seen proves the handler
    // ran.
    WhenShown(QStringLiteral("TFormKopf"), [&seen](QDialog* d) {
      auto* kopf = static_cast<HeaderDialog*>(d);
      seen = true;
      QVERIFY(kopf->expertConditionsBox->isChecked());
      QVERIFY(!kopf->conditionBox->isEnabled());
      // The other controls start empty.
      QCOMPARE(kopf->nameField->text(), QString());
      QCOMPARE(kopf->npcBox->currentText(), QString());
      QCOMPARE(kopf->conditionBox->currentText(), QString());
      kopf->close();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(seen);
  }

  // Closing an element dialog by its frame writes nothing. The message dialog closes the insert menu
  // before it opens; the header and own-code dialogs open on top of it, and it closes after them.
  void closingByTheFrameWritesNothing_data() {
    // Each row gives the menu button, the dialog it opens, the row to click (3 is the root slot, 1
    // the header's slot) and whether the menu is still visible behind the dialog.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("menuStaysBehind");
    QTest::newRow("Kopf") << QStringLiteral("BTShowFormKopf") << QStringLiteral("TFormKopf") << 3 << true;
    QTest::newRow("Message") << QStringLiteral("BtShowForm2") << QStringLiteral("TFormMessage") << 1 << false;
    QTest::newRow("Code") << QStringLiteral("btShowFormCodeInsert") << QStringLiteral("TFormCodeInsert") << 1
                          << true;
  }

  void closingByTheFrameWritesNothing() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(int, row);
    QFETCH(bool, menuStaysBehind);
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    ClickRow(t, row);
    // menuBehind starts opposite to the expected value and menuOpenAfterwards at true, so both
    // checks fail if the handlers never run.
    bool menuBehind = !menuStaysBehind;
    bool menuOpenAfterwards = true;
    WhenShown(QStringLiteral("TFormMenue"), [&](QDialog* d) {
      Click(d->findChild<QAbstractButton*>(button));
      // Read once the button's click has returned: the menu must be closed by then.
      menuOpenAfterwards = d->isVisible();
      CloseIfOpen(d);
    });
    WhenShown(dialog, [&](QDialog* d) {
      // Something typed, then the window closed without the dialog's button.
      QWidget* box = d->findChild<QPlainTextEdit*>();
      TypeInto(box != nullptr ? box : d->findChild<QLineEdit*>(), QStringLiteral("x"));
      // Read while the element dialog is still open.
      menuBehind = t.editor->insertMenu->isVisible();
      d->close();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(!menuOpenAfterwards);
    QCOMPARE(menuBehind, menuStaysBehind);
    QVERIFY(!AnyDialogVisible());
    COMPARE_LINES(ListLines(t), kEmptyHeader);
  }

  void dialogsShowTheirControls_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");  // text, title, or the accessible name taken from its label
    // Adds a row named after the dialog and control, "dialog.control".
    const auto row = [](const char* dialog, const char* control, const QString& caption) {
      QTest::addRow("%s.%s", dialog, control)
          << QString::fromLatin1(dialog) << QString::fromLatin1(control) << caption;
    };
    row("TFormMenue", "Label1", QStringLiteral("Was m\u00f6chten sie machen?:"));
    row("TFormMenue", "BTShowFormKopf", QStringLiteral("Kopf einf\u00fcgen"));
    row("TFormMenue", "BtShowForm2", QStringLiteral("Message einf\u00fcgen"));
    row("TFormMenue", "btGespraechbeenden", QStringLiteral("Gespr\u00e4ch beenden"));
    row("TFormMenue", "btShowFormCodeInsert", QStringLiteral("Code einf\u00fcgen"));
    row("TFormKopf", "EdKopfName", QStringLiteral("Name des Dialoges:"));
    row("TFormKopf", "comboNPCName", QStringLiteral("Name des Npc dem der Dialog geh\u00f6rt:"));
    row("TFormKopf", "EdDescription", QStringLiteral("Auswahl-Text:"));
    row("TFormKopf", "cbImportant", QStringLiteral("Npc soll den Helden bei Sehkontakt ansprechen"));
    row("TFormKopf", "cbpermanent", QStringLiteral("Den Dialog immer anzeigen"));
    row("TFormKopf", "Label4", QStringLiteral("Muss diesen Dialog kennen (Name angeben):"));
    // The combo box carries its label's text as its accessible name.
    row("TFormKopf", "comboCondition", QStringLiteral("Muss diesen Dialog kennen (Name angeben):"));
    row("TFormKopf", "cbProfiConditions", QStringLiteral("Profi-Conditions"));
    row("TFormKopf", "MemoWeitereFelder", QStringLiteral("Weitere Felder:"));
    row("TFormKopf", "BtOk", QStringLiteral("Ok"));
    row("TFormKopf", "btnpcsuchen", QStringLiteral("npc?"));
    row("TFormKopf", "GroupBoxPrimary", QStringLiteral("Primary"));
    row("TFormKopf", "GroupBoxAdvances", QStringLiteral("Advances"));
    row("TFormMessage", "BtOk", QStringLiteral("Ok"));
    row("TFormMessage", "GroupBox1", QStringLiteral("Sprecher"));
    row("TFormMessage", "Label1", QStringLiteral("Wer spricht?"));
    row("TFormMessage", "Label4", QStringLiteral("Stimmennummer:"));
    row("TFormMessage", "Label2", QStringLiteral("Zu wem?"));
    row("TFormMessage", "ComboBox1", QStringLiteral("Wer spricht?"));
    row("TFormMessage", "Edvoicenummerself", QStringLiteral("Stimmennummer:"));
    row("TFormMessage", "ComboBox2", QStringLiteral("Zu wem?"));
    row("TFormMessage", "btshowFormvoices", QStringLiteral("..."));
    row("TFormMessage", "btnpcsuchen", QStringLiteral("npc?"));
    row("TFormMessage", "btnpcsuchen2", QStringLiteral("npc?"));
    row("TFormMessage", "GroupBox2", QStringLiteral("Text:"));
    row("TFormMessage", "Memo1", QStringLiteral("Text:"));
    row("TFormMessage", "LabelSounddatei", QStringLiteral("Sounddatei:"));
    row("TFormMessage", "EdSounddatei", QStringLiteral("Sounddatei:"));
    row("TFormCodeInsert", "btCodeEinfuegen", QStringLiteral("Code einf\u00fcgen"));
  }

  void dialogsShowTheirControls() {
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    TestEditor t;
    QWidget* form = Form(t, dialog);
    QVERIFY(form != nullptr);
    auto* w = form->findChild<QWidget*>(control);
    QVERIFY2(w != nullptr, qPrintable(control));
    QCOMPARE(Caption(w), caption);
    // A label's buddy must carry the label's text as its accessible name.
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->buddy() != nullptr) {
      QCOMPARE(label->buddy()->accessibleName(), caption);
    }
  }

  void dialogsHaveTheirCaptionsSizesAndTabOrder() {
    TestEditor t;
    QCOMPARE(t.editor->insertMenu->windowTitle(), QStringLiteral("Men\u00fc"));
    QCOMPARE(t.editor->headerDialog->windowTitle(), QStringLiteral("Erstellen eines Dialog-Kopfes"));
    QCOMPARE(t.editor->messageDialog->windowTitle(),
             QStringLiteral("Hier k\u00f6nnen Sie eine Message erstellen"));
    QCOMPARE(t.editor->ownCodeDialog->windowTitle(),
             QStringLiteral("Hier k\u00f6nnen Sie Daedalus Code einf\u00fcgen"));
    QCOMPARE(t.editor->insertMenu->titleLabel->font().pointSize(), 10);

    MessageDialog* m = t.editor->messageDialog;
    // Fixed pixel sizes; each geometry is relative to the parent widget, so the text box at (8,
    // 24) lies inside the text group, as the parent checks confirm.
    QCOMPARE(m->size(), QSize(535, 473));
    QCOMPARE(m->okButton->geometry(), QRect(183, 424, 137, 33));
    QCOMPARE(m->speakerGroup->geometry(), QRect(48, 8, 425, 161));
    QCOMPARE(m->speakerBox->geometry(), QRect(8, 48, 161, 21));
    QCOMPARE(m->voiceField->geometry(), QRect(248, 48, 81, 21));
    QCOMPARE(m->listenerBox->geometry(), QRect(8, 120, 161, 21));
    QCOMPARE(m->voicesButton->geometry(), QRect(336, 48, 17, 17));
    QCOMPARE(m->speakerViewerButton->geometry(), QRect(176, 48, 57, 25));
    QCOMPARE(m->listenerViewerButton->geometry(), QRect(176, 120, 57, 25));
    QCOMPARE(m->textGroup->geometry(), QRect(16, 184, 497, 225));
    QCOMPARE(m->textBox->geometry(), QRect(8, 24, 481, 185));
    QCOMPARE(m->textBox->parentWidget(), m->textGroup);
    QCOMPARE(m->voiceLabel->parentWidget(), m->speakerGroup);
    // The message text wraps at the box width, which the one-line-per-row test relies on; the code
    // box does not wrap and always shows both scroll bars.
    QCOMPARE(m->textBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Starting from BtOk, the visited names must come back in exactly the listed order.
    QCOMPARE(TabOrder(m, {"BtOk", "ComboBox1", "Edvoicenummerself", "ComboBox2", "btshowFormvoices",
                          "btnpcsuchen", "btnpcsuchen2", "EdSounddatei", "Memo1"}),
             (QStringList{"BtOk", "ComboBox1", "Edvoicenummerself", "ComboBox2", "btshowFormvoices",
                          "btnpcsuchen", "btnpcsuchen2", "EdSounddatei", "Memo1"}));

    OwnCodeDialog* c = t.editor->ownCodeDialog;
    QCOMPARE(c->size(), QSize(664, 372));
    QCOMPARE(c->codeBox->geometry(), QRect(32, 24, 617, 281));
    QCOMPARE(c->insertButton->geometry(), QRect(240, 312, 145, 41));
    QCOMPARE(c->codeBox->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(c->codeBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(c->codeBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(TabOrder(c, {"Memo1", "btCodeEinfuegen"}), (QStringList{"Memo1", "btCodeEinfuegen"}));

    // Reading order: "npc?" right after the NPC box it looks up.
    const QStringList kopfOrder{"EdKopfName",        "comboNPCName", "btnpcsuchen",    "EdDescription",
                                "cbImportant",       "cbpermanent",  "comboCondition", "cbProfiConditions",
                                "MemoWeitereFelder", "BtOk"};
    QCOMPARE(TabOrder(t.editor->headerDialog, kopfOrder), kopfOrder);
    const QStringList menuOrder{"BTShowFormKopf", "BtShowForm2", "btGespraechbeenden",
                                "btShowFormCodeInsert"};
    QCOMPARE(TabOrder(t.editor->insertMenu, menuOrder), menuOrder);
  }

  // The whole road from the keyboard alone: select the line, open its menu, choose Insert, the
  // header button, fill the dialog and confirm it.
  void headerFromTheKeyboardAlone() {
    TestEditor t;
    ShowWithList(t, {"<>"});
    // The main window must be active for focus and key presses to reach the list.
    Main(t)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main(t)));
    Main(t)->listPage->dialogueList->setFocus();
    // Space on the focused list selects row 0, and the context menu then offers Insert only.
    KeyToFocus(Qt::Key_Space);
    QCOMPARE(SelectedRow(t), 0);
    QCOMPARE(Main(t)->listPage->contextMenu(), ContextMenu::InsertOnly);
    WhenShown(QStringLiteral("TFormMenue"), [](QDialog* d) {
      // The header button has focus when the menu opens, so Space presses it.
      QCOMPARE(QApplication::focusWidget(), static_cast<InsertMenu*>(d)->headerButton);
      KeyToFocus(Qt::Key_Space);
      CloseIfOpen(d);
    });
    WhenShown(QStringLiteral("TFormKopf"), [](QDialog* d) {
      auto* kopf = static_cast<HeaderDialog*>(d);
      QCOMPARE(QApplication::focusWidget(), kopf->nameField);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DIA_Tor"));
      // Tab, as a keyboard user does, until the control is reached (a few presses at most).
      const auto tabTo = [](QWidget* target) {
        for (int i = 0; i < 4 && QApplication::focusWidget() != target; ++i) KeyToFocus(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
      };
      QVERIFY(tabTo(kopf->npcBox));
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Torwache"));
      QVERIFY(tabTo(kopf->choiceTextField));
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Wer da?"));
      QVERIFY(tabTo(kopf->importantBox));
      KeyToFocus(Qt::Key_Space);  // important
      QVERIFY(tabTo(kopf->conditionBox));
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DIA_X"));
      // Tab must leave the extra-fields box rather than being typed into it.
      QVERIFY(tabTo(kopf->extraFieldsBox));
      QVERIFY(tabTo(kopf->okButton));
      QCOMPARE(QApplication::focusWidget(), kopf->okButton);
      KeyToFocus(Qt::Key_Space);
      CloseIfOpen(d);
    });
    // The list's context menu from the keyboard.
    QWidget* viewport = Main(t)->listPage->dialogueList->viewport();
    // A keyboard context-menu event on the viewport opens the list's popup menu as the menu key
    // does.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), viewport->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(viewport, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    // Down and Return choose Insert in the popup, which starts the menu and header handlers above.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    // The condition precedes "important", and the choice text is quoted.
    COMPARE_LINES(ListLines(t), (Lines{"<>Kopf: DIA_Tor | Torwache | DIA_X | important | \"Wer da?\" | ",
                                       "    <>", ":  :Ende von Kopf: \"DIA_Tor\"", "<>"}));
  }

  // "..." shows the remembered voices.
  void threeDotsShowsTheRememberedVoices() {
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    bool shown = false;
    WhenShown(QStringLiteral("TFormvoices"), [&shown](QDialog* d) {
      shown = true;
      d->close();
    });
    // Registered first, the message handler fires only after the menu has chosen the message
    // button; its "..." click opens the voices dialog, whose handler closes it.
    WhenMessageShown([](MessageDialog* form) { Click(form->voicesButton); });
    ClickRow(t, 1);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(shown);
  }

  // The voice follows the speaker: typed, picked from the list, or on entering the box; a voice
  // typed for an unlisted speaker is remembered for the next message.
  void voiceAutomation() {
    TestEditor t(false);
    StartWithNpcLists(t);
    // A header for VLK_Diego, a name from the copied lists.
    ShowWithList(t, {"<>Kopf: D | VLK_Diego | ", "    <>", ":  :Ende von Kopf: \"D\"", "<>"});
    // A first message with empty fields; the one inserted at row 1 next lands above it, which is
    // why row 1 is read afterwards.
    InsertMessage(t, 1, {});
    ClickRow(t, 1);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    WhenMessageShown([](MessageDialog* form) {
      QCOMPARE(form->voiceField->text(), QString());  // "Der Held" is not listed
      form->speakerBox->setFocus();
      // Down picks the next offered speaker, VLK_Diego, and the voice field takes its listed
      // voice, 12.
      QTest::keyClick(form->speakerBox, Qt::Key_Down);
      QCOMPARE(form->speakerBox->currentText(), QStringLiteral("VLK_Diego"));
      QCOMPARE(form->voiceField->text(), QStringLiteral("12"));
      // A voice typed over the listed one is put back to 12 when Backtab returns focus to the
      // speaker box.
      TypeInto(form->voiceField, QStringLiteral("9"));
      QTest::keyClick(form->voiceField, Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), form->speakerBox);
      QCOMPARE(form->voiceField->text(), QStringLiteral("12"));
      // An unlisted speaker clears the voice field.
      TypeInto(form->speakerBox, QStringLiteral("Fremder"));
      QCOMPARE(form->voiceField->text(), QString());
      TypeInto(form->voiceField, QStringLiteral("42"));
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QCOMPARE(ListLines(t)[1], std::string("    <>Message: Fremder, 42 | Zu VLK_Diego : "));
    ClickRow(t, 1);
    QString voice;
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    // Typing the same unlisted name in the next message brings back the voice typed for it.
    WhenMessageShown([&voice](MessageDialog* form) {
      TypeInto(form->speakerBox, QStringLiteral("Fremder"));
      voice = form->voiceField->text();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QCOMPARE(voice, QStringLiteral("42"));
    QVERIFY(t.prompter.errors.isEmpty());
  }

  // The editable boxes keep what was typed: nothing is completed inline, and leaving the box does
  // not change the letter case to that of a choice.
  void messageBoxesKeepTheTypedText_data() {
    QTest::addColumn<QString>("speaker");   // empty: the offered "Der Held"
    QTest::addColumn<QString>("listener");  // empty: the offered "Zu Wirt"
    QTest::addColumn<std::string>("head");
    // Neither small letters nor a single first letter are turned into the offered "Wirt".
    QTest::newRow("speaker in small letters")
        << QStringLiteral("wirt") << QString() << std::string("    <>Message: wirt, 5 | Zu Wirt : ");
    QTest::newRow("first letter of a choice")
        << QStringLiteral("W") << QString() << std::string("    <>Message: W, 5 | Zu Wirt : ");
    QTest::newRow("listener in small letters")
        << QString() << QStringLiteral("zu Wirt") << std::string("    <>Message: Der Held, 5 | zu Wirt : ");
    QTest::newRow("start of a listener choice")
        << QString() << QStringLiteral("Zu") << std::string("    <>Message: Der Held, 5 | Zu : ");
  }

  void messageBoxesKeepTheTypedText() {
    QFETCH(QString, speaker);
    QFETCH(QString, listener);
    QFETCH(std::string, head);
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    ClickRow(t, 1);
    WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
    QStringList shown;
    WhenMessageShown([&](MessageDialog* form) {
      // Tab after the typed speaker must reach the voice field, not accept a completion.
      if (!speaker.isEmpty()) {
        TypeInto(form->speakerBox, speaker);
        KeyToFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->voiceField);
      }
      TypeInto(form->voiceField, QStringLiteral("5"));
      if (!listener.isEmpty()) {
        TypeInto(form->listenerBox, listener);
        KeyToFocus(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != form->listenerBox);
      }
      shown << form->speakerBox->currentText() << form->listenerBox->currentText();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    // The boxes show exactly what was typed, or the default when nothing was typed.
    QCOMPARE(shown, (QStringList{speaker.isEmpty() ? QStringLiteral("Der Held") : speaker,
                                 listener.isEmpty() ? QStringLiteral("Zu Wirt") : listener}));
    QCOMPARE(ListLines(t)[1], head);
  }

  void headerBoxesKeepTheTypedText_data() {
    QTest::addColumn<QString>("npc");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<std::string>("head");
    QTest::newRow("NPC in small letters")
        << QStringLiteral("vlk_diego") << QString() << std::string("<>Kopf: Neu | vlk_diego | ");
    QTest::newRow("first letter of an NPC")
        << QStringLiteral("V") << QString() << std::string("<>Kopf: Neu | V | ");
    QTest::newRow("condition in small letters")
        << QStringLiteral("VLK_Diego") << QStringLiteral("dia_wirt_hallo")
        << std::string("<>Kopf: Neu | VLK_Diego | dia_wirt_hallo | ");
    QTest::newRow("first letter of a condition") << QStringLiteral("VLK_Diego") << QStringLiteral("D")
                                                 << std::string("<>Kopf: Neu | VLK_Diego | D | ");
  }

  void headerBoxesKeepTheTypedText() {
    QFETCH(QString, npc);
    QFETCH(QString, condition);
    QFETCH(std::string, head);
    TestEditor t(false);
    StartWithNpcLists(t);
    ShowWithList(t, kEmptyHeader);
    ClickRow(t, 3);
    WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
    QStringList shown;
    WhenKopfShown([&](HeaderDialog* kopf) {
      // Profi-Conditions is unticked when ticked, so the condition box is enabled and takes
      // typing.
      if (kopf->expertConditionsBox->isChecked()) ClickCheckBox(kopf->expertConditionsBox);
      TypeInto(kopf->nameField, QStringLiteral("Neu"));
      TypeInto(kopf->npcBox, npc);
      KeyToFocus(Qt::Key_Tab);
      // Tab from the NPC box reaches the NPC viewer button next.
      QCOMPARE(QApplication::focusWidget(), kopf->npcViewerButton);
      if (!condition.isEmpty()) {
        TypeInto(kopf->conditionBox, condition);
        KeyToFocus(Qt::Key_Tab);
        // Tab from the condition box reaches Profi-Conditions next.
        QCOMPARE(QApplication::focusWidget(), kopf->expertConditionsBox);
      }
      shown << kopf->npcBox->currentText() << kopf->conditionBox->currentText();
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QCOMPARE(shown, (QStringList{npc, condition}));
    // Row 3, the root slot, now holds the new header's head line.
    QCOMPARE(ListLines(t)[3], head);
  }

  // Return in a one-line field presses no button; Escape closes the dialog without writing.
  void returnInAFieldPressesNoButton_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    // The three one-line fields of the message dialog, then the four of the header dialog.
    for (const char* field : {"ComboBox1", "Edvoicenummerself", "ComboBox2"}) {
      QTest::newRow(field) << QStringLiteral("TFormMessage") << QString::fromLatin1(field);
    }
    for (const char* field : {"EdKopfName", "comboNPCName", "EdDescription", "comboCondition"}) {
      QTest::newRow(field) << QStringLiteral("TFormKopf") << QString::fromLatin1(field);
    }
  }

  void returnInAFieldPressesNoButton() {
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    const bool message = dialog == QLatin1String("TFormMessage");
    // Message rows click the header's slot, header rows the root slot, and the menu presses the
    // matching button.
    ClickRow(t, message ? 1 : 3);
    WhenMenuShown([message](InsertMenu* m) { return message ? m->messageButton : m->headerButton; });
    bool openAfterReturn = false;
    bool openAfterEscape = true;
    WhenShown(dialog, [&](QDialog* d) {
      auto* box = d->findChild<QWidget*>(field);
      // The condition box is enabled only with Profi-Conditions unticked.
      if (auto* kopf = qobject_cast<HeaderDialog*>(d); kopf && kopf->expertConditionsBox->isChecked()) {
        ClickCheckBox(kopf->expertConditionsBox);
      }
      TypeInto(box, QStringLiteral("x"));
      KeyToFocus(Qt::Key_Return);
      // If Return closed the dialog, the handler stops here and the check for openAfterReturn
      // fails.
      openAfterReturn = d->isVisible();
      if (!openAfterReturn) return;
      // Escape must close it without writing.
      KeyToFocus(Qt::Key_Escape);
      openAfterEscape = d->isVisible();
      CloseIfOpen(d);
    });
    ChooseFromContextMenu(t, QStringLiteral("Insert"));
    QVERIFY(openAfterReturn);
    QVERIFY(!openAfterEscape);
    COMPARE_LINES(ListLines(t), kEmptyHeader);
  }

  // Edit and "Ok" of a hand-edited element rewrites every field whole, however long.
  void longFieldsAreNotCut_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("row");
    // A field of 40000 characters.
    const std::string l(40000, 'x');
    // A header with only its slot line; the name goes into the end line as well.
    auto header = [](const std::string& head, const std::string& name) {
      return Lines{head, "    <>", ":  :Ende von Kopf: \"" + name + "\"", "<>"};
    };
    // A header A holding the given message head and one text line.
    auto message = [](const std::string& head) {
      return Lines{"<>Kopf: A | Wirt | ",      head, "    :  :Message: \"Hallo\"", "    <>",
                   ":  :Ende von Kopf: \"A\"", "<>"};
    };
    QTest::newRow("name") << header("<>Kopf: " + l + " | Wirt | ", l) << 0;
    QTest::newRow("NPC") << header("<>Kopf: A | " + l + " | ", "A") << 0;
    QTest::newRow("condition") << header("<>Kopf: A | Wirt | " + l + " | ", "A") << 0;
    QTest::newRow("choice text") << header("<>Kopf: A | Wirt | \"" + l + "\" | ", "A") << 0;
    QTest::newRow("speaker") << message("    <>Message: " + l + ", 5 | Zu Wirt : ") << 1;
    QTest::newRow("voice") << message("    <>Message: Der Held, " + l + " | Zu Wirt : ") << 1;
    QTest::newRow("listener") << message("    <>Message: Der Held, 5 | " + l + " : ") << 1;
  }

  void longFieldsAreNotCut() {
    QFETCH(Lines, lines);
    QFETCH(int, row);
    TestEditor t;
    ShowWithList(t, lines);
    // Edit and Ok without changes must give back every line whole and raise no error.
    EditAndConfirm(t, row);
    QVERIFY(t.prompter.errors.isEmpty());
    COMPARE_LINES(ListLines(t), lines);
  }

  // The remembered voices are read as their text box displays them at its size, whether or not
  // their dialog has been on screen.
  void rememberedVoicesReadAlikeShownOrNot() {
    TestEditor t;
    ShowWithList(t, kEmptyHeader);
    // A voice entry starting with "7" and running on far wider than the voices text box.
    const QString longVoice = QStringLiteral("7") + QStringLiteral(" und noch ein paar Worte").repeated(8);
    // Inserting this message remembers the voice for Diego while the voices dialog has never been
    // shown.
    InsertMessage(t, 1, {QStringLiteral("Diego"), longVoice, {}, QStringLiteral("Hallo")});
    QCOMPARE(t.editor->voicesDialog->isVisible(), false);
    // Opens a new message at row 1, optionally shows and closes the voices dialog first, types
    // Diego and reads the voice field.
    auto lookUp = [&t](bool showVoicesFirst) {
      QString voice;
      ClickRow(t, 1);
      WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
      WhenShown(QStringLiteral("TFormMessage"), [&voice, showVoicesFirst](QDialog* d) {
        auto* form = static_cast<MessageDialog*>(d);
        if (showVoicesFirst) {
          WhenShown(QStringLiteral("TFormvoices"), [](QDialog* v) { v->close(); });
          Click(form->voicesButton);
        }
        TypeInto(form->speakerBox, QStringLiteral("Diego"));
        voice = form->voiceField->text();
        // Rejected, so each lookup writes nothing and the next one again finds the same list.
        form->reject();
      });
      ChooseFromContextMenu(t, QStringLiteral("Insert"));
      return voice;
    };
    const QString neverShown = lookUp(false);
    const QString shown = lookUp(true);
    // Both lookups must read the same voice, whether or not the voices dialog was shown first.
    QCOMPARE(neverShown, shown);
    // The entry is wider than the box: only its first displayed line is read.
    QVERIFY2(longVoice.startsWith(neverShown) && neverShown.size() < longVoice.size(),
             qPrintable(neverShown));
    QVERIFY(t.prompter.errors.isEmpty());
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(ElementDialogsTest)
#include "test_element_dialogs.moc"

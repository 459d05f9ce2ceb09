/*
 * Edits one message element: who speaks, to whom, with which voice number, and its text lines.
 * fields() and setFields() move these between the controls and a MessageFields value in
 * Windows-1252, and prepareForInsert() and setChoices() offer the hero and one NPC as choices.
 * Filling the speaker box from code blocks its signals. Only the user's edits, picks and entering
 * of the box look up a voice, and only while Autovoice() is 1. onOk() writes through WriteMessage
 * at the selected index and indent, selects the line after the block, remembers the voice and
 * closes; exceptions from the editor are shown, not passed on.
 */
#include "dialogue/form_message.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/dialogue_list_model.h"
#include "app/editor.h"
#include "app/form_main.h"
#include "app/text_codec.h"
#include "dialogue/dialog_controls.h"

namespace pw {
namespace {

const QString kHero = QStringLiteral("Der Held");
const QString kToHero = QStringLiteral("Zum Helden");
// With npc "Wirt", kTo + npc makes the listener choice "Zu Wirt".
const QString kTo = QStringLiteral("Zu ");

// NoInsert keeps a name that was typed and confirmed with Enter out of the choice list.
QComboBox* MakeEditableCombo(const char* name, QWidget* parent, const QRect& geometry) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setGeometry(geometry);
  return combo;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent, const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  return button;
}

}  // namespace

TFormMessage::TFormMessage(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormMessage"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie eine Message erstellen"));
  setModal(true);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  // 543 x 507 outside; the frame takes 8 pixels across and 34 down.
  resize(535, 473);

  // Fixed pixel geometry without a layout: each rectangle is relative to its parent, so the
  // controls inside GroupBox1 are placed from that box's corner.
  okButton = MakeButton("BtOk", QStringLiteral("Ok"), this, QRect(183, 424, 137, 33));

  GroupBox1 = new QGroupBox(QStringLiteral("Sprecher"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(48, 8, 425, 161);
  ComboBox1 = MakeEditableCombo("ComboBox1", GroupBox1, QRect(8, 48, 161, 21));
  Edvoicenummerself = new QLineEdit(GroupBox1);
  Edvoicenummerself->setObjectName(QStringLiteral("Edvoicenummerself"));
  Edvoicenummerself->setGeometry(248, 48, 81, 21);
  ComboBox2 = MakeEditableCombo("ComboBox2", GroupBox1, QRect(8, 120, 161, 21));
  btshowFormvoices = MakeButton("btshowFormvoices", QStringLiteral("..."), GroupBox1, QRect(336, 48, 17, 17));
  btshowFormvoices->setAccessibleDescription(
      QStringLiteral("Hier k\u00f6nnen Sie noch zu merkende voices eintragen"));
  btnpcsuchen = MakeButton("btnpcsuchen", QStringLiteral("npc?"), GroupBox1, QRect(176, 48, 57, 25));
  btnpcsuchen->setAccessibleDescription(QStringLiteral("Wer spricht?"));
  btnpcsuchen2 = MakeButton("btnpcsuchen2", QStringLiteral("npc?"), GroupBox1, QRect(176, 120, 57, 25));
  btnpcsuchen2->setAccessibleDescription(QStringLiteral("Zu wem?"));

  // MakeLabel gives the buddy the label's text as its accessible name; the label's object name and
  // position are set after it.
  Label1 = MakeLabel(QStringLiteral("Wer spricht?"), ComboBox1, GroupBox1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 24);
  Label4 = MakeLabel(QStringLiteral("Stimmennummer:"), Edvoicenummerself, GroupBox1);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->move(248, 24);
  Label2 = MakeLabel(QStringLiteral("Zu wem?"), ComboBox2, GroupBox1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->move(8, 96);

  GroupBox2 = new QGroupBox(QStringLiteral("Text:"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(16, 184, 497, 225);
  Memo1 = new QPlainTextEdit(GroupBox2);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Text:"));
  Memo1->setGeometry(8, 24, 481, 185);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Always there, so the width at which lines wrap does not change with the amount of text.
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setTabChangesFocus(true);

  // Ok comes first in the tab order, then the speaker group, then the text.
  setTabOrder(okButton, ComboBox1);
  setTabOrder(ComboBox1, Edvoicenummerself);
  setTabOrder(Edvoicenummerself, ComboBox2);
  setTabOrder(ComboBox2, btshowFormvoices);
  setTabOrder(btshowFormvoices, btnpcsuchen);
  setTabOrder(btnpcsuchen, btnpcsuchen2);
  setTabOrder(btnpcsuchen2, Memo1);

  connect(okButton, &QPushButton::clicked, this, &TFormMessage::onOk);
  // The voice follows the speaker: on every edit, on a pick from the list and on entering the box.
  connect(ComboBox1, &QComboBox::editTextChanged, this, &TFormMessage::ComboBox1Click);
  connect(ComboBox1, &QComboBox::activated, this, &TFormMessage::ComboBox1Click);
  // Entering the box has no signal of its own; eventFilter below catches it.
  ComboBox1->installEventFilter(this);
  connect(btshowFormvoices, &QPushButton::clicked, this, &TFormMessage::btshowFormvoicesClick);
  connect(btnpcsuchen, &QPushButton::clicked, this, &TFormMessage::btnpcsuchenClick);
  connect(btnpcsuchen2, &QPushButton::clicked, this, &TFormMessage::btnpcsuchen2Click);
}

bool TFormMessage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ComboBox1 && event->type() == QEvent::FocusIn) {
    // Entering the box, not the window coming back to the front or the box's own list closing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus given with ActiveWindowFocusReason, as FocusFirstOnOpen gives it when a dialog opens,
    // starts no lookup.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ComboBox1Click();
  }
  // The event is never eaten, so the box still receives its focus.
  return QDialog::eventFilter(watched, event);
}

MessageFields TFormMessage::fields() const {
  MessageFields f;
  f.speaker = ToCp1252(ComboBox1->currentText());
  f.voice = ToCp1252(Edvoicenummerself->text());
  f.listener = ToCp1252(ComboBox2->currentText());
  // The lines as the box displays them, by BoxLines; characters the code page cannot hold become
  // "?".
  f.textLines = BoxLines(Memo1);
  return f;
}

// Only ComboBox1 is blocked, because it alone looks up a voice when it changes.
void TFormMessage::setChoices(const QString& npc) {
  // Programmatic fills run no lookup; the callers set the voice themselves.
  const QSignalBlocker blockSpeaker(ComboBox1);
  const QString speaker = ComboBox1->currentText();
  const QString listener = ComboBox2->currentText();
  // clear() would empty the edit texts, so both were saved above and are put back after the new
  // items.
  ComboBox1->clear();
  ComboBox1->addItems({kHero, npc});
  ComboBox2->clear();
  ComboBox2->addItems({kTo + npc, kToHero});
  // Adding to an empty editable box would show its first item as the text.
  ComboBox1->setEditText(speaker);
  ComboBox2->setEditText(listener);
}

// The order matters: the choices are filled, the speaker is set to the hero without a lookup, and
// the voice field is emptied. lookUpVoice() then runs once for the hero.
void TFormMessage::prepareForInsert(const QString& npc) {
  Memo1->clear();
  setChoices(npc);
  {
    const QSignalBlocker blockSpeaker(ComboBox1);
    ComboBox1->setEditText(kHero);
  }
  ComboBox2->setEditText(kTo + npc);
  // Emptied first, so that with Autovoice() not 1 the field is blank instead of keeping the last
  // message's voice.
  Edvoicenummerself->clear();
  lookUpVoice();
}

void TFormMessage::setFields(const MessageFields& f) {
  {
    // Blocked so that loading a message runs no lookup; the voice comes from the stored value set
    // below.
    const QSignalBlocker blockSpeaker(ComboBox1);
    ComboBox1->setEditText(FromCp1252(f.speaker));
  }
  ComboBox2->setEditText(FromCp1252(f.listener));
  Edvoicenummerself->setText(FromCp1252(f.voice));
  SetBoxLines(Memo1, f.textLines);
}

void TFormMessage::lookUpVoice() {
  // Any other value leaves the voice field as it is.
  if (editor_.Autovoice() != 1) return;
  Edvoicenummerself->setText(FromCp1252(editor_.LookupVoice(ToCp1252(ComboBox1->currentText()))));
}

void TFormMessage::onOk() {
  ProgramState& state = editor_.state;
  // Index and indent are read once, before the write, and the same index is used for the selection
  // afterwards.
  const int index = state.SelectedIndex;
  const std::string indent = state.CurrentIndent;
  const MessageFields f = fields();
  int written = 0;
  try {
    // WriteMessage's result feeds the selection below. On a throw the error is shown and the
    // method returns before accept(), so the dialog stays open with what was entered.
    written = WriteMessage(state, editor_.list(), indent, index, f);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  // The line below the message block: after an insert the line that was selected before.
  editor_.Form1->SelectAndRefresh(index, written + 1);
  // The voice is remembered only after the message was written, using the speaker and voice as
  // they stood at Ok.
  if (editor_.Autovoice() == 1) {
    try {
      editor_.RememberVoice(f.speaker, f.voice);
    } catch (const std::exception& e) {
      // The message is written; the dialog closes all the same, so a second Ok cannot write it twice.
      editor_.showError(e.what());
    }
  }
  accept();
}

// This is the slot for edits, picks and entering the box. An exception is shown here rather than
// being left to escape a Qt signal handler.
void TFormMessage::ComboBox1Click() {
  try {
    lookUpVoice();
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void TFormMessage::btshowFormvoicesClick() {
  try {
    editor_.ShowVoicesDialog(this);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void TFormMessage::btnpcsuchenClick() {
  try {
    // The speaker text is passed as typed, converted to Windows-1252.
    editor_.StartNpcViewer(ToCp1252(ComboBox1->currentText()));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void TFormMessage::btnpcsuchen2Click() {
  try {
    // Unlike the speaker, the listener text goes through ListenerNpcName with the program state
    // first, since the box holds texts such as "Zu " + npc or "Zum Helden".
    editor_.StartNpcViewer(ListenerNpcName(editor_.state, ToCp1252(ComboBox2->currentText())));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

}  // namespace pw

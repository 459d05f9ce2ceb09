/*
 * Builds the fixed-geometry message dialog and keeps its voice field in step with the speaker
 * text. For an insert, prepareForInsert fills the choices, sets the hero speaking to the NPC and
 * looks up a voice; for an edit, setFields writes the stored values with the speaker box's signals
 * blocked. voiceSpeaker_ records which speaker text the voice field belongs to: edits and picks
 * look up only when the text differs from it, while a user focus entry into the box always looks
 * up. onOk checks the texts, writes through WriteMessage, refreshes the list and, when Autovoice
 * is 1, remembers the voice. Every lookup and viewer error goes to the editor's error box.
 */
#include "forms/message_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "bridge/text_codec.h"
#include "forms/dialog_controls.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "widgets/fonts.h"

namespace pw {
namespace {

// Texts for the choice lists; kTo is put before the NPC name, so an NPC "Bauer" gives the listener
// choice "Zu Bauer".
const QString kHero = QStringLiteral("Der Held");
const QString kToHero = QStringLiteral("Zum Helden");
const QString kTo = QStringLiteral("Zu ");

// Typed text is never added to the list, because of NoInsert; the box keeps only the two choices
// set by setChoices.
QComboBox* MakeEditableCombo(const char* name, QWidget* parent, const QRect& geometry) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  KeepTypedText(combo);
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

MessageDialog::MessageDialog(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormMessage"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie eine Message erstellen"));
  setModal(true);
  setFont(FormFont());
  // 543 x 507 outside; the frame takes 8 pixels across and 34 down.
  resize(535, 473);

  // All positions are absolute pixels inside the client area sized above; controls inside a group
  // are placed relative to that group.
  okButton = MakeButton("BtOk", QStringLiteral("Ok"), this, QRect(183, 424, 137, 33));

  speakerGroup = new QGroupBox(QStringLiteral("Sprecher"), this);
  speakerGroup->setObjectName(QStringLiteral("GroupBox1"));
  speakerGroup->setGeometry(48, 8, 425, 161);
  speakerBox = MakeEditableCombo("ComboBox1", speakerGroup, QRect(8, 48, 161, 21));
  voiceField = new QLineEdit(speakerGroup);
  voiceField->setObjectName(QStringLiteral("Edvoicenummerself"));
  voiceField->setGeometry(248, 48, 81, 21);
  NoLengthLimit(voiceField);
  listenerBox = MakeEditableCombo("ComboBox2", speakerGroup, QRect(8, 120, 161, 21));
  voicesButton = MakeButton("btshowFormvoices", QStringLiteral("..."), speakerGroup, QRect(336, 48, 17, 17));
  voicesButton->setAccessibleName(QStringLiteral("Zu merkende voices"));
  voicesButton->setAccessibleDescription(
      QStringLiteral("Hier k\u00f6nnen Sie noch zu merkende voices eintragen"));
  speakerViewerButton =
      MakeButton("btnpcsuchen", QStringLiteral("npc?"), speakerGroup, QRect(176, 48, 57, 25));
  speakerViewerButton->setAccessibleDescription(QStringLiteral("Zeigt das Skript des Sprechers"));
  listenerViewerButton =
      MakeButton("btnpcsuchen2", QStringLiteral("npc?"), speakerGroup, QRect(176, 120, 57, 25));
  listenerViewerButton->setAccessibleDescription(QStringLiteral("Zeigt das Skript des Angesprochenen"));

  speakerLabel = MakeLabel(QStringLiteral("Wer spricht?"), speakerBox, speakerGroup);
  speakerLabel->setObjectName(QStringLiteral("Label1"));
  speakerLabel->move(8, 24);
  voiceLabel = MakeLabel(QStringLiteral("Stimmennummer:"), voiceField, speakerGroup);
  voiceLabel->setObjectName(QStringLiteral("Label4"));
  voiceLabel->move(248, 24);
  listenerLabel = MakeLabel(QStringLiteral("Zu wem?"), listenerBox, speakerGroup);
  listenerLabel->setObjectName(QStringLiteral("Label2"));
  listenerLabel->move(8, 96);
  soundField = new QLineEdit(speakerGroup);
  soundField->setObjectName(QStringLiteral("EdSounddatei"));
  soundField->setGeometry(248, 120, 161, 21);
  NoLengthLimit(soundField);
  soundField->setToolTip(QStringLiteral("Leer lassen f\u00fcr den erzeugten Namen"));
  soundLabel = MakeLabel(QStringLiteral("Sounddatei:"), soundField, speakerGroup);
  soundLabel->setObjectName(QStringLiteral("LabelSounddatei"));
  soundLabel->move(248, 96);

  textGroup = new QGroupBox(QStringLiteral("Text:"), this);
  textGroup->setObjectName(QStringLiteral("GroupBox2"));
  textGroup->setGeometry(16, 184, 497, 225);
  textBox = new QPlainTextEdit(textGroup);
  textBox->setObjectName(QStringLiteral("Memo1"));
  textBox->setAccessibleName(QStringLiteral("Text:"));
  textBox->setGeometry(8, 24, 481, 185);
  textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Always there, so the width at which lines wrap does not change with the amount of text.
  textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textBox->setTabChangesFocus(true);

  // Tab runs from Ok through the speaker controls to the text box; since the text box passes Tab
  // on, Tab never inserts a tab character into the text.
  setTabOrder(okButton, speakerBox);
  setTabOrder(speakerBox, voiceField);
  setTabOrder(voiceField, listenerBox);
  setTabOrder(listenerBox, voicesButton);
  setTabOrder(voicesButton, speakerViewerButton);
  setTabOrder(speakerViewerButton, listenerViewerButton);
  setTabOrder(listenerViewerButton, soundField);
  setTabOrder(soundField, textBox);
  NoDefaultButton(this);
  FocusFirstOnOpen(this, [this] { return speakerBox; });

  connect(okButton, &QPushButton::clicked, this, &MessageDialog::onOk);
  // The voice follows the speaker: on every edit, on a pick from the list and on entering the box.
  connect(speakerBox, &QComboBox::editTextChanged, this, &MessageDialog::onSpeakerChosen);
  // activated also fires when the same item is picked again; onSpeakerChosen filters that case
  // through voiceSpeaker_.
  connect(speakerBox, &QComboBox::activated, this, &MessageDialog::onSpeakerChosen);
  // FocusIn on the speaker box reaches eventFilter, which decides by focus reason whether to look
  // up.
  speakerBox->installEventFilter(this);
  connect(voicesButton, &QPushButton::clicked, this, &MessageDialog::onVoices);
  connect(speakerViewerButton, &QPushButton::clicked, this, &MessageDialog::onSpeakerViewer);
  connect(listenerViewerButton, &QPushButton::clicked, this, &MessageDialog::onListenerViewer);
}

bool MessageDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == speakerBox && event->type() == QEvent::FocusIn) {
    // Entering the box, not the window coming back to the front or the box's own list closing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only the user's own moves count; a focus the program gives on opening must not look up a voice
    // over the one being edited.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
        reason == Qt::ShortcutFocusReason) {
      lookUpVoiceReported();
    }
  }
  // The event is always passed on; the filter only watches and never consumes it.
  return QDialog::eventFilter(watched, event);
}

MessageFields MessageDialog::fields() const {
  MessageFields f;
  // Every text is converted to Windows-1252; onOk has already refused texts that RefusedForCp1252
  // rejects.
  f.speaker = ToCp1252(speakerBox->currentText());
  f.voice = ToCp1252(voiceField->text());
  f.listener = ToCp1252(listenerBox->currentText());
  f.textLines = BoxLines(textBox);
  // Only the sound name is trimmed, so " a.wav " is stored as "a.wav"; the other fields keep
  // surrounding spaces.
  f.soundName = ToCp1252(soundField->text().trimmed());
  return f;
}

void MessageDialog::setChoices(const QString& npc) {
  // Programmatic fills run no lookup; the callers set the voice themselves.
  const QSignalBlocker blockSpeaker(speakerBox);
  // Saved before clear(), which would otherwise empty the edit texts the header promises to leave
  // alone.
  const QString speaker = speakerBox->currentText();
  const QString listener = listenerBox->currentText();
  speakerBox->clear();
  // The speaker list puts the hero first, the listener list puts the NPC first, so the default
  // pairing is hero to NPC.
  speakerBox->addItems({kHero, npc});
  listenerBox->clear();
  listenerBox->addItems({kTo + npc, kToHero});
  // Adding to an empty editable box would show its first item as the text.
  speakerBox->setEditText(speaker);
  listenerBox->setEditText(listener);
}

void MessageDialog::prepareForInsert(const QString& npc) {
  textBox->clear();
  soundField->clear();
  setChoices(npc);
  {
    const QSignalBlocker blockSpeaker(speakerBox);
    // Blocked so that setting the hero does not look up through editTextChanged; the single lookup
    // runs at the end, after voiceSpeaker_ is set.
    speakerBox->setEditText(kHero);
  }
  // No blocker is needed: no slot in this dialog listens to the listener box.
  listenerBox->setEditText(kTo + npc);
  // Cleared first, so when Autovoice is off the lookup returns at once and the field stays empty
  // instead of keeping the last message's voice.
  voiceField->clear();
  // Matches the hero text just set, so picking "Der Held" again from the list does not look up a
  // second time.
  voiceSpeaker_ = speakerBox->currentText();
  lookUpVoice();
}

void MessageDialog::setFields(const MessageFields& f) {
  {
    const QSignalBlocker blockSpeaker(speakerBox);
    // Blocked so no lookup runs and no lookup error can appear while loading; the stored voice is
    // set two lines later.
    speakerBox->setEditText(FromCp1252(f.speaker));
  }
  listenerBox->setEditText(FromCp1252(f.listener));
  voiceField->setText(FromCp1252(f.voice));
  soundField->setText(FromCp1252(f.soundName));
  SetBoxLines(textBox, f.textLines);
  // Ties the stored voice to the loaded speaker, so picking the same entry again keeps that voice.
  voiceSpeaker_ = speakerBox->currentText();
}

void MessageDialog::lookUpVoice() {
  // Autovoice must be exactly 1; any other value leaves the field as it is. LookupVoice may throw,
  // which the callers catch or pass on.
  if (editor_.Autovoice() != 1) return;
  voiceField->setText(FromCp1252(editor_.LookupVoice(ToCp1252(speakerBox->currentText()))));
}

void MessageDialog::onOk() {
  // All five texts are checked before anything is written; on refusal the dialog stays open with
  // its contents.
  if (RefusedForCp1252(editor_, this,
                       {speakerBox->currentText(), voiceField->text(), listenerBox->currentText(),
                        textBox->toPlainText(), soundField->text()})) {
    return;
  }
  ProgramState& state = editor_.state;
  // Index and indent are read at Ok time from the shared state, not when the dialog was opened.
  const int index = state.SelectedIndex;
  const std::string indent = state.CurrentIndent;
  const MessageFields f = fields();
  int written = 0;
  try {
    // The returned count sets the selection offset: a message written as 3 lines refreshes with
    // offset 4.
    written = WriteMessage(state, editor_.list(), indent, index, f);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  // The line below the message block: after an insert the line that was selected before.
  editor_.listPage().SelectAndRefresh(index, written + 1);
  if (editor_.Autovoice() == 1) {
    try {
      // Runs only after a successful write, with the same Windows-1252 speaker and voice that went
      // into the list.
      editor_.RememberVoice(f.speaker, f.voice);
    } catch (const std::exception& e) {
      // The message is written; the dialog closes all the same, so a second Ok cannot write it twice.
      editor_.showError(e.what());
    }
  }
  accept();
}

void MessageDialog::onSpeakerChosen() {
  // The combo box also reports a pick when the focus leaves it with an item's text; the voice of an
  // unchanged speaker (an edited message's own) stays.
  if (speakerBox->currentText() == voiceSpeaker_) return;
  lookUpVoiceReported();
}

void MessageDialog::lookUpVoiceReported() {
  // Set before the lookup, so a failed lookup still counts as done for this text, and an unchanged
  // edit will not retry it.
  voiceSpeaker_ = speakerBox->currentText();
  try {
    lookUpVoice();
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

// A failure only shows the error; the message dialog stays open unchanged.
void MessageDialog::onVoices() {
  try {
    editor_.ShowVoicesDialog(this);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void MessageDialog::onSpeakerViewer() {
  try {
    editor_.StartNpcViewer(ToCp1252(speakerBox->currentText()));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void MessageDialog::onListenerViewer() {
  try {
    // The listener text is turned into an NPC name by ListenerNpcName using the editor state,
    // whereas the speaker text goes to the viewer as it is.
    editor_.StartNpcViewer(ListenerNpcName(editor_.state, ToCp1252(listenerBox->currentText())));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

}  // namespace pw

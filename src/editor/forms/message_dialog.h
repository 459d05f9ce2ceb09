#pragma once
// The message dialog "Hier können Sie eine Message erstellen": speaker, voice, listener and text of
// one message. WriteMessage puts the values into the list.

#include <QDialog>
#include <string>
#include <vector>

#include "dialogue/message.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pw {

class Editor;

class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MessageDialog(Editor& editor);

  QPushButton* okButton;
  QGroupBox* speakerGroup;
  QLabel* speakerLabel;
  QLabel* voiceLabel;
  QLabel* listenerLabel;
  QComboBox* speakerBox;      // speaker
  QLineEdit* voiceField;      // voice
  QComboBox* listenerBox;     // listener
  QPushButton* voicesButton;  // "..."
  QPushButton* speakerViewerButton;
  QPushButton* listenerViewerButton;
  QLabel* soundLabel;
  QLineEdit* soundField;  // "Sounddatei:", empty for the generated name
  QGroupBox* textGroup;
  QPlainTextEdit* textBox;  // text, wrapped at the box's width

  // What the dialog holds; the text as one line per line the box displays (Windows-1252).
  MessageFields fields() const;
  // The choices of speaker ("Der Held", the NPC) and listener ("Zu " + NPC, "Zum Helden"); the texts
  // are not touched.
  void setChoices(const QString& npc);
  // Insert: empty text box and sound name, the hero speaking to the NPC, the voice looked up.
  void prepareForInsert(const QString& npc);
  // Edit: the message's fields; the voice is set last, so the stored voice wins over a lookup.
  void setFields(const MessageFields& fields);

  void onOk();
  void onSpeakerChosen();
  void onVoices();
  void onSpeakerViewer();
  void onListenerViewer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Voice field := the voice known for the speaker text, when Autovoice is on. May throw.
  void lookUpVoice();
  // The same, with an error shown in the error box; remembers the speaker it looked up for.
  void lookUpVoiceReported();

  Editor& editor_;
  // The speaker text the voice field belongs to: leaving the box unchanged looks nothing up.
  QString voiceSpeaker_;
};

}  // namespace pw

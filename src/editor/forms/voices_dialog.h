#pragma once
// The remembered voices of speakers the NPC lists do not know, one "name = voice" per line, typed or
// pasted. They last for one run: empty at start, never saved.

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace pw {

class Editor;

class VoicesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit VoicesDialog(Editor& editor);

  QPlainTextEdit* voicesBox;
  QPushButton* okButton;

  // The lines as the text box displays them (Windows-1252).
  std::vector<std::string> rememberedLines() const;
  void setRememberedLines(const std::vector<std::string>& lines);

  // Refuses characters that Windows-1252 cannot hold (the lines end up in messages' voice numbers).
  void onOk();
  // Closed without "Ok": such characters go, the lines are as they were when the dialog opened.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Editor& editor_;
  QString opened_;  // the box's text when the dialog opened
};

}  // namespace pw

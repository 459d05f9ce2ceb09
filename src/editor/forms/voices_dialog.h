#pragma once
// The remembered voices of speakers the NPC lists do not know, one "name = voice" per line. They last
// for one run: empty at start, never saved.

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

  void onOk();
};

}  // namespace pw

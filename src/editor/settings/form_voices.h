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

class TFormvoices : public QDialog {
  Q_OBJECT
 public:
  explicit TFormvoices(Editor& editor);

  QPlainTextEdit* Memo1;
  QPushButton* Button1;

  // The lines as the text box displays them (Windows-1252).
  std::vector<std::string> rememberedLines() const;
  void setRememberedLines(const std::vector<std::string>& lines);

  void Button1Click();
};

}  // namespace pw

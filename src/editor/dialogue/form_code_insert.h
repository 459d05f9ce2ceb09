#pragma once
// The own-code dialog "Hier können Sie Daedalus Code einfügen": lines of Daedalus script as typed.

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace pw {

class Editor;

class TFormCodeInsert : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCodeInsert(Editor& editor);

  QPlainTextEdit* Memo1;  // no wrapping: one line of code per line
  QPushButton* btCodeEinfuegen;

  // The code box's lines without a final empty line (Windows-1252).
  std::vector<std::string> codeLines() const;
  void setCodeLines(const std::vector<std::string>& lines);

  void btCodeEinfuegenClick();

 private:
  Editor& editor_;
};

}  // namespace pw

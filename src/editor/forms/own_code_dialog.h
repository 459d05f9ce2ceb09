#pragma once
// The own-code dialog "Hier können Sie Daedalus Code einfügen": lines of Daedalus script as typed.

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace pw {

class Editor;

class OwnCodeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OwnCodeDialog(Editor& editor);

  QPlainTextEdit* codeBox;  // no wrapping: one line of code per line
  QPushButton* insertButton;

  // The code box's lines without a final empty line (Windows-1252).
  std::vector<std::string> codeLines() const;
  void setCodeLines(const std::vector<std::string>& lines);

  void onInsertCode();

 private:
  Editor& editor_;
};

}  // namespace pw

#pragma once
// The own-code dialog "Hier können Sie Daedalus Code einfügen": lines of Daedalus script as typed,
// in a code editor that highlights them and offers the mod's names while typing.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "forms/code_box.h"

class QPushButton;

namespace pw {

class CompletionNames;
class Editor;

class OwnCodeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OwnCodeDialog(Editor& editor);

  CodeBox* codeBox;  // no wrapping: one line of code per line
  QPushButton* insertButton;

  // The code box's lines without a final empty line (Windows-1252).
  std::vector<std::string> codeLines() const;
  void setCodeLines(const std::vector<std::string>& lines);
  // The mod's names offered while typing (null: none).
  void setCompletionNames(std::shared_ptr<const CompletionNames> names);

  void onInsertCode();

 private:
  Editor& editor_;
};

}  // namespace pw

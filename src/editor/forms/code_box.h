#pragma once
// The own-code dialog's code editor: Daedalus highlighted, the mod's names offered while typing, and
// Tab / Shift+Tab moving the focus on and Escape closing the dialog, as in every other field of the
// forms (in a completion list Tab still takes the chosen name and Escape closes the list).

#include <Qsci/qsciscintilla.h>

namespace pw {

class ModApis;

class CodeBox : public QsciScintilla {
  Q_OBJECT
 public:
  explicit CodeBox(QWidget* parent = nullptr);

  ModApis* modApis() const { return apis_; }
  // Replaces the text without an undo step.
  void setCode(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ModApis* apis_;
};

}  // namespace pw

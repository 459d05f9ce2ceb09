/*
 * A modal dialog class holding a reference to its Editor.
 */
#pragma once

#include <QDialog>

namespace pw {

class Editor;

class TFormKopf : public QDialog {
  Q_OBJECT
 public:
  explicit TFormKopf(Editor& editor);

 private:
  Editor& editor_;
};

}  // namespace pw

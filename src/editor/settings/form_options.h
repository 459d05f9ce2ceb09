#pragma once

#include <QDialog>

namespace pw {

class Editor;

class TFormOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TFormOptions(Editor& editor);

 private:
  Editor& editor_;
};

}  // namespace pw

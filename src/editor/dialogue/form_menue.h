#pragma once

#include <QDialog>

namespace pw {

class Editor;

class TFormMenue : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMenue(Editor& editor);

 private:
  Editor& editor_;
};

}  // namespace pw

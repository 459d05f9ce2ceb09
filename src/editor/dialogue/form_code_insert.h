#pragma once

#include <QDialog>

namespace pw {

class Editor;

class TFormCodeInsert : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCodeInsert(Editor& editor);

 private:
  Editor& editor_;
};

}  // namespace pw

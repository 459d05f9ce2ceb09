#pragma once

#include <QDialog>

namespace pw {

class Editor;

class TFormvoices : public QDialog {
  Q_OBJECT
 public:
  explicit TFormvoices(Editor& editor);

 private:
  Editor& editor_;
};

}  // namespace pw

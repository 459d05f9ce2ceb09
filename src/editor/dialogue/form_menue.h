#pragma once
// The insert menu "Menü": one button per element kind that may be inserted at the selected line.

#include <QDialog>

class QLabel;
class QPushButton;

namespace pw {

class Editor;

class TFormMenue : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMenue(Editor& editor);

  QLabel* Label1;
  QPushButton* BTShowFormKopf;
  QPushButton* BtShowForm2;
  QPushButton* btGespraechbeenden;
  QPushButton* btShowFormCodeInsert;

  // Each button inserts at SelectedIndex with CurrentIndent. An element dialog opens on top of the
  // menu, which closes once that dialog has closed.
  void BTShowFormKopfClick();
  void BtShowForm2Click();
  void btGespraechbeendenClick();
  void btShowFormCodeInsertClick();

 private:
  Editor& editor_;
};

}  // namespace pw

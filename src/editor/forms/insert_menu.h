#pragma once
// The insert menu "Menü": one button per element kind that may be inserted at the selected line.

#include <QDialog>

class QLabel;
class QPushButton;

namespace pw {

class Editor;

class InsertMenu : public QDialog {
  Q_OBJECT
 public:
  explicit InsertMenu(Editor& editor);

  QLabel* titleLabel;
  QPushButton* headerButton;
  QPushButton* messageButton;
  QPushButton* endConversationButton;
  QPushButton* ownCodeButton;

  // Each button inserts at SelectedIndex with CurrentIndent. An element dialog opens on top of the
  // menu, which closes once that dialog has closed.
  void onHeader();
  void onMessage();
  void onEndConversation();
  void onOwnCode();

 private:
  Editor& editor_;
};

}  // namespace pw

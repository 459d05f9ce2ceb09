#pragma once
// The Probelauf's transcript, grown like the game's dialogue box: spoken lines as "Sprecher: Text",
// menus as numbered entries, actions and notes as grey lines. Keys 1 to 9 choose an entry of the menu
// shown now, as does Return or a click on it; Return or a click on any other line leads to its list
// line, and so does the context menu's "In der Liste zeigen" on every line.

#include <QListWidget>

class QMenu;
#include <vector>

#include "play/play.h"

namespace pw {

class PlayTranscript : public QListWidget {
  Q_OBJECT
 public:
  explicit PlayTranscript(QWidget* parent = nullptr);

  QMenu* lineMenu;  // "In der Liste zeigen"
  QAction* showInListAction;

  // Shows the lines; the last `menuSize` of them are the menu shown now. The first entry of that menu
  // is selected, as the game highlights it.
  void showLines(const std::vector<play::Line>& lines, int menuSize);
  int menuSize() const { return menuSize_; }
  // The entry's number when the row is an entry of the menu shown now, else 0.
  int entryAt(int row) const;
  // The list line a row leads to; -1 when none.
  int listLineAt(int row) const;

 signals:
  void entryChosen(int number);
  void lineActivated(int listLine);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void activateRow(int row);
  int menuSize_ = 0;
  int menuLine_ = -1;  // the line the context menu was opened on
};

}  // namespace pw

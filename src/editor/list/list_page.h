#pragma once
// The room of the dialogue list, the program's document. It holds:
// - the list model (DialogueListModel), the one place every change of the list passes;
// - its undo history (ListHistory), which records those changes per user command;
// - its painting (DialogueListDelegate);
// - the list page (ListPage, the first tab): the list view, the context menus and the commands they
//   run (Insert, Edit, Delete, moving, Duplizieren, undo and redo), the list's keys, the selection
//   context.
// It may use the core, the forms (the commands open them) and the bridge; never the window.

#include <QListView>
#include <QWidget>
#include <optional>
#include <string>

#include "dialogue/find.h"
#include "dialogue/move.h"
#include "dialogue/selection.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;

namespace pw {

class DialogueListDelegate;
class DialogueListModel;
class Editor;
class ListHistory;
struct ListSelection;

// The first tab "Plauderwerk Code": the dialogue list anchored to all four edges and the
// "Umwandeln" button below it. The window runs the conversion; everything else done to the list is
// done here.
class ListPage : public QWidget {
  Q_OBJECT
 public:
  explicit ListPage(Editor& editor, QWidget* parent = nullptr);
  ~ListPage() override;

  // Controls, named as the program names them.
  QListView* dialogueList;
  QPushButton* convertButton;

  QMenu* slotMenu;
  QMenu* headMenu;
  QMenu* emptyMenu;
  QAction* slotInsertAction;
  QAction* editAction;
  QAction* headInsertAction;
  QAction* deleteAction;
  QAction* moveUpAction;
  QAction* moveDownAction;
  QAction* duplicateAction;
  // Shown in the window's "Plauderwerk Code" menu; their keys act on this page.
  QAction* undoAction;
  QAction* redoAction;

  DialogueListModel* model() const { return model_; }
  // Every list command opens one step in it.
  ListHistory& history() const { return *history_; }

  // The context menu chosen for the selected line (None before the first selection).
  ContextMenu contextMenu() const { return contextMenu_; }
  QMenu* currentPopupMenu() const;

  // Selection context.
  void UpdateSelectionContext();
  void SelectAndRefresh(int index, int offset);
  // Back to the start state: nothing selected, no context menu.
  void ResetSelectionContext();
  // Selects `line`, shows it and gives the list the focus (a problem of the "Prüfung" tab chosen).
  void goToLine(int line);

  // With the list focused and no line selected, the first line is selected (after "Öffnen",
  // "Importieren…", "Neu"), so that Einfg, Return and the arrows work at once.
  void selectFirstLineIfFocused();

  // Find and replace (list_page_find.cpp). Lines that hold a match are highlighted; an empty needle
  // ends the highlight.
  void setFindHighlight(const std::string& needle, FindOptions options);
  // Selects the next match after the last one (or after the selected line's start); false when the
  // list holds none.
  bool findNext(const std::string& needle, FindOptions options, bool forward);
  // Replaces the last match when it is still selected and lies in a message text or code line (one
  // undo step), then finds the next; `replaced` tells whether it did.
  bool replaceAndFindNext(const std::string& needle, const std::string& replacement, FindOptions options,
                          bool& replaced);
  // Every match in message texts and code lines, as one undo step; the number of lines changed.
  int replaceAll(const std::string& needle, const std::string& replacement, FindOptions options);

  // While a conversion runs, the list-changing commands are refused.
  void setLocked(bool locked) { locked_ = locked; }

  // Handlers.
  void onListClick();
  void onInsert();
  void onEdit();
  void onDelete();
  void onMoveUp();
  void onMoveDown();
  void onDuplicate();
  void onUndo();
  void onRedo();

  // The font colour of an unselected list line by its kind; invalid for the list's text colour.
  QColor lineColour(const std::string& line) const;

  // The selected line and its selection context, as the undo history keeps them around each step.
  ListSelection currentSelection() const;
  void restoreSelection(const ListSelection& selection);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The list's keys: the commands of its context menus, moving and duplicating.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildList();
  void buildMenus();
  void buildHistory();
  void updateHistoryActions();
  void updateArrangeActions();
  void layoutList();
  void showListMenu(const QPoint& pos);
  // The context menu of the selected line, below the line (context-menu key, Umschalt+F10).
  void showSelectedLineMenu();
  bool handleListKey(const QKeyEvent& key);
  void moveSelected(MoveDirection direction);
  void selectFirstLineIfNone();
  // Scrolls the rows from `other` to `kept` into view as far as they fit, `kept` always.
  void showRows(int other, int kept);
  bool rowFullyShown(int row) const;
  // The last line of the element whose head line is `head`; `head` for any other line.
  int elementEnd(int head);

  Editor& editor_;
  DialogueListModel* model_;
  DialogueListDelegate* delegate_ = nullptr;
  ListHistory* history_ = nullptr;
  ContextMenu contextMenu_ = ContextMenu::None;
  bool selectingFromProgram_ = false;
  bool locked_ = false;
  std::optional<FindMatch> lastMatch_;
};

}  // namespace pw

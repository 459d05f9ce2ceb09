#pragma once
// The main window: the toolbar with the two file menus and the options command, the dialogue list
// and the "Umwandeln" button on the first tab, the code view on the second, the status bar.

#include <QListView>
#include <QWidget>

#include "dialogue/move.h"
#include "dialogue/selection.h"

class QMenu;
class QKeyEvent;
class QAction;
class QFrame;
class QTabWidget;
class QPushButton;
namespace pw {
class DialogueListDelegate;
}

namespace pw {

class CodeView;
class Editor;
class DialogueListModel;
class GradientToolButton;
class StatusBar;
class CheckPage;
class ListHistory;
struct ListSelection;

// A tab page that keeps its list anchored to all four edges and tells the window when it resized.
class AnchoredPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
 signals:
  void resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(Editor& editor);
  ~MainWindow() override;

  // Controls, named as the program names them.
  GradientToolButton* toolbarStart;
  GradientToolButton* listMenuButton;
  GradientToolButton* scriptMenuButton;
  GradientToolButton* optionsButton;
  QFrame* toolbarLine;
  QTabWidget* pages;
  AnchoredPage* listPage;
  QWidget* codePage;
  QListView* dialogueList;
  QPushButton* convertButton;
  CodeView* codeView;
  CheckPage* checkPage;
  StatusBar* statusBar;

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
  QMenu* listFileMenu;
  QAction* openListAction;
  QAction* saveListAction;
  QAction* importScriptAction;  // "Importieren…": a .d script becomes the list
  QAction* undoAction;
  QAction* redoAction;
  QMenu* scriptFileMenu;
  QAction* openScriptAction;
  QAction* saveScriptAction;
  QAction* exportVoiceScriptAction;

  DialogueListModel* model() const { return model_; }
  // The list's undo history; every list command opens one step in it.
  ListHistory& history() const { return *history_; }

  // The context menu chosen for the selected line (None before the first selection).
  ContextMenu contextMenu() const { return contextMenu_; }
  QMenu* currentPopupMenu() const;

  // Selection context.
  void UpdateSelectionContext();
  void SelectAndRefresh(int index, int offset);
  // Back to the start state: nothing selected, no context menu.
  void ResetSelectionContext();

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
  void onConvert();
  void onOptions();
  void onOpenList();
  void onSaveList();
  void onImportScript();
  void onSaveScript();
  void onExportVoiceScript();
  // A problem of the "Prüfung" tab chosen: its line selected on the first tab, with its context.
  void onProblemActivated(int line);
  void layoutPages();

  // Opens a toolbar menu under its button, one pixel in from the left edge.
  void openMenuBelow(GradientToolButton* button, QMenu* menu);

  // The code view as text to save: every line ended by CR LF, Windows-1252.
  std::string codeViewBytes() const;
  // Replaces the code view with a script (CR LF lines, Windows-1252).
  void setCodeView(std::string_view script);

  bool converting() const { return converting_; }

  // The font colour of an unselected list line by its kind; invalid for the list's text colour.
  QColor lineColour(const std::string& line) const;

  // The selected line and its selection context, as the undo history keeps them around each step.
  ListSelection currentSelection() const;
  void restoreSelection(const ListSelection& selection);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The list's keys: the commands of its context menus, moving and duplicating.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildToolbar();
  void buildPages();
  void buildMenus();
  void buildHistory();
  void updateHistoryActions();
  void updateArrangeActions();
  void showListMenu(const QPoint& pos);
  // The context menu of the selected line, below the line (context-menu key, Umschalt+F10).
  void showSelectedLineMenu();
  bool handleListKey(const QKeyEvent& key);
  void moveSelected(MoveDirection direction);
  // Refuses list-changing commands while a conversion runs.
  bool listLocked() const { return converting_; }

  Editor& editor_;
  DialogueListModel* model_;
  DialogueListDelegate* delegate_ = nullptr;
  ListHistory* history_ = nullptr;
  ContextMenu contextMenu_ = ContextMenu::None;
  bool selectingFromProgram_ = false;
  bool converting_ = false;
  // Set when the window is closed during a run: the run stops at its next line.
  bool stopRun_ = false;
  QString lastOpenName_;
  QString lastSaveName_;
  QString lastScriptName_;
  QString lastVoiceScriptName_;
  QString lastImportName_;
};

}  // namespace pw

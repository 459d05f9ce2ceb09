#pragma once
// The main window: the toolbar with the two file menus and the options command, the dialogue list
// and the "Umwandeln" button on the first tab, the code view on the second, the status bar.

#include <QListView>
#include <QWidget>

#include "dialogue/selection.h"

class QMenu;
class QAction;
class QFrame;
class QTabWidget;
class QPushButton;
class QPlainTextEdit;
namespace pw {
class ListBox1Delegate;
}

namespace pw {

class Editor;
class DialogueListModel;
class AdvToolButton;
class HtmlStatusBar;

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

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(Editor& editor);
  ~TForm1() override;

  // Controls, named as the program names them.
  AdvToolButton* AdvToolButton2;
  AdvToolButton* Spb_Listbox;
  AdvToolButton* Spb_CompCode;
  AdvToolButton* Spd_Options;
  QFrame* Shape1;
  QTabWidget* PageControl1;
  AnchoredPage* TabSheet1;
  QWidget* TabSheet2;
  QListView* ListBox1;
  QPushButton* BtCompile;
  QPlainTextEdit* Memo1;
  HtmlStatusBar* HTMLStatusBar1;

  QMenu* PopupMenu1;
  QMenu* PopupMenu2;
  QMenu* PopupMenu3;
  QAction* Insert1;
  QAction* Edit2;
  QAction* Insert2;
  QAction* Delete;
  QMenu* Pm_Listbox;
  QAction* LB_Oeffnen;
  QAction* LB_Speichern;
  QMenu* pm_CompCode;
  QAction* CompCode_Oeffnen;
  QAction* CompCode_Speichern;

  DialogueListModel* model() const { return model_; }

  // The context menu chosen for the selected line (None before the first selection).
  ContextMenu contextMenu() const { return contextMenu_; }
  QMenu* currentPopupMenu() const;

  // Selection context.
  void UpdateSelectionContext();
  void SelectAndRefresh(int index, int offset);
  // Back to the start state: nothing selected, no context menu.
  void ResetSelectionContext();

  // Handlers.
  void ListBox1Click();
  void Insert1Click();
  void Edit2Click();
  void DeleteClick();
  void BtCompileClick();
  void Spd_OptionsClick();
  void LB_OeffnenClick();
  void LB_SpeichernClick();
  void CompCode_SpeichernClick();
  void FormResize();

  // Opens a toolbar menu under its button, one pixel in from the left edge.
  void openMenuBelow(AdvToolButton* button, QMenu* menu);

  // The code view as text to save: every line ended by CR LF, Windows-1252.
  std::string codeViewBytes() const;
  // Replaces the code view with a script (CR LF lines, Windows-1252).
  void setCodeView(std::string_view script);

  bool converting() const { return converting_; }

  // The font colour of an unselected list line by its kind; invalid for the list's text colour.
  QColor lineColour(const std::string& line) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildToolbar();
  void buildPages();
  void buildMenus();
  void showListMenu(const QPoint& pos);
  // Refuses list-changing commands while a conversion runs.
  bool listLocked() const { return converting_; }

  Editor& editor_;
  DialogueListModel* model_;
  ListBox1Delegate* delegate_ = nullptr;
  ContextMenu contextMenu_ = ContextMenu::None;
  bool selectingFromProgram_ = false;
  bool converting_ = false;
  // Set when the window is closed during a run: the run stops at its next line.
  bool stopRun_ = false;
  QString lastOpenName_;
  QString lastSaveName_;
  QString lastScriptName_;
};

}  // namespace pw

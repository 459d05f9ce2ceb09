#pragma once
// The room of the main window: the window itself (toolbar, the file menus, the tabs, the status bar)
// and the tabs it holds besides the list page: the code view, the "Prüfung" tab and the dialogue map
// "Karte" (map_page.h, drawn by map_view.h). The window's own commands stand in files named after
// it: "Umwandeln" (main_window_convert.cpp), the list and script files (main_window_files.cpp),
// import (main_window_import.cpp) and the voice-recording script (main_window_export.cpp). It may
// use every other room of the editor and the core.

#include <QWidget>
#include <string_view>

class QAction;
class QFrame;
class QMenu;
class QTabWidget;

namespace pw {

class CheckPage;
class CodeView;
class DialogueListModel;
class Editor;
class GradientToolButton;
class ListPage;
class MapPage;
class StatusBar;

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
  ListPage* listPage;
  QWidget* codePage;
  CodeView* codeView;
  CheckPage* checkPage;
  MapPage* mapPage = nullptr;  // the "Karte" tab; none in a build without Graphviz
  StatusBar* statusBar;

  QMenu* listFileMenu;
  QAction* openListAction;
  QAction* saveListAction;
  QAction* importScriptAction;  // "Importieren…": a .d script becomes the list
  QMenu* scriptFileMenu;
  QAction* openScriptAction;
  QAction* saveScriptAction;
  QAction* exportVoiceScriptAction;

  // The document: the dialogue list of the list page.
  DialogueListModel* model() const;

  // Handlers.
  void onConvert();
  void onOptions();
  void onOpenList();
  void onSaveList();
  void onImportScript();
  // What "Öffnen" and "Importieren…" do with the file chosen; the editor's command line uses them too.
  void openList(const QString& name);
  void importScript(const QString& name);
  void onSaveScript();
  void onExportVoiceScript();
  // A problem of the "Prüfung" tab chosen: its line selected on the first tab, with its context.
  void onProblemActivated(int line);

  // Opens a toolbar menu under its button, one pixel in from the left edge.
  void openMenuBelow(GradientToolButton* button, QMenu* menu);

  // The code view as text to save: every line ended by CR LF, Windows-1252.
  std::string codeViewBytes() const;
  // Replaces the code view with a script (CR LF lines, Windows-1252).
  void setCodeView(std::string_view script);

  bool converting() const { return converting_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildToolbar();
  void buildPages();
  void buildMenus();

  Editor& editor_;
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

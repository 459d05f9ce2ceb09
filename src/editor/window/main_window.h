#pragma once
// The room of the main window: the window itself (toolbar, the file menus, the tabs, the status bar)
// and the tabs it holds besides the list page: the code view, the "Prüfung" tab, the dialogue map
// "Karte" (map_page.h, drawn by map_view.h) and the "Probelauf" (play_page.h). The window's own
// commands stand in files named after it: "Umwandeln" (main_window_convert.cpp), the list and script
// files (main_window_files.cpp), import (main_window_import.cpp) and the voice-recording script
// (main_window_export.cpp). It may use every other room of the editor and the core.

#include <QStringList>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/find.h"

class QAction;
class QFrame;
class QMenu;
class QTabWidget;

namespace pw {

class CheckPage;
class FindDialog;
class CodeView;
class DialogueListModel;
class Editor;
class GradientToolButton;
class ListPage;
class MapPage;
class PlayPage;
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
  PlayPage* playPage;          // the "Probelauf" tab
  StatusBar* statusBar;

  QMenu* listFileMenu;
  QAction* newListAction;  // "Neu": the one-line list "<>"
  QAction* openListAction;
  QMenu* recentMenu;            // "Zuletzt geöffnet": the last lists opened or saved
  QAction* saveListAction;      // into the open file; the dialog only when there is none
  QAction* saveListAsAction;    // "Speichern unter…"
  QAction* importScriptAction;  // "Importieren…": a .d script becomes the list
  QAction* findAction;
  QAction* replaceAction;
  QAction* findNextAction;
  QAction* findPreviousAction;
  QMenu* scriptFileMenu;
  QAction* openScriptAction;
  QAction* saveScriptAction;
  QAction* exportVoiceScriptAction;
  QAction* convertAction;  // F9, from the list and the code view
  FindDialog* findDialog;

  // The document: the dialogue list of the list page.
  DialogueListModel* model() const;

  // The open list's file (empty for a new or imported list) and whether the list changed since it
  // was opened or saved: the undo history's clean state, so that undo back to it counts as unchanged.
  QString listFile() const { return listFile_; }
  // The script an unsaved imported list came from; empty otherwise.
  QString importedFrom() const { return importedFrom_; }
  bool listModified() const;
  // The list replaced by a recovery copy of `originalFile` (empty for a list that had no file), or of
  // a list imported from `importedFrom`; it then counts as changed. False (with the error shown) when
  // the copy cannot be read.
  bool restoreList(const QString& copy, const QString& originalFile, const QString& importedFrom = {});
  // Asks whether unsaved changes of the list may go (Speichern / Verwerfen / Abbrechen); true when
  // they may, after a save when the user chose it.
  bool confirmListMayGo();
  // The same for hand edits of the code view; "Speichern" saves the script.
  bool confirmCodeMayGo();
  // Both, the list first: before the window closes or another list replaces this one.
  bool confirmWorkMayGo();

  // Whether the code view was edited by hand since the last run, save or new list.
  bool codeEdited() const { return codeEdited_; }
  // Changes of the list or hand edits of the code view that no file holds.
  bool hasUnsavedWork() const { return listModified() || codeEdited_; }
  // The code view replaced by hand edits kept for recovery; they count as unsaved.
  void restoreCode(const QString& text);

  // Handlers.
  void onConvert();
  void onOptions();
  void onNewList();
  void onOpenList();
  void onOpenRecent(const QString& file);
  void onSaveList();
  void onSaveListAs();
  void onFind(bool withReplace);
  void onFindNext(bool forward);
  void onReplace();
  void onReplaceAll();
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

 signals:
  void listModifiedChanged(bool modified);
  // After every step of the undo history (done, undone, redone).
  void listStepDone();
  void codeEditedChanged(bool edited);
  // After every hand edit of the code view.
  void codeStepDone();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildToolbar();
  void buildPages();
  void buildMenus();
  void buildDocument();
  void updateCaption();
  // A list newly opened, imported or made: `file` is its file, `name` what the caption shows without one.
  void startDocument(const QString& file, const QString& name);
  void markListSaved(const QString& file);
  void saveListTo(const QString& name);
  void importScriptBytes(const QString& name, const std::string& bytes);
  // The save dialog, and the question before an existing file is replaced; empty when cancelled.
  QString askSaveName(const QString& startName, const QString& filter, const QString& suffix);
  // The open dialog for a file of type `suffix`; empty when cancelled.
  QString askOpenName(const QString& filter, const QString& suffix);
  // Where a dialog for a file of type `suffix` starts (file_dialog_start.h).
  QString dialogStart(const QString& suffix, bool opening) const;
  // The folder of a file opened or saved, kept for the next dialog (also in Options.ini).
  void rememberFolder(const QString& file);
  void setCodeEdited(bool edited);
  void loadRecentFiles();
  void rememberRecentFile(const QString& file);
  void storeRecentFiles(const std::vector<std::string>& files);
  void fillRecentMenu();
  bool findTargetsCode() const;
  FindOptions findOptions() const;
  bool findInCode(const QString& needle, bool forward);
  // Shows which characters of the find window's texts (the replacement too) the list cannot hold.
  bool refusedForCp1252(bool withReplacement);

  Editor& editor_;
  bool converting_ = false;
  // Set when the window is closed during a run: the run stops at its next line.
  bool stopRun_ = false;
  QString lastFolder_;
  // The script and the voice-recording script saved last for this list: offered again.
  QString lastScriptName_;
  QString lastVoiceScriptName_;
  QString listFile_;
  QString listName_;                    // the caption's name for a list without a file (an imported script's)
  QString importedFrom_;                // the script the list was imported from, until it is saved
  bool changedOutsideHistory_ = false;  // a restored copy: changed, whatever the history says
  bool shownModified_ = false;
  bool settingCode_ = false;
  bool codeEdited_ = false;  // the code view was edited by hand since the last run, save or new list
  QStringList recentFiles_;
};

}  // namespace pw

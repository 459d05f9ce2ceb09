#pragma once
// The room of the program: start-up and end (editor.cpp, editor_startup.cpp), the folder of the
// settings and NPC lists (data_dir.h), the one interface every message and file dialog passes
// (prompter.h), and the Editor object below that owns the state and the one instance of every form.
// It may use every other room.
//
// The running program: its state, its folder, its one instance of every form, the mod's scripts.

#include <QString>
#include <memory>
#include <string>
#include <vector>

class QWidget;

#include "dialogue/state.h"
#include "settings/settings.h"

namespace pw {

class Prompter;
class DialogueListModel;
class MainWindow;
class ListPage;
class OwnCodeDialog;
class MessageDialog;
class InsertMenu;
class HeaderDialog;
class VoicesDialog;
class OptionsDialog;
class ProgressWindow;
class CompletionNames;
class ModScriptsWatch;

class Editor {
 public:
  // appDir: the folder that holds Options.ini and the NPC lists (DataDir()), with a trailing separator.
  Editor(QString appDir, Prompter& prompter);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  ProgramState state;
  QString AppDir;
  Prompter& prompter;

  Settings settings;
  // What was read at start-up, so that values never loaded are not written over.
  LoadedSettings loadedSettings;
  // The NPC viewer, found from the program's own folder (also when the settings live elsewhere).
  QString viewerPath;

  // Created in this order by Startup; each lives until the program ends.
  MainWindow* mainWindow = nullptr;
  OwnCodeDialog* ownCodeDialog = nullptr;
  MessageDialog* messageDialog = nullptr;
  InsertMenu* insertMenu = nullptr;
  HeaderDialog* headerDialog = nullptr;
  VoicesDialog* voicesDialog = nullptr;
  OptionsDialog* optionsDialog = nullptr;

  DialogueListModel& list();
  // The list page of the main window, where the list commands live.
  ListPage& listPage();

  // Shows a core error (its text is UTF-8) in the error box.
  void showError(const std::string& utf8Message);

  // Start-up steps after the forms: settings, NPC names, game path check, missing-list warnings.
  void startupData(ProgressWindow& progress);
  // Program end: writes the settings.
  void saveSettings();

  // Settings and NPC data as the element dialogs use them.
  int SearchHeads() const;
  int Autovoice() const;
  // The voice for a speaker name; empty when none is known. May throw (index past a shorter list).
  std::string LookupVoice(const std::string& name);
  // Remembers `voice` for `name` (the remembered-voices dialog's lines).
  void RememberVoice(const std::string& name, const std::string& voice);
  // Starts the NPC viewer with the path recorded for `name`.
  void StartNpcViewer(const std::string& name);
  // Shows the remembered-voices dialog modally.
  void ShowVoicesDialog(QWidget* parent);
  // The three "npc?" buttons (header dialog, speaker and listener of the message dialog).
  void DisableNpcButtons();

  // The mod's scripts (editor_mod.cpp): read in the background, watched; the check, the completion
  // and the header dialog's NPC box use them.
  ModScriptsWatch* modScripts = nullptr;
  // The names of the NPC list read at start (SearchNpc), which the NPC box offers beside the mod's.
  std::vector<std::string> npcListNames;
  // Made at start-up: reads the setting of Options.ini in the background.
  void startModScripts();
  // The setting changed in the options dialog: written to Options.ini at once and read anew.
  void setModScriptsSetting(const QString& setting);
  QString modScriptsSetting() const;
  // "NPC-Listen aus den Skripten erstellen": the lists from the scripts of `setting` into AppDir,
  // existing ones replaced only after a question.
  void makeNpcListsFromScripts(QWidget* parent, const QString& setting);
  // The header dialog's NPC box: the NPC list's names and the mod's C_NPC instances.
  void fillNpcBox();

 private:
  void onModScriptsChanged();
  std::shared_ptr<const CompletionNames> completionNames_;
};

// The folder of the program file, ending with the separator.
QString ProgramDir();

// Qt's own dialogs (files, colours, message buttons) and the code view's menu speak German, whatever
// the system's locale. Returns false when Qt's or QScintilla's German translation is not installed.
bool InstallGermanTranslation();

// Points Qt's own settings (the file dialog's history) where no file can be made: the program keeps
// no state beyond its own files. Done by Startup.
void KeepNoQtState();
// The NPC viewer `npc`: beside the program (programDir ends with the separator), else in the folder
// the package installs it to (/usr/lib/plauderwerk/ for /usr/bin/); the first when it is nowhere.
QString ViewerPath(const QString& programDir);

// Start-up: the progress window, the seven forms, settings and NPC data, the warnings. The main
// window is not shown yet; the caller shows it and runs the event loop.
std::unique_ptr<Editor> Startup(const QString& appDir, Prompter& prompter);

}  // namespace pw

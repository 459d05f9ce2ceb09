// Settings and NPC data as the running editor uses them: start-up checks, voice lookups, the viewer.

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>

#include "bridge/text_codec.h"
#include "forms/header_dialog.h"
#include "forms/message_dialog.h"
#include "forms/voices_dialog.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "program/window_geometry.h"
#include "settings/npc_lists.h"
#include "widgets/progress_window.h"
#include "window/main_window.h"

namespace pw {

void Editor::startupData(ProgressWindow&) {
  const std::string dir = AppDir.toStdString();
  loadedSettings = LoadSettings(dir);
  settings = loadedSettings.settings;
  // The main window comes back where it was; without a place of its own it keeps its default size.
  if (const auto placement = LoadWindowPlacement(dir)) RestoreWindowPlacement(*mainWindow, *placement);
  // A colour that is no colour keeps its default; start-up goes on.
  if (!loadedSettings.error.empty()) prompter.showError(nullptr, FromUtf8(loadedSettings.error));

  if (settings.SearchNpc == 1) {
    try {
      const auto names = LoadNpcNames(dir);
      if (names) {
        auto* box = headerDialog->findChild<QComboBox*>(QStringLiteral("comboNPCName"));
        if (box != nullptr) {
          QStringList items;
          for (const std::string& name : *names) items << FromCp1252(name);
          // The NPC box is a sorted box, as its letter case does not matter.
          items.sort(Qt::CaseInsensitive);
          box->clear();
          box->addItems(items);
          box->setCurrentIndex(-1);
        }
      } else {
        DisableNpcButtons();
      }
    } catch (const std::exception& e) {
      prompter.showError(nullptr, FromUtf8(e.what()));
    }
  }
  if (GamePathDisablesNpcButtons(dir)) DisableNpcButtons();
  for (const std::string& warning : MissingListWarnings(dir))
    prompter.showMessage(nullptr, FromUtf8(warning));
}

void Editor::DisableNpcButtons() {
  for (QWidget* form : {static_cast<QWidget*>(headerDialog), static_cast<QWidget*>(messageDialog)}) {
    for (const char* name : {"btnpcsuchen", "btnpcsuchen2"}) {
      if (auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name))) button->setEnabled(false);
    }
  }
}

void Editor::saveSettings() {
  // The user's configuration folder is made on the first write; a failure shows in the save's error.
  QDir().mkpath(AppDir);
  FileResult result = SaveSettings(AppDir.toStdString(), settings, loadedSettings);
  // Only a window that was on screen has a place to keep.
  if (result && mainWindow != nullptr && mainWindow->windowHandle() != nullptr)
    result = SaveWindowPlacement(AppDir.toStdString(), WindowPlacementOf(*mainWindow));
  if (!result) prompter.showError(nullptr, FromUtf8(result.message));
}

int Editor::SearchHeads() const { return settings.SearchHeads; }

int Editor::Autovoice() const { return settings.Autovoice; }

std::string Editor::LookupVoice(const std::string& name) {
  return pw::LookupVoice(state.search, AppDir.toStdString(), voicesDialog->rememberedLines(), name);
}

void Editor::RememberVoice(const std::string& name, const std::string& voice) {
  std::vector<std::string> lines = voicesDialog->rememberedLines();
  pw::RememberVoice(state.search, AppDir.toStdString(), lines, name, voice);
  voicesDialog->setRememberedLines(lines);
}

void Editor::StartNpcViewer(const std::string& name) {
  const std::string path = NpcScriptPath(state.search, AppDir.toStdString(), name);
  // No shell: the path reaches the viewer as one argument, never split or interpreted, and after
  // "--", so that no path is taken for an option. Whether the viewer started is not the editor's
  // concern, and it does not wait for it.
  QProcess::startDetached(viewerPath, {QStringLiteral("--"), FromCp1252(path)});
}

void Editor::ShowVoicesDialog(QWidget*) { voicesDialog->exec(); }

}  // namespace pw

// The mod's scripts in the running editor: the setting, the reading in the background, who hears of a
// new reading (the "Prüfung" tab, the completion of the code editors, the header dialog's NPC box,
// the "Probelauf" tab's values), and the NPC lists made from them.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSet>

#include "bridge/completion_names.h"
#include "bridge/text_codec.h"
#include "forms/header_dialog.h"
#include "forms/own_code_dialog.h"
#include "mod/npc_lists_from_mod.h"
#include "play/mod_values.h"
#include "program/editor.h"
#include "program/mod_scripts_watch.h"
#include "program/prompter.h"
#include "settings/mod_setting.h"
#include "window/check_page.h"
#include "window/code_view.h"
#include "window/main_window.h"
#include "window/play_page.h"

namespace pw {

void Editor::startModScripts() {
  modScripts = new ModScriptsWatch;
  CheckPage* checkPage = mainWindow->checkPage;
  QObject::connect(modScripts, &ModScriptsWatch::scriptsChanged, mainWindow,
                   [this] { onModScriptsChanged(); });
  QObject::connect(modScripts, &ModScriptsWatch::readingStarted, mainWindow, [this, checkPage] {
    checkPage->modStatus->setText(QStringLiteral("Skripte des Mods werden gelesen \u2026"));
  });
  QObject::connect(checkPage, &CheckPage::reloadRequested, modScripts, &ModScriptsWatch::reload);
  checkPage->setListFile([this] { return mainWindow->listFile().toStdString(); });
  checkPage->setModScripts(nullptr, modScripts->statusText());
  modScripts->setSetting(QString::fromStdString(LoadModScriptsSetting(AppDir.toStdString())));
}

QString Editor::modScriptsSetting() const {
  return modScripts != nullptr ? modScripts->setting() : QString();
}

void Editor::setModScriptsSetting(const QString& setting) {
  const QString path = setting.trimmed();
  if (modScripts == nullptr || path == modScripts->setting()) return;
  // The user's configuration folder is made on the first write.
  QDir().mkpath(AppDir);
  const FileResult saved = SaveModScriptsSetting(AppDir.toStdString(), path.toStdString());
  if (!saved) prompter.showError(nullptr, FromUtf8(saved.message));
  modScripts->setSetting(path);
}

void Editor::onModScriptsChanged() {
  const std::shared_ptr<const mod::ModScripts> scripts = modScripts->scripts();
  completionNames_ =
      scripts != nullptr && scripts->ok() ? std::make_shared<const CompletionNames>(scripts->index) : nullptr;
  mainWindow->codeView->setCompletionNames(completionNames_);
  ownCodeDialog->setCompletionNames(completionNames_);
  fillNpcBox();
  mainWindow->checkPage->setModScripts(scripts, modScripts->statusText());
  // The Probelauf takes the mod's values at its next start; the values hold the scripts alive.
  mainWindow->playPage->setOutsideValues(scripts != nullptr && scripts->ok()
                                             ? std::make_shared<const play::ModValues>(scripts)
                                             : nullptr);
}

void Editor::fillNpcBox() {
  QStringList names;
  QSet<QString> seen;
  const auto take = [&](const QString& name) {
    if (!seen.contains(name.toCaseFolded())) {
      seen.insert(name.toCaseFolded());
      names << name;
    }
  };
  for (const std::string& name : npcListNames) take(FromCp1252(name));
  if (completionNames_ != nullptr) {
    for (const QString& name : completionNames_->npcInstances()) take(name);
  }
  // The NPC box is a sorted box, as its letter case does not matter.
  names.sort(Qt::CaseInsensitive);
  headerDialog->setNpcChoices(names);
}

void Editor::makeNpcListsFromScripts(QWidget* parent, const QString& setting) {
  const QString path = setting.trimmed();
  std::shared_ptr<const mod::ModScripts> scripts = modScripts != nullptr ? modScripts->scripts() : nullptr;
  if (scripts == nullptr || QString::fromStdString(scripts->setting) != path) {
    // Scripts not read yet (a folder typed but not confirmed): read now, in a second or less.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    scripts = mod::LoadModScripts(path.toStdString());
    QApplication::restoreOverrideCursor();
  }
  if (!scripts->ok()) {
    prompter.showError(parent, FromUtf8(scripts->error));
    return;
  }
  const mod::ModNpcLists lists = mod::NpcListsFromMod(scripts->index);
  if (lists.names.empty()) {
    prompter.showMessage(
        parent, QStringLiteral("In den Skripten steht keine Instanz von C_NPC: keine NPC-Listen erstellt."));
    return;
  }
  const std::string dir = AppDir.toStdString();
  const std::vector<std::string> existing = mod::ExistingNpcLists(dir);
  if (!existing.empty()) {
    QStringList files;
    for (const std::string& name : existing) files << QString::fromStdString(name);
    const QString question = QStringLiteral(
                                 "Im Ordner %1 gibt es schon %2.\nDurch die Listen aus den Skripten "
                                 "(%3 NPCs) ersetzen?")
                                 .arg(QDir::toNativeSeparators(AppDir), files.join(QStringLiteral(", ")))
                                 .arg(lists.names.size());
    if (!prompter.askYesNo(parent, question)) return;
  }
  QDir().mkpath(AppDir);
  const FileResult written = mod::WriteNpcLists(dir, lists);
  if (!written) {
    prompter.showError(parent, FromUtf8(written.message));
    return;
  }
  if (settings.SearchNpc == 1) {
    npcListNames = lists.names;
    fillNpcBox();
  }
  prompter.showMessage(parent, QStringLiteral("Die NPC-Listen mit %1 NPCs stehen jetzt in %2.")
                                   .arg(lists.names.size())
                                   .arg(QDir::toNativeSeparators(AppDir)));
}

}  // namespace pw

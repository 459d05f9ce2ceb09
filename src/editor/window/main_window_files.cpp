// The files of the window's two menus: the dialogue list ("Neu", "Öffnen", "Zuletzt geöffnet",
// "Speichern", "Speichern unter…" of "Plauderwerk Code") and the script of the code view
// ("Speichern" of "Gothic Code"); which file is open, whether the list changed since, and the
// questions before unsaved work would go or an existing file be replaced; where the file dialogs start.

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>

#include "bridge/text_codec.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/lines.h"
#include "forms/find_dialog.h"
#include "io/file_io.h"
#include "list/dialogue_list_model.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "settings/settings.h"
#include "window/check_page.h"
#include "window/code_view.h"
#include "window/file_dialog_start.h"
#include "window/main_window.h"

namespace pw {
namespace {

const QString kCaption = QStringLiteral("Plauderwerk V1.3");
const QString kQuestionTitle = QStringLiteral("Plauderwerk");
const QString kDiaFilter = QStringLiteral("Dialog-Dateien (*.dia)");
const QString kScriptFilter = QStringLiteral("Gothicscript-Dateien (*.d)");
const QString kDia = QStringLiteral("dia");

}  // namespace

void MainWindow::buildDocument() {
  QUndoStack* stack = listPage->history().stack();
  connect(stack, &QUndoStack::cleanChanged, this, &MainWindow::updateCaption);
  connect(stack, &QUndoStack::indexChanged, this, [this] {
    updateCaption();
    emit listStepDone();
  });
  connect(codeView, &QsciScintilla::textChanged, this, [this] {
    if (settingCode_) return;
    setCodeEdited(true);
    emit codeStepDone();
  });
  findDialog = new FindDialog(this);
  connect(findDialog, &FindDialog::findRequested, this, &MainWindow::onFindNext);
  connect(findDialog, &FindDialog::replaceRequested, this, &MainWindow::onReplace);
  connect(findDialog, &FindDialog::replaceAllRequested, this, &MainWindow::onReplaceAll);
  // The highlight of the matches goes with the find window.
  connect(findDialog, &QDialog::finished, this, [this] { listPage->setFindHighlight({}, {}); });
  loadRecentFiles();
  lastFolder_ = QString::fromStdString(LoadLastFolder(editor_.AppDir.toStdString()));
  updateCaption();
  // At start the focus is in the list.
  listPage->dialogueList->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::listModified() const {
  return changedOutsideHistory_ || !listPage->history().stack()->isClean();
}

void MainWindow::updateCaption() {
  const QString name = listFile_.isEmpty() ? listName_ : QFileInfo(listFile_).fileName();
  setWindowTitle(name.isEmpty() ? kCaption + QStringLiteral("[*]")
                                : kCaption + QStringLiteral(" \u2013 ") + name + QStringLiteral("[*]"));
  const bool modified = listModified();
  setWindowModified(modified);
  if (modified != shownModified_) {
    shownModified_ = modified;
    emit listModifiedChanged(modified);
  }
}

void MainWindow::startDocument(const QString& file, const QString& name) {
  listFile_ = file;
  listName_ = name;
  importedFrom_.clear();
  lastScriptName_.clear();
  lastVoiceScriptName_.clear();
  // The script of the list before belongs to that list: saved under this one's name it would pass
  // for its script.
  setCodeView({});
  // The old selection named lines of the old list, and the old steps changed the old list.
  listPage->ResetSelectionContext();
  listPage->history().clear();
  listPage->history().stack()->setClean();
  changedOutsideHistory_ = false;
  updateCaption();
  checkPage->runCheck();
  listPage->selectFirstLineIfFocused();
}

void MainWindow::markListSaved(const QString& file) {
  listFile_ = file;
  listName_.clear();
  importedFrom_.clear();
  listPage->history().stack()->setClean();
  changedOutsideHistory_ = false;
  updateCaption();
  rememberRecentFile(file);
}

bool MainWindow::confirmListMayGo() {
  if (!listModified()) return true;
  const int answer = editor_.prompter.choose(
      this, kQuestionTitle, QStringLiteral("Die Dialogliste wurde ge\u00e4ndert. \u00c4nderungen speichern?"),
      {QStringLiteral("Speichern"), QStringLiteral("Verwerfen"), QStringLiteral("Abbrechen")}, 2);
  if (answer == 1) return true;
  if (answer != 0) return false;
  // Only a save that went through lets the list go; a cancelled dialog or a failed write keeps it.
  onSaveList();
  return !listModified();
}

bool MainWindow::confirmCodeMayGo() {
  if (!codeEdited_) return true;
  const int answer = editor_.prompter.choose(
      this, kQuestionTitle, QStringLiteral("Die \u00c4nderungen am Gothic Code speichern?"),
      {QStringLiteral("Speichern"), QStringLiteral("Verwerfen"), QStringLiteral("Abbrechen")}, 2);
  if (answer == 1) return true;
  if (answer != 0) return false;
  onSaveScript();
  return !codeEdited_;
}

bool MainWindow::confirmWorkMayGo() { return confirmListMayGo() && confirmCodeMayGo(); }

void MainWindow::setCodeEdited(bool edited) {
  if (edited == codeEdited_) return;
  codeEdited_ = edited;
  emit codeEditedChanged(edited);
}

void MainWindow::restoreCode(const QString& text) {
  settingCode_ = true;
  codeView->setText(text);
  settingCode_ = false;
  setCodeEdited(true);
}

QString MainWindow::dialogStart(const QString& suffix, bool opening) const {
  return FileDialogStart(listFile_, importedFrom_, lastFolder_, suffix, opening);
}

void MainWindow::rememberFolder(const QString& file) {
  const QString folder = QFileInfo(file).absolutePath();
  if (folder == lastFolder_) return;
  lastFolder_ = folder;
  // A convenience, as the recent files: a settings file that cannot be written costs only this.
  (void)SaveLastFolder(editor_.AppDir.toStdString(), folder.toStdString());
}

QString MainWindow::askOpenName(const QString& filter, const QString& suffix) {
  return WithDefaultSuffix(editor_.prompter.getOpenFileName(this, dialogStart(suffix, true), filter, suffix),
                           suffix);
}

QString MainWindow::askSaveName(const QString& startName, const QString& filter, const QString& suffix) {
  QString start = startName;
  for (;;) {
    const QString name =
        WithDefaultSuffix(editor_.prompter.getSaveFileName(this, start, filter, suffix), suffix);
    if (name.isEmpty() || !QFileInfo::exists(name)) return name;
    const int answer = editor_.prompter.choose(
        this, kQuestionTitle,
        QStringLiteral("Die Datei %1 gibt es schon. Ersetzen?").arg(QFileInfo(name).fileName()),
        {QStringLiteral("Ersetzen"), QStringLiteral("Abbrechen")}, 1, 1);
    if (answer == 0) return name;
    // Back to the dialog, at the name chosen.
    start = name;
  }
}

void MainWindow::onNewList() {
  if (converting_ || !confirmWorkMayGo()) return;
  model()->assign({std::string(kRootSlotLine)});
  startDocument({}, {});
}

void MainWindow::onOpenList() {
  if (converting_ || !confirmWorkMayGo()) return;
  const QString name = askOpenName(kDiaFilter, kDia);
  if (name.isEmpty()) return;
  openList(name);
}

void MainWindow::openList(const QString& name) {
  if (converting_) return;
  rememberFolder(name);
  std::string bytes;
  const FileResult read = ReadWholeFile(name.toStdString(), bytes);
  if (!read) {
    editor_.showError(read.message);
    return;
  }
  // A script would show every line as an error: the import is offered instead.
  const bool script = QFileInfo(name).suffix().compare(QStringLiteral("d"), Qt::CaseInsensitive) == 0 ||
                      LooksLikeDaedalusScript(bytes);
  if (script && editor_.prompter.choose(this, kQuestionTitle,
                                        QStringLiteral("Diese Datei ist ein Gothic-Skript. Importieren?"),
                                        {QStringLiteral("Ja"), QStringLiteral("Nein")}, 1) == 0) {
    importScriptBytes(name, bytes);
    return;
  }
  model()->assign(SplitLines(bytes));
  RestoreRootSlotLine(*model());
  startDocument(name, {});
  rememberRecentFile(name);
}

void MainWindow::onSaveList() {
  if (listFile_.isEmpty()) {
    onSaveListAs();
    return;
  }
  saveListTo(listFile_);
}

void MainWindow::onSaveListAs() {
  // The open file; an imported script's name as a list; a new list in the folder last used.
  const QString name = askSaveName(dialogStart(kDia, false), kDiaFilter, kDia);
  if (!name.isEmpty()) saveListTo(name);
}

void MainWindow::saveListTo(const QString& name) {
  rememberFolder(name);
  const FileResult result = SaveDiaFile(name.toStdString(), *model());
  if (!result) {
    editor_.showError(result.message);
    return;
  }
  markListSaved(name);
}

bool MainWindow::restoreList(const QString& copy, const QString& originalFile) {
  const FileResult result = LoadDiaFile(copy.toStdString(), *model());
  if (!result) {
    editor_.showError(result.message);
    return false;
  }
  RestoreRootSlotLine(*model());
  startDocument(originalFile, {});
  // Restored, the list holds what was never saved; unless the copy was kept for the code view's sake
  // and the list is what its file (or a new list) holds.
  std::string saved = std::string(kRootSlotLine) + "\r\n";
  if (!originalFile.isEmpty() && !ReadWholeFile(originalFile.toStdString(), saved)) saved.clear();
  changedOutsideHistory_ = saved != FormatDiaText(*model());
  updateCaption();
  return true;
}

void MainWindow::onSaveScript() {
  // During a run the code view is half filled; saving it would write a broken script.
  if (converting_) return;
  // What Windows-1252 cannot hold would be saved as "?".
  if (const QString missing = Cp1252Missing(codeView->text()); !missing.isEmpty()) {
    editor_.prompter.showError(this, Cp1252MissingMessage(missing));
    return;
  }
  const QString suffix = QStringLiteral("d");
  const QString start = lastScriptName_.isEmpty() ? dialogStart(suffix, false) : lastScriptName_;
  const QString name = askSaveName(start, kScriptFilter, suffix);
  if (name.isEmpty()) return;
  lastScriptName_ = name;
  rememberFolder(name);
  const FileResult result = WriteFileSafely(name.toStdString(), codeViewBytes());
  if (!result) {
    editor_.showError(result.message);
    return;
  }
  setCodeEdited(false);
}

std::string MainWindow::codeViewBytes() const { return codeView->scriptBytes(); }

void MainWindow::setCodeView(std::string_view script) {
  settingCode_ = true;
  codeView->setScript(script);
  settingCode_ = false;
  setCodeEdited(false);
}

// --- the lists opened last ---------------------------------------------------------------------------

void MainWindow::loadRecentFiles() {
  recentFiles_.clear();
  for (const std::string& path : LoadRecentFiles(editor_.AppDir.toStdString())) {
    recentFiles_ << QString::fromStdString(path);
  }
  fillRecentMenu();
}

void MainWindow::rememberRecentFile(const QString& file) {
  std::vector<std::string> files;
  for (const QString& f : recentFiles_) files.push_back(f.toStdString());
  storeRecentFiles(WithRecentFile(files, QFileInfo(file).absoluteFilePath().toStdString()));
}

void MainWindow::storeRecentFiles(const std::vector<std::string>& files) {
  recentFiles_.clear();
  for (const std::string& f : files) recentFiles_ << QString::fromStdString(f);
  // A convenience: a settings folder that cannot be written is reported once, when the settings are
  // saved at the end, not at every file opened.
  (void)SaveRecentFiles(editor_.AppDir.toStdString(), files);
  fillRecentMenu();
}

void MainWindow::fillRecentMenu() {
  recentMenu->clear();
  for (int i = 0; i < recentFiles_.size(); ++i) {
    const QString file = recentFiles_[i];
    QAction* action =
        recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
    action->setObjectName(QStringLiteral("LB_Zuletzt%1").arg(i + 1));
    connect(action, &QAction::triggered, this, [this, file] { onOpenRecent(file); });
  }
  recentMenu->setEnabled(!recentFiles_.isEmpty());
}

void MainWindow::onOpenRecent(const QString& file) {
  if (converting_) return;
  if (!QFileInfo::exists(file)) {
    editor_.prompter.showMessage(this,
                                 QStringLiteral("Die Datei %1 gibt es nicht mehr; sie wird aus der Liste "
                                                "\u201eZuletzt ge\u00f6ffnet\u201c entfernt.")
                                     .arg(QDir::toNativeSeparators(file)));
    std::vector<std::string> files;
    for (const QString& f : recentFiles_) {
      if (f != file) files.push_back(f.toStdString());
    }
    storeRecentFiles(files);
    return;
  }
  if (!confirmWorkMayGo()) return;
  openList(file);
}

}  // namespace pw

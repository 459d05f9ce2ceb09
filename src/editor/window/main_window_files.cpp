// The files of the window's two menus: the dialogue list ("Öffnen", "Speichern" of "Plauderwerk
// Code") and the script of the code view ("Speichern" of "Gothic Code").

#include "bridge/text_codec.h"
#include "dialogue/dia_file.h"
#include "dialogue/lines.h"
#include "io/file_io.h"
#include "list/dialogue_list_model.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "window/check_page.h"
#include "window/code_view.h"
#include "window/main_window.h"

namespace pw {
namespace {

const QString kDiaFilter = QStringLiteral("Dialog-Dateien (*.dia)");
const QString kScriptFilter = QStringLiteral("Gothicscript-Dateien (*.d)");

}  // namespace

void MainWindow::onOpenList() {
  if (converting_) return;
  const QString name = WithDefaultSuffix(
      editor_.prompter.getOpenFileName(this, lastOpenName_, kDiaFilter, QStringLiteral("dia")),
      QStringLiteral("dia"));
  if (!name.isEmpty()) openList(name);
}

void MainWindow::openList(const QString& name) {
  if (converting_) return;
  lastOpenName_ = name;
  const FileResult result = LoadDiaFile(name.toStdString(), *model());
  if (!result) {
    editor_.showError(result.message);
    return;
  }
  RestoreRootSlotLine(*model());
  // The old selection named lines of the old list, and the old steps changed the old list.
  listPage->ResetSelectionContext();
  listPage->history().clear();
  checkPage->runCheck();
}

void MainWindow::onSaveList() {
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastSaveName_, kDiaFilter, QStringLiteral("dia")),
      QStringLiteral("dia"));
  if (name.isEmpty()) return;
  lastSaveName_ = name;
  const FileResult result = SaveDiaFile(name.toStdString(), *model());
  if (!result) editor_.showError(result.message);
}

void MainWindow::onSaveScript() {
  // During a run the code view is half filled; saving it would write a broken script.
  if (converting_) return;
  // What Windows-1252 cannot hold would be saved as "?".
  if (const QString missing = Cp1252Missing(codeView->text()); !missing.isEmpty()) {
    editor_.prompter.showError(this, Cp1252MissingMessage(missing));
    return;
  }
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastScriptName_, kScriptFilter, QStringLiteral("d")),
      QStringLiteral("d"));
  if (name.isEmpty()) return;
  lastScriptName_ = name;
  const FileResult result = WriteFileSafely(name.toStdString(), codeViewBytes());
  if (!result) editor_.showError(result.message);
}

std::string MainWindow::codeViewBytes() const { return codeView->scriptBytes(); }

void MainWindow::setCodeView(std::string_view script) { codeView->setScript(script); }

}  // namespace pw

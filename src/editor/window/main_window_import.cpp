// "Importieren…" in the "Plauderwerk Code" menu: a Daedalus script becomes the dialogue list, as
// "Öffnen" replaces it with a .dia file.

#include <QFileInfo>

#include "daedalus/import.h"
#include "io/file_io.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "window/check_page.h"
#include "window/main_window.h"

namespace pw {

void MainWindow::onImportScript() {
  if (converting_ || !confirmWorkMayGo()) return;
  const QString name = askOpenName(QStringLiteral("Gothicscript-Dateien (*.d)"), QStringLiteral("d"));
  if (!name.isEmpty()) importScript(name);
}

void MainWindow::importScript(const QString& name) {
  if (converting_) return;
  rememberFolder(name);
  std::string bytes;
  const FileResult read = ReadWholeFile(name.toStdString(), bytes);
  if (!read) {
    // The list stays as it was.
    editor_.showError(read.message);
    return;
  }
  importScriptBytes(name, bytes);
}

void MainWindow::importScriptBytes(const QString& name, const std::string& bytes) {
  ImportResult imported = ImportScript(bytes);
  model()->assign(std::move(imported.lines));
  // The list has no file yet: the caption names the script, the save dialog offers its name as a list.
  startDocument({}, QFileInfo(name).fileName());
  importedFrom_ = name;
  // The warnings join the check's problems of the new list on the "Prüfung" tab.
  checkPage->showImportWarnings(std::move(imported.warnings));
}

}  // namespace pw

// "Importieren…" in the "Plauderwerk Code" menu: a Daedalus script becomes the dialogue list, as
// "Öffnen" replaces it with a .dia file.

#include "window/check_page.h"
#include "list/dialogue_list_model.h"
#include "program/editor.h"
#include "window/main_window.h"
#include "program/prompter.h"
#include "daedalus/import.h"
#include "io/file_io.h"

namespace pw {

void MainWindow::onImportScript() {
  if (listLocked()) return;
  const QString name = WithDefaultSuffix(
      editor_.prompter.getOpenFileName(this, lastImportName_, QStringLiteral("Gothicscript-Dateien (*.d)"),
                                       QStringLiteral("d")),
      QStringLiteral("d"));
  if (name.isEmpty()) return;
  lastImportName_ = name;
  std::string bytes;
  const FileResult read = ReadWholeFile(name.toStdString(), bytes);
  if (!read) {
    // The list stays as it was.
    editor_.showError(read.message);
    return;
  }
  ImportResult imported = ImportScript(bytes);
  model_->assign(std::move(imported.lines));
  // The old selection named lines of the old list.
  ResetSelectionContext();
  // The warnings join the check's problems of the new list on the "Prüfung" tab.
  checkPage->showImportWarnings(std::move(imported.warnings));
}

}  // namespace pw

// "Sprecherliste exportieren…" of the "Gothic Code" menu, and the way from a problem of the
// "Prüfung" tab to its line.

#include <QListView>
#include <QTabWidget>

#include "list/dialogue_list_model.h"
#include "program/editor.h"
#include "window/main_window.h"
#include "program/prompter.h"
#include "check/voice_script.h"
#include "io/file_io.h"

namespace pw {
namespace {

const QString kVoiceScriptFilter = QStringLiteral("Sprecherliste (*.csv)");

}  // namespace

void MainWindow::onExportVoiceScript() {
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastVoiceScriptName_, kVoiceScriptFilter, QStringLiteral("csv")),
      QStringLiteral("csv"));
  if (name.isEmpty()) return;
  lastVoiceScriptName_ = name;
  std::string csv;
  try {
    csv = FormatVoiceScriptCsv(CollectSpokenLines(*model_));
  } catch (const std::exception& e) {
    // A list that makes the conversion read past its end: the same error box, nothing written.
    editor_.showError(e.what());
    return;
  }
  const FileResult result = WriteFileSafely(name.toStdString(), csv);
  if (!result) editor_.showError(result.message);
}

void MainWindow::onProblemActivated(int line) {
  if (line < 0 || line >= model_->count()) return;
  pages->setCurrentIndex(0);
  SelectAndRefresh(line, 0);
  dialogueList->scrollTo(model_->index(line));
  dialogueList->setFocus(Qt::OtherFocusReason);
}

}  // namespace pw

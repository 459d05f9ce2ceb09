// "Sprecherliste exportieren…" of the "Gothic Code" menu: the voice-recording script.

#include "check/voice_script.h"
#include "io/file_io.h"
#include "list/dialogue_list_model.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "window/main_window.h"

namespace pw {
namespace {

const QString kVoiceScriptFilter = QStringLiteral("Sprecherliste (*.csv)");

}  // namespace

void MainWindow::onExportVoiceScript() {
  const QString suffix = QStringLiteral("csv");
  const QString start = lastVoiceScriptName_.isEmpty() ? dialogStart(suffix, false) : lastVoiceScriptName_;
  const QString name = askSaveName(start, kVoiceScriptFilter, suffix);
  if (name.isEmpty()) return;
  lastVoiceScriptName_ = name;
  rememberFolder(name);
  std::string csv;
  try {
    csv = FormatVoiceScriptCsv(CollectSpokenLines(*model()));
  } catch (const std::exception& e) {
    // A list that makes the conversion read past its end: the same error box, nothing written.
    editor_.showError(e.what());
    return;
  }
  const FileResult result = WriteFileSafely(name.toStdString(), csv);
  if (!result) editor_.showError(result.message);
}

}  // namespace pw

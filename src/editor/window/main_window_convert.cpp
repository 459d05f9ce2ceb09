// "Umwandeln": the conversion run, with its progress in the status bar.

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>

#include "check/list_check.h"
#include "compile/convert.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "widgets/status_bar.h"
#include "window/code_view.h"
#include "window/main_window.h"

namespace pw {
namespace {

// Pending window events run on this time slice rather than before every line: with half a million
// lines, a call per line would cost more than the conversion itself.
constexpr qint64 kEventSliceMs = 15;

// Thrown out of the run when the main window was closed during it.
struct RunStopped {};

}  // namespace

void MainWindow::onConvert() {
  // A second "Umwandeln" while a run is under way is refused, like every list-changing command.
  if (converting_) return;
  // The run replaces the code view: hand edits since the last run or save would be lost.
  if (codeEdited_ &&
      editor_.prompter.choose(
          this, QStringLiteral("Plauderwerk"),
          QStringLiteral("Die \u00c4nderungen am Gothic Code gehen verloren. Trotzdem umwandeln?"),
          {QStringLiteral("Ja"), QStringLiteral("Nein")}, 1, 1) != 0) {
    return;
  }
  // A list with errors gives a broken script (an Info function never closed, a function head lost):
  // converted only when the user says so, as the check names the errors.
  const std::optional<NpcLists> lists = NpcListsIfPresent(editor_.AppDir.toStdString());
  size_t errors = 0;
  for (const Problem& problem : CheckDialogueList(*model(), lists ? &*lists : nullptr)) {
    if (problem.severity == Severity::Error) ++errors;
  }
  if (errors > 0 && !editor_.prompter.askYesNo(
                        this, QStringLiteral("Die Liste enth\u00e4lt %1 Fehler (siehe Pr\u00fcfung). "
                                             "Trotzdem umwandeln?")
                                  .arg(errors))) {
    return;
  }
  converting_ = true;
  listPage->setLocked(true);
  stopRun_ = false;
  // The run fills the code view; hand edits meanwhile would be lost or end up in the middle.
  codeView->setReadOnly(true);

  statusBar->show();
  statusBar->setPosition(0);
  setCodeView({});

  QElapsedTimer slice;
  slice.start();
  int shown = -1;
  ConvertHooks hooks;
  hooks.beforeLine = [this, &slice] {
    if (slice.elapsed() >= kEventSliceMs) {
      QApplication::processEvents();
      slice.restart();
      if (stopRun_) throw RunStopped{};
    }
  };
  hooks.progress = [this, &shown](int percent) {
    if (percent != shown) {
      shown = percent;
      statusBar->setPosition(percent);
    }
  };

  // The window is gone: no message, and the program ends now (the settings are written on the way
  // out).
  auto endStopped = [this] {
    statusBar->hide();
    codeView->setReadOnly(false);
    converting_ = false;
    listPage->setLocked(false);
    QCoreApplication::quit();
  };
  std::string script;
  try {
    script = ConvertDialogueList(editor_.state, *model(), hooks);
  } catch (const RunStopped&) {
    return endStopped();
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
  setCodeView(script);
  statusBar->setPosition(100);
  statusBar->setPanelText(1, QStringLiteral(" Fertig"));
  QApplication::processEvents();
  if (stopRun_) return endStopped();

  editor_.prompter.showMessage(this, QStringLiteral("Compile Vorgang beendet"));

  statusBar->hide();
  statusBar->setPanelText(1, QStringLiteral(" L\u00e4dt"));
  statusBar->setPosition(0);
  codeView->setReadOnly(false);
  converting_ = false;
  listPage->setLocked(false);

  // The run used CurrentIndent as its working indent; the commands must again describe the line
  // the user chose.
  if (listPage->dialogueList->selectionModel()->hasSelection()) {
    listPage->UpdateSelectionContext();
  } else {
    listPage->ResetSelectionContext();
  }
}

}  // namespace pw

// "Suchen" and "Ersetzen": the find window searches the list page or, while the "Gothic Code" tab is
// shown, the code view (which is searched, never replaced in).

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "bridge/text_codec.h"
#include "dialogue/find.h"
#include "forms/find_dialog.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "window/code_view.h"
#include "window/main_window.h"

namespace pw {
namespace {

QString NotFound(const QString& needle) {
  return QStringLiteral("\u201e%1\u201c nicht gefunden").arg(needle);
}

}  // namespace

bool MainWindow::refusedForCp1252(bool withReplacement) {
  QString missing = Cp1252Missing(findDialog->findEdit->text());
  if (withReplacement) missing = Cp1252Missing(missing + findDialog->replaceEdit->text());
  if (missing.isEmpty()) return false;
  // The list holds Windows-1252 only: such a text would be searched for, or written, as "?".
  editor_.prompter.showError(findDialog, Cp1252MissingMessage(missing));
  return true;
}

bool MainWindow::findTargetsCode() const { return pages->currentWidget() == codePage; }

void MainWindow::onFind(bool withReplace) { findDialog->open(withReplace && !findTargetsCode()); }

void MainWindow::onFindNext(bool forward) {
  const QString needle = findDialog->findEdit->text();
  if (needle.isEmpty()) {
    onFind(false);
    return;
  }
  if (!findTargetsCode() && refusedForCp1252(false)) return;
  const bool found = findTargetsCode() ? findInCode(needle, forward)
                                       : listPage->findNext(ToCp1252(needle), findOptions(), forward);
  findDialog->setStatus(found ? QString() : NotFound(needle));
}

FindOptions MainWindow::findOptions() const { return FindOptions{findDialog->matchCaseBox->isChecked()}; }

bool MainWindow::findInCode(const QString& needle, bool forward) {
  const bool matchCase = findDialog->matchCaseBox->isChecked();
  if (forward) return codeView->findFirst(needle, false, matchCase, false, true, true);
  // Backward from the selection's start, not from its end where the last match left the cursor.
  int line = -1, index = -1, lineTo = -1, indexTo = -1;
  codeView->getSelection(&line, &index, &lineTo, &indexTo);
  if (line < 0) codeView->getCursorPosition(&line, &index);
  return codeView->findFirst(needle, false, matchCase, false, true, false, line, index);
}

void MainWindow::onReplace() {
  if (converting_ || findTargetsCode() || refusedForCp1252(true)) return;
  const QString needle = findDialog->findEdit->text();
  bool replaced = false;
  const bool found = listPage->replaceAndFindNext(ToCp1252(needle), ToCp1252(findDialog->replaceEdit->text()),
                                                  findOptions(), replaced);
  findDialog->setStatus(found ? QString() : NotFound(needle));
}

void MainWindow::onReplaceAll() {
  if (converting_ || findTargetsCode() || refusedForCp1252(true)) return;
  const QString needle = findDialog->findEdit->text();
  const int lines =
      listPage->replaceAll(ToCp1252(needle), ToCp1252(findDialog->replaceEdit->text()), findOptions());
  findDialog->setStatus(lines == 0 ? NotFound(needle) : QStringLiteral("In %1 Zeilen ersetzt.").arg(lines));
}

}  // namespace pw

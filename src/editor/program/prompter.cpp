/*
 * Implements the prompter with Qt's own modal dialogs, turning each dialog's outcome into a plain
 * return value. Both file methods share RunFileDialog, which differs between them only in accept
 * mode and title.
 */
#include "program/prompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace pw {
namespace {

// Returns the first selected path, or an empty text when the dialog is cancelled or nothing is
// selected.
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& startName,
                      const QString& filter, const QString& defaultSuffix) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  // Named as Qt's own dialog names itself in German; Windows' dialog under Wine would stay nameless.
  dialog.setWindowTitle(mode == QFileDialog::AcceptOpen ? QStringLiteral("Öffnen")
                                                        : QStringLiteral("Speichern unter"));
  // Neither dialog insists that the file exists, nor asks before overwriting.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(defaultSuffix);
  // A folder to start in, or a file name offered in its folder.
  if (!startName.isEmpty()) {
    const QFileInfo start(startName);
    // A missing file is not a folder, so "C:/Mod/Neu.dia" opens in C:/Mod with Neu.dia selected
    // whether or not it exists, while "C:/Mod" opens the folder itself.
    if (start.isDir()) {
      dialog.setDirectory(start.absoluteFilePath());
    } else {
      dialog.setDirectory(start.absolutePath());
      dialog.selectFile(start.fileName());
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

void QtPrompter::showError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QStringLiteral("Fehler"), text, QMessageBox::Ok);
}

void QtPrompter::showMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Plauderwerk"), text, QMessageBox::Ok);
}

bool QtPrompter::askYesNo(QWidget* parent, const QString& text) {
  // No is the preset button, and any answer other than Yes returns false.
  return QMessageBox::question(parent, QStringLiteral("Plauderwerk"), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString QtPrompter::getOpenFileName(QWidget* parent, const QString& startName, const QString& filter,
                                    const QString& defaultSuffix) {
  return RunFileDialog(parent, QFileDialog::AcceptOpen, startName, filter, defaultSuffix);
}

QString QtPrompter::getSaveFileName(QWidget* parent, const QString& startName, const QString& filter,
                                    const QString& defaultSuffix) {
  return RunFileDialog(parent, QFileDialog::AcceptSave, startName, filter, defaultSuffix);
}

std::optional<QColor> QtPrompter::getColor(QWidget* parent, const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // QColorDialog gives an invalid colour when cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

int QtPrompter::choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                       int escape, int defaultButton) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  QList<QPushButton*> made;
  for (int i = 0; i < buttons.size(); ++i) {
    // Buttons are added in list order, so made[i] belongs to buttons[i]. Only the escape index
    // gets RejectRole.
    made << box.addButton(buttons[i], i == escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
  }
  if (defaultButton >= 0 && defaultButton < made.size()) box.setDefaultButton(made[defaultButton]);
  // An escape of -1 or out of range sets no escape button. The default button is checked against
  // the same range.
  if (escape >= 0 && escape < made.size()) box.setEscapeButton(made[escape]);
  box.exec();
  // indexOf gives -1 when the clicked button is none of those made.
  return static_cast<int>(made.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

QString WithDefaultSuffix(const QString& fileName, const QString& suffix) {
  // For example, "Gespraech" with "dia" becomes "Gespraech.dia", while "Gespraech.d" and an empty
  // name stay as they are. A name such as "v1.2" already counts as having the suffix "2".
  if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
  return fileName + QLatin1Char('.') + suffix;
}

}  // namespace pw

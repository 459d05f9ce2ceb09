#pragma once
// "Suchen und Ersetzen": a small window beside the main window that stays open while the user works.
// It only collects what to find and what to do; the main window searches the list or the code view.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class FindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FindDialog(QWidget* parent);

  QLineEdit* findEdit;
  QLineEdit* replaceEdit;
  QCheckBox* matchCaseBox;
  QPushButton* nextButton;
  QPushButton* previousButton;
  QPushButton* replaceButton;
  QPushButton* replaceAllButton;
  QPushButton* closeButton;
  QLabel* replaceLabel;
  QLabel* statusLabel;

  // Shown with the find field focused and its text selected; the replace row only where replacing is
  // offered (the list, not the code view).
  void open(bool withReplace);
  bool replaceShown() const;
  // A short note below the buttons ("nicht gefunden", "3 ersetzt"); empty clears it.
  void setStatus(const QString& text);

 signals:
  void findRequested(bool forward);
  void replaceRequested();
  void replaceAllRequested();
};

}  // namespace pw

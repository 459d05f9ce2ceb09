#pragma once
// The third tab "Prüfung": what the list check finds in the dialogue list (line, kind, message),
// checked anew shortly after every change of the list, so that a burst of changes costs one check
// and nothing the user does waits for it. The lines with an error get their mark in the list.

#include <QString>
#include <QWidget>
#include <vector>

#include "check/list_check.h"
#include "daedalus/import.h"
#include "window/problem_table_model.h"

class QTableView;
class QTimer;

namespace pw {

class DialogueListModel;

class CheckPage : public QWidget {
  Q_OBJECT
 public:
  // appDir: the folder with the NPC lists (with its trailing separator); they are read at each check.
  CheckPage(DialogueListModel& list, QString appDir, QWidget* parent = nullptr);

  QTableView* problemList;
  ProblemTableModel* problemModel;
  QTimer* recheckTimer;

  // Checks the list now (and drops a check that was waiting).
  void runCheck();
  // Right after an import has replaced the list: shows its warnings with the problems until the list
  // is replaced again, and checks now.
  void showImportWarnings(std::vector<ImportWarning> warnings);
  // "Prüfung (3)"
  QString caption() const;

  static constexpr int kRecheckDelayMs = 300;

  // Makes each row in view as high as its wrapped message needs at the column's width.
  void fitRowsInView();

 signals:
  // After every check, with the number of rows (import warnings included).
  void checked(int count);
  // Return or a double-click on a problem: its line (0-based).
  void problemActivated(int line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleCheck();
  // Once the view has its new size or rows (the next time events run).
  void fitRowsLater();
  void activate(const QModelIndex& index);

  DialogueListModel& list_;
  QString appDir_;
  bool fitPending_ = false;
  bool fitting_ = false;
};

}  // namespace pw

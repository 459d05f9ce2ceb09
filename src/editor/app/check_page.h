#pragma once
// The third tab "Prüfung": what the list check finds in the dialogue list (line, kind, message),
// checked anew shortly after every change of the list, so that a burst of changes costs one check
// and nothing the user does waits for it. The lines with an error get their mark in the list.

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>
#include <vector>

#include "check/list_check.h"

class QTableView;
class QTimer;

namespace pw {

class DialogueListModel;

// The problems as a table: "Zeile" (from 1), "Art", "Meldung".
class ProblemTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setProblems(std::vector<Problem> problems);
  const std::vector<Problem>& problems() const { return problems_; }

  // Keeps the line numbers in step with the list until the next check.
  void linesInserted(int first, int count);
  void linesRemoved(int first, int count);

 private:
  std::vector<Problem> problems_;
};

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
  // "Prüfung (3)"
  QString caption() const;

  static constexpr int kRecheckDelayMs = 300;

 signals:
  // After every check, with the number of problems.
  void checked(int count);
  // Return or a double-click on a problem: its line (0-based).
  void problemActivated(int line);

 private:
  void scheduleCheck();
  void activate(const QModelIndex& index);

  DialogueListModel& list_;
  QString appDir_;
};

}  // namespace pw

#pragma once
// The third tab "Prüfung": what the list check finds in the dialogue list (line, kind, message),
// checked anew shortly after every change of the list, so that a burst of changes costs one check
// and nothing the user does waits for it. The lines with an error get their mark in the list.

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>
#include <vector>

#include "check/list_check.h"
#include "daedalus/import.h"

class QTableView;
class QTimer;

namespace pw {

class DialogueListModel;

// The problems as a table: "Zeile" (from 1), "Art", "Meldung". The warnings of the import that made
// the list come first; their "Zeile" is the list line of the own code that holds the script's lines
// (it moves with the list and leads there), the script's own line stands in their text.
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
  void setImportWarnings(std::vector<ImportWarning> warnings);
  int importWarningCount() const { return static_cast<int>(importWarnings_.size()); }
  const std::vector<ImportWarning>& importWarnings() const { return importWarnings_; }

  // Keeps the line numbers in step with the list until the next check.
  void linesInserted(int first, int count);
  void linesRemoved(int first, int count);

 private:
  std::vector<Problem> problems_;
  std::vector<ImportWarning> importWarnings_;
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
  // Right after an import has replaced the list: shows its warnings with the problems until the list
  // is replaced again, and checks now.
  void showImportWarnings(std::vector<ImportWarning> warnings);
  // "Prüfung (3)"
  QString caption() const;

  static constexpr int kRecheckDelayMs = 300;

 signals:
  // After every check, with the number of rows (import warnings included).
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

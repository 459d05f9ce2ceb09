#pragma once
// The "Prüfung" tab's table.

#include <QAbstractTableModel>
#include <vector>

#include "check/list_check.h"
#include "daedalus/import.h"

namespace pw {

// The problems as a table: "Zeile" (from 1), "Art", "Meldung". The warnings of the import that made
// the list come first; their "Zeile" is the list line of the own code that holds the script's lines
// (it moves with the list and leads there), the script's own line stands in their text.
class ProblemTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  enum Column { kLineColumn, kKindColumn, kMessageColumn, kColumnCount };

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

}  // namespace pw

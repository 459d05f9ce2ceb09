/*
 * Shows the import warnings followed by the check's problems as one flat table, so a row minus
 * importWarningCount() gives a problem's index. linesInserted and linesRemoved shift the stored
 * line numbers so that rows keep leading to the right list lines between checks. Their lookups use
 * lower_bound, so problems_ must stay sorted by line. Removing lines drops the problems on them,
 * while warnings on them keep their row and lose their list line.
 */
#include "window/problem_table_model.h"

#include <algorithm>

#include "bridge/text_codec.h"

namespace pw {
namespace {

// The ordering lower_bound uses below; it holds only if problems_ is sorted ascending by line.
bool ByLine(const Problem& a, const Problem& b) { return a.line < b.line; }

}  // namespace

int ProblemTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no index has children.
  return parent.isValid() ? 0 : static_cast<int>(importWarnings_.size() + problems_.size());
}

int ProblemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ProblemTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (index.row() < importWarningCount()) {
    const ImportWarning& warning = importWarnings_[static_cast<size_t>(index.row())];
    // The list line of the own code that holds the script's lines; the script's line in the text.
    const QString text =
        QStringLiteral("Skriptzeile %1: ").arg(warning.line) + QString::fromStdString(warning.text);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
      switch (index.column()) {
        case kLineColumn:
          // A warning whose list line was removed holds -1 and shows an empty "Zeile".
          return warning.listLine >= 0 ? QString::number(warning.listLine + 1) : QString();
        case kKindColumn:
          // Import warnings always show the warning severity word.
          return FromCp1252(SeverityWord(Severity::Warning));
        case kMessageColumn:
          return text;
      }
    }
    if (role == Qt::ToolTipRole && index.column() == kMessageColumn) return text;
    if (role == Qt::TextAlignmentRole && index.column() == kLineColumn) {
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
  }
  const Problem& problem = problems_[static_cast<size_t>(index.row() - importWarningCount())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    switch (index.column()) {
      case kLineColumn:
        // Problem lines are 0-based, and the table counts from 1.
        return QString::number(problem.line + 1);
      case kKindColumn:
        return FromCp1252(SeverityWord(problem.severity));
      case kMessageColumn:
        return FromCp1252(problem.text);
    }
  }
  if (role == Qt::ToolTipRole && index.column() == kMessageColumn) return FromCp1252(problem.text);
  if (role == Qt::TextAlignmentRole && index.column() == kLineColumn) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant ProblemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  switch (section) {
    case kLineColumn:
      return QStringLiteral("Zeile");
    case kKindColumn:
      return QStringLiteral("Art");
    case kMessageColumn:
      return QStringLiteral("Meldung");
  }
  return {};
}

void ProblemTableModel::setProblems(std::vector<Problem> problems) {
  // The whole vector is replaced, so views must drop every row and index they hold.
  beginResetModel();
  problems_ = std::move(problems);
  endResetModel();
}

void ProblemTableModel::setImportWarnings(std::vector<ImportWarning> warnings) {
  beginResetModel();
  importWarnings_ = std::move(warnings);
  endResetModel();
}

void ProblemTableModel::linesInserted(int first, int count) {
  for (ImportWarning& w : importWarnings_) {
    if (w.listLine >= first) w.listLine += count;
  }
  if (!importWarnings_.empty())
    emit dataChanged(index(0, kLineColumn), index(importWarningCount() - 1, kLineColumn));
  // The first problem on or after the inserted position; all problems from it to the end shift.
  const auto from = std::lower_bound(problems_.begin(), problems_.end(), Problem{first, {}, {}}, ByLine);
  // With no problem at or after `first` there is nothing left to shift; the warnings were already
  // handled.
  if (from == problems_.end()) return;
  for (auto it = from; it != problems_.end(); ++it) it->line += count;
  emit dataChanged(index(importWarningCount() + static_cast<int>(from - problems_.begin()), kLineColumn),
                   index(rowCount() - 1, kLineColumn));
}

void ProblemTableModel::linesRemoved(int first, int count) {
  // A warning whose element went leads nowhere any more.
  for (ImportWarning& w : importWarnings_) {
    if (w.listLine >= first + count) {
      w.listLine -= count;
    } else if (w.listLine >= first) {
      w.listLine = -1;
    }
  }
  if (!importWarnings_.empty())
    emit dataChanged(index(0, kLineColumn), index(importWarningCount() - 1, kLineColumn));
  const auto from = std::lower_bound(problems_.begin(), problems_.end(), Problem{first, {}, {}}, ByLine);
  // `rest` is the first problem past the removed range; [from, rest) are the problems on removed
  // lines.
  const auto rest = std::lower_bound(from, problems_.end(), Problem{first + count, {}, {}}, ByLine);
  // Shifting before erasing keeps `rest` valid, since the shift does not change the vector.
  for (auto it = rest; it != problems_.end(); ++it) it->line -= count;
  if (from != rest) {
    const int row = importWarningCount() + static_cast<int>(from - problems_.begin());
    // Rows are offset by the warnings that stand before the problems.
    beginRemoveRows(QModelIndex(), row, row + static_cast<int>(rest - from) - 1);
    problems_.erase(from, rest);
    endRemoveRows();
  }
  if (!problems_.empty()) {
    // After an erase, the shifted problems no longer sit at their old rows, so the whole "Zeile"
    // column of problems is refreshed.
    emit dataChanged(index(importWarningCount(), kLineColumn), index(rowCount() - 1, kLineColumn));
  }
}

}  // namespace pw

#include "window/check_page.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "bridge/text_codec.h"
#include "list/dialogue_list_model.h"

namespace pw {
namespace {

enum Column { kLineColumn, kKindColumn, kMessageColumn, kColumnCount };

bool ByLine(const Problem& a, const Problem& b) { return a.line < b.line; }

}  // namespace

int ProblemTableModel::rowCount(const QModelIndex& parent) const {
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
          return warning.listLine >= 0 ? QString::number(warning.listLine + 1) : QString();
        case kKindColumn:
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
  const auto from = std::lower_bound(problems_.begin(), problems_.end(), Problem{first, {}, {}}, ByLine);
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
  const auto rest = std::lower_bound(from, problems_.end(), Problem{first + count, {}, {}}, ByLine);
  for (auto it = rest; it != problems_.end(); ++it) it->line -= count;
  if (from != rest) {
    const int row = importWarningCount() + static_cast<int>(from - problems_.begin());
    beginRemoveRows(QModelIndex(), row, row + static_cast<int>(rest - from) - 1);
    problems_.erase(from, rest);
    endRemoveRows();
  }
  if (!problems_.empty()) {
    emit dataChanged(index(importWarningCount(), kLineColumn), index(rowCount() - 1, kLineColumn));
  }
}

CheckPage::CheckPage(DialogueListModel& list, QString appDir, QWidget* parent)
    : QWidget(parent), list_(list), appDir_(std::move(appDir)) {
  setAccessibleName(QStringLiteral("Pr\u00fcfung"));
  problemModel = new ProblemTableModel(this);
  problemList = new QTableView(this);
  problemList->setObjectName(QStringLiteral("LV_Pruefung"));
  problemList->setAccessibleName(QStringLiteral("Pr\u00fcfung"));
  problemList->setAccessibleDescription(
      QStringLiteral("Zeile, Art und Meldung jedes Problems der Dialogliste"));
  problemList->setModel(problemModel);
  problemList->setSelectionBehavior(QAbstractItemView::SelectRows);
  problemList->setSelectionMode(QAbstractItemView::SingleSelection);
  problemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next control instead of walking its cells.
  problemList->setTabKeyNavigation(false);
  problemList->setWordWrap(false);
  problemList->verticalHeader()->hide();
  problemList->horizontalHeader()->setStretchLastSection(true);
  problemList->setColumnWidth(kLineColumn, 60);
  problemList->setColumnWidth(kKindColumn, 80);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(problemList);

  recheckTimer = new QTimer(this);
  recheckTimer->setSingleShot(true);
  recheckTimer->setInterval(kRecheckDelayMs);
  connect(recheckTimer, &QTimer::timeout, this, &CheckPage::runCheck);

  // Every change of the document; a change of the notes alone (the check's own marks) is none.
  connect(&list_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    problemModel->linesInserted(first, last - first + 1);
    scheduleCheck();
  });
  connect(&list_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
    problemModel->linesRemoved(first, last - first + 1);
    scheduleCheck();
  });
  // A new list (opened, new, imported) drops the warnings of the import before it.
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] {
    if (problemModel->importWarningCount() > 0) problemModel->setImportWarnings({});
    scheduleCheck();
  });
  connect(&list_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) scheduleCheck();
          });

  connect(problemList, &QAbstractItemView::activated, this, &CheckPage::activate);
  connect(problemList, &QAbstractItemView::doubleClicked, this, &CheckPage::activate);
}

void CheckPage::scheduleCheck() { recheckTimer->start(); }

void CheckPage::runCheck() {
  recheckTimer->stop();
  const std::optional<NpcLists> lists = NpcListsIfPresent(appDir_.toStdString());
  std::vector<Problem> problems = CheckDialogueList(list_, lists ? &*lists : nullptr);

  // One note per line with an error: its messages, one per line of the tool tip.
  std::vector<std::pair<int, QString>> notes;
  for (const Problem& problem : problems) {
    if (problem.severity != Severity::Error) continue;
    const QString text = FromCp1252(problem.text);
    if (!notes.empty() && notes.back().first == problem.line) {
      notes.back().second += QLatin1Char('\n') + text;
    } else {
      notes.emplace_back(problem.line, text);
    }
  }
  problemModel->setProblems(std::move(problems));
  list_.setErrorNotes(std::move(notes));
  emit checked(problemModel->rowCount());
}

void CheckPage::showImportWarnings(std::vector<ImportWarning> warnings) {
  problemModel->setImportWarnings(std::move(warnings));
  runCheck();
}

QString CheckPage::caption() const {
  return QStringLiteral("Pr\u00fcfung (%1)").arg(problemModel->rowCount());
}

void CheckPage::activate(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (index.row() < problemModel->importWarningCount()) {
    const int line = problemModel->importWarnings()[static_cast<size_t>(index.row())].listLine;
    if (line >= 0) emit problemActivated(line);
    return;
  }
  emit problemActivated(
      problemModel->problems()[static_cast<size_t>(index.row() - problemModel->importWarningCount())].line);
}

}  // namespace pw

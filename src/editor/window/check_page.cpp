#include "window/check_page.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "bridge/text_codec.h"
#include "list/dialogue_list_model.h"

namespace pw {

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
  problemList->setColumnWidth(ProblemTableModel::kLineColumn, 60);
  problemList->setColumnWidth(ProblemTableModel::kKindColumn, 80);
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

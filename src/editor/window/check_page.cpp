#include "window/check_page.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "bridge/text_codec.h"
#include "list/dialogue_list_model.h"

namespace pw {
namespace {

// Air between two wrapped messages.
constexpr int kRowPadding = 4;

}  // namespace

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
  // A message is read whole: it wraps within its column, and its row is as high as it needs.
  problemList->setWordWrap(true);
  problemList->verticalHeader()->hide();
  problemList->horizontalHeader()->setStretchLastSection(true);
  // The line and the kind take what their longest texts need; the message has the rest.
  const QFontMetrics metrics(problemList->font());
  const int margin = 2 * (problemList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 12;
  problemList->setColumnWidth(ProblemTableModel::kLineColumn,
                              qMax(metrics.horizontalAdvance(QStringLiteral("Zeile")),
                                   metrics.horizontalAdvance(QStringLiteral("000000"))) +
                                  margin);
  problemList->setColumnWidth(ProblemTableModel::kKindColumn,
                              metrics.horizontalAdvance(QStringLiteral("Warnung")) + margin);
  problemList->viewport()->installEventFilter(this);
  connect(problemList->horizontalHeader(), &QHeaderView::sectionResized, this, &CheckPage::fitRowsLater);
  connect(problemList->verticalScrollBar(), &QScrollBar::valueChanged, this, &CheckPage::fitRowsInView);
  connect(problemModel, &QAbstractItemModel::modelReset, this, &CheckPage::fitRowsLater);
  connect(problemModel, &QAbstractItemModel::rowsRemoved, this, &CheckPage::fitRowsLater);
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

bool CheckPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == problemList->viewport() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    fitRowsLater();
  return QWidget::eventFilter(watched, event);
}

void CheckPage::fitRowsLater() {
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    fitPending_ = false;
    fitRowsInView();
  });
}

void CheckPage::fitRowsInView() {
  // Only the rows in view are measured: a check may report thousands of problems, and a row out of
  // view is measured when it is scrolled to. Its new height may scroll the view; that comes back here.
  if (fitting_ || !problemList->isVisible()) return;
  fitting_ = true;
  QHeaderView* rows = problemList->verticalHeader();
  const int bottom = problemList->viewport()->height();
  for (int row = problemList->rowAt(0); row >= 0 && row < problemModel->rowCount(); ++row) {
    // QTableView keeps its override protected; the view's own measure, at the columns' widths.
    const int needed = static_cast<const QAbstractItemView*>(problemList)->sizeHintForRow(row) + kRowPadding;
    if (rows->sectionSize(row) != needed) rows->resizeSection(row, needed);
    if (problemList->rowViewportPosition(row) + needed >= bottom) break;
  }
  fitting_ = false;
}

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

/*
 * Builds the map tab's widgets and keeps the drawn map in step with the dialogue list. List
 * signals go through scheduleRedraw, which starts a single-shot timer only while the page is
 * visible; the timer, or showing the page, calls redraw. redraw gives a MapJob, holding copies of
 * the list's lines, the chosen NPC and the view's font, to one long-lived layout thread, and the
 * job's result comes back through a queued call to finishDrawing on the page's thread. busy_ and
 * again_ keep at most one job running: a redraw during a job only sets again_, and finishDrawing
 * then starts a fresh job instead of showing the stale result.
 */
#include "window/map_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "bridge/text_codec.h"
#include "list/dialogue_list_model.h"
#include "window/map_job.h"
#include "window/map_legend.h"
#include "window/map_picture.h"
#include "window/map_view.h"

namespace pw {
namespace {

// Names a node's kind for SpokenName. For a Handler, reachable is tested before found, so an
// unreachable branch is called unreachable whatever found says. A kind outside the three cases
// gives an empty string.
QString KindText(const map::Node& node) {
  switch (node.kind) {
    case map::NodeKind::Dialogue:
      return QStringLiteral("Dialog");
    case map::NodeKind::Handler:
      if (!node.reachable) return QStringLiteral("Zweig, nicht erreichbar");
      return node.found ? QStringLiteral("Zweig einer Auswahl")
                        : QStringLiteral("Zweig, nicht in dieser Liste");
    case map::NodeKind::Missing:
      return QStringLiteral("fehlender Dialog");
  }
  return {};
}

// What a screen reader says of a node: "DIA_Wirt_Bier, Dialog, „Ein Bier!“, wichtig".
QString SpokenName(const map::Node& node) {
  QStringList parts{FromCp1252(node.name), KindText(node)};
  if (!node.choiceText.empty()) {
    // A constant's choice text is spoken as it stands; a literal text is put in German quotes, as
    // in the example above.
    parts << (node.choiceIsConstant ? FromCp1252(node.choiceText)
                                    : QStringLiteral("\u201e%1\u201c").arg(FromCp1252(node.choiceText)));
  }
  if (node.important) parts << QStringLiteral("wichtig");
  if (node.permanent) parts << QStringLiteral("dauerhaft");
  if (node.clearsChoices) parts << QStringLiteral("leert die Auswahl");
  if (node.endsTalk) parts << QStringLiteral("beendet das Gespr\u00e4ch");
  return parts.join(QStringLiteral(", "));
}

// "1 fehlt", "2 fehlen": a count with its word in the right number.
QString Counted(int n, const QString& one, const QString& several) {
  // Only exactly 1 takes the first word: Counted(0, "fehlt", "fehlen") gives "0 fehlen".
  return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : several);
}

}  // namespace

// The list is held by reference and every connection below is made on it, so it must outlive the
// page.
MapPage::MapPage(DialogueListModel& list, QWidget* parent) : QWidget(parent), list_(list) {
  setAccessibleName(QStringLiteral("Karte"));
  fitButton = new QPushButton(QStringLiteral("Ganze Karte"), this);
  fitButton->setObjectName(QStringLiteral("BtKarteGanz"));
  fitButton->setToolTip(QStringLiteral("Die ganze Karte ins Fenster (Strg+0)"));
  fitButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
  auto* npcLabel = new QLabel(QStringLiteral("&Npc:"), this);
  npcBox = new QComboBox(this);
  npcBox->setObjectName(QStringLiteral("comboKarteNpc"));
  npcBox->setAccessibleName(QStringLiteral("Npc:"));
  npcBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  npcBox->view()->setAccessibleName(QStringLiteral("Npcs der Karte"));
  // With the '&' in "&Npc:", Alt+N moves the focus to the box.
  npcLabel->setBuddy(npcBox);
  stateLabel = new QLabel(this);
  stateLabel->setObjectName(QStringLiteral("LbKarteStand"));
  stateLabel->setWordWrap(true);
  zoomHint = new QLabel(QStringLiteral("Strg+Mausrad oder Strg+Plus/Minus zoomt, Ziehen verschiebt"), this);
  zoomHint->setObjectName(QStringLiteral("LbKarteZoom"));
  zoomHint->setEnabled(false);
  zoomHint->setWordWrap(true);
  zoomHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  legend = new MapLegend(this);
  // Made last, so that Tab reaches the map after the controls above it.
  view = new MapView(this);
  view->setObjectName(QStringLiteral("GV_Karte"));
  view->setAccessibleName(QStringLiteral("Karte der Dialoge"));
  view->setAccessibleDescription(
      QStringLiteral("Tab geht von Dialog zu Dialog, die Eingabetaste w\u00e4hlt ihn in der Liste"));

  // The default window is narrow: the controls and the hint take one row, the counts the next, the
  // legend as many as it needs; long texts wrap rather than being cut.
  auto* bar = new QHBoxLayout;
  bar->addWidget(fitButton);
  bar->addWidget(npcLabel);
  bar->addWidget(npcBox);
  // The stretch gives the hint all spare width in the row, so the button and box keep their
  // natural sizes, and the hint's right alignment puts its text at the row's end.
  bar->addWidget(zoomHint, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(stateLabel);
  layout->addWidget(legend);
  // The view takes all height the rows above leave over.
  layout->addWidget(view, 1);

  redrawTimer = new QTimer(this);
  redrawTimer->setSingleShot(true);
  // Starting a running single-shot timer starts its countdown again, so edits 100 ms apart lead to
  // one drawing 300 ms after the last of them.
  redrawTimer->setInterval(kRedrawDelayMs);
  connect(redrawTimer, &QTimer::timeout, this, &MapPage::redraw);

  connect(&list_, &QAbstractItemModel::rowsInserted, this, &MapPage::scheduleRedraw);
  connect(&list_, &QAbstractItemModel::rowsRemoved, this, &MapPage::scheduleRedraw);
  // A reset means a new list: the NPC choice is forgotten so that the size decides again, and the
  // next result is fitted to the window.
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] {
    chosenNpc_.clear();
    firstDrawing_ = true;
    scheduleRedraw();
  });
  connect(&list_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // An empty role list means any data may have changed; changes to other roles only
            // cannot alter the map's texts and are ignored.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) scheduleRedraw();
          });
  connect(fitButton, &QPushButton::clicked, view, &MapView::fitAll);
  connect(npcBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // clear, addItem and setCurrentIndex in fillNpcBox emit this signal too; without the guard
    // every refill would store the shown NPC as the user's choice and start another drawing, which
    // would refill the box again.
    if (fillingBox_) return;
    chosenNpc_ = text;
    firstDrawing_ = true;
    // Called at once rather than through the timer: a choice in the box is one deliberate step,
    // not a burst of edits.
    redraw();
  });
  connect(view, &MapView::nodeActivated, this, &MapPage::activate);
}

// quit ends the thread's event loop once the current job returns, and wait blocks until then.
// layoutContext_ has no parent, so it is deleted by hand, after its thread has stopped. With no
// drawing ever started both pointers are null and there is nothing to stop.
MapPage::~MapPage() {
  // The drawing under way holds only its own copies; it is waited for, never cut off in Graphviz.
  if (layoutThread_ != nullptr) {
    layoutThread_->quit();
    layoutThread_->wait();
    delete layoutContext_;
  }
}

// A hidden map is only marked out of date: it is drawn when it is shown.
void MapPage::scheduleRedraw() {
  // The flag lets showEvent draw a map that changed while the page was hidden.
  outOfDate_ = true;
  if (isVisible()) redrawTimer->start();
}

void MapPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A timer already running is left to fire; otherwise the drawing starts at once. outOfDate_
  // starts true, so the first show always draws.
  if (outOfDate_ && !redrawTimer->isActive()) redraw();
}

void MapPage::redraw() {
  // A direct call makes a pending timed redraw needless.
  redrawTimer->stop();
  outOfDate_ = false;
  // While a job runs only the wish is kept; finishDrawing starts the follow-up with the list as it
  // then is.
  if (busy_) {
    again_ = true;
    return;
  }
  startWorker();
}

void MapPage::startWorker() {
  // Cleared here because the job made now reads the current list.
  again_ = false;
  auto job = std::make_shared<MapJob>();
  // The job works on its own copies, so the worker thread never touches the model.
  job->lines = list_.lines();
  job->askedNpc = chosenNpc_;
  job->font = view->font();
  job->wholeMapLimit = kWholeMapLimit;
  stateLabel->setText(QStringLiteral("Die Karte wird gezeichnet \u2026"));
  // Graphviz keeps state between drawings (its fonts among them), so every drawing runs on the same
  // thread, made at the first one.
  if (layoutThread_ == nullptr) {
    layoutThread_ = new QThread(this);
    // Created without a parent because Qt cannot move an object that has one to another thread.
    layoutContext_ = new QObject;
    layoutContext_->moveToThread(layoutThread_);
    layoutThread_->start(QThread::LowPriority);
  }
  // Set before posting so that a redraw coming in meanwhile only sets again_.
  busy_ = true;
  // The outer lambda runs in the layout thread's event loop, the inner one back on the page's
  // thread. Both capture the shared_ptr, so the job lives until finishDrawing returns.
  QMetaObject::invokeMethod(
      layoutContext_,
      [this, job] {
        job->run();
        QMetaObject::invokeMethod(
            this, [this, job] { finishDrawing(*job); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void MapPage::finishDrawing(MapJob& result) {
  busy_ = false;
  // The result was made from a list that changed since; it is dropped unshown and a new job
  // starts.
  if (again_) {
    startWorker();
    return;
  }
  showResult(result);
}

// Counts in one pass, each comparison adding 0 or 1. For 1 dialogue, no edges and 2 unreachable
// branches the text is "1 Dialog, 0 Verbindungen, 2 Zweige nicht erreichbar"; parts with a count
// of 0 after the edges are left out.
QString MapPage::CountsText(const map::DialogueMap& map) {
  int missing = 0, unreachable = 0;
  for (const map::Node& node : map.nodes) {
    missing += node.kind == map::NodeKind::Missing;
    unreachable += node.kind == map::NodeKind::Handler && !node.reachable;
  }
  QString text = Counted(MapJob::DialogueCount(map), QStringLiteral("Dialog"), QStringLiteral("Dialoge")) +
                 QStringLiteral(", ") +
                 Counted(static_cast<int>(map.edges.size()), QStringLiteral("Verbindung"),
                         QStringLiteral("Verbindungen"));
  if (missing > 0)
    text += QStringLiteral(", ") + Counted(missing, QStringLiteral("fehlt"), QStringLiteral("fehlen"));
  if (unreachable > 0) {
    text += QStringLiteral(", ") + Counted(unreachable, QStringLiteral("Zweig nicht erreichbar"),
                                           QStringLiteral("Zweige nicht erreichbar"));
  }
  return text;
}

void MapPage::showResult(MapJob& result) {
  // Moved out of the job, which is not used for the map after this.
  shown_ = std::move(result.map);
  fillNpcBox(result.npcs, result.npc);
  // Made as long as the map's node list, so the view's node i is map node i, which activate relies
  // on.
  std::vector<MapView::Node> nodes(shown_.nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].name = SpokenName(shown_.nodes[i]);
    // Only nodes that stand on a list line get the hint, since only those lead anywhere on Return.
    if (shown_.nodes[i].line >= 0)
      nodes[i].description = QStringLiteral("Eingabetaste zeigt ihn in der Liste");
    // Without a picture each rect stays an empty QRectF.
    if (result.picture) nodes[i].rect = result.picture->nodeRect(static_cast<int>(i));
  }
  view->showDrawing(result.picture, std::move(nodes));

  // An error wins over the counts, an empty map over the counts.
  if (!result.error.empty()) {
    stateLabel->setText(QString::fromStdString(result.error));
  } else if (shown_.nodes.empty()) {
    stateLabel->setText(QStringLiteral("Die Liste hat noch keinen Dialog."));
  } else {
    QString text = CountsText(shown_);
    // An NPC in the result while the user chose none means the job itself cut the map down to one
    // NPC for its size.
    if (!result.npc.isEmpty() && chosenNpc_.isEmpty()) {
      text += QStringLiteral(" (die Liste ist gro\u00df: ein Npc je Karte)");
    }
    stateLabel->setText(text);
  }
  // Only the first drawing after a reset or an NPC choice is fitted; later redraws keep the user's
  // zoom and position.
  if (firstDrawing_) {
    view->fitAll();
    firstDrawing_ = false;
  }
  emit drawn();
}

void MapPage::fillNpcBox(const std::vector<std::string>& npcs, const QString& shown) {
  fillingBox_ = true;
  npcBox->clear();
  npcBox->addItem(MapJob::allNpcs());
  for (const std::string& npc : npcs) npcBox->addItem(FromCp1252(npc));
  // findText gives -1 for a name no longer in the list; max turns that into 0, the entry for all
  // NPCs.
  npcBox->setCurrentIndex(shown.isEmpty() ? 0 : std::max(0, npcBox->findText(shown)));
  // With one NPC or none there is nothing to choose.
  npcBox->setEnabled(npcs.size() > 1);
  fillingBox_ = false;
}

void MapPage::activate(int node) {
  // The index comes from the view; out-of-range values are ignored.
  if (node < 0 || node >= static_cast<int>(shown_.nodes.size())) return;
  const map::Node& n = shown_.nodes[static_cast<size_t>(node)];
  // The map's lines are those of the list it was drawn from; a line gone meanwhile leads nowhere.
  if (n.line >= 0 && n.line < list_.count()) emit lineActivated(n.line);
}

}  // namespace pw

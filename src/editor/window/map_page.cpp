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
#include "map/dot_writer.h"
#include "map_drawing.h"
#include "window/map_view.h"

namespace pw {
namespace {

const QString kAllNpcs = QStringLiteral("Alle Npcs");

QString KindText(const map::Node& node) {
  switch (node.kind) {
    case map::NodeKind::Dialogue:
      return QStringLiteral("Dialog");
    case map::NodeKind::Handler:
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
    parts << (node.choiceIsConstant ? FromCp1252(node.choiceText)
                                    : QStringLiteral("\u201e%1\u201c").arg(FromCp1252(node.choiceText)));
  }
  if (node.important) parts << QStringLiteral("wichtig");
  if (node.permanent) parts << QStringLiteral("dauerhaft");
  if (node.clearsChoices) parts << QStringLiteral("leert die Auswahl");
  if (node.endsTalk) parts << QStringLiteral("beendet das Gespr\u00e4ch");
  return parts.join(QStringLiteral(", "));
}

int DialogueCount(const map::DialogueMap& map) {
  int n = 0;
  for (const map::Node& node : map.nodes) n += node.kind == map::NodeKind::Dialogue;
  return n;
}

}  // namespace

// What one drawing needs and gives; the worker owns it while it runs.
struct MapPage::Result {
  std::vector<std::string> lines;  // a copy of the list: the list may change meanwhile
  QString askedNpc;                // the user's choice; empty: by size
  map::DialogueMap map;
  std::vector<std::string> npcs;
  QString npc;  // the NPC drawn alone; empty for all
  graphviz::Drawing drawing;
  std::string error;

  void run() {
    const VectorLineList list(std::move(lines));
    map::DialogueMap whole = map::BuildDialogueMap(list);
    npcs = map::NpcsOf(whole);
    npc = askedNpc;
    if (npc.isEmpty() && DialogueCount(whole) > kWholeMapLimit && npcs.size() > 1)
      npc = FromCp1252(npcs.front());
    map = npc.isEmpty() || npc == kAllNpcs ? std::move(whole) : map::MapOfNpc(whole, ToCp1252(npc));
    if (npc == kAllNpcs) npc.clear();
    if (map.nodes.empty()) return;
    if (!graphviz::DrawDot(map::FormatDot(map), drawing, error)) drawing = {};
  }
};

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
  npcLabel->setBuddy(npcBox);
  stateLabel = new QLabel(this);
  stateLabel->setObjectName(QStringLiteral("LbKarteStand"));
  auto* zoomHint =
      new QLabel(QStringLiteral("Strg+Mausrad oder Strg+Plus/Minus zoomt, Ziehen verschiebt"), this);
  zoomHint->setEnabled(false);
  // Made last, so that Tab reaches the map after the controls above it.
  view = new MapView(this);
  view->setObjectName(QStringLiteral("GV_Karte"));
  view->setAccessibleName(QStringLiteral("Karte der Dialoge"));
  view->setAccessibleDescription(
      QStringLiteral("Tab geht von Dialog zu Dialog, die Eingabetaste w\u00e4hlt ihn in der Liste"));

  auto* bar = new QHBoxLayout;
  bar->addWidget(fitButton);
  bar->addWidget(npcLabel);
  bar->addWidget(npcBox);
  bar->addWidget(stateLabel, 1);
  bar->addWidget(zoomHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(view, 1);

  redrawTimer = new QTimer(this);
  redrawTimer->setSingleShot(true);
  redrawTimer->setInterval(kRedrawDelayMs);
  connect(redrawTimer, &QTimer::timeout, this, &MapPage::redraw);

  connect(&list_, &QAbstractItemModel::rowsInserted, this, &MapPage::scheduleRedraw);
  connect(&list_, &QAbstractItemModel::rowsRemoved, this, &MapPage::scheduleRedraw);
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] {
    chosenNpc_.clear();
    firstDrawing_ = true;
    scheduleRedraw();
  });
  connect(&list_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) scheduleRedraw();
          });
  connect(fitButton, &QPushButton::clicked, view, &MapView::fitAll);
  connect(npcBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (fillingBox_) return;
    chosenNpc_ = text;
    firstDrawing_ = true;
    redraw();
  });
  connect(view, &MapView::nodeActivated, this, &MapPage::activate);
}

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
  outOfDate_ = true;
  if (isVisible()) redrawTimer->start();
}

void MapPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (outOfDate_ && !redrawTimer->isActive()) redraw();
}

void MapPage::redraw() {
  redrawTimer->stop();
  outOfDate_ = false;
  if (busy_) {
    again_ = true;
    return;
  }
  startWorker();
}

void MapPage::startWorker() {
  again_ = false;
  auto job = std::make_shared<Result>();
  job->lines = list_.lines();
  job->askedNpc = chosenNpc_;
  stateLabel->setText(QStringLiteral("Die Karte wird gezeichnet \u2026"));
  // Graphviz keeps state between drawings (its fonts among them), so every drawing runs on the same
  // thread, made at the first one.
  if (layoutThread_ == nullptr) {
    layoutThread_ = new QThread(this);
    layoutContext_ = new QObject;
    layoutContext_->moveToThread(layoutThread_);
    layoutThread_->start(QThread::LowPriority);
  }
  busy_ = true;
  QMetaObject::invokeMethod(
      layoutContext_,
      [this, job] {
        job->run();
        QMetaObject::invokeMethod(
            this, [this, job] { finishDrawing(*job); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void MapPage::finishDrawing(const Result& result) {
  busy_ = false;
  if (again_) {
    startWorker();
    return;
  }
  showResult(result);
}

void MapPage::showResult(const Result& result) {
  shown_ = result.map;
  fillNpcBox(result.npcs, result.npc);
  std::vector<MapView::Node> nodes(result.map.nodes.size());
  double scaleX = 1, scaleY = 1;
  const QByteArray svg = QByteArray::fromStdString(result.drawing.svg);
  view->showDrawing(svg, {});
  if (!svg.isEmpty() && result.drawing.width > 0 && result.drawing.height > 0) {
    // Graphviz's places are in the SVG's view box; the scene has the SVG's own size.
    const QRectF scene = view->sceneRect();
    scaleX = scene.width() / result.drawing.width;
    scaleY = scene.height() / result.drawing.height;
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].name = SpokenName(result.map.nodes[i]);
    if (result.map.nodes[i].line >= 0)
      nodes[i].description = QStringLiteral("Eingabetaste zeigt ihn in der Liste");
  }
  for (const graphviz::NodeBox& box : result.drawing.nodes) {
    if (box.node < 0 || box.node >= static_cast<int>(nodes.size())) continue;
    nodes[static_cast<size_t>(box.node)].rect =
        QRectF((box.x - box.width / 2) * scaleX, (box.y - box.height / 2) * scaleY, box.width * scaleX,
               box.height * scaleY);
  }
  view->showDrawing(svg, std::move(nodes));

  const int dialogues = DialogueCount(result.map);
  if (!result.error.empty()) {
    stateLabel->setText(QString::fromStdString(result.error));
  } else if (result.map.nodes.empty()) {
    stateLabel->setText(QStringLiteral("Die Liste hat noch keinen Dialog."));
  } else {
    int missing = 0;
    for (const map::Node& node : result.map.nodes) missing += node.kind == map::NodeKind::Missing;
    QString text = QStringLiteral("%1 Dialoge, %2 Verbindungen").arg(dialogues).arg(result.map.edges.size());
    if (missing > 0) text += QStringLiteral(", %1 fehlen").arg(missing);
    if (!result.npc.isEmpty() && chosenNpc_.isEmpty()) {
      text += QStringLiteral(" (die Liste ist gro\u00df: ein Npc je Karte)");
    }
    stateLabel->setText(text);
  }
  if (firstDrawing_) {
    view->fitAll();
    firstDrawing_ = false;
  }
  emit drawn();
}

void MapPage::fillNpcBox(const std::vector<std::string>& npcs, const QString& shown) {
  fillingBox_ = true;
  npcBox->clear();
  npcBox->addItem(kAllNpcs);
  for (const std::string& npc : npcs) npcBox->addItem(FromCp1252(npc));
  npcBox->setCurrentIndex(shown.isEmpty() ? 0 : std::max(0, npcBox->findText(shown)));
  npcBox->setEnabled(npcs.size() > 1);
  fillingBox_ = false;
}

void MapPage::activate(int node) {
  if (node < 0 || node >= static_cast<int>(shown_.nodes.size())) return;
  const map::Node& n = shown_.nodes[static_cast<size_t>(node)];
  // The map's lines are those of the list it was drawn from; a line gone meanwhile leads nowhere.
  if (n.line >= 0 && n.line < list_.count()) emit lineActivated(n.line);
}

}  // namespace pw

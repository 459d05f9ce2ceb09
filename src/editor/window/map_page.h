#pragma once
// The fourth tab "Karte": the dialogue map of the open list, with its legend. It is drawn anew shortly
// after every change of the list (the same pause as the check), laid out by Graphviz on a worker
// thread (map_job.h), so that nothing the user does waits for a layout. Beyond a size it shows one NPC
// at a time.

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "map/dialogue_map.h"

class QComboBox;
class QLabel;
class QPushButton;
class QThread;
class QTimer;

namespace pw {

class DialogueListModel;
class MapLegend;
class MapView;
struct MapJob;

class MapPage : public QWidget {
  Q_OBJECT
 public:
  explicit MapPage(DialogueListModel& list, QWidget* parent = nullptr);
  ~MapPage() override;

  MapView* view;
  QPushButton* fitButton;  // "Ganze Karte"
  QComboBox* npcBox;       // "Alle Npcs" or one NPC
  QLabel* stateLabel;
  QLabel* zoomHint;
  MapLegend* legend;
  QTimer* redrawTimer;

  static constexpr int kRedrawDelayMs = 300;
  // More dialogues than this are drawn one NPC at a time, unless the user asks for all of them.
  static constexpr int kWholeMapLimit = 250;

  // Starts a drawing now (and drops one that was waiting), shown or not.
  void redraw();
  // "47 Dialoge, 80 Verbindungen, 1 fehlt": the counts of a map.
  static QString CountsText(const map::DialogueMap& map);
  // The map that the view shows: its nodes are the view's nodes, index for index.
  const map::DialogueMap& shownMap() const { return shown_; }
  bool busy() const { return busy_; }

 signals:
  // A click or Return on a node that stands in the list: its line (0-based).
  void lineActivated(int line);
  // A drawing arrived (or failed) and is shown.
  void drawn();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRedraw();
  void startWorker();
  void finishDrawing(MapJob& result);
  void showResult(MapJob& result);
  void fillNpcBox(const std::vector<std::string>& npcs, const QString& shown);
  void activate(int node);

  DialogueListModel& list_;
  map::DialogueMap shown_;
  QThread* layoutThread_ = nullptr;
  QObject* layoutContext_ = nullptr;  // lives on the layout thread
  bool busy_ = false;
  bool again_ = false;  // the list changed while a drawing ran
  bool firstDrawing_ = true;
  QString chosenNpc_;  // the user's choice in the box; empty: as the size says
  bool fillingBox_ = false;
  bool outOfDate_ = true;
};

}  // namespace pw

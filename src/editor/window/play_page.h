#pragma once
// The fifth tab "Probelauf": an NPC's dialogues of the open list played as the game would play them
// (the rules in play/play.h). The NPC is chosen, "Start" begins; the transcript grows like the game's
// dialogue box, the Annahmen stand beside it and can be changed at any time. "Zurück" takes back the
// last choice, "Neu starten" begins again with the list as it is now. Every line of the transcript
// leads to its line on the list tab.

#include <QWidget>
#include <memory>

#include "play/play.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pw {

class AssumptionPanel;
class DialogueListModel;
class PlayTranscript;

class PlayPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlayPage(DialogueListModel& list, QWidget* parent = nullptr);
  ~PlayPage() override;

  QComboBox* npcBox;
  QPushButton* startButton;    // "Start"
  QPushButton* backButton;     // "Zurück"
  QPushButton* restartButton;  // "Neu starten"
  QLabel* stateLabel;
  PlayTranscript* transcript;
  AssumptionPanel* assumptionPanel;

  // What the mod's scripts know, once they are read; none by default. Taken at the next start; the
  // play under way keeps those it began with.
  void setOutsideValues(std::shared_ptr<const play::OutsideValues> outside);
  // The play under way; none before "Start".
  const play::Play* play() const { return play_.get(); }

  // "Start" with the NPC of the box; "Neu starten" with the NPC played.
  void start();
  void restart();

 signals:
  // A transcript line chosen: its list line (0-based).
  void lineActivated(int line);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void listChanged();
  void readList();
  void begin(const QString& npc);
  void choose(int number);
  void goBack();
  void showPlay();

  DialogueListModel& list_;
  std::shared_ptr<const play::OutsideValues> outside_;        // for the next start
  std::shared_ptr<const play::OutsideValues> playedOutside_;  // those the play runs with
  std::shared_ptr<const play::Story> latest_;  // the list as last read (for the NPCs)
  std::shared_ptr<const play::Story> played_;  // the list the play runs on
  std::unique_ptr<play::Play> play_;
  play::Assumptions kept_;  // the user's values, carried from one play to the next
  bool listStale_ = true;   // the list changed since it was last read
  bool playStale_ = false;  // the list changed since the play began
  bool outsideStale_ = false;  // the mod's values changed (read again, set, cleared) since then
};

}  // namespace pw

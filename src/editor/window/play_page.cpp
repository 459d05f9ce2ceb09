/*
 * Runs a trial play of a dialogue from the list. The list model is read into a play::Story
 * snapshot (latest_), the user picks an NPC, and begin builds a play::Play over a copy of that
 * snapshot (played_) and the current outside values. The transcript, assumption panel, state label
 * and buttons are all refreshed by showPlay after each change. When the list or the outside values
 * change, the running play goes on with its old inputs and the state label notes it is stale.
 * While the page is hidden, reading the list waits until showEvent.
 */
#include "window/play_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "bridge/text_codec.h"
#include "list/dialogue_list_model.h"
#include "window/assumption_panel.h"
#include "window/play_transcript.h"

namespace pw {

PlayPage::PlayPage(DialogueListModel& list, QWidget* parent) : QWidget(parent), list_(list) {
  setAccessibleName(QStringLiteral("Probelauf"));
  auto* npcLabel = new QLabel(QStringLiteral("&Npc:"), this);
  npcBox = new QComboBox(this);
  npcBox->setObjectName(QStringLiteral("comboProbeNpc"));
  npcBox->setAccessibleName(QStringLiteral("Npc:"));
  npcBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  npcLabel->setBuddy(npcBox);
  startButton = new QPushButton(QStringLiteral("&Start"), this);
  startButton->setObjectName(QStringLiteral("BtProbeStart"));
  startButton->setToolTip(QStringLiteral("Das Gespr\u00e4ch mit dem gew\u00e4hlten Npc beginnen"));
  backButton = new QPushButton(QStringLiteral("&Zur\u00fcck"), this);
  backButton->setObjectName(QStringLiteral("BtProbeZurueck"));
  backButton->setToolTip(QStringLiteral("Die letzte Wahl zur\u00fccknehmen"));
  restartButton = new QPushButton(QStringLiteral("N&eu starten"), this);
  restartButton->setObjectName(QStringLiteral("BtProbeNeu"));
  restartButton->setToolTip(QStringLiteral("Von vorn beginnen, mit der Liste, wie sie jetzt ist"));
  stateLabel = new QLabel(this);
  stateLabel->setObjectName(QStringLiteral("LbProbeStand"));
  stateLabel->setWordWrap(true);

  transcript = new PlayTranscript(this);
  transcript->setObjectName(QStringLiteral("LB_Probelauf"));
  transcript->setAccessibleName(QStringLiteral("Gespr\u00e4ch"));
  transcript->setAccessibleDescription(
      QStringLiteral("Tasten 1 bis 9 oder die Eingabetaste w\u00e4hlen; die Eingabetaste auf einer anderen "
                     "Zeile zeigt sie in der Liste"));
  auto* assumptionBox = new QGroupBox(QStringLiteral("Annahmen"), this);
  assumptionBox->setObjectName(QStringLiteral("GB_Annahmen"));
  assumptionPanel = new AssumptionPanel(assumptionBox);
  assumptionPanel->setObjectName(QStringLiteral("SB_Annahmen"));
  assumptionPanel->setAccessibleName(QStringLiteral("Annahmen"));
  auto* hint = new QLabel(QStringLiteral("Was der Editor nicht entscheiden kann. Jeder Wert gilt sofort."),
                          assumptionBox);
  hint->setWordWrap(true);
  hint->setEnabled(false);
  auto* boxLayout = new QVBoxLayout(assumptionBox);
  boxLayout->addWidget(hint);
  boxLayout->addWidget(assumptionPanel, 1);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("SP_Probelauf"));
  split->addWidget(transcript);
  split->addWidget(assumptionBox);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);

  auto* bar = new QHBoxLayout;
  bar->addWidget(npcLabel);
  bar->addWidget(npcBox);
  bar->addWidget(startButton);
  bar->addWidget(backButton);
  bar->addWidget(restartButton);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(stateLabel);
  layout->addWidget(split, 1);

  connect(startButton, &QPushButton::clicked, this, &PlayPage::start);
  connect(restartButton, &QPushButton::clicked, this, &PlayPage::restart);
  connect(backButton, &QPushButton::clicked, this, &PlayPage::goBack);
  connect(transcript, &PlayTranscript::entryChosen, this, &PlayPage::choose);
  connect(transcript, &PlayTranscript::lineActivated, this, &PlayPage::lineActivated);
  // A changed assumption applies to the running play at once and redraws it.
  connect(assumptionPanel, &AssumptionPanel::changed, this, [this](int index, int value) {
    if (!play_) return;
    play_->setAssumption(index, value);
    showPlay();
  });

  connect(&list_, &QAbstractItemModel::rowsInserted, this, &PlayPage::listChanged);
  connect(&list_, &QAbstractItemModel::rowsRemoved, this, &PlayPage::listChanged);
  connect(&list_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // An empty role list means every role may have changed.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) listChanged();
          });
  // Another list: the play of the one before has nothing to lead to any more.
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] {
    // kept_ is left alone, so values the user gave still apply to the next begin.
    play_.reset();
    played_.reset();
    playedOutside_.reset();
    playStale_ = false;
    outsideStale_ = false;
    listChanged();
    showPlay();
  });
  showPlay();
}

PlayPage::~PlayPage() = default;

void PlayPage::setOutsideValues(std::shared_ptr<const play::OutsideValues> outside) {
  // The same pointer is a no-op; a running play keeps playedOutside_ and is only marked stale.
  if (outside == outside_) return;
  outside_ = std::move(outside);
  if (play_) outsideStale_ = true;
  showPlay();
}

void PlayPage::listChanged() {
  listStale_ = true;
  if (play_) playStale_ = true;
  // While hidden, the read waits for showEvent; listStale_ records that it is due.
  if (isVisible()) readList();
  showPlay();
}

void PlayPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (listStale_) readList();
}

// The NPCs of the list as it is now; the box keeps the one chosen while it is still there.
void PlayPage::readList() {
  // Converts each NPC name from CP1252 for the box. MatchFixedString finds the previous choice
  // without regard to case, and Start is disabled when the list has no NPC.
  latest_ = std::make_shared<const play::Story>(play::ReadStory(list_));
  listStale_ = false;
  const QString chosen = npcBox->currentText();
  npcBox->clear();
  for (const std::string& npc : latest_->npcs) npcBox->addItem(FromCp1252(npc));
  const int keep = npcBox->findText(chosen, Qt::MatchFixedString);
  if (keep >= 0) npcBox->setCurrentIndex(keep);
  startButton->setEnabled(npcBox->count() > 0);
}

void PlayPage::start() {
  // Reads the list if it changed since the last read or was never read.
  if (listStale_ || !latest_) readList();
  if (npcBox->count() == 0) return;
  begin(npcBox->currentText());
}

void PlayPage::restart() {
  if (!play_) {
    start();
    return;
  }
  // Restart keeps the NPC of the running play, not the one now shown in the box.
  const QString npc = FromCp1252(play_->npc());
  if (listStale_ || !latest_) readList();
  begin(npc);
}

void PlayPage::begin(const QString& npc) {
  // The values the user gave stay; what the new play meets is listed anew.
  if (play_) {
    play::Assumptions carried;
    for (const play::Assumption& a : play_->assumptions().all()) carried.set(a.written, a.value);
    kept_ = std::move(carried);
  }
  // The old play goes before played_ and playedOutside_ are replaced, since the new play is built
  // on references to them.
  play_.reset();
  played_ = latest_;
  playedOutside_ = outside_;
  play_ = std::make_unique<play::Play>(*played_, ToCp1252(npc), playedOutside_.get(), kept_);
  playStale_ = false;
  outsideStale_ = false;
  showPlay();
  transcript->setFocus();
}

void PlayPage::choose(int number) {
  // A number the play refuses leaves everything as it is.
  if (!play_ || !play_->choose(number)) return;
  showPlay();
}

void PlayPage::goBack() {
  if (!play_ || !play_->back()) return;
  showPlay();
  transcript->setFocus();
}

void PlayPage::showPlay() {
  if (!play_) {
    transcript->showLines({}, 0);
    assumptionPanel->showFrom(nullptr);
    // Without a play, the prompt to pick an NPC also shows while the list is still unread, since
    // the box may simply not be filled yet.
    stateLabel->setText(npcBox->count() > 0 || listStale_
                            ? QStringLiteral("Einen Npc w\u00e4hlen und \u201eStart\u201c dr\u00fccken.")
                            : QStringLiteral("Die Liste hat noch keinen Dialog mit einem Npc."));
  } else {
    transcript->showLines(play_->transcript(), play_->menuSize());
    assumptionPanel->showFrom(play_.get());
    QString state = play_->ended()
                        ? QStringLiteral("Das Gespr\u00e4ch ist zu Ende.")
                        : QStringLiteral(
                              "Tasten 1\u20139 oder Eingabetaste w\u00e4hlen; Klick oder Eingabetaste auf "
                              "einer anderen Zeile zeigt sie in der Liste.");
    if (!played_->problem.empty()) state += QStringLiteral(" ") + FromUtf8(played_->problem);
    // The notes are prepended, so the list-changed note ends up first, then the outside-values
    // note, then the base text.
    if (outsideStale_) {
      state = QStringLiteral(
                  "Die Werte aus den Skripten des Mods haben sich ge\u00e4ndert: \u201eNeu starten\u201c spielt mit "
                  "den neuen. ") +
              state;
    }
    if (playStale_) {
      state =
          QStringLiteral("Die Liste wurde ge\u00e4ndert: \u201eNeu starten\u201c spielt die neue Fassung. ") +
          state;
    }
    stateLabel->setText(state);
  }
  // Back needs a step to undo; Restart needs a running play.
  backButton->setEnabled(play_ && play_->canGoBack());
  restartButton->setEnabled(static_cast<bool>(play_));
}

}  // namespace pw

#pragma once
// The Probelauf: one NPC's dialogues played by the game's rules, as the game's dialogue box would show
// them. Important dialogues whose condition holds start by themselves, lowest nr first; the menu
// lists the others whose condition holds, by nr (equal nr in script order); a dialogue that is not
// permanent is gone once told; choosing runs its information function; Info_AddChoice fills the
// choice menu (last added on top), which is shown instead of the dialogue menu while it holds
// choices; AI_StopProcessInfos ends the conversation. The editor's tab and the converter's --play
// both play through this class.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "play/assumptions.h"
#include "play/machine.h"
#include "play/outside_values.h"
#include "play/story.h"

namespace pw::play {

enum class LineKind {
  Spoken,  // AI_Output
  Menu,    // one entry of a menu that was shown
  Action,  // a call that is shown, not run
  Note,    // what the Probelauf itself has to say (a loop cut off, a function not in the list)
  End,     // the conversation ended
};

// One line of the transcript. Texts are Windows-1252.
struct Line {
  LineKind kind = LineKind::Note;
  std::string speaker;  // Spoken: the NPC's instance name for self, "Held" for other and hero
  std::string text;
  std::string sound;             // Spoken: the recording's name
  int number = 0;                // Menu: its place in the menu, from 1
  bool chosen = false;           // Menu: the entry that was chosen
  bool unknownConstant = false;  // Menu: the text is the name of a constant whose value is not known
  std::string runs;              // Menu: the dialogue or the choice's function it runs
  int listLine = -1;             // the 0-based list line it comes from; -1 when none
};

// A line as the batch prints it: "SPRECHER: text", "> 1. text", "[action]", "-- Ende --", and a
// note in parentheses.
std::string PlainText(const Line& line);

class Play final : private Stage {
 public:
  // `story` and `outside` must outlive the play. `assumptions` carries the user's values over from an
  // earlier play.
  Play(const Story& story, std::string_view npc, const OutsideValues* outside = nullptr,
       Assumptions assumptions = {});
  Play(const Play&) = delete;
  Play& operator=(const Play&) = delete;

  // The NPC as the dialogues write it; its dialogues in script order.
  const std::string& npc() const { return npc_; }
  const std::vector<int>& dialogues() const { return mine_; }

  const std::vector<Line>& transcript() const { return transcript_; }
  // The entries of the menu shown now (the last lines of the transcript); 0 once the conversation
  // has ended.
  int menuSize() const { return state_.ended ? 0 : static_cast<int>(menu_.size()); }
  bool ended() const { return state_.ended; }

  // Chooses entry `number` (from 1) of the menu shown; false when it has none such.
  bool choose(int number);
  // "Zurück": the last choice taken back. False when there was none.
  bool canGoBack() const { return !history_.empty(); }
  bool back();
  // "Neu starten": the conversation begins again; the Annahmen keep their values.
  void restart();

  const Assumptions& assumptions() const { return assumptions_; }
  // The value an Annahme has now: for a variable, what the played code last gave it.
  int32_t assumptionValue(int index) const;
  // The menu follows at once: it is built anew from the state the last choice left.
  void setAssumption(int index, int32_t value);
  // The same for an expression as written ("Npc_HasItems (other, ItMi_Gold)"); its index.
  int setAssumption(std::string_view written, int32_t value);

 private:
  struct RunState {
    std::vector<char> told;  // per dialogue of the story
    Variables variables;
    std::unordered_map<int32_t, std::vector<Choice>> choices;  // by the dialogue's name number
    int32_t active = -1;  // the dialogue told last: its choices are the ones shown
    bool ended = false;
    int stopLine = -1;
  };
  // Where the menu shown now was built from.
  struct Settled {
    RunState state;
    size_t lines = 0;
  };
  struct Entry {
    int dialogue = -1;  // a dialogue of the menu, or -1 for a choice
    Choice choice;
  };

  void surveyAll();
  void build();
  void rebuild();
  void tell(int dialogue);
  void runChoice(const Choice& choice);
  bool field(const Range& range);
  bool conditionHolds(int dialogue);
  std::vector<int> inMenuOrder();
  void addLine(Line line) { transcript_.push_back(std::move(line)); }
  void addNote(std::string text, int listLine);
  int32_t nameIdOf(const Assumption& a) const;

  // Stage
  std::optional<bool> knowsInfo(int32_t dialogue) override;
  void speak(std::string speaker, std::string text, std::string sound, uint32_t token) override;
  void action(std::string text, uint32_t token) override;
  void addChoice(int32_t dialogue, Choice choice) override;
  void clearChoices(int32_t dialogue) override;
  void stop(uint32_t token) override;

  const Story& s_;
  const OutsideValues* outside_;
  std::string npc_;
  std::vector<int> mine_;
  std::vector<char> isMine_;  // per dialogue of the story
  Assumptions assumptions_;
  RunState state_;
  Machine machine_;
  Settled settled_;
  std::vector<Settled> history_;
  std::vector<Entry> menu_;
  std::vector<Line> transcript_;
};

}  // namespace pw::play

/*
 * Plays one NPC's dialogues as a conversation and writes each step as a transcript line. The
 * constructor surveys every Annahme and then builds the first menu. Play is the Stage of its
 * Machine, so the played code's speech, actions, choices and stops come back here as lines and
 * state. choose runs one menu entry and then rebuilds. settled_ pairs the state with the
 * transcript length after the last choice, and history_ stacks those snapshots so that back() and
 * a changed Annahme can replay from them.
 */
#include "play/play.h"

#include <algorithm>

#include "check/daedalus_name.h"
#include "text/cp1252.h"

namespace pw::play {

// One line as plain text; for example, menu entry 2 with text "Hallo" gives "> 2. Hallo".
std::string PlainText(const Line& line) {
  switch (line.kind) {
    case LineKind::Spoken:
      return line.speaker + ": " + line.text;
    case LineKind::Menu:
      return "> " + std::to_string(line.number) + ". " + line.text;
    case LineKind::Action:
      return "[" + line.text + "]";
    case LineKind::End:
      return "-- Ende --";
    case LineKind::Note:
      return "(" + line.text + ")";
  }
  return {};
}

// state_.told is sized before surveyAll because knowsInfo, which the survey's code may call,
// indexes it by dialogue.
Play::Play(const Story& story, std::string_view npc, const OutsideValues* outside, Assumptions assumptions)
    : s_(story),
      outside_(outside),
      npc_(npc),
      mine_(story.dialoguesOf(npc)),
      isMine_(story.dialogues.size(), 0),
      assumptions_(std::move(assumptions)),
      machine_(story, assumptions_, outside, *this, state_.variables) {
  for (int d : mine_) isMine_[static_cast<size_t>(d)] = 1;
  // The NPC's name becomes the one written on its first own dialogue, which speak uses for self.
  if (!mine_.empty()) npc_ = s_.dialogues[static_cast<size_t>(mine_.front())].npc;
  state_.told.assign(s_.dialogues.size(), 0);
  surveyAll();
  restart();
}

// Every Annahme the NPC's code can meet is listed before the first menu, so that it can be set
// beforehand, not only once the code has read it.
void Play::surveyAll() {
  machine_.setEffects(false);
  for (int d : mine_) {
    const Dialogue& dialogue = s_.dialogues[static_cast<size_t>(d)];
    // Conditions missing from the list are met once through conditionHolds, which registers their
    // Annahme.
    for (const Range& r : {dialogue.nr, dialogue.important, dialogue.permanent}) machine_.surveyExpression(r);
    if (dialogue.condition >= 0 && s_.functionOf[static_cast<size_t>(dialogue.condition)] < 0)
      conditionHolds(d);
    machine_.survey(dialogue.condition);
    machine_.survey(dialogue.information);
  }
}

void Play::restart() {
  state_.told.assign(s_.dialogues.size(), 0);
  state_.variables.clear();
  state_.choices.clear();
  state_.active = -1;
  state_.ended = false;
  state_.stopLine = -1;
  transcript_.clear();
  history_.clear();
  // The snapshot with zero transcript lines: rebuild and back() never cut below this point.
  settled_ = {state_, 0};
  build();
}

// Goes back to the last choice and builds again, so a changed Annahme also changes the menu and
// any dialogue that started by itself after that choice.
void Play::rebuild() {
  state_ = settled_.state;
  transcript_.resize(settled_.lines);
  build();
}

bool Play::choose(int number) {
  if (number < 1 || number > menuSize()) return false;
  history_.push_back(settled_);
  const Entry entry = menu_[static_cast<size_t>(number - 1)];
  // The menu's lines are the last menu_.size() lines of the transcript; with 10 lines, a menu of 3
  // and number 2, the marked line is index 10-3+1=8.
  transcript_[transcript_.size() - menu_.size() + static_cast<size_t>(number - 1)].chosen = true;
  menu_.clear();
  try {
    if (entry.dialogue >= 0) {
      tell(entry.dialogue);
    } else {
      runChoice(entry.choice);
    }
  } catch (const Halt& halt) {
    addNote(halt.why, s_.listLineOf(halt.token));
    state_.ended = true;
  }
  // The snapshot is taken before build, so dialogues that start by themselves are run again by
  // each rebuild.
  settled_ = {state_, transcript_.size()};
  build();
  return true;
}

bool Play::back() {
  if (history_.empty()) return false;
  settled_ = std::move(history_.back());
  history_.pop_back();
  rebuild();
  return true;
}

int32_t Play::nameIdOf(const Assumption& a) const { return a.variable ? s_.nameId(a.key) : -1; }

// A value the played code has stored for the variable comes before the value the Annahme was set
// to.
int32_t Play::assumptionValue(int index) const {
  const Assumption& a = assumptions_.all()[static_cast<size_t>(index)];
  const int32_t name = nameIdOf(a);
  if (name >= 0) {
    if (const auto v = state_.variables.find(name); v != state_.variables.end()) return v->second;
  }
  return a.value;
}

void Play::setAssumption(int index, int32_t value) {
  if (index < 0 || index >= static_cast<int>(assumptions_.all().size())) return;
  assumptions_.set(index, value);
  // A variable the played code has set already takes the new value from now on, too.
  const int32_t name = nameIdOf(assumptions_.all()[static_cast<size_t>(index)]);
  if (name >= 0) {
    // settled_.state is changed, not state_, because rebuild copies settled_.state into state_;
    // snapshots in history_ keep the old value.
    if (const auto v = settled_.state.variables.find(name); v != settled_.state.variables.end())
      v->second = value;
  }
  rebuild();
}

int Play::setAssumption(std::string_view written, int32_t value) {
  const int index = assumptions_.set(written, value);
  setAssumption(index, value);
  return index;
}

// --- the game's rules ------------------------------------------------------------------------------

bool Play::field(const Range& range) {
  machine_.resetSteps();
  // An empty range counts as false, and each field gets the full step budget.
  return !range.empty() && machine_.evaluate(range) != 0;
}

// A dialogue counts only when its condition function returns true; one that returns nothing returns 0.
bool Play::conditionHolds(int dialogue) {
  const Dialogue& d = s_.dialogues[static_cast<size_t>(dialogue)];
  if (d.condition < 0) return true;
  if (s_.functionOf[static_cast<size_t>(d.condition)] < 0) {
    // A condition function that the list does not hold: whether it holds is an Annahme.
    const std::string& name = s_.names[static_cast<size_t>(d.condition)];
    // The key is the name with "()"; the shown text is the condition as written with " ()".
    const int index = assumptions_.meet(name + "()", std::string(s_.text(d.conditionToken)) + " ()", false,
                                        s_.listLineAt(d.offset));
    return assumptions_.value(index) != 0;
  }
  machine_.resetSteps();
  // Effects off: nothing the condition code does reaches the transcript.
  machine_.setEffects(false);
  return machine_.run(d.condition) != 0;
}

// The NPC's dialogues by nr, equal nr in script order.
std::vector<int> Play::inMenuOrder() {
  std::vector<std::pair<int32_t, int>> keyed;
  keyed.reserve(mine_.size());
  for (int d : mine_) {
    const Range nr = s_.dialogues[static_cast<size_t>(d)].nr;
    machine_.resetSteps();
    // A dialogue without nr sorts as 0, and stable_sort keeps script order among equal keys: nr 5,
    // none, 5 gives none, first, third.
    keyed.emplace_back(nr.empty() ? 0 : machine_.evaluate(nr), d);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  order.reserve(keyed.size());
  for (const auto& k : keyed) order.push_back(k.second);
  return order;
}

void Play::build() {
  menu_.clear();
  std::vector<char> startedNow(s_.dialogues.size(), 0);
  try {
    // Each pass either shows a menu, ends the conversation, or tells one important dialogue and
    // looks again.
    for (;;) {
      if (state_.ended) break;
      // The choice menu, while it holds choices, stands instead of the dialogue menu.
      if (const auto open = state_.choices.find(state_.active);
          open != state_.choices.end() && !open->second.empty()) {
        // Choices are offered in reverse, so the one added last comes first.
        for (auto c = open->second.rbegin(); c != open->second.rend(); ++c) menu_.push_back({-1, *c});
        break;
      }
      std::vector<int> important, offered;
      for (int d : inMenuOrder()) {
        const Dialogue& dialogue = s_.dialogues[static_cast<size_t>(d)];
        // A dialogue already told returns only while its permanent field is non-zero.
        const bool available = !state_.told[static_cast<size_t>(d)] || field(dialogue.permanent);
        if (!available || !conditionHolds(d)) continue;
        (field(dialogue.important) ? important : offered).push_back(d);
      }
      if (!important.empty()) {
        const int d = important.front();
        // Only the first important dialogue in menu order is told per pass; if the same one comes
        // up again in one build, the conversation would never reach a menu, so it ends here with a
        // note.
        if (startedNow[static_cast<size_t>(d)]) {
          const Dialogue& dialogue = s_.dialogues[static_cast<size_t>(d)];
          addNote("Der wichtige, dauerhafte Dialog " + std::string(s_.text(dialogue.nameToken)) +
                      " beg\xe4nne immer wieder von selbst; der Probelauf bricht hier ab.",
                  s_.listLineAt(dialogue.offset));
          state_.ended = true;
          break;
        }
        startedNow[static_cast<size_t>(d)] = 1;
        tell(d);
        continue;
      }
      if (offered.empty()) {
        addNote(
            "Kein Dialog ist zu w\xe4hlen: das Gespr\xe4"
            "ch endet.",
            -1);
        state_.ended = true;
        break;
      }
      for (int d : offered) menu_.push_back({d, {}});
      break;
    }
  } catch (const Halt& halt) {
    addNote(halt.why, s_.listLineOf(halt.token));
    state_.ended = true;
  }
  // stopLine stays -1 unless stop set it.
  if (state_.ended) {
    menu_.clear();
    Line end;
    end.kind = LineKind::End;
    end.text =
        "Ende des Gespr\xe4"
        "chs";
    end.listLine = state_.stopLine;
    addLine(std::move(end));
    return;
  }
  int number = 0;
  for (const Entry& entry : menu_) {
    Line line;
    line.kind = LineKind::Menu;
    // Numbers start at 1, as choose expects.
    line.number = ++number;
    if (entry.dialogue >= 0) {
      const Dialogue& d = s_.dialogues[static_cast<size_t>(entry.dialogue)];
      line.text = machine_.textOf(d.description, line.unknownConstant);
      line.runs = std::string(s_.text(d.nameToken));
      line.listLine = s_.listLineAt(d.offset);
    } else {
      line.text = entry.choice.text;
      line.unknownConstant = entry.choice.unknownConstant;
      line.runs = entry.choice.handlerWritten;
      line.listLine = s_.listLineOf(entry.choice.token);
    }
    addLine(std::move(line));
  }
}

// Npc_KnowsInfo holds from the moment a dialogue is chosen or starts by itself.
void Play::tell(int dialogue) {
  const Dialogue& d = s_.dialogues[static_cast<size_t>(dialogue)];
  // Marked as told before its code runs, so Npc_KnowsInfo is already true inside its own
  // information function.
  state_.told[static_cast<size_t>(dialogue)] = 1;
  // Choices are stored under the dialogue they belong to, and build opens the list stored under
  // this name.
  state_.active = d.name;
  machine_.resetSteps();
  machine_.setEffects(true);
  if (d.information >= 0 && s_.functionOf[static_cast<size_t>(d.information)] >= 0) {
    machine_.run(d.information);
  } else {
    addNote(
        "Die Informationsfunktion von " + std::string(s_.text(d.nameToken)) + " steht nicht in der Liste.",
        s_.listLineAt(d.offset));
  }
}

void Play::runChoice(const Choice& choice) {
  machine_.resetSteps();
  machine_.setEffects(true);
  // The handler runs if the list holds it; a function only the mod has is shown as an action;
  // otherwise a note.
  if (s_.functionOf[static_cast<size_t>(choice.handler)] >= 0) {
    machine_.run(choice.handler);
  } else if (outside_ != nullptr && outside_->isFunction(choice.handlerWritten)) {
    action(choice.handlerWritten + " ()", choice.token);
  } else {
    addNote("Die Funktion " + choice.handlerWritten + " dieser Wahl steht nicht in der Liste.",
            s_.listLineOf(choice.token));
  }
}

void Play::addNote(std::string text, int listLine) {
  Line line;
  line.kind = LineKind::Note;
  line.text = std::move(text);
  line.listLine = listLine;
  addLine(std::move(line));
}

// --- what the played code does ---------------------------------------------------------------------

std::optional<bool> Play::knowsInfo(int32_t dialogue) {
  const int32_t d = s_.dialogueOf[static_cast<size_t>(dialogue)];
  // Dialogues of other NPCs, or names that are not dialogues, give no answer.
  if (d < 0 || !isMine_[static_cast<size_t>(d)]) return std::nullopt;
  return state_.told[static_cast<size_t>(d)] != 0;
}

void Play::speak(std::string speaker, std::string text, std::string sound, uint32_t token) {
  Line line;
  line.kind = LineKind::Spoken;
  // self becomes the NPC's name, other and hero become "Held", with letter case ignored; any other
  // speaker is shown as written.
  if (Cp1252EqualsNoCase(speaker, "self")) {
    line.speaker = npc_;
  } else if (Cp1252EqualsNoCase(speaker, "other") || Cp1252EqualsNoCase(speaker, "hero")) {
    line.speaker = "Held";
  } else {
    line.speaker = std::move(speaker);
  }
  line.text = std::move(text);
  line.sound = std::move(sound);
  line.listLine = s_.listLineOf(token);
  addLine(std::move(line));
}

void Play::action(std::string text, uint32_t token) {
  Line line;
  line.kind = LineKind::Action;
  line.text = std::move(text);
  line.listLine = s_.listLineOf(token);
  addLine(std::move(line));
}

void Play::addChoice(int32_t dialogue, Choice choice) {
  // Choices collect for each dialogue until clearChoices removes them.
  state_.choices[dialogue].push_back(std::move(choice));
}

void Play::clearChoices(int32_t dialogue) { state_.choices.erase(dialogue); }

// The rest of the function still runs; the conversation ends once it returns.
void Play::stop(uint32_t token) {
  // Only the first stop's line is kept when code stops more than once.
  if (!state_.ended) state_.stopLine = s_.listLineOf(token);
  state_.ended = true;
}

}  // namespace pw::play

/*
 * Builds random but repeatable dialogue lists through DialogueBuilder: every choice comes from one
 * mt19937 seeded in the constructor, so a seed always gives the same list. generate writes the
 * requested number of headers one after another, each time at the list's last line, sometimes
 * preceded by a line of own code. header fills the head fields, optionally writes own condition
 * code, then adds up to five elements at the header's slot line and sometimes an end of
 * conversation. The name of each header is kept in previous_, so a later header may name it as its
 * condition.
 */
#pragma once
// Random dialogue lists made the way a user makes them: through the element writers, at the lines a
// user would select. Names and voices come from the NPC lists below, so the lists are correct.

#include <random>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "dialogue_builder.h"

namespace pw::testing {

// Names and voices are parallel lists: the NPC at index i speaks with the voice at index i, and
// header and message rely on that pairing.
inline NpcLists GeneratedNpcLists() { return {{"Wirt", "Bauer", "Schmied"}, {"5", "2", "9"}}; }

class ListGenerator {
 public:
  explicit ListGenerator(unsigned seed) : rng_(seed) {}

  VectorLineList generate(int headers) {
    DialogueBuilder b;
    for (int h = 0; h < headers; ++h) {
      // 15 percent of headers get a variable declaration as own code at the list's last line,
      // ahead of the header written next; the header number in its name keeps the declarations
      // apart.
      if (chance(15)) b.select(b.list.count() - 1).code({"var int Gold_" + std::to_string(h) + ";"});
      header(b, h);
    }
    return VectorLineList(b.lines());
  }

 private:
  // Both bounds are inclusive: pick(0, 2) yields 0, 1 or 2.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // True for draws 1 to percent out of 1..100, so chance(15) holds for 15 of the 100 values.
  bool chance(int percent) { return pick(1, 100) <= percent; }

  // One to five words joined by single blanks; the words carry quotes, a semicolon, leading
  // characters such as '=', '@' or '+', and bytes above 127.
  std::string text() {
    static const char* const kWords[] = {"Hallo",
                                         "f\xfcr",
                                         "\xc4rger",
                                         "Gold;",
                                         "\"Bier\"",
                                         "sch\xf6n",
                                         "-Was?",
                                         "=SUMME",
                                         "@Orks",
                                         "+1",
                                         "Stra\xdf"
                                         "e",
                                         "Nacht"};
    std::string s;
    for (int i = pick(1, 5); i > 0; --i) {
      if (!s.empty()) s += ' ';
      s += kWords[pick(0, static_cast<int>(std::size(kWords)) - 1)];
    }
    return s;
  }

  void header(DialogueBuilder& b, int h) {
    const NpcLists lists = GeneratedNpcLists();
    const int npcIndex = pick(0, 2);
    const std::string npc = lists.names[static_cast<size_t>(npcIndex)];
    HeaderFields fields = Header("DIA_" + npc + "_" + std::to_string(h), npc);
    fields.important = chance(30);
    // A dialogue that is not important always gets a description; an important one only half the
    // time, e.g. "Frage 3" for h = 3.
    if (!fields.important || chance(50)) fields.description = "Frage " + std::to_string(h);
    fields.permanent = chance(30);
    fields.profiConditions = chance(25);
    // A plain condition names the previous header, and only when no own condition code is written.
    if (!fields.profiConditions && !previous_.empty() && chance(40)) fields.condition = previous_;
    const int root = b.list.count() - 1;
    b.select(root).header(fields);
    if (fields.profiConditions)
      b.select(root + 2).code({"return Npc_KnowsInfo (hero, " + fields.name + ");"});
    for (int m = pick(0, 5); m > 0; --m) {
      // With the header last in the list, the third line from the end is its slot line, so each
      // element goes in below the ones before.
      b.select(b.list.count() - 3);
      if (chance(10)) {
        b.code({"B_GiveInvItems (self, hero, ItMi_Gold, 10);"});
        continue;
      }
      const int who = pick(0, 3);
      std::vector<std::string> lines;
      // As the message dialog writes a wrapped text: each line but the last keeps the blank it broke at.
      for (int t = pick(1, 3); t > 0; --t) lines.push_back(t > 1 ? text() + " " : text());
      // who 0: the hero speaks to the NPC; 1: the NPC speaks to the hero; 2 or 3: any of the three
      // NPCs with its own voice, to the hero or to this NPC.
      if (who == 0) {
        b.message("Der Held", "15", "Zu " + npc, lines);
      } else if (who == 1) {
        b.message(npc, lists.voices[static_cast<size_t>(npcIndex)], "Zum Helden", lines);
      } else {
        const size_t other = static_cast<size_t>(pick(0, 2));
        b.message(lists.names[other], lists.voices[other], who == 2 ? "Zum Helden" : "Zu " + npc, lines);
      }
    }
    if (chance(70)) b.select(b.list.count() - 3).endOfConversation();
    previous_ = fields.name;
  }

  std::mt19937 rng_;
  // Name of the header written last; empty until the first header is done.
  std::string previous_;
};

}  // namespace pw::testing

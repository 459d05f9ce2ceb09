// The Probelauf: from the list to the first menu shown (the list read and converted, every Annahme
// listed, the important dialogues played, the conditions evaluated), and one choice with the menu
// built anew. Goal: the first menu of an NPC with 50 dialogues within 50 ms. The list holds 50
// dialogues of that NPC and as many of others, shaped as a mod writes them: conditions on earlier
// dialogues, variables and items, choices and helper functions.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dialogue/line_list.h"
#include "play/play.h"
#include "play/story.h"

namespace pw {
namespace {

std::vector<std::string> NpcDialogues(const std::string& npc, int count) {
  std::vector<std::string> lines;
  const std::string prefix = "DIA_" + npc + "_";
  for (int d = 0; d < count; ++d) {
    const std::string name = prefix + std::to_string(d);
    const std::string before = prefix + std::to_string(d > 0 ? d - 1 : 0);
    std::string head = "<>Kopf: " + name + " | " + npc;
    if (d == 0) head += " | important";
    if (d % 7 == 3) head += " | permanent";
    lines.push_back(head + " | \"Frage " + std::to_string(d) + "?\" | nr = " + std::to_string(d % 20));
    if (d > 0) {
      lines.insert(
          lines.end(),
          {"    <>Condition:", "        <>Eigener Code: ",
           "        :  :Code: if (Npc_KnowsInfo (other, " + before +
               ")) || (Kapitel >= " + std::to_string(2 * (d % 2)) + ")",
           "        :  :Code: || (MIS_" + npc +
               " == LOG_RUNNING) && (Npc_HasItems (other, ItMi_Gold) >= " + std::to_string(d * 10) + ")",
           "        :  :Code: { return TRUE; };", "        <>", "    :  :Ende von Condition:"});
    }
    lines.insert(lines.end(),
                 {"    <>Message: Der Held, 15 | Zu " + npc + " : ", "    :  :Message: \"Frage?\"",
                  "    <>Message: " + npc + ", 9 | Zum Helden : ", "    :  :Message: \"Antwort.\""});
    lines.push_back("    <>Eigener Code: ");
    lines.push_back("    :  :Code: B_GivePlayerXP (XP_" + std::to_string(d) + ");");
    if (d % 4 == 1) {
      lines.push_back("    :  :Code: Info_ClearChoices (" + name + ");");
      lines.push_back("    :  :Code: B_Angebot_" + npc + " (" + std::to_string(d) + ");");
    }
    lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"" + name + "\""});
  }
  lines.insert(
      lines.end(),
      {"<>Eigener Code: ", ":  :Code: var int MIS_" + npc + ";", ":  :Code: const int LOG_RUNNING = 1;",
       ":  :Code: func void B_Angebot_" + npc + " (var int n)", ":  :Code: {",
       ":  :Code:     if (n > 10) { Info_AddChoice (DIA_" + npc + "_1, \"Mehr\", B_Wahl_" + npc + "); };",
       ":  :Code:     Info_AddChoice (DIA_" + npc + "_1, \"Weniger\", B_Wahl_" + npc + ");", ":  :Code: };",
       ":  :Code: func void B_Wahl_" + npc + " () { Info_ClearChoices (DIA_" + npc + "_1); MIS_" + npc +
           " = LOG_RUNNING; };"});
  return lines;
}

VectorLineList MakeList() {
  std::vector<std::string> lines = NpcDialogues("Wirt", 50);
  for (const char* npc : {"Bauer", "Schmied"}) {
    const std::vector<std::string> more = NpcDialogues(npc, 25);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  lines.push_back("<>");
  return VectorLineList(std::move(lines));
}

void BM_PlayFirstMenuOf50Dialogues(benchmark::State& state) {
  const VectorLineList list = MakeList();
  int menu = 0;
  for (auto _ : state) {
    const play::Story story = play::ReadStory(list);
    const play::Play game(story, "Wirt");
    menu = game.menuSize();
    benchmark::DoNotOptimize(game.transcript().data());
  }
  state.counters["menu_entries"] = menu;
}
BENCHMARK(BM_PlayFirstMenuOf50Dialogues)->Unit(benchmark::kMillisecond);

void BM_PlayOneChoiceOf50Dialogues(benchmark::State& state) {
  const VectorLineList list = MakeList();
  const play::Story story = play::ReadStory(list);
  play::Play game(story, "Wirt");
  for (auto _ : state) {
    game.choose(1);
    if (!game.back()) state.SkipWithError("no choice to take back");
  }
}
BENCHMARK(BM_PlayOneChoiceOf50Dialogues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw

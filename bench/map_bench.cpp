// Times the dialogue map apart: building the graph and its DOT text (core), then Graphviz's layout
// and SVG. Lists of 60 and 500 dialogues (goals: under 0.5 s and under 5 s for both together), and a
// mod folder of 5000 dialogues for the graph alone and for the map of one of its NPCs.
// Usage: plauderwerk-map-bench [RUNS]; prints the median of each in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogue/line_list.h"
#include "map/dialogue_map.h"
#include "map/dot_writer.h"
#ifdef PW_HAVE_GRAPHVIZ
#include "map_drawing.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A list shaped like a game's: 45 dialogues per NPC; each unlocks through its predecessor or one two
// steps back; every fourth offers three choices, one of which offers two more.
pw::VectorLineList MakeList(int dialogues) {
  std::vector<std::string> lines;
  for (int d = 0; d < dialogues; ++d) {
    const std::string npc = "VLK_" + std::to_string(100 + d / 45) + "_Npc";
    const std::string name = "DIA_Npc" + std::to_string(d / 45) + "_D" + std::to_string(d);
    const std::string before = "DIA_Npc" + std::to_string(d / 45) + "_D" + std::to_string(d - 1 - d % 2);
    const bool first = d % 45 == 0;
    lines.push_back("<>Kopf: " + name + " | " + npc + (first || d % 3 == 0 ? "" : " | " + before) +
                    " | \"Frage " + std::to_string(d) + "\" | nr = " + std::to_string(d % 45));
    if (!first && d % 3 == 0) {
      lines.insert(lines.end(),
                   {"    <>Condition:", "        <>Eigener Code: ",
                    "        :  :Code: if (Npc_KnowsInfo (other, " + before + ")) && (Kapitel >= 2)",
                    "        :  :Code: { return TRUE; };", "        <>", "    :  :Ende von Condition:"});
    }
    lines.insert(lines.end(),
                 {"    <>Message: Der Held, 15 | Zu " + npc + " : ", "    :  :Message: \"Frage?\"",
                  "    <>Message: " + npc + ", 9 | Zum Helden : ", "    :  :Message: \"Antwort.\""});
    if (d % 4 == 1) {
      lines.push_back("    <>Eigener Code: ");
      lines.push_back("    :  :Code: Info_ClearChoices (" + name + ");");
      for (int c = 0; c < 3; ++c) {
        lines.push_back("    :  :Code: Info_AddChoice (" + name + ", \"Wahl " + std::to_string(c) + "\", " +
                        name + "_W" + std::to_string(c) + ");");
      }
    }
    if (d % 45 == 44)
      lines.push_back(
          "    <>Gespr\xe4"
          "ch beenden:");
    lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"" + name + "\""});
    if (d % 4 == 1) {
      lines.push_back("<>Eigener Code: ");
      for (int c = 0; c < 3; ++c) {
        const std::string handler = name + "_W" + std::to_string(c);
        lines.push_back(":  :Code: FUNC VOID " + handler + " ()");
        lines.push_back(":  :Code: {");
        if (c == 0) {
          lines.push_back(":  :Code: \tInfo_AddChoice (" + name + ", \"Weiter\", " + handler + "_Weiter);");
          lines.push_back(":  :Code: \tInfo_AddChoice (" + name + ", DIALOG_BACK, " + handler + "_Zurueck);");
        } else {
          lines.push_back(":  :Code: \tInfo_ClearChoices (" + name + ");");
        }
        lines.push_back(":  :Code: };");
      }
    }
  }
  lines.push_back("<>");
  return pw::VectorLineList(std::move(lines));
}

template <typename F>
double Time(int runs, F&& f) {
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = Clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return Median(ms);
}

void Report(const char* what, const pw::VectorLineList& list, int runs, bool layout) {
  std::string dot;
  size_t nodes = 0, edges = 0;
  const double graph = Time(runs, [&] {
    const pw::map::DialogueMap map = pw::map::BuildDialogueMap(list);
    nodes = map.nodes.size();
    edges = map.edges.size();
    dot = pw::map::FormatDot(map);
  });
  std::printf("%-34s %6zu nodes %6zu edges   graph+DOT %9.2f ms", what, nodes, edges, graph);
#ifdef PW_HAVE_GRAPHVIZ
  if (layout) {
    const double drawn = Time(runs, [&] {
      pw::graphviz::Drawing drawing;
      std::string error;
      if (!pw::graphviz::DrawDot(dot, drawing, error)) std::printf("  %s", error.c_str());
    });
    std::printf("   layout+SVG %9.2f ms   together %9.2f ms", drawn, graph + drawn);
  }
#else
  (void)layout;
#endif
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Report("one NPC's file, 60 dialogues", MakeList(60), runs, true);
  Report("500 dialogues", MakeList(500), std::max(1, runs / 2), true);
  const pw::VectorLineList folder = MakeList(5000);
  Report("mod folder, 5000 dialogues", folder, std::max(1, runs / 2), false);
  const double npc = Time(runs, [&] {
    const pw::map::DialogueMap map = pw::map::BuildDialogueMap(folder);
    (void)pw::map::FormatDot(pw::map::MapOfNpc(map, "VLK_150_Npc"));
  });
  std::printf("%-34s   graph, one NPC's part and DOT %9.2f ms\n", "mod folder, map of one NPC", npc);
  return 0;
}

// Times the dialogue map apart, as plauderwerk-convert --map makes it: building the graph and its DOT
// text (core), Graphviz's layout, and the drawing written from the layout as SVG and as PNG. Lists of
// 60 and 500 dialogues (goals: under 0.5 s and under 5 s for all together) and a whole mod of 3,734
// dialogues (the game's count; its layout takes minutes); a mod folder of 5000 dialogues for the graph alone and for the map of
// one of its NPCs.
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
#include "map_list.h"
#ifdef PW_HAVE_GRAPHVIZ
#include "map_drawing.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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

void Report(const char* what, const pw::VectorLineList& list, int runs, bool layout, bool withPng = true) {
  std::string dot;
  size_t nodes = 0, edges = 0;
  const double graph = Time(runs, [&] {
    const pw::map::DialogueMap map = pw::map::BuildDialogueMap(list);
    nodes = map.nodes.size();
    edges = map.edges.size();
    dot = pw::map::FormatDot(map);
  });
  std::printf("%-30s %6zu nodes %6zu edges   graph+DOT %9.1f ms", what, nodes, edges, graph);
#ifdef PW_HAVE_GRAPHVIZ
  if (layout) {
    // Graphviz times its own steps: reading and layout, then writing the drawing.
    std::vector<double> laidOut, svg, png;
    for (int r = 0; r < runs; ++r) {
      for (const auto output : {pw::graphviz::Output::Svg, pw::graphviz::Output::Png}) {
        if (output == pw::graphviz::Output::Png && (!withPng || !pw::graphviz::CanWrite(output))) continue;
        pw::graphviz::Drawing drawing;
        std::string error;
        if (!pw::graphviz::DrawDot(dot, drawing, error, output)) std::printf("  %s", error.c_str());
        if (output == pw::graphviz::Output::Svg) {
          laidOut.push_back(drawing.layoutSeconds * 1e3);
          svg.push_back(drawing.renderSeconds * 1e3);
        } else {
          png.push_back(drawing.renderSeconds * 1e3);
        }
      }
    }
    std::printf("   layout %9.1f ms   SVG %7.1f ms", Median(laidOut), Median(svg));
    if (!png.empty()) std::printf("   PNG %7.1f ms", Median(png));
  }
#else
  (void)layout;
#endif
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  using pw::bench::MakeMapList;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Report("one NPC's file, 60 dialogues", MakeMapList(60), runs, true);
  Report("500 dialogues", MakeMapList(500), std::max(1, runs / 2), true);
  // A PNG of a whole mod is tens of megabytes and takes minutes: SVG only.
  Report("a whole mod, 3734 dialogues", MakeMapList(3734), 1, true, false);
  const pw::VectorLineList folder = MakeMapList(5000);
  Report("mod folder, 5000 dialogues", folder, std::max(1, runs / 2), false);
  const double npc = Time(runs, [&] {
    const pw::map::DialogueMap map = pw::map::BuildDialogueMap(folder);
    (void)pw::map::FormatDot(pw::map::MapOfNpc(map, "VLK_150_Npc"));
  });
  std::printf("%-30s   graph, one NPC's part and DOT %9.1f ms\n", "mod folder, map of one NPC", npc);
  return 0;
}

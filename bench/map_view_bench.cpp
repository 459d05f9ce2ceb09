// Times the "Karte" tab on the map of a large list, offscreen: the drawing on its worker (graph, the
// texts measured, Graphviz's layout, the picture), the overview, and then what the user waits for: a
// zoom step and a pan step (goal: under 50 ms each, whatever the map's size), the sharp tiles after a
// zoom's pause, and a click on the tab of a drawn map.
// Usage: plauderwerk-map-view-bench [DIALOGUES]   (3000 when not given)

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "map_list.h"
#include "window/map_job.h"
#include "window/map_picture.h"
#include "window/map_tiles.h"
#include "window/map_view.h"

namespace {

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The processor time of the window's thread: on a shared machine the wall clock also counts the time
// spent waiting for a core.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Steps {
  std::vector<double> wall, cpu;
  void add(double w, double c) {
    wall.push_back(w);
    cpu.push_back(c);
  }
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  void print(const char* what) const {
    std::printf("%-34s median %6.1f ms, slowest %6.1f ms (window's thread: median %6.1f ms of processor)\n",
                what, Median(wall), *std::max_element(wall.begin(), wall.end()), Median(cpu));
  }
};

// A step as the user makes it, and the window painted at once.
template <typename F>
void Step(pw::MapView& view, Steps& steps, F&& f) {
  QElapsedTimer t;
  const double cpu = ThreadCpuMs();
  t.start();
  f();
  view.viewport()->repaint();
  steps.add(Ms(t), ThreadCpuMs() - cpu);
}

// Waits until the tile worker is done; returns the milliseconds it took.
double WaitForTiles(pw::MapView& view) {
  QElapsedTimer t;
  t.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  } while (view.tiles()->busy() || !view.sharp());
  return Ms(t);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int dialogues = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;

  QTabWidget tabs;
  tabs.resize(1000, 700);
  tabs.addTab(new QWidget, QStringLiteral("Liste"));
  auto* view = new pw::MapView;
  tabs.addTab(view, QStringLiteral("Karte"));
  tabs.setCurrentIndex(1);
  tabs.show();

  pw::MapJob job;
  job.lines = pw::bench::MakeMapList(dialogues).lines();
  job.askedNpc = pw::MapJob::allNpcs();
  job.font = view->font();
  job.wholeMapLimit = dialogues;
  QElapsedTimer t;
  t.start();
  job.run();
  if (!job.picture) {
    std::printf("no drawing: %s\n", job.error.c_str());
    return 1;
  }
  std::printf("## The map tab on %d dialogues (%zu nodes, %zu edges; %.0f x %.0f points)\n", dialogues,
              job.map.nodes.size(), job.map.edges.size(), job.picture->bounds().width(),
              job.picture->bounds().height());
  std::printf("%-34s %8.0f ms (on the drawing worker)\n", "graph, measuring, layout, picture", Ms(t));

  std::vector<pw::MapView::Node> nodes(job.map.nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i].rect = job.picture->nodeRect(static_cast<int>(i));
  t.restart();
  view->showDrawing(job.picture, std::move(nodes));
  view->fitAll();
  const double shown = Ms(t);
  std::printf("%-34s %8.1f ms (the window's thread)\n", "a finished drawing shown", shown);
  std::printf("%-34s %8.0f ms (on the tile worker)\n", "overview and first tiles", WaitForTiles(*view));

  // Zoom steps one after another, as fast as the user turns the wheel; then the sharp tiles.
  Steps zoomIn, zoomOut, pan, tabClick;
  for (int i = 0; i < 16; ++i) Step(*view, zoomIn, [&] { view->zoomBy(1.25); });
  std::printf("%-34s %8.0f ms (on the tile worker)\n", "sharp after zooming in", WaitForTiles(*view));
  for (int i = 0; i < 16; ++i) Step(*view, zoomOut, [&] { view->zoomBy(1 / 1.25); });
  WaitForTiles(*view);
  // Pans at a readable zoom.
  view->resetTransform();
  view->zoomBy(1.0);
  view->centerOn(job.picture->bounds().center());
  WaitForTiles(*view);
  for (int i = 0; i < 24; ++i) {
    Step(*view, pan, [&] {
      QScrollBar* bar = i % 2 == 0 ? view->horizontalScrollBar() : view->verticalScrollBar();
      bar->setValue(bar->value() + 90);
    });
  }
  WaitForTiles(*view);
  for (int i = 0; i < 8; ++i) {
    tabs.setCurrentIndex(0);
    QApplication::processEvents();
    QElapsedTimer click;
    const double cpu = ThreadCpuMs();
    click.start();
    tabs.setCurrentIndex(1);
    tabs.repaint();
    tabClick.add(Ms(click), ThreadCpuMs() - cpu);
  }
  zoomIn.print("zoom step in (goal: under 50 ms)");
  zoomOut.print("zoom step out (goal: under 50 ms)");
  pan.print("pan step (goal: under 50 ms)");
  tabClick.print("click on the tab");
  std::printf("%-34s %8d\n", "tiles kept", view->tiles()->tileCount());
  return 0;
}

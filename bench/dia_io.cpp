// Times loading and saving a .dia file through the core, the way "Öffnen" and "Speichern" do it.
// Usage: plauderwerk-dia-io FILE.dia OUT.dia [RUNS]; prints the median of each in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dialogue/dia_file.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE.dia OUT.dia [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  using Clock = std::chrono::steady_clock;
  std::vector<double> load, save;
  int lines = 0;
  for (int r = 0; r < runs; ++r) {
    pw::VectorLineList list;
    const auto t0 = Clock::now();
    if (!pw::LoadDiaFile(argv[1], list)) return 1;
    const auto t1 = Clock::now();
    if (!pw::SaveDiaFile(argv[2], list)) return 1;
    const auto t2 = Clock::now();
    lines = list.count();
    load.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    save.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  std::printf("lines %d load_ms %.1f save_ms %.1f\n", lines, Median(load), Median(save));
  return 0;
}

/*
 * DrawDot reads the DOT text, lays it out with dot and may render it as SVG or PNG. ReadPlaces
 * then copies the node, edge and cluster geometry into the Drawing, in the SVG's frame. All
 * Graphviz work runs under one mutex on a single context made on first use. Graphviz's error
 * messages collect in g_lastError through CollectError, and Failure builds the German message from
 * them. CanWrite asks the context's device plugins whether the output can be written.
 */
#include "map_drawing.h"

#include <graphviz/gvc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "graphviz_context.h"

namespace pw::graphviz {
namespace {

// Held for the whole of every CanWrite and DrawDot; it guards both the shared context and
// g_lastError.
std::mutex g_graphvizLock;
// Cleared at the start of each DrawDot, so it holds only that drawing's messages.
std::string g_lastError;

// Graphviz's messages are collected instead of printed to standard error.
int CollectError(char* message) {
  if (message != nullptr) g_lastError += message;
  return 0;
}

// "nK" -> K for the prefix letter, -1 for anything else.
int Numbered(const char* id, char prefix) {
  if (id == nullptr || id[0] != prefix || id[1] == '\0') return -1;
  char* end = nullptr;
  const long k = std::strtol(id + 1, &end, 10);
  return *end == '\0' && k >= 0 ? static_cast<int>(k) : -1;
}

// Graphviz's SVG puts a margin of 4 points around the drawing and turns the y axis downwards.
constexpr double kSvgPad = 4;

std::string Failure(const std::string& what) {
  std::string message = "Graphviz konnte die Karte nicht zeichnen";
  // A detail passed in takes the place of the collected messages, and trailing newlines and spaces
  // are cut before it is appended.
  std::string detail = what.empty() ? g_lastError : what;
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  if (!detail.empty()) message += ": " + detail;
  return message;
}

// One context for the whole run: the text-layout plugin keeps fonts of the first context and would
// read them freed under a second one.
GVC_t* Context() {
  // A function-local static is made once; if Graphviz cannot make a context, it stays nullptr for
  // the rest of the run.
  static GVC_t* const gvc = NewGraphvizContext();
  return gvc;
}

// Every output other than Png maps to "svg"; DrawDot renders nothing for None.
const char* FormatName(Output output) { return output == Output::Png ? "png" : "svg"; }

// From Graphviz's frame (y upwards, from the bounding box's corner) to the drawing's.
struct Frame {
  boxf bb;
  // For example, with bb from (10,20) to (110,220), the point (10,220) maps to (4,4) and (110,20)
  // maps to (104,204).
  Point operator()(pointf p) const { return {p.x - bb.LL.x + kSvgPad, bb.UR.y - p.y + kSvgPad}; }
};

void ReadPlaces(Agraph_t* graph, Drawing& drawing) {
  const Frame frame{GD_bb(graph)};
  // With the box above, the width is 100 plus 8 for the margins, giving 108.
  drawing.width = frame.bb.UR.x - frame.bb.LL.x + 2 * kSvgPad;
  drawing.height = frame.bb.UR.y - frame.bb.LL.y + 2 * kSvgPad;
  drawing.nodes.clear();
  drawing.edges.clear();
  drawing.clusters.clear();
  // agget takes a char* name, so the name is kept in a writable array.
  char id[] = "id";
  for (Agnode_t* n = agfstnode(graph); n != nullptr; n = agnxtnode(graph, n)) {
    const Point centre = frame(ND_coord(n));
    drawing.nodes.push_back(
        {Numbered(agget(n, id), 'n'), centre.x, centre.y, ND_width(n) * 72, ND_height(n) * 72});
    // Walking each node's out-edges visits every edge exactly once.
    for (Agedge_t* e = agfstout(graph, n); e != nullptr; e = agnxtout(graph, e)) {
      EdgePath path;
      path.edge = Numbered(agget(e, id), 'e');
      if (const splines* spl = ED_spl(e)) {
        for (int b = 0; b < spl->size; ++b) {
          const bezier& bz = spl->list[b];
          for (int k = 0; k < bz.size; ++k) path.points.push_back(frame(bz.list[k]));
          // eflag marks an arrowhead at the end of the piece; it runs from the last control point
          // to ep.
          if (bz.eflag && bz.size > 0) {
            path.arrow = true;
            path.arrowFrom = frame(bz.list[bz.size - 1]);
            path.arrowTip = frame(bz.ep);
          }
        }
      }
      // Only a label that Graphviz has placed (set) has a position worth reading.
      if (const textlabel_t* label = ED_label(e); label != nullptr && label->set) {
        path.label = true;
        path.labelCentre = frame(label->pos);
      }
      drawing.edges.push_back(std::move(path));
    }
  }
  // Graphviz's cluster array is 1-based, so indices 1 to GD_n_cluster are the clusters.
  for (int c = 1; c <= GD_n_cluster(graph); ++c) {
    Agraph_t* cluster = GD_clust(graph)[c];
    const boxf bb = GD_bb(cluster);
    // Graphviz's y axis points upwards, so (LL.x, UR.y) is the top-left corner; the width and
    // height need no conversion.
    const Point topLeft = frame({bb.LL.x, bb.UR.y});
    ClusterBox box;
    const char* clusterId = agget(cluster, id);
    box.id = clusterId != nullptr ? clusterId : "";
    box.x = topLeft.x;
    box.y = topLeft.y;
    box.width = bb.UR.x - bb.LL.x;
    box.height = bb.UR.y - bb.LL.y;
    // Without a label, labelCentre stays at (0, 0).
    if (const textlabel_t* label = GD_label(cluster)) box.labelCentre = frame(label->pos);
    drawing.clusters.push_back(std::move(box));
  }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build: Graphviz and its text layout (pango, fontconfig, glib) keep caches that they
// never free; LeakSanitizer takes these from every program that draws maps.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgvc.so\nleak:libgvplugin_pango.so\nleak:libpango\nleak:libfontconfig.so\n"
         "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libcairo.so\nleak:libharfbuzz.so\n";
}
#endif

bool CanWrite(Output output) {
  // Producing no output needs no device plugin.
  if (output == Output::None) return true;
  const std::lock_guard<std::mutex> lock(g_graphvizLock);
  GVC_t* gvc = Context();
  if (gvc == nullptr) return false;
  int count = 0;
  // Graphviz allocates both the list and its entries, and the loop frees them.
  char** devices = gvPluginList(gvc, "device", &count, nullptr);
  bool found = false;
  const char* wanted = FormatName(output);
  for (int i = 0; i < count; ++i) {
    // "png" or "png:cairo" and the like
    const size_t length = std::strlen(wanted);
    // Matches the name alone or with a ":" suffix, so "png" matches "png:cairo" but not "pngx".
    if (std::strncmp(devices[i], wanted, length) == 0 &&
        (devices[i][length] == '\0' || devices[i][length] == ':'))
      found = true;
    std::free(devices[i]);
  }
  std::free(devices);
  return found;
}

bool DrawDot(const std::string& dot, Drawing& drawing, std::string& error, Output output) {
  const std::lock_guard<std::mutex> lock(g_graphvizLock);
  g_lastError.clear();
  agseterrf(CollectError);
  // Only messages at error level or above reach CollectError; warnings are dropped.
  agseterr(AGERR);

  GVC_t* gvc = Context();
  if (gvc == nullptr) {
    error = Failure("keine Graphviz-Umgebung");
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  // When parsing fails, the parser's messages are already in g_lastError.
  Agraph_t* graph = agmemread(dot.c_str());
  if (graph == nullptr) {
    error = Failure("");
    return false;
  }
  // Kept apart from `ok` so the layout is freed only if it was made, even when rendering fails.
  const bool laidOut = gvLayout(gvc, graph, "dot") == 0;
  bool ok = laidOut;
  // This time includes reading the DOT, since `start` was taken before agmemread.
  drawing.layoutSeconds = SecondsSince(start);
  // Cleared so that Output::None and failed renders leave no stale bytes.
  drawing.data.clear();
  if (ok && output != Output::None) {
    const auto renderStart = std::chrono::steady_clock::now();
    char* data = nullptr;
    unsigned int length = 0;
    // Success needs both a zero return and data.
    ok = gvRenderData(gvc, graph, FormatName(output), &data, &length) == 0 && data != nullptr;
    if (ok) drawing.data.assign(data, length);
    gvFreeRenderData(data);
    drawing.renderSeconds = SecondsSince(renderStart);
  }
  if (ok) {
    // Places are read only after full success; on failure the drawing's nodes, edges and clusters
    // keep their earlier contents.
    ReadPlaces(graph, drawing);
  } else {
    error = Failure("");
  }
  // The layout is freed before the graph it belongs to is closed.
  if (laidOut) gvFreeLayout(gvc, graph);
  agclose(graph);
  return ok;
}

}  // namespace pw::graphviz

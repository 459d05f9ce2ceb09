#include "map_drawing.h"

#include <graphviz/gvc.h>

#include <cstdlib>
#include <mutex>

#include "graphviz_context.h"

namespace pw::graphviz {
namespace {

std::mutex g_graphvizLock;
std::string g_lastError;

// Graphviz's messages are collected instead of printed to standard error.
int CollectError(char* message) {
  if (message != nullptr) g_lastError += message;
  return 0;
}

// "nK" -> K, -1 for anything else.
int NodeNumber(const char* id) {
  if (id == nullptr || id[0] != 'n' || id[1] == '\0') return -1;
  char* end = nullptr;
  const long k = std::strtol(id + 1, &end, 10);
  return *end == '\0' && k >= 0 ? static_cast<int>(k) : -1;
}

// Graphviz's SVG puts a margin of 4 points around the drawing and turns the y axis downwards.
constexpr double kSvgPad = 4;

std::string Failure(const std::string& what) {
  std::string message = "Graphviz konnte die Karte nicht zeichnen";
  std::string detail = what.empty() ? g_lastError : what;
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  if (!detail.empty()) message += ": " + detail;
  return message;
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

bool DrawDot(const std::string& dot, Drawing& drawing, std::string& error) {
  const std::lock_guard<std::mutex> lock(g_graphvizLock);
  g_lastError.clear();
  agseterrf(CollectError);
  agseterr(AGERR);

  // One context for the whole run: the text-layout plugin keeps fonts of the first context and
  // would read them freed under a second one.
  static GVC_t* const gvc = NewGraphvizContext();
  if (gvc == nullptr) {
    error = Failure("keine Graphviz-Umgebung");
    return false;
  }
  Agraph_t* graph = agmemread(dot.c_str());
  if (graph == nullptr) {
    error = Failure("");
    return false;
  }
  bool ok = gvLayout(gvc, graph, "dot") == 0;
  if (ok) {
    char* data = nullptr;
    unsigned int length = 0;
    ok = gvRenderData(gvc, graph, "svg", &data, &length) == 0 && data != nullptr;
    if (ok) drawing.svg.assign(data, length);
    gvFreeRenderData(data);
  }
  if (ok) {
    const boxf bb = GD_bb(graph);
    drawing.width = bb.UR.x - bb.LL.x + 2 * kSvgPad;
    drawing.height = bb.UR.y - bb.LL.y + 2 * kSvgPad;
    drawing.nodes.clear();
    for (Agnode_t* n = agfstnode(graph); n != nullptr; n = agnxtnode(graph, n)) {
      NodeBox box;
      box.node = NodeNumber(agget(n, const_cast<char*>("id")));
      box.x = ND_coord(n).x - bb.LL.x + kSvgPad;
      box.y = bb.UR.y - ND_coord(n).y + kSvgPad;
      box.width = ND_width(n) * 72;  // inches
      box.height = ND_height(n) * 72;
      drawing.nodes.push_back(box);
    }
    gvFreeLayout(gvc, graph);
  } else {
    error = Failure("");
  }
  agclose(graph);
  return ok;
}

}  // namespace pw::graphviz

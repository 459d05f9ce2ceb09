#include "graphviz_context.h"

#include <graphviz/gvc.h>

#ifdef PW_GRAPHVIZ_STATIC_PLUGINS
// The dot layout and the core renderers (SVG, DOT, ...): what the map needs, and nothing that draws
// through cairo or pango.
extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
extern gvplugin_library_t gvplugin_core_LTX_library;
}

namespace {
const lt_symlist_t kLinkedPlugins[] = {
    {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
    {"gvplugin_core_LTX_library", &gvplugin_core_LTX_library},
    {nullptr, nullptr},
};
}  // namespace
#endif

namespace pw::graphviz {

GVC_t* NewGraphvizContext() {
#ifdef PW_GRAPHVIZ_STATIC_PLUGINS
  // Without loading on demand: there are no plugin files to look for.
  return gvContextPlugins(kLinkedPlugins, 0);
#else
  return gvContext();
#endif
}

}  // namespace pw::graphviz

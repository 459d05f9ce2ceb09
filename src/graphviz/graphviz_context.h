#pragma once
// Graphviz's context with its layout and render plugins. A Graphviz built as shared libraries finds
// them as files beside itself; one built of static libraries (the Windows build) has them linked
// into the program and gets them handed over here.

struct GVC_s;

namespace pw::graphviz {

// A new context, or nullptr when Graphviz cannot make one.
GVC_s* NewGraphvizContext();

}  // namespace pw::graphviz

#pragma once
// The main window's place between starts, as Qt sees it: taken from the window when the program ends
// and given back to it before it is first shown (the numbers live in Options.ini, see
// settings/window_placement.h).

#include "settings/window_placement.h"

class QWidget;

namespace pw {

// Where `window` stands: its frame's top left and its inner size, for a maximised window those it
// returns to.
WindowPlacement WindowPlacementOf(const QWidget& window);

// Gives `window` (not shown yet) the size and place of `placement`. A size larger than the screen is
// cut to the screen's free area; a place whose top edge lies on no screen any more (a screen taken
// away) is left to the window system, so that the window never opens where nobody can reach it.
void RestoreWindowPlacement(QWidget& window, const WindowPlacement& placement);

}  // namespace pw

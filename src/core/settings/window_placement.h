#pragma once
// Where the main window stood when the program last ended, so that it comes back there: a section of
// its own in Options.ini, "[Hauptfenster]", read at start-up and written at the end. Without it the
// window opens at its default size where the window system puts it.

#include <optional>
#include <string>

#include "io/file_io.h"

namespace pw {

// In pixels of the desktop: the left and top edge of the window's frame, and the size inside the
// frame. For a maximised window, the place and size it had before and returns to.
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
};

bool operator==(const WindowPlacement& a, const WindowPlacement& b);
inline bool operator!=(const WindowPlacement& a, const WindowPlacement& b) { return !(a == b); }

// From appDir + "Options.ini" (appDir ends with '/'): nullopt when the section is missing, when one of
// its four numbers is missing or no number, or when the width or height is not above zero.
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& appDir);

// Writes that section's keys (Links, Oben, Breite, Hoehe, Maximiert); every other byte of the file
// stays. Fails as SaveSettings does.
FileResult SaveWindowPlacement(const std::string& appDir, const WindowPlacement& placement);

}  // namespace pw

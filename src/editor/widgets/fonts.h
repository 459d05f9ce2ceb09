#pragma once
// The original program's two fonts, for the window, the dialogs and the list. Qt only.

#include <QFont>

namespace pw {

// The window's and the dialogs' font: the original's MS Sans Serif at 8 points.
QFont FormFont();
// The list's font: Lucida Sans Unicode at 8 points.
QFont ListFont();

}  // namespace pw

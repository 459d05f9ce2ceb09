#pragma once
// The lines of a text box as it displays them: with word wrap, a paragraph the box wraps gives one
// line per displayed row. A final empty line (the rest after a trailing break, or an empty box) does
// not count.

#include <QStringList>

class QPlainTextEdit;

namespace pw {

QStringList DisplayedLines(const QPlainTextEdit* box);

}  // namespace pw

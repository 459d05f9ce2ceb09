#pragma once
// Small helpers shared by the element dialogs.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace pw {

// A label for `buddy`: the buddy takes the label's text as its accessible name, so screen readers
// and test drivers find it by what a person reads beside it.
QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent);

// The box's lines as it displays them, in Windows-1252 ("?" for what the code page cannot hold).
std::vector<std::string> BoxLines(const QPlainTextEdit* box);

// Fills a box with lines, each ended by a line break, so that the lines read back unchanged (a last
// empty line included).
void SetBoxLines(QPlainTextEdit* box, const std::vector<std::string>& lines);

// Each time the dialog opens, the keyboard focus starts on `first()` (the first field, or the first
// button offered), not where it was left the last time.
void FocusFirstOnOpen(QDialog* dialog, std::function<QWidget*()> first);

}  // namespace pw

#pragma once
// The room of the forms: the element dialogs (header, message, own code), the insert menu, the
// options and remembered-voices dialogs. A form collects what its controls hold into a plain value,
// hands it to the core and shows the result. Forms may use the core, the bridge, the widgets, the
// program (the Editor that owns them) and the list page (to select what they wrote); not the window.
//
// This file: small helpers shared by the element dialogs.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace pw {

class Editor;

// A label for `buddy`: the buddy takes the label's text as its accessible name, so screen readers
// and test drivers find it by what a person reads beside it.
// Makes every combo box read by its label (when it has one) for a screen reader; before the first
// box is made, as each box keeps the reading it was first given.
void InstallLabelledBoxAccessibility();

// Refuses a form's Ok when its texts hold characters Windows-1252 cannot hold: says which, and
// returns true (the form stays open, nothing is written).
bool RefusedForCp1252(Editor& editor, QWidget* form, const QStringList& texts);

QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent);

// An editable box that keeps what the user typed: nothing is completed inline, and its choices are
// matched with letter case when it loses the focus, so "wirt" beside a choice "Wirt" stays "wirt".
// The choices stay in the box's drop-down list. Any length is accepted.
void KeepTypedText(QComboBox* box);

// A field that accepts text of any length (a line edit stops at 32,767 characters by default).
void NoLengthLimit(QLineEdit* field);

// No button of the dialog is pressed by Return in a field; Escape still closes without writing.
void NoDefaultButton(QDialog* dialog);

// The box's lines as it displays them, in Windows-1252 ("?" for what the code page cannot hold).
std::vector<std::string> BoxLines(const QPlainTextEdit* box);

// Fills a box with lines, one below the other and no empty line after the last (Strg+Ende then
// types on at the text's end), so that the lines read back unchanged (a last empty line included).
void SetBoxLines(QPlainTextEdit* box, const std::vector<std::string>& lines);

// Each time the dialog opens, the keyboard focus starts on `first()` (the first field, or the first
// button offered), not where it was left the last time.
void FocusFirstOnOpen(QDialog* dialog, std::function<QWidget*()> first);

}  // namespace pw

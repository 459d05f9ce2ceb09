#pragma once
// Helpers for the editor's widget tests: a prompter that answers instead of blocking, a temporary
// program folder, and a way to act inside a modal dialog.

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

#include "program/editor.h"
#include "program/prompter.h"

namespace pw::test {

// Records every message and answers file and colour dialogs from queues.
class ScriptedPrompter : public Prompter {
 public:
  void showError(QWidget* parent, const QString& text) override;
  void showMessage(QWidget* parent, const QString& text) override;
  bool askYesNo(QWidget* parent, const QString& text) override;
  QString getOpenFileName(QWidget* parent, const QString& startName, const QString& filter,
                          const QString& defaultSuffix) override;
  QString getSaveFileName(QWidget* parent, const QString& startName, const QString& filter,
                          const QString& defaultSuffix) override;
  std::optional<QColor> getColor(QWidget* parent, const QColor& initial) override;
  using Prompter::choose;
  int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
             int escape, int defaultButton) override;

  QStringList errors;
  QStringList messages;
  // Each call takes the front answer; an empty queue (or an invalid colour) answers "cancelled".
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<QColor> colourAnswers;
  // Every question's text, in order, of both kinds. A yes/no question takes the front of
  // `yesNoAnswers` ("Nein", the default, when none is left); a question with buttons takes the front
  // of `choices` (a button's index), and an empty queue answers as Esc does.
  QStringList questions;
  std::deque<bool> yesNoAnswers;
  std::deque<int> choices;
  // The button each question with buttons offered as its default, in order.
  QList<int> defaultButtons;
  // What the colour dialog was preset with, in call order.
  QList<QColor> offeredColours;
  // What the dialogs were offered (the start name, the filter), in call order.
  QStringList offeredNames;
  QStringList offeredFilters;
  // Runs when a message or error is shown (e.g. to look at the progress window).
  std::function<void(const QString&)> onMessage;
};

// A fresh program folder and an editor started in it.
struct TestEditor {
  explicit TestEditor(bool runStartup = true);
  ~TestEditor();
  QTemporaryDir dir;
  ScriptedPrompter prompter;
  std::unique_ptr<Editor> editor;
  QString appDir() const { return dir.path() + QLatin1Char('/'); }
};

// A benchmark's editor: "Öffnen" is answered with `file` (once), and every error is printed on
// standard error as it is shown.
void PrepareForBenchmark(TestEditor& t, const QString& file);

// A whole file's bytes (empty when it cannot be read), and writing them.
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

// Stops every dialog action that has not run yet (done by each TestEditor when it ends).
void CancelDialogActions();

// Runs `action` on the first visible modal dialog (by objectName) once it is shown; `action` should
// close it. Gives up silently after the timeout (the test then sees the dialog never acted).
void WhenDialogShown(const QString& objectName, std::function<void(QDialog*)> action, int timeoutMs = 5000);

}  // namespace pw::test

/*
 * Implements the widget-test helpers: a prompter that records every message, question and offered
 * dialog value and answers from queues popped at the front, the editor fixture that starts the
 * program in a temporary folder, whole-file read and write, and timer-driven actions on modal
 * dialogs. WhenDialogShown adds each polling timer to a shared pending list. TestEditor's
 * destructor empties that list through CancelDialogActions before the editor goes. The onMessage
 * hook lets a test act while a message or error is still on screen.
 */
#include "support/test_support.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "window/main_window.h"

namespace pw::test {
namespace {

// Dialog actions still waiting; a test's editor cancels them so they cannot act in the next test.
std::vector<QPointer<QTimer>>& PendingDialogActions() {
  static std::vector<QPointer<QTimer>> timers;
  return timers;
}

}  // namespace

// A timer already deleted leaves a null QPointer and is skipped; the list is then emptied for the
// next test.
void CancelDialogActions() {
  for (const QPointer<QTimer>& timer : PendingDialogActions()) {
    if (timer) {
      timer->stop();
      timer->deleteLater();
    }
  }
  PendingDialogActions().clear();
}

void ScriptedPrompter::showError(QWidget*, const QString& text) {
  errors << text;
  if (onMessage) onMessage(text);
}

void ScriptedPrompter::showMessage(QWidget*, const QString& text) {
  messages << text;
  if (onMessage) onMessage(text);
}

bool ScriptedPrompter::askYesNo(QWidget*, const QString& text) {
  questions << text;
  // An empty queue answers no.
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

QString ScriptedPrompter::getOpenFileName(QWidget*, const QString& startName, const QString& filter,
                                          const QString&) {
  offeredNames << startName;
  offeredFilters << filter;
  if (openAnswers.empty()) return {};
  QString answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

QString ScriptedPrompter::getSaveFileName(QWidget*, const QString& startName, const QString& filter,
                                          const QString&) {
  offeredNames << startName;
  offeredFilters << filter;
  if (saveAnswers.empty()) return {};
  QString answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

std::optional<QColor> ScriptedPrompter::getColor(QWidget*, const QColor& initial) {
  offeredColours << initial;
  if (colourAnswers.empty()) return std::nullopt;
  QColor answer = colourAnswers.front();
  colourAnswers.pop_front();
  // An invalid colour in the queue counts as a cancelled dialog, just like an empty queue.
  if (!answer.isValid()) return std::nullopt;
  return answer;
}

void PrepareForBenchmark(TestEditor& t, const QString& file) {
  t.prompter.openAnswers.push_back(file);
  ScriptedPrompter& prompter = t.prompter;
  // onMessage also runs for plain messages; comparing the text with the last recorded error prints
  // only errors.
  prompter.onMessage = [&prompter](const QString& text) {
    if (!prompter.errors.isEmpty() && prompter.errors.back() == text) {
      std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
  };
}

int ScriptedPrompter::choose(QWidget*, const QString&, const QString& text, const QStringList&, int escape,
                             int defaultButton) {
  questions << text;
  defaultButtons << defaultButton;
  // Returning `escape` makes an empty queue answer as the Esc key does.
  if (choices.empty()) return escape;
  const int answer = choices.front();
  choices.pop_front();
  return answer;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // An unreadable file gives an empty array, the same as an empty file.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // On failure, QVERIFY returns from this function, so a file that cannot be opened is never
  // written.
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

TestEditor::TestEditor(bool runStartup) {
  if (runStartup) editor = Startup(appDir(), prompter);
}

TestEditor::~TestEditor() {
  // Pending actions are stopped before the editor is destroyed, so none fires on a dialog of a
  // later test.
  CancelDialogActions();
  editor.reset();
}

void WhenDialogShown(const QString& objectName, std::function<void(QDialog*)> action, int timeoutMs) {
  auto* timer = new QTimer;
  PendingDialogActions().emplace_back(timer);
  // Counts 10 ms per tick, shared so the copied lambda can update it: with 5000 ms, the 500th tick
  // reaches 5000, which is not above the limit, and the 501st tick (5010) gives up.
  auto elapsed = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, objectName, action, elapsed, timeoutMs] {
    *elapsed += 10;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog != nullptr && dialog->objectName() == objectName && dialog->isVisible()) {
        // Stopping before the action keeps a nested event loop inside it from ticking the timer
        // into a second run.
        timer->stop();
        timer->deleteLater();
        action(dialog);
        return;
      }
    }
    if (*elapsed > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace pw::test

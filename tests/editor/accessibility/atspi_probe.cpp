// Holds the editor's windows open for a screen reader's view through AT-SPI (run by
// accessibility_atspi.py): the start-up progress window as start-up shows it, while its first
// message is up, and the message dialog as "Message einfügen" prepares it. Ends when killed.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "forms/message_dialog.h"
#include "program/editor.h"
#include "support/test_support.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  pw::test::ScriptedPrompter prompter;
  bool held = false;
  // The program folder holds no NPC lists: start-up warns, with its progress window still up.
  prompter.onMessage = [&held](const QString&) {
    if (held) return;
    held = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* form = qobject_cast<pw::MessageDialog*>(w)) {
        form->prepareForInsert(QStringLiteral("Wirt"));
        form->show();
      }
    }
    std::puts("ready");
    std::fflush(stdout);
    QEventLoop().exec();
  };
  QTemporaryDir dir;
  auto editor = pw::Startup(dir.path() + QLatin1Char('/'), prompter);
  return held ? 0 : 1;
}

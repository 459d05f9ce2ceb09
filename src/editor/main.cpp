#include <QApplication>

#include "io/file_io.h"
#include "program/data_dir.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "program/recovery.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
  // A full disk or a file-size limit must end in an error message, not in a killed program.
  pw::KeepRunningOnFileSizeLimit();
  QApplication app(argc, argv);
  pw::InstallGermanTranslation();
  // Names the user's configuration folder (~/.config/Plauderwerk) when the program's is not writable.
  QApplication::setApplicationName(QStringLiteral("Plauderwerk"));
  pw::QtPrompter prompter;
  std::unique_ptr<pw::Editor> editor = pw::Startup(pw::DataDir(), prompter);
  editor->mainWindow->show();
  // A copy of unsaved work in the user's cache folder; a copy left by a crash is offered now.
  pw::Recovery recovery(pw::RecoveryFolder(), *editor->mainWindow, prompter);
  recovery.offerRestore();
  const int code = app.exec();
  editor.reset();
  return code;
}

#include <QApplication>
#include <cstdio>

#include "io/file_io.h"
#include "program/command_line.h"
#include "program/data_dir.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "program/recovery.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
  // --help and --version need no window, nor a display.
  if (const std::string text = pw::HelpOrVersion(argc, argv); !text.empty()) {
    return std::fputs(text.c_str(), stdout) < 0 ? 1 : 0;
  }
  // A full disk or a file-size limit must end in an error message, not in a killed program.
  pw::KeepRunningOnFileSizeLimit();
  // A wrong command line is told before Qt starts, so also without a display.
  const pw::CommandLine commandLine = pw::ParseCommandLine(pw::ArgumentList(argc, argv));
  if (!commandLine.problem.isEmpty()) {
    std::fputs(pw::UsageError(commandLine.problem).c_str(), stderr);
    return 2;
  }
  argc = commandLine.qtArgumentCount;
  QApplication app(argc, argv);
  pw::InstallGermanTranslation();
  // Names the user's configuration folder (~/.config/Plauderwerk) when the program's is not writable.
  QApplication::setApplicationName(QStringLiteral("Plauderwerk"));
  pw::QtPrompter prompter;
  std::unique_ptr<pw::Editor> editor = pw::Startup(pw::DataDir(), prompter);
  editor->mainWindow->show();
  // A file named on the command line (a double-click in the file manager) opens in the shown window,
  // so that its error message has the window as its parent.
  if (!commandLine.file.isEmpty()) pw::OpenFromCommandLine(*editor->mainWindow, commandLine.file);
  // A copy of unsaved work in the user's cache folder; a copy left by a crash is offered now.
  int code = 0;
  {
    pw::Recovery recovery(pw::RecoveryFolder(), *editor->mainWindow, prompter);
    recovery.offerRestore();
    code = app.exec();
  }
  editor.reset();
  return code;
}

#include <QApplication>
#include <csignal>

#include "app/editor.h"
#include "app/main_window.h"
#include "app/prompter.h"

int main(int argc, char* argv[]) {
  // A full disk or a file-size limit must end in an error message, not in a killed program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  pw::QtPrompter prompter;
  std::unique_ptr<pw::Editor> editor = pw::Startup(pw::ProgramDir(), prompter);
  editor->mainWindow->show();
  const int code = app.exec();
  editor.reset();
  return code;
}

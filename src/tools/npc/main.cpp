// npc: the NPC viewer the editor's "npc?" buttons start. Shows the NPC's script file, named by the one
// argument, read-only; never writes anything.

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "help_text.h"
#include "io/file_io.h"
#include "text/cp1252.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace {

// The path argument (argument number `index`), in the core's encoding of paths: UTF-8 on Windows,
// the system's bytes elsewhere. Windows hands main() its arguments in the ANSI code page, which
// cannot hold every file name; its wide command line holds them all.
std::string PathArgument(int argc, char** argv, int index) {
#ifdef _WIN32
  (void)argv;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string path;
  if (wide != nullptr && count > index && argc > index)
    path = QString::fromWCharArray(wide[index]).toStdString();
  LocalFree(wide);
  return path;
#else
  return argc > index ? argv[index] : std::string();
#endif
}

QString DisplayName(const std::string& path) {
#ifdef _WIN32
  return QFileInfo(QString::fromStdString(path)).fileName();
#else
  return QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName();
#endif
}

QWidget* MessageView(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMargin(16);
  return label;
}

QWidget* ScriptView(const std::string& bytes, const QString& fileName) {
  auto* view = new QPlainTextEdit;
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view->setAccessibleName(fileName);
  view->setPlainText(QString::fromStdString(pw::Cp1252ToUtf8(bytes)));
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version only as the one argument; the editor puts "--" before the path it hands
  // over, so that even a recorded path "--help" is shown as a file.
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "--version")) {
    // A window program on Windows has no console of its own: the text goes to cmd's or PowerShell's.
    pw::AttachToParentConsole();
    return pw::WriteStandardOutputText(first == "--help" ? pw::help::kHelp : "npc " PW_VERSION "\n") ? 0 : 1;
  }
  // The recorded path as it is; an NPC without one gives an empty argument.
  const std::string path = PathArgument(argc, argv, first == "--" ? 2 : 1);
  // The toolkit sees the program name alone: a path beginning with "-" ("-reverse", "-style=x.d")
  // must not be taken for one of its options.
  int toolkitArgc = argc > 0 ? 1 : 0;
  char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  QApplication app(toolkitArgc, toolkitArgv);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("NPC"));
  if (path.empty()) {
    window.setCentralWidget(MessageView(QStringLiteral("Keine Datei angegeben.")));
  } else {
    const QString fileName = DisplayName(path);
    window.setWindowTitle(QStringLiteral("NPC - ") + fileName);
    std::string bytes;
    const pw::FileResult read = pw::ReadWholeFile(path, bytes);
    window.setCentralWidget(read ? ScriptView(bytes, fileName)
                                 : MessageView(QString::fromStdString(read.message)));
  }
  window.resize(720, 560);
  window.show();
  return QApplication::exec();
}

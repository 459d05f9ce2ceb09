// npc: the NPC viewer the editor's "npc?" buttons start. Shows the NPC's script file, named by the one
// argument, read-only; never writes anything.

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <string>

#include "io/file_io.h"
#include "text/cp1252.h"

namespace {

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
  // The editor hands over the recorded path as it is; an NPC without one gives an empty argument.
  const std::string path = argc > 1 ? argv[1] : std::string();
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
    const QString fileName = QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName();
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

#pragma once
// The editor's command line: one file to open at start (as "Öffnen" or "Importieren…" would), and
// --help and --version, besides the options of Qt itself.

#include <QString>
#include <QStringList>
#include <string>

namespace pw {

class MainWindow;

struct CommandLine {
  QString file;     // empty: start with the empty list
  QString problem;  // a wrong command line, in German; empty when the line is fine
  // How many arguments, from the program name on, Qt may see: what follows "--" is never an option,
  // but Qt would take "-reverse" there for its own.
  int qtArgumentCount = 0;
};

// The text for --help or --version when that is the one argument, else empty. Looked at before Qt
// starts, so that it works without a display.
std::string HelpOrVersion(int argc, char** argv);

// Reads the whole command line (the program name first) before Qt starts, so that a wrong one is
// told without a display: Qt's own options (-platform X, -style X, -reverse, …) are passed over, any
// other option is a problem, and what follows "--" is a file.
CommandLine ParseCommandLine(const QStringList& arguments);

// argv as text.
QStringList ArgumentList(int argc, char** argv);

// The text for a wrong command line: the problem and the calls.
std::string UsageError(const QString& problem);

// Opens `file` as "Öffnen" does, or imports it as "Importieren…" does when its name ends in ".d"
// (in any case); a file that cannot be read gives the same message as there.
void OpenFromCommandLine(MainWindow& window, const QString& file);

}  // namespace pw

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
};

// The text for --help or --version when that is the one argument, else empty. Looked at before Qt
// starts, so that it works without a display.
std::string HelpOrVersion(int argc, char** argv);

// What follows "--" is never an option, but Qt would take "-reverse" there for its own: it is cut
// off before Qt sees the line (argc shrinks) and returned.
QStringList SplitOffAfterDashes(int& argc, char** argv);

// Reads the arguments that Qt has left (the program name first) followed by "--" and the arguments
// SplitOffAfterDashes took, if there were any.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text for a wrong command line: the problem and the calls.
std::string UsageError(const QString& problem);

// Opens `file` as "Öffnen" does, or imports it as "Importieren…" does when its name ends in ".d"
// (in any case); a file that cannot be read gives the same message as there.
void OpenFromCommandLine(MainWindow& window, const QString& file);

}  // namespace pw

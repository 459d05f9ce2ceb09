/*
 * Reads the command line before Qt starts. HelpOrVersion answers a lone --help or --version.
 * ParseCommandLine walks the arguments after the program name: it passes over Qt's options,
 * collects everything else as files and stops at the first problem. ArgumentList supplies that
 * list from argv. UsageError turns a problem into the printed text, and OpenFromCommandLine opens
 * the one file in the main window.
 */
#include "program/command_line.h"

#include <cstring>

#include "help_text.h"
#include "window/main_window.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace pw {

// Only a lone argument counts: "prog --help x" returns empty here, and ParseCommandLine then
// reports "--help" as an unknown option.
std::string HelpOrVersion(int argc, char** argv) {
  if (argc != 2) return {};
  if (std::strcmp(argv[1], "--help") == 0) return help::kHelp;
  if (std::strcmp(argv[1], "--version") == 0) return "plauderwerk " PW_VERSION "\n";
  return {};
}

namespace {

// The options QApplication takes off the command line (QCoreApplication, QGuiApplication, QApplication
// and the X11 platform), each also with two dashes, as Qt reads them.
constexpr const char* kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                               "platformtheme",   "plugin",
                                               "qwindowgeometry", "geometry",
                                               "qwindowtitle",    "title",
                                               "qwindowicon",     "icon",
                                               "session",         "style",
                                               "stylesheet",      "qmljsdebugger",
                                               "display",         "name",
                                               "visual"};
constexpr const char* kQtFlags[] = {"reverse", "testability", "widgetcount", "nograb",
                                    "dograb",  "qdebug",      "qdevel"};
// These also take their value after "=" in the same argument.
constexpr const char* kQtOptionsWithJoinedValue[] = {"style", "stylesheet", "session", "qmljsdebugger"};

// Compares the whole name exactly and case-sensitively, so "Style" or "styles" match nothing.
template <size_t N>
bool IsOneOf(const QString& name, const char* const (&names)[N]) {
  for (const char* known : names) {
    if (name == QLatin1String(known)) return true;
  }
  return false;
}

enum class QtOption { None, Flag, WithValue };

// Strips two dashes or one, then classifies the name. "--style" gives WithValue, which takes the
// next argument. "-style=fusion" gives Flag through the joined list, as it takes nothing more. A
// lone "-" leaves an empty name and gives None.
QtOption QtOptionKind(const QString& argument) {
  const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
  if (IsOneOf(name, kQtFlags)) return QtOption::Flag;
  if (IsOneOf(name, kQtOptionsWithValue)) return QtOption::WithValue;
  const qsizetype equals = name.indexOf(QLatin1Char('='));
  if (equals > 0 && IsOneOf(name.left(equals), kQtOptionsWithJoinedValue)) return QtOption::Flag;
  return QtOption::None;
}

}  // namespace

// Starts by letting Qt see every argument. A "--" lowers the count to its own index, so for
// ["prog", "-reverse", "--", "-x"] Qt sees 2.
CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  line.qtArgumentCount = static_cast<int>(arguments.size());
  QStringList files;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // After "--", and for any argument without a leading dash, the argument is a file. An empty
    // argument also lands here and is rejected below.
    if (optionsEnded || !arg.startsWith(QLatin1Char('-'))) {
      files << arg;
    } else if (arg == QLatin1String("--")) {
      optionsEnded = true;
      line.qtArgumentCount = static_cast<int>(i);
    } else if (const QtOption kind = QtOptionKind(arg); kind == QtOption::WithValue) {
      // Skips the option's value. A value-taking option in last place is a problem, and parsing
      // stops with file left empty.
      if (++i == arguments.size()) {
        line.problem = QStringLiteral("Option %1 ohne Wert").arg(arg);
        return line;
      }
    } else if (kind == QtOption::None) {
      line.problem = QStringLiteral("unbekannte Option %1").arg(arg);
      return line;
    }
  }
  // Files are judged only after the loop, so an option after a file name is still checked.
  if (files.size() > 1) {
    line.problem = QStringLiteral("nur eine Datei auf einmal");
  } else if (files.size() == 1) {
    if (files.front().isEmpty()) {
      line.problem = QStringLiteral("leerer Dateiname");
    } else {
      line.file = files.front();
    }
  }
  return line;
}

QStringList ArgumentList(int argc, char** argv) {
  QStringList arguments;
#ifdef _WIN32
  // Windows hands main() its arguments in the ANSI code page, which cannot hold every file name; the
  // wide command line holds them all. It splits the line as main() does, so the two agree in number.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the wide split fails or counts differently from argc, arguments stays empty and the argv
  // path below is used.
  if (wide != nullptr && count == argc) {
    for (int i = 0; i < count; ++i) arguments << QString::fromWCharArray(wide[i]);
  }
  LocalFree(wide);
  if (!arguments.isEmpty()) return arguments;
#endif
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

std::string UsageError(const QString& problem) {
  return "plauderwerk: " + problem.toStdString() + "\n" + help::kUsage;
}

// The test is on the name only and ignores case, so "Dialog.D" is imported.
void OpenFromCommandLine(MainWindow& window, const QString& file) {
  if (file.endsWith(QLatin1String(".d"), Qt::CaseInsensitive)) {
    window.importScript(file);
  } else {
    window.openList(file);
  }
}

}  // namespace pw

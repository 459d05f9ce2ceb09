#include "program/command_line.h"

#include <cstring>

#include "help_text.h"
#include "window/main_window.h"

namespace pw {

std::string HelpOrVersion(int argc, char** argv) {
  if (argc != 2) return {};
  if (std::strcmp(argv[1], "--help") == 0) return help::kHelp;
  if (std::strcmp(argv[1], "--version") == 0) return "plauderwerk " PW_VERSION "\n";
  return {};
}

QStringList SplitOffAfterDashes(int& argc, char** argv) {
  QStringList after;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") != 0) continue;
    for (int k = i + 1; k < argc; ++k) after << QString::fromLocal8Bit(argv[k]);
    after.prepend(QStringLiteral("--"));
    argc = i;
    break;
  }
  return after;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  QStringList files;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (!optionsEnded && arg == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && arg.startsWith(QLatin1Char('-'))) {
      line.problem = QStringLiteral("unbekannte Option %1").arg(arg);
      return line;
    } else {
      files << arg;
    }
  }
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

std::string UsageError(const QString& problem) {
  return "plauderwerk: " + problem.toStdString() + "\n" + help::kUsage;
}

void OpenFromCommandLine(MainWindow& window, const QString& file) {
  if (file.endsWith(QLatin1String(".d"), Qt::CaseInsensitive)) {
    window.importScript(file);
  } else {
    window.openList(file);
  }
}

}  // namespace pw

#include "program/data_dir.h"

#include <QStandardPaths>
#include <QTemporaryFile>

#include "program/editor.h"

namespace pw {
namespace {

QString WithSeparator(QString dir) {
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

}  // namespace

bool CanCreateFilesIn(const QString& dir) {
  if (dir.isEmpty()) return false;
  QTemporaryFile probe(WithSeparator(dir) + QStringLiteral(".pw-probe-XXXXXX"));
  return probe.open();  // removed again when probe goes
}

QString DataDir(const QString& programDir, const QString& configDir, const WritableTest& writable) {
  // Without a home there is no configuration folder; the program folder is then the only choice.
  if (configDir.isEmpty() || writable(programDir)) return WithSeparator(programDir);
  return WithSeparator(configDir);
}

QString DataDir() {
  return DataDir(ProgramDir(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

}  // namespace pw

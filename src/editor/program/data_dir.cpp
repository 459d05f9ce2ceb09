/*
 * Chooses the folder for settings and NPC lists. ThisSystemsInstallMarks gathers the platform's
 * signs of an installation, and IsInstalled tests the program folder against them. DataDir
 * combines that answer with a configuration folder and a writability probe. CanCreateFilesIn is
 * the default probe, and ExamplesDir finds the bundled lists. Every folder returned ends with '/'.
 */
#include "program/data_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

#include "program/editor.h"

namespace pw {
namespace {

// Appends only when missing, so "a" and "a/" both give "a/".
QString WithSeparator(QString dir) {
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

// The package's data folder (examples/ inside), seen from the program's folder; "." where the
// examples lie beside the program (Windows).
QString PackageDataFromProgram() { return QStringLiteral(PW_DATA_FROM_EDITOR); }

#ifdef Q_OS_WIN
QString KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  QString folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) {
    folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
  }
  ::CoTaskMemFree(path);
  return folder;
}
#endif

}  // namespace

bool CanCreateFilesIn(const QString& dir) {
  if (dir.isEmpty()) return false;
  // QTemporaryFile fills the XXXXXX with a unique part, so a leftover or a parallel probe does not
  // collide.
  QTemporaryFile probe(WithSeparator(dir) + QStringLiteral(".pw-probe-XXXXXX"));
  return probe.open();  // removed again when probe goes
}

InstallMarks ThisSystemsInstallMarks() {
  InstallMarks marks;
#ifdef Q_OS_WIN
  // A folder the lookup cannot give comes back empty and is skipped.
  for (const KNOWNFOLDERID& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86, FOLDERID_ProgramFilesX64}) {
    const QString folder = KnownFolder(id);
    if (!folder.isEmpty()) marks.systemFolders << folder;
  }
  marks.caseSensitivity = Qt::CaseInsensitive;
  // Written by the installer, wherever the user chose to install.
  marks.besideProgram << QStringLiteral("installiert.txt");
#else
  marks.systemFolders = QStringList{QStringLiteral("/usr"), QStringLiteral("/bin"), QStringLiteral("/sbin"),
                                    QStringLiteral("/lib"), QStringLiteral("/lib64")};
  // Installed under another prefix (~/.local, /opt/...): bin/ beside share/plauderwerk/.
  const QString data = PackageDataFromProgram();
  // "." would exist beside any portable copy too, so it cannot mark an installation.
  if (data != QLatin1String(".")) marks.besideProgram << data;
#endif
  return marks;
}

bool IsInstalled(const QString& programDir, const InstallMarks& marks) {
  const QString program = QDir::cleanPath(QDir::fromNativeSeparators(programDir));
  for (const QString& folder : marks.systemFolders) {
    const QString system = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (system.isEmpty()) continue;
    // Appending the separator keeps "/usrlocal" from counting as below "/usr". The equality test
    // catches "/usr" itself.
    if (program.compare(system, marks.caseSensitivity) == 0 ||
        program.startsWith(WithSeparator(system), marks.caseSensitivity)) {
      return true;
    }
  }
  for (const QString& mark : marks.besideProgram) {
    // Uses programDir as given, not the cleaned path.
    if (QFileInfo::exists(WithSeparator(programDir) + mark)) return true;
  }
  return false;
}

QString DataDir(const QString& programDir, const QString& configDir, bool installed, const WritableTest& writable) {
  // Without a home there is no configuration folder; the program folder is then the only choice.
  if (configDir.isEmpty()) return WithSeparator(programDir);
  // An installed program never uses its own folder, and the writability probe only runs for a
  // portable one.
  if (!installed && writable(programDir)) return WithSeparator(programDir);
  return WithSeparator(configDir);
}

QString DataDir() {
  const QString program = ProgramDir();
  return DataDir(program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                 IsInstalled(program, ThisSystemsInstallMarks()));
}

QString ExamplesDir(const QString& programDir) {
  const QString examples =
      QDir::cleanPath(WithSeparator(programDir) + PackageDataFromProgram() + QStringLiteral("/examples"));
  // cleanPath folds "." and ".." segments, so with "." the path is programDir plus "examples".
  return QFileInfo(examples).isDir() ? WithSeparator(examples) : QString();
}

}  // namespace pw

#pragma once
// The folder that holds Options.ini and the NPC lists. An installed program keeps them in the user's
// configuration folder, whoever runs it: its own folder belongs to the system, even when root or an
// administrator (the installer's "Plauderwerk ausführen") could write there. A portable copy keeps
// them beside itself when it may write there, else in the configuration folder too.

#include <QString>
#include <QStringList>
#include <functional>

namespace pw {

using WritableTest = std::function<bool(const QString& dir)>;

// Whether a file can be created in `dir`, found out by creating (and removing) one: permission bits
// say nothing for root, Windows ACLs or a read-only mount.
bool CanCreateFilesIn(const QString& dir);

// What marks a program folder as installed: the system's folders for programs (a folder below one
// counts) and paths beside the program that only an installation makes (the installer's note on
// Windows, the package's data folder elsewhere).
struct InstallMarks {
  QStringList systemFolders;
  Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;
  QStringList besideProgram;
};

// This system's marks: Program Files (both) and the installer's note on Windows; /usr, /bin, /sbin,
// /lib, /lib64 and the package's share/plauderwerk elsewhere.
InstallMarks ThisSystemsInstallMarks();

bool IsInstalled(const QString& programDir, const InstallMarks& marks);

// programDir and configDir end with '/' or not; the result ends with '/'. configDir need not exist
// yet; it is made when the settings are first written. Without a configuration folder (no home) the
// program folder is the only choice left.
QString DataDir(const QString& programDir, const QString& configDir, bool installed,
                const WritableTest& writable = CanCreateFilesIn);

// The program's own choice: ProgramDir() or QStandardPaths::AppConfigLocation.
QString DataDir();

// The example lists that come with the program (examples/ beside it, or in the package's data
// folder), ending with '/'; empty when there are none.
QString ExamplesDir(const QString& programDir);

}  // namespace pw

#pragma once
// The folder that holds Options.ini and the NPC lists: beside the program file when that folder is
// writable (a portable copy), otherwise the user's configuration folder (an installed program, whose
// folder belongs to the system).

#include <QString>
#include <functional>

namespace pw {

using WritableTest = std::function<bool(const QString& dir)>;

// Whether a file can be created in `dir`, found out by creating (and removing) one: permission bits
// say nothing for root, Windows ACLs or a read-only mount.
bool CanCreateFilesIn(const QString& dir);

// programDir and configDir end with '/' or not; the result ends with '/'. configDir need not exist
// yet; it is made when the settings are first written.
QString DataDir(const QString& programDir, const QString& configDir,
                const WritableTest& writable = CanCreateFilesIn);

// The program's own choice: ProgramDir() or QStandardPaths::AppConfigLocation.
QString DataDir();

}  // namespace pw

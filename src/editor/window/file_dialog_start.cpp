/*
 * Picks where a file dialog starts: beside the open list or imported script if its folder still
 * exists, else the last folder used, else the documents folder, else home.
 */
#include "window/file_dialog_start.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pw {

QString FileDialogStart(const QString& listFile, const QString& importedScript, const QString& lastFolder,
                        const QString& suffix, bool opening) {
  const QString source = listFile.isEmpty() ? importedScript : listFile;
  // What the source is, whatever its name ends in: a list, or a script.
  const QString ownType = listFile.isEmpty() ? QStringLiteral("d") : QStringLiteral("dia");
  if (!source.isEmpty()) {
    const QFileInfo info(source);
    const QDir folder = info.absoluteDir();
    if (folder.exists()) {
      // With listFile "work/a.b.dia" and suffix "d", ownType is "dia", so the offer is
      // "work/a.b.d" (completeBaseName keeps "a.b"); with suffix "DIA" the case-insensitive match
      // offers the list's own path.
      const QString name = suffix.compare(ownType, Qt::CaseInsensitive) == 0
                               ? info.absoluteFilePath()
                               : folder.filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
      // A save dialog may offer a file that does not exist yet; an open dialog falls back to the
      // folder.
      if (!opening || QFileInfo(name).isFile()) return name;
      return folder.absolutePath();
    }
  }
  if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) return lastFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace pw

#include "program/recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include "dialogue/dia_file.h"
#include "io/file_io.h"
#include "list/dialogue_list_model.h"
#include "program/prompter.h"
#include "window/code_view.h"
#include "window/main_window.h"

namespace pw {
namespace {

// Each session's copy is files of one base name: the list, the name of its file, the code view's
// hand edits when there are any (UTF-8, as typed: what Windows-1252 cannot hold is kept too), the
// lock that the running program holds.
const QString kListSuffix = QStringLiteral(".dia");
const QString kFileSuffix = QStringLiteral(".datei");
const QString kCodeSuffix = QStringLiteral(".d");
const QString kLockSuffix = QStringLiteral(".lock");

QString BaseOf(const QString& listPath) { return listPath.chopped(kListSuffix.size()); }

void RemoveCopy(const QString& base) {
  QFile::remove(base + kListSuffix);
  QFile::remove(base + kFileSuffix);
  QFile::remove(base + kCodeSuffix);
}

}  // namespace

QString RecoveryFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
         QStringLiteral("/Wiederherstellung");
}

Recovery::Recovery(const QString& folder, MainWindow& window, Prompter& prompter)
    : folder_(folder), window_(window), prompter_(prompter) {
  period_.setInterval(kPeriodMs);
  connect(&period_, &QTimer::timeout, this, &Recovery::writeNow);
  soon_.setSingleShot(true);
  connect(&soon_, &QTimer::timeout, this, &Recovery::writeNow);
  connect(&window, &MainWindow::listModifiedChanged, this, &Recovery::onModifiedChanged);
  connect(&window, &MainWindow::listStepDone, this, &Recovery::onStep);
  connect(&window, &MainWindow::codeEditedChanged, this, &Recovery::onModifiedChanged);
  connect(&window, &MainWindow::codeStepDone, this, &Recovery::onStep);
  if (window.hasUnsavedWork()) period_.start();
}

Recovery::~Recovery() { removeCopy(); }

void Recovery::onModifiedChanged() {
  if (window_.hasUnsavedWork()) {
    if (!period_.isActive()) period_.start();
    return;
  }
  // Saved, or undone back to the saved state: nothing is left to recover.
  period_.stop();
  soon_.stop();
  removeCopy();
}

void Recovery::onStep() {
  if (!window_.hasUnsavedWork()) return;
  if (!sinceWrite_.isValid() || sinceWrite_.elapsed() >= kStepGapMs) {
    writeNow();
  } else if (!soon_.isActive()) {
    soon_.start(static_cast<int>(kStepGapMs - sinceWrite_.elapsed()));
  }
}

bool Recovery::ensureSession() {
  if (lock_) return true;
  if (!QDir().mkpath(folder_)) return false;
  const QString base = folder_ + QLatin1Char('/') +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                       QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
  auto lock = std::make_unique<QLockFile>(base + kLockSuffix);
  // Only a dead owner makes a lock stale, never its age: a session may run for days.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);
  copyPath_ = base + kListSuffix;
  return true;
}

void Recovery::writeNow() {
  soon_.stop();
  if (!window_.hasUnsavedWork() || !ensureSession()) return;
  // The copy is a safety net: a failure to write it must not interrupt the work, and the next
  // attempt comes with the next step or minute. The list is copied also when only the code view was
  // edited: the copy is found by its list.
  const QString base = BaseOf(copyPath_);
  if (!WriteFileSafely((base + kFileSuffix).toStdString(), window_.listFile().toStdString())) return;
  if (window_.codeEdited()) {
    const QByteArray code = window_.codeView->text().toUtf8();
    if (!WriteFileSafely((base + kCodeSuffix).toStdString(), std::string(code.constData(), code.size())))
      return;
  } else {
    QFile::remove(base + kCodeSuffix);
  }
  if (!SaveDiaFile(copyPath_.toStdString(), *window_.model())) return;
  sinceWrite_.start();
}

void Recovery::removeCopy() {
  if (!lock_) return;
  RemoveCopy(BaseOf(copyPath_));
  lock_->unlock();
  lock_.reset();
  copyPath_.clear();
  sinceWrite_.invalidate();
}

void Recovery::offerRestore() {
  const QFileInfoList copies =
      QDir(folder_).entryInfoList({QStringLiteral("*") + kListSuffix}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString base = BaseOf(copy.absoluteFilePath());
    if (copy.absoluteFilePath() == copyPath_) continue;
    QLockFile lock(base + kLockSuffix);
    lock.setStaleLockTime(0);
    // A copy whose lock a running program holds is that program's own.
    if (!lock.tryLock(0)) continue;
    std::string file;
    if (!ReadWholeFile((base + kFileSuffix).toStdString(), file)) file.clear();
    const QString originalFile = QString::fromStdString(file);
    const QString name = originalFile.isEmpty()
                             ? QStringLiteral("einer neuen Dialogliste")
                             : QStringLiteral("\u201e%1\u201c").arg(QFileInfo(originalFile).fileName());
    std::string code;
    const bool withCode = static_cast<bool>(ReadWholeFile((base + kCodeSuffix).toStdString(), code));
    const QString text =
        QStringLiteral(
            "Plauderwerk wurde nicht ordentlich beendet. Die ungesicherten \u00c4nderungen an %1%2 "
            "vom %3 sind noch da. Wiederherstellen?")
            .arg(name, withCode ? QStringLiteral(" und am Gothic Code") : QString(),
                 copy.lastModified().toString(QStringLiteral("dd.MM.yyyy, HH:mm")));
    const int answer =
        prompter_.choose(&window_, QStringLiteral("Plauderwerk Wiederherstellung"), text,
                         {QStringLiteral("Wiederherstellen"), QStringLiteral("Verwerfen")}, -1);
    if (answer == 1) {
      RemoveCopy(base);
      continue;
    }
    // Not answered: the copy stays for the next start.
    if (answer != 0) continue;
    if (!window_.restoreList(copy.absoluteFilePath(), originalFile)) continue;
    if (withCode) window_.restoreCode(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    RemoveCopy(base);
    // From now on the copy is this session's own.
    writeNow();
    return;
  }
}

}  // namespace pw

/*
 * Keeps the mod's scripts loaded for the current setting, reading them on a worker thread and
 * again after changes on disk. Every change the file watcher reports restarts a single-shot timer,
 * so a burst of changes ends in one call to reload. That call either marks a repeat, when a
 * reading is under way, or starts a new thread. When the thread ends, finished either throws the
 * result away and reloads, or stores it, watches its files and folders, and emits scriptsChanged.
 * A non-null thread_ is the only sign of a reading under way.
 */
#include "program/mod_scripts_watch.h"

#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

#include "bridge/text_codec.h"

namespace pw {

ModScriptsWatch::ModScriptsWatch(QObject* parent) : QObject(parent) {
  watcher = new QFileSystemWatcher(this);
  changeTimer = new QTimer(this);
  changeTimer->setSingleShot(true);
  changeTimer->setInterval(kChangeDelayMs);
  connect(changeTimer, &QTimer::timeout, this, &ModScriptsWatch::reload);
  // Each fileChanged or directoryChanged restarts the 400 ms timer, so reload runs only once the
  // disk has been quiet that long.
  connect(watcher, &QFileSystemWatcher::fileChanged, changeTimer, qOverload<>(&QTimer::start));
  connect(watcher, &QFileSystemWatcher::directoryChanged, changeTimer, qOverload<>(&QTimer::start));
}

ModScriptsWatch::~ModScriptsWatch() {
  if (thread_ != nullptr) {
    // Cutting the finished connection first keeps the thread's end from calling finished on an
    // object being destroyed; wait then blocks until LoadModScripts returns.
    disconnect(thread_, nullptr, this, nullptr);
    thread_->wait();
    delete thread_;
  }
}

void ModScriptsWatch::setSetting(const QString& setting) {
  // A repeated setting is read again only while nothing is loaded and no reading runs.
  if (setting == setting_ && (scripts_ != nullptr || thread_ != nullptr)) return;
  setting_ = setting;
  reload();
}

void ModScriptsWatch::reload() {
  // Stopping the timer keeps a pending disk change from causing a second reading right after this
  // one.
  changeTimer->stop();
  if (thread_ != nullptr) {
    again_ = true;  // the reading under way may have missed the change
    return;
  }
  if (setting_.isEmpty()) {
    // With no setting, every watched path is dropped and the scripts become null before listeners
    // hear scriptsChanged.
    const QStringList watched = watcher->files() + watcher->directories();
    if (!watched.isEmpty()) watcher->removePaths(watched);
    scripts_.reset();
    emit scriptsChanged();
    return;
  }
  start();
}

void ModScriptsWatch::start() {
  again_ = false;
  const std::string setting = setting_.toStdString();
  // The thread gets a copy of the setting and a shared slot for its result, so it never touches
  // this object's members, and the slot lives as long as either lambda.
  auto result = std::make_shared<std::shared_ptr<const mod::ModScripts>>();
  thread_ = QThread::create([setting, result] { *result = mod::LoadModScripts(setting); });
  thread_->setObjectName(QStringLiteral("Skripte des Mods"));
  // With this as context, Qt delivers the thread's finished in this object's thread, so scripts_
  // and thread_ change only there.
  connect(thread_, &QThread::finished, this, [this, result] { finished(*result); });
  emit readingStarted();
  thread_->start(QThread::LowPriority);
}

void ModScriptsWatch::finished(std::shared_ptr<const mod::ModScripts> scripts) {
  // The thread's own finished signal is being handled here, so it is deleted later rather than at
  // once.
  thread_->deleteLater();
  thread_ = nullptr;
  // A setting changed or a file changed meanwhile: that reading counts, not this one.
  if (again_ || scripts == nullptr || QString::fromStdString(scripts->setting) != setting_) {
    reload();
    return;
  }
  scripts_ = std::move(scripts);
  watch(*scripts_);
  emit scriptsChanged();
}

void ModScriptsWatch::watch(const mod::ModScripts& scripts) {
  const QStringList old = watcher->files() + watcher->directories();
  if (!old.isEmpty()) watcher->removePaths(old);
  QStringList paths;
  for (const auto* group : {&scripts.srcFiles, &scripts.files, &scripts.folders}) {
    for (const std::string& path : *group) paths << QString::fromStdString(path);
  }
  // The setting itself too: a Gothic.src that appears later is read then.
  paths << setting_;
  // A folder can appear in more than one group, or as the setting itself.
  paths.removeDuplicates();
  watcher->addPaths(paths);
}

QString ModScriptsWatch::statusText() const {
  if (setting_.isEmpty()) return QStringLiteral("Skripte des Mods: keine eingestellt (Optionen)");
  if (thread_ != nullptr && scripts_ == nullptr)
    return QStringLiteral("Skripte des Mods werden gelesen \u2026");
  if (scripts_ == nullptr) return QString();
  if (!scripts_->ok()) return QStringLiteral("Skripte des Mods: ") + FromUtf8(scripts_->error);
  return QStringLiteral("Skripte des Mods: %1 Dateien, %2 Namen")
      .arg(scripts_->index.files().size())
      .arg(scripts_->index.declarations().size());
}

}  // namespace pw

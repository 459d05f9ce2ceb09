#pragma once
// The mod's scripts while the editor runs: read in the background at start and whenever the setting
// changes, again when one of their files (or a folder a wildcard looks into) changes on disk or on
// "Neu einlesen". Who uses them (the check, the completion, the NPC field) hears of each new reading.

#include <QObject>
#include <QString>
#include <memory>

#include "mod/mod_scripts.h"

class QFileSystemWatcher;
class QThread;
class QTimer;

namespace pw {

class ModScriptsWatch : public QObject {
  Q_OBJECT
 public:
  explicit ModScriptsWatch(QObject* parent = nullptr);
  // Waits for a reading under way.
  ~ModScriptsWatch() override;

  // Gothic.src or a folder holding it (empty: none). A new setting is read at once in the background.
  void setSetting(const QString& setting);
  QString setting() const { return setting_; }
  // Reads the scripts again now.
  void reload();

  // What was read last: null without a setting. Never changed once handed out, so other threads may
  // read it too.
  std::shared_ptr<const mod::ModScripts> scripts() const { return scripts_; }
  bool reading() const { return thread_ != nullptr; }
  // For the user: "Skripte des Mods: 1712 Dateien, 31004 Namen", the reading under way, or why none.
  QString statusText() const;

  QFileSystemWatcher* watcher;
  QTimer* changeTimer;  // a burst of changes on disk gives one reading
  static constexpr int kChangeDelayMs = 400;

 signals:
  void readingStarted();
  // After every reading (and when the setting is cleared).
  void scriptsChanged();

 private:
  void start();
  void finished(std::shared_ptr<const mod::ModScripts> scripts);
  void watch(const mod::ModScripts& scripts);

  QString setting_;
  std::shared_ptr<const mod::ModScripts> scripts_;
  QThread* thread_ = nullptr;
  bool again_ = false;  // asked for while a reading ran
};

}  // namespace pw

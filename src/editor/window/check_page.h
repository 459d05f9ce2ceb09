#pragma once
// The third tab "Prüfung": what the list check finds in the dialogue list (line, kind, message),
// checked anew shortly after every change of the list, so that a burst of changes costs one check
// and nothing the user does waits for it. The lines with an error get their mark in the list. With
// the mod's scripts the list is checked against them too; a line above the table says what was read
// ("Neu einlesen" reads them again), and what reading them found wrong stands below it.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "daedalus/import.h"
#include "mod/mod_scripts.h"
#include "window/problem_table_model.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTimer;

namespace pw {

class DialogueListModel;

class CheckPage : public QWidget {
  Q_OBJECT
 public:
  // appDir: the folder with the NPC lists (with its trailing separator); they are read at each check.
  CheckPage(DialogueListModel& list, QString appDir, QWidget* parent = nullptr);

  QTableView* problemList;
  ProblemTableModel* problemModel;
  QTimer* recheckTimer;
  QLabel* modStatus;          // what was read of the mod's scripts
  QPushButton* reloadButton;  // "Neu einlesen"
  QListWidget* modMessages;   // missing files and parse errors of the scripts; hidden when none

  // The mod's scripts to check against (null: the list check alone), with a line about them and
  // what reading them found; checks again.
  void setModScripts(std::shared_ptr<const mod::ModScripts> scripts, const QString& status);
  // The open list's file (UTF-8; empty for none): a script file of the mod with its name is the one
  // the list replaces.
  void setListFile(std::function<std::string()> listFile) { listFile_ = std::move(listFile); }

  // Checks the list now (and drops a check that was waiting).
  void runCheck();
  // Right after an import has replaced the list: shows its warnings with the problems until the list
  // is replaced again, and checks now.
  void showImportWarnings(std::vector<ImportWarning> warnings);
  // "Prüfung (3)"
  QString caption() const;

  static constexpr int kRecheckDelayMs = 300;

  // Makes each row in view as high as its wrapped message needs at the column's width.
  void fitRowsInView();

 signals:
  // After every check, with the number of rows (import warnings included).
  void checked(int count);
  // Return or a double-click on a problem: its line (0-based).
  void problemActivated(int line);
  // "Neu einlesen".
  void reloadRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleCheck();
  // Once the view has its new size or rows (the next time events run).
  void fitRowsLater();
  void activate(const QModelIndex& index);

  DialogueListModel& list_;
  QString appDir_;
  std::shared_ptr<const mod::ModScripts> scripts_;
  std::function<std::string()> listFile_;
  bool fitPending_ = false;
  bool fitting_ = false;
};

}  // namespace pw

#pragma once
// Crash and power-loss recovery. While the list has unsaved changes or the code view hand edits, a
// copy of both is kept in the user's cache folder: written every minute, and after each undo step or
// edit at most every ten seconds. A clean end, a save or an undo back to the saved state removes it.
// A copy whose session holds no lock any more was left by a program that did not end cleanly; the
// next start offers it.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QLockFile;

namespace pw {

class MainWindow;
class Prompter;

// The folder the program keeps its copies in: "Wiederherstellung" in the user's cache folder.
QString RecoveryFolder();

class Recovery : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 60 * 1000;
  static constexpr int kStepGapMs = 10 * 1000;

  // Owned by whoever creates it, not by the window: it must end before the window it copies from.
  Recovery(const QString& folder, MainWindow& window, Prompter& prompter);
  // A clean end: the copy goes.
  ~Recovery() override;

  // Offers the copies of sessions that ended without cleaning up, newest first, until one is
  // restored; a discarded copy is removed, one not answered stays for the next start.
  void offerRestore();

  // This session's copy (empty before the first write).
  QString copyPath() const { return copyPath_; }
  // Writes the copy now when the list has unsaved changes.
  void writeNow();

 private:
  // The list or the code view changed between saved and unsaved.
  void onModifiedChanged();
  void onStep();
  bool ensureSession();
  void removeCopy();

  QString folder_;
  MainWindow& window_;
  Prompter& prompter_;
  QTimer period_;
  QTimer soon_;
  QElapsedTimer sinceWrite_;
  std::unique_ptr<QLockFile> lock_;
  QString copyPath_;
};

}  // namespace pw

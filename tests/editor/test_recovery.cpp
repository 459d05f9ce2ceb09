// The copy kept for crash recovery: whether its program still runs is told by the system's lock on
// its lock file, never by a process id (a new process may have its dead predecessor's), and the
// question names what the copy holds, an imported script too.

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QtTest>

#include "program/recovery.h"
#include "support/driving.h"

using namespace pw;
using namespace pw::test;

namespace {

const QByteArray kWirt = "<>Kopf: DIA_Wirt | Wirt | \r\n    <>\r\n:  :Ende von Kopf: \"DIA_Wirt\"\r\n<>\r\n";
const Lines kWirtLines = {"<>Kopf: DIA_Wirt | Wirt | ", "    <>", ":  :Ende von Kopf: \"DIA_Wirt\"", "<>"};

// A copy left by a session that ended without cleaning up: the list and the name of its file.
QString LeaveCopy(const QString& folder, const QString& file) {
  const QString base = folder + QStringLiteral("/20250101-120000-000-32");
  WriteAll(base + QStringLiteral(".dia"), kWirt);
  WriteAll(base + QStringLiteral(".datei"), file.toUtf8());
  return base;
}

// The caption as the window system shows it: "[*]" becomes "*" while the window is modified.
QString ShownCaption(const QWidget* w) {
  QString title = w->windowTitle();
  return title.replace(QStringLiteral("[*]"), w->isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT
 private slots:
  // The program killed, and the next one given its process id, as Wine does: the lock file names
  // this very process (written as the lock of the version before this one wrote it), yet no one holds
  // it, so the copy is offered.
  void lockNamingThisProcessIsStale() {
    QTemporaryDir copies;
    TestEditor t;
    const QString file = t.dir.filePath(QStringLiteral("wirt.dia"));
    WriteAll(file, QByteArray("<>\r\n"));
    const QString base = LeaveCopy(copies.path(), file);
    QByteArray thisProcess;
    {
      QLockFile written(copies.filePath(QStringLiteral("probe.lock")));
      QVERIFY(written.tryLock(0));
      thisProcess = ReadAll(copies.filePath(QStringLiteral("probe.lock")));
    }
    QVERIFY(thisProcess.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
    WriteAll(base + QStringLiteral(".lock"), thisProcess);

    t.prompter.choices.push_back(0);
    Recovery recovery(copies.path(), *Main(t), t.prompter);
    recovery.offerRestore();
    QCOMPARE(t.prompter.questions.size(), 1);
    QVERIFY2(t.prompter.questions.first().contains(QStringLiteral("\u201ewirt.dia\u201c vom ")),
             qPrintable(t.prompter.questions.first()));
    QCOMPARE(ListLines(t), kWirtLines);
    // Taken: the old copy and its lock are gone, and the restored list has a copy of its own.
    QVERIFY(!QFile::exists(base + QStringLiteral(".dia")));
    QVERIFY(!QFile::exists(base + QStringLiteral(".lock")));
    QVERIFY(QFile::exists(recovery.copyPath()));
  }

  // Another program holds the lock while it runs; when it is killed, the system lets go, and the
  // copy is offered at the next start.
  void lockHeldByAnotherProgramLastsAsLongAsItRuns() {
    QTemporaryDir copies;
    TestEditor t;
    const QString base = LeaveCopy(copies.path(), t.dir.filePath(QStringLiteral("wirt.dia")));
    QProcess holder;
    holder.setProgram(QStringLiteral("flock"));
    // --no-fork: the process started is the one that holds the lock, and the one killed.
    holder.setArguments({QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), base + QStringLiteral(".lock"),
                         QStringLiteral("sh"),
                         QStringLiteral("-c"), QStringLiteral("echo gehalten; exec sleep 600")});
    holder.start();
    QVERIFY2(holder.waitForStarted(), "flock (util-linux) does not start");
    QVERIFY2(holder.waitForReadyRead(10000), "flock does not take the lock");
    QCOMPARE(holder.readAllStandardOutput(), QByteArray("gehalten\n"));
    {
      Recovery recovery(copies.path(), *Main(t), t.prompter);
      recovery.offerRestore();
      QVERIFY(t.prompter.questions.isEmpty());
    }
    holder.kill();
    QVERIFY(holder.waitForFinished());
    t.prompter.choices.push_back(1);  // "Verwerfen"
    Recovery recovery(copies.path(), *Main(t), t.prompter);
    recovery.offerRestore();
    QCOMPARE(t.prompter.questions.size(), 1);
    QVERIFY(!QFile::exists(base + QStringLiteral(".dia")));
    QVERIFY(!QFile::exists(base + QStringLiteral(".lock")));
    QCOMPARE(ListLines(t), Lines{"<>"});
  }

  // An imported script, changed and never saved: the question names the script, and the restored
  // list is named and saved as the import was.
  void importedScriptIsNamedInTheQuestion() {
    QTemporaryDir copies;
    QTemporaryDir scripts;
    const QString script = scripts.filePath(QStringLiteral("DIA_Hedda.d"));
    WriteAll(script, "instance DIA_Hedda (C_INFO)\r\n{\r\n\tnpc = Hedda;\r\n};\r\n");
    QString left;
    {
      TestEditor first;
      MainWindow* w = Main(first);
      w->show();
      QVERIFY(QTest::qWaitForWindowActive(w));
      first.prompter.openAnswers.push_back(script);
      QTest::mouseClick(w->listMenuButton, Qt::LeftButton);
      QTRY_VERIFY(w->listFileMenu->isVisible());
      QTest::mouseClick(w->listFileMenu, Qt::LeftButton, {},
                        w->listFileMenu->actionGeometry(w->importScriptAction).center());
      QTRY_COMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 DIA_Hedda.d"));
      Recovery recovery(copies.path(), *w, first.prompter);
      ClickRow(first, 0);
      QTest::keyClick(w->listPage->dialogueList, Qt::Key_Delete);
      QVERIFY(w->listModified());
      QVERIFY(QFile::exists(recovery.copyPath()));
      // As a killed program leaves it: the files under a name no running program holds.
      left = copies.filePath(QStringLiteral("20250101-120000-000-32"));
      const QString own = recovery.copyPath().chopped(4);
      for (const QString& suffix : {QStringLiteral(".dia"), QStringLiteral(".datei"), QStringLiteral(".skript")}) {
        QVERIFY2(QFile::copy(own + suffix, left + suffix), qPrintable(own + suffix));
      }
    }

    TestEditor t;
    t.prompter.choices.push_back(0);
    MainWindow* w = Main(t);
    Recovery recovery(copies.path(), *w, t.prompter);
    recovery.offerRestore();
    QCOMPARE(t.prompter.questions.size(), 1);
    QVERIFY2(t.prompter.questions.first().contains(
                 QStringLiteral("\u00c4nderungen an \u201eDIA_Hedda.d\u201c (importiert) vom ")),
             qPrintable(t.prompter.questions.first()));
    QCOMPARE(ShownCaption(w), QStringLiteral("Plauderwerk V1.3 \u2013 DIA_Hedda.d*"));
    QCOMPARE(w->importedFrom(), script);
    // "Speichern unter…" offers the script's name as a list, beside the script.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->listPage->dialogueList, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.prompter.offeredNames.last(), QFileInfo(script).dir().filePath(QStringLiteral("DIA_Hedda.dia")));
    QVERIFY(!QFile::exists(left + QStringLiteral(".skript")));
  }
};

QTEST_MAIN(RecoveryTest)
#include "test_recovery.moc"

// The first start after ./run on a fresh clone: the script ./run calls puts the example NPC lists
// beside the program it built when none are there, so that the editor starts on them without the two
// warnings about missing lists; a folder with lists of its own is left alone, and the editor's own
// first start without lists still warns.

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include "forms/header_dialog.h"
#include "program/editor.h"
#include "support/test_support.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::TestEditor;
using pw::test::WriteAll;

namespace {

const QString kSource = QStringLiteral(PW_TEST_DATA "/../..");
const QStringList kLists = {QStringLiteral("Npc_Instancen.GothicList"),
                            QStringLiteral("Npc_voices.GothicList"), QStringLiteral("Npc_Pfade.GothicList")};

// Runs the script as ./run does, for `folder`; a script that cannot start fails the test loudly.
void PlaceExampleLists(const QString& folder) {
  QProcess process;
  process.start(QStringLiteral("bash"),
                {kSource + QStringLiteral("/scripts/place-example-lists.sh"), folder});
  if (!process.waitForStarted()) qFatal("bash startet nicht");
  QVERIFY(process.waitForFinished(30000));
  QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
           process.readAllStandardError().constData());
}

QStringList Entries(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

}  // namespace

class FirstRunTest : public QObject {
  Q_OBJECT

 private slots:
  // A build folder without lists gets the three examples, byte for byte, and the editor started there
  // has nothing to warn about and offers the examples' NPCs.
  void freshBuildStartsOnTheExamples() {
    TestEditor t(false);
    PlaceExampleLists(t.dir.path());
    for (const QString& list : kLists) {
      const QByteArray example = ReadAll(kSource + QStringLiteral("/examples/") + list);
      QVERIFY(!example.isEmpty());
      QCOMPARE(ReadAll(t.dir.filePath(list)), example);
    }
    t.editor = Startup(t.appDir(), t.prompter);
    QCOMPARE(t.prompter.messages, QStringList());
    QCOMPARE(t.prompter.errors, QStringList());
    auto* npcBox = t.editor->headerDialog->findChild<QComboBox*>(QStringLiteral("comboNPCName"));
    QVERIFY(npcBox != nullptr);
    QVERIFY(npcBox->findText(QStringLiteral("Wirt")) >= 0);
  }

  // Lists of the user's own, even one of the three, stay as they are and get no examples beside them;
  // a second run changes nothing either.
  void ownListsAreLeftAlone_data() {
    QTest::addColumn<QStringList>("own");
    QTest::newRow("names only") << QStringList{kLists[0]};
    QTest::newRow("paths only") << QStringList{kLists[2]};
    QTest::newRow("all three") << kLists;
  }

  void ownListsAreLeftAlone() {
    QFETCH(QStringList, own);
    QTemporaryDir dir;
    for (const QString& list : own) WriteAll(dir.filePath(list), "Eigener_Npc\r\n");
    const QStringList before = Entries(dir.path());
    PlaceExampleLists(dir.path());
    QCOMPARE(Entries(dir.path()), before);
    for (const QString& list : own) QCOMPARE(ReadAll(dir.filePath(list)), QByteArray("Eigener_Npc\r\n"));
  }

  void placingTwiceChangesNothing() {
    QTemporaryDir dir;
    PlaceExampleLists(dir.path());
    WriteAll(dir.filePath(kLists[1]), "7\r\n");  // the user edits a list afterwards
    PlaceExampleLists(dir.path());
    QCOMPARE(Entries(dir.path()), QStringList({kLists[0], kLists[2], kLists[1]}));
    QCOMPARE(ReadAll(dir.filePath(kLists[1])), QByteArray("7\r\n"));
  }

  // The program itself still greets a folder without lists with its two warnings.
  void withoutListsTheProgramStillWarns() {
    TestEditor t;
    QCOMPARE(t.prompter.messages.size(), 2);
    QVERIFY(t.prompter.messages[0].startsWith(QStringLiteral("Sie haben keine Npc Instanz Liste")));
    QVERIFY(t.prompter.messages[1].startsWith(QStringLiteral("Sie haben keine Npc Voice Liste")));
  }
};

QTEST_MAIN(FirstRunTest)
#include "test_first_run.moc"

// Where the editor keeps Options.ini and the NPC lists: beside the program when it may write there
// (a portable copy), else in the user's configuration folder (an installed program); the NPC viewer
// is started from beside the program either way.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include "program/data_dir.h"
#include "program/editor.h"
#include "forms/header_dialog.h"
#include "support/test_support.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::ScriptedPrompter;
using pw::test::WriteAll;

namespace {

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList NpcNames(Editor& editor) {
  auto* box = editor.headerDialog->findChild<QComboBox*>(QStringLiteral("comboNPCName"));
  QStringList items;
  for (int i = 0; box != nullptr && i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The user's configuration folder inside a temporary home, for one test.
struct ConfigHome {
  ConfigHome() {
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("Plauderwerk"));
  }
  ~ConfigHome() { qunsetenv("XDG_CONFIG_HOME"); }
  QString configDir() const { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }
  QTemporaryDir home;
};

const WritableTest kNotWritable = [](const QString&) { return false; };

}  // namespace

class DataDirTest : public QObject {
  Q_OBJECT
 private slots:
  void chosenByTheProgramFolder_data() {
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("configDir");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");
    const QString program = QStringLiteral("/opt/plauderwerk");
    const QString config = QStringLiteral("/home/held/.config/Plauderwerk");
    QTest::newRow("writable") << program << config << true << program + "/";
    QTest::newRow("writable, with separator") << program + "/" << config << true << program + "/";
    QTest::newRow("not writable") << program << config << false << config + "/";
    QTest::newRow("not writable, no home") << program << QString() << false << program + "/";
  }
  void chosenByTheProgramFolder() {
    QFETCH(QString, programDir);
    QFETCH(QString, configDir);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    QStringList asked;
    const QString chosen = DataDir(programDir, configDir, [&](const QString& dir) {
      asked << dir;
      return writable;
    });
    QCOMPARE(chosen, expected);
    if (!configDir.isEmpty()) QCOMPARE(asked, QStringList{programDir});
  }

  void writabilityIsTriedNotReadFromTheBits() {
    QTemporaryDir dir;
    QVERIFY(CanCreateFilesIn(dir.path()));
    QVERIFY(CanCreateFilesIn(dir.path() + "/"));
    QCOMPARE(Entries(dir.path()), QStringList());  // the probe is gone again
    QVERIFY(!CanCreateFilesIn(dir.filePath(QStringLiteral("fehlt"))));
    QVERIFY(!CanCreateFilesIn(QString()));
    // The tests run as root, whom permission bits do not stop; /proc takes no new file from anyone.
    QVERIFY(!CanCreateFilesIn(QStringLiteral("/proc")));
    ConfigHome home;
    QCOMPARE(DataDir(QStringLiteral("/proc/"), home.configDir()), home.configDir() + "/");
  }

  void installedProgramKeepsItsDataInTheConfigFolder() {
    ConfigHome home;
    QTemporaryDir program;
    const QString dataDir = DataDir(program.path(), home.configDir(), kNotWritable);
    QCOMPARE(dataDir, home.home.path() + "/Plauderwerk/");
    QVERIFY(!QFileInfo::exists(dataDir));
    {
      ScriptedPrompter prompter;
      auto editor = Startup(dataDir, prompter);
      QCOMPARE(editor->AppDir, dataDir);
      QCOMPARE(prompter.messages.size(), 2);  // no lists there yet: both warnings
      QVERIFY(prompter.errors.isEmpty());
      // The viewer is not looked for among the settings.
      QCOMPARE(QFileInfo(editor->viewerPath).absolutePath() + "/", ProgramDir());
      QVERIFY(!QFileInfo::exists(dataDir));  // made on the first write, not before
      editor->settings.SearchHeads = 0;
      editor.reset();  // the program's end writes the settings
      QVERIFY(prompter.errors.isEmpty());
    }
    QVERIFY(ReadAll(dataDir + "Options.ini").contains("SearchHeads=0\r\n"));
    QCOMPARE(Entries(program.path()), QStringList());  // nothing beside the program

    // The next start reads the settings and the lists from there.
    WriteAll(dataDir + "Npc_Instancen.GothicList", "Wirt\r\nBauer\r\n");
    WriteAll(dataDir + "Npc_voices.GothicList", "5\r\n2\r\n");
    WriteAll(dataDir + "Npc_Pfade.GothicList", "Wirt.d\r\nBauer.d\r\n");
    ScriptedPrompter prompter;
    auto editor = Startup(dataDir, prompter);
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(editor->settings.SearchHeads, 0);
    QCOMPARE(NpcNames(*editor), (QStringList{"Bauer", "Wirt"}));
    QCOMPARE(editor->LookupVoice("bauer"), std::string("2"));
  }

  void portableCopyKeepsItsDataBesideTheProgram() {
    ConfigHome home;
    QTemporaryDir program;
    WriteAll(program.filePath(QStringLiteral("Npc_Instancen.GothicList")), "Torwache\r\n");
    const QString dataDir = DataDir(program.path(), home.configDir());
    QCOMPARE(dataDir, program.path() + "/");
    {
      ScriptedPrompter prompter;
      auto editor = Startup(dataDir, prompter);
      QCOMPARE(NpcNames(*editor), QStringList{"Torwache"});
    }
    QVERIFY(QFileInfo::exists(program.filePath(QStringLiteral("Options.ini"))));
    QCOMPARE(Entries(home.home.path()), QStringList());
  }

  void configFolderThatCannotBeMadeGivesTheWriteError() {
    ConfigHome home;
    // A file where the folder should go.
    WriteAll(home.home.filePath(QStringLiteral("Plauderwerk")), "kein Ordner");
    const QString dataDir = DataDir(QStringLiteral("/opt/plauderwerk"), home.configDir(), kNotWritable);
    ScriptedPrompter prompter;
    auto editor = Startup(dataDir, prompter);
    editor.reset();
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors[0].startsWith(QStringLiteral("In ")) &&
                 prompter.errors[0].endsWith(QStringLiteral("kann nicht geschrieben werden")),
             qPrintable(prompter.errors[0]));
    QCOMPARE(ReadAll(home.home.filePath(QStringLiteral("Plauderwerk"))), QByteArray("kein Ordner"));
  }
};

QTEST_MAIN(DataDirTest)
#include "test_data_dir.moc"

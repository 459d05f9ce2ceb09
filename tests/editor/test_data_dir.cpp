// Where the editor keeps Options.ini and the NPC lists: an installed program in the user's
// configuration folder, whoever runs it; a portable copy beside itself when it may write there, else
// there too. The NPC viewer is started from beside the program either way.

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

// Lists every entry of dir, hidden and system ones included but without . and .., so an empty
// result means the folder holds nothing at all; the tests use it to show that nothing was written
// beside the program or into the home.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Collects the item texts of the header dialog's NPC box, which Startup fills from the NPC list;
// the null check runs before each count, so a missing box gives an empty list rather than a crash.
QStringList NpcNames(Editor& editor) {
  auto* box = editor.headerDialog->findChild<QComboBox*>(QStringLiteral("comboNPCName"));
  QStringList items;
  for (int i = 0; box != nullptr && i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The user's configuration folder inside a temporary home, for one test.
struct ConfigHome {
  // Points XDG_CONFIG_HOME at the temporary home and sets the application name, so
  // AppConfigLocation resolves below the temporary home instead of the real user's folder; both
  // must be in place before configDir is asked.
  ConfigHome() {
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("Plauderwerk"));
  }
  // Unsetting the variable keeps one test's home from leaking into the next; the QTemporaryDir
  // member is removed afterwards with everything written into it.
  ~ConfigHome() { qunsetenv("XDG_CONFIG_HOME"); }
  // Asked on each call, not stored, so it follows the environment as it stands; it comes back
  // without a separator, which is why the tests append "/" when comparing with DataDir.
  QString configDir() const { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }
  QTemporaryDir home;
};

// A writability test that refuses every folder, forcing the choice away from the program folder
// whatever the real permissions are.
const WritableTest kNotWritable = [](const QString&) { return false; };

}  // namespace

class DataDirTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives the program folder, the configuration folder, whether the program counts as
  // installed, the probe's answer and the folder DataDir must return; every expected value ends in
  // exactly one separator, even when the input already has one.
  void chosenByTheProgramFolder_data() {
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("configDir");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");
    const QString program = QStringLiteral("/opt/plauderwerk");
    const QString config = QStringLiteral("/home/held/.config/Plauderwerk");
    QTest::newRow("portable, writable") << program << config << false << true << program + "/";
    QTest::newRow("portable, writable, with separator") << program + "/" << config << false << true << program + "/";
    QTest::newRow("portable, not writable") << program << config << false << false << config + "/";
    // Root, an administrator, the installer's "Plauderwerk ausführen": the folder is writable.
    QTest::newRow("installed, writable") << program << config << true << true << config + "/";
    QTest::newRow("installed, not writable") << program << config << true << false << config + "/";
    // With no configuration folder known and an unwritable program folder, the program folder is
    // still returned rather than an empty path.
    QTest::newRow("not writable, no home") << program << QString() << false << false << program + "/";
  }
  void chosenByTheProgramFolder() {
    QFETCH(QString, programDir);
    QFETCH(QString, configDir);
    QFETCH(bool, installed);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    QStringList asked;
    // The probe records each folder it is asked about and answers with the row's value; installed
    // rows may not ask at all, so asked may stay empty.
    const QString chosen = DataDir(programDir, configDir, installed, [&](const QString& dir) {
      asked << dir;
      return writable;
    });
    QCOMPARE(chosen, expected);
    // Only the program folder may ever be probed; the configuration folder is never tested for
    // writability.
    for (const QString& dir : asked) QCOMPARE(dir, programDir);
  }

  // Installed: below the system's folders for programs (in their letter case rules), or beside what
  // only an installation leaves there.
  void installedIsToldByTheFolder_data() {
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QStringList>("systemFolders");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("installed");
    const QStringList posix{"/usr", "/bin", "/sbin", "/lib", "/lib64"};
    const QStringList windows{"C:/Program Files", "C:/Program Files (x86)"};
    QTest::newRow("/usr/bin") << "/usr/bin" << posix << false << true;
    QTest::newRow("/usr/bin/") << "/usr/bin/" << posix << false << true;
    QTest::newRow("/usr/lib/plauderwerk") << "/usr/lib/plauderwerk/" << posix << false << true;
    QTest::newRow("/usr/local/bin") << "/usr/local/bin" << posix << false << true;
    QTest::newRow("/bin") << "/bin" << posix << false << true;
    // Sharing the text "/usr" is not enough: the match is on whole path components.
    QTest::newRow("/usrx/bin") << "/usrx/bin" << posix << false << false;
    QTest::newRow("/opt/plauderwerk") << "/opt/plauderwerk" << posix << false << false;
    QTest::newRow("a home") << "/home/held/plauderwerk" << posix << false << false;
    // POSIX rows are case sensitive, so "/USR" is not "/usr".
    QTest::newRow("/USR/bin, letter case counts") << "/USR/bin" << posix << false << false;
    QTest::newRow("Program Files") << "C:/Program Files/Plauderwerk" << windows << true << true;
    QTest::newRow("program files") << "c:/PROGRAM FILES/Plauderwerk" << windows << true << true;
    QTest::newRow("Program Files (x86)") << "C:/Program Files (x86)/Plauderwerk" << windows << true << true;
    // A longer folder name that merely starts with "Program Files" does not count.
    QTest::newRow("Program Files Extra") << "C:/Program Files Extra/Plauderwerk" << windows << true << false;
    QTest::newRow("a game folder") << "D:/Spiele/Gothic/Plauderwerk" << windows << true << false;
  }
  void installedIsToldByTheFolder() {
    QFETCH(QString, programDir);
    QFETCH(QStringList, systemFolders);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, installed);
    // The third member, the files an installation leaves, stays empty here, so only the folder
    // list decides.
    const InstallMarks marks{systemFolders, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive, {}};
    QCOMPARE(IsInstalled(programDir, marks), installed);
  }

  void installedIsToldByWhatTheInstallationLeft() {
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("Plauderwerk"));
    QVERIFY(QDir().mkpath(program));
    // No system folders are given, so only the marker file decides: the folder counts as installed
    // once installiert.txt exists in it, as the checks before and after WriteAll show.
    const InstallMarks marks{{}, Qt::CaseSensitive, {QStringLiteral("installiert.txt")}};
    QVERIFY(!IsInstalled(program, marks));
    WriteAll(program + QStringLiteral("/installiert.txt"), "");
    QVERIFY(IsInstalled(program, marks));
#ifndef Q_OS_WIN
    // This system's own marks: bin/ beside the package's share/plauderwerk/, under any prefix.
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    // A usr/bin below the temporary root shows that this system's marks look at a sibling
    // share/plauderwerk folder, not at the absolute prefix.
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(!IsInstalled(bin, ThisSystemsInstallMarks()));
    QCOMPARE(ExamplesDir(bin), QString());
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("usr/share/plauderwerk/examples"))));
    QVERIFY(IsInstalled(bin, ThisSystemsInstallMarks()));
    // Given a folder with a trailing separator, ExamplesDir returns the examples folder with one
    // as well.
    QCOMPARE(ExamplesDir(bin + "/"), root.filePath(QStringLiteral("usr/share/plauderwerk/examples/")));
    // The real /usr/bin counts as installed through the system folder list alone.
    QVERIFY(IsInstalled(QStringLiteral("/usr/bin"), ThisSystemsInstallMarks()));
#endif
  }

  void writabilityIsTriedNotReadFromTheBits() {
    QTemporaryDir dir;
    QVERIFY(CanCreateFilesIn(dir.path()));
    QVERIFY(CanCreateFilesIn(dir.path() + "/"));
    // The probe file must be removed again, else every start would leave a file in the program
    // folder.
    QCOMPARE(Entries(dir.path()), QStringList());  // the probe is gone again
    // A missing folder and an empty path both count as not writable; the probe does not create the
    // folder.
    QVERIFY(!CanCreateFilesIn(dir.filePath(QStringLiteral("fehlt"))));
    QVERIFY(!CanCreateFilesIn(QString()));
    // The tests run as root, whom permission bits do not stop; /proc takes no new file from anyone.
    QVERIFY(!CanCreateFilesIn(QStringLiteral("/proc")));
    ConfigHome home;
    // Without a probe argument DataDir uses the real test; /proc refuses the file, so a portable
    // copy there keeps its data in the configuration folder.
    QCOMPARE(DataDir(QStringLiteral("/proc/"), home.configDir(), false), home.configDir() + "/");
  }

  void installedProgramKeepsItsDataInTheConfigFolder() {
    ConfigHome home;
    QTemporaryDir program;
    // Not installed but refused by kNotWritable, so the data goes to the configuration folder.
    const QString dataDir = DataDir(program.path(), home.configDir(), false, kNotWritable);
    QCOMPARE(dataDir, home.home.path() + "/Plauderwerk/");
    QVERIFY(!QFileInfo::exists(dataDir));
    {
      ScriptedPrompter prompter;
      auto editor = Startup(dataDir, prompter);
      QCOMPARE(editor->AppDir, dataDir);
      // One warning for each missing list; no error, since nothing has been written yet.
      QCOMPARE(prompter.messages.size(), 2);  // no lists there yet: both warnings
      QVERIFY(prompter.errors.isEmpty());
      // The viewer is not looked for among the settings.
      QCOMPARE(QFileInfo(editor->viewerPath).absolutePath() + "/", ProgramDir());
      QVERIFY(!QFileInfo::exists(dataDir));  // made on the first write, not before
      // Changing a setting and then destroying the editor triggers the write of Options.ini; the
      // configuration folder is created only then.
      editor->settings.SearchHeads = 0;
      editor.reset();  // the program's end writes the settings
      QVERIFY(prompter.errors.isEmpty());
    }
    // Settings lines end in CRLF.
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
    // The file lists Wirt first, yet the box shows Bauer first: the NPC names are sorted.
    QCOMPARE(NpcNames(*editor), (QStringList{"Bauer", "Wirt"}));
    QCOMPARE(editor->LookupVoice("bauer"), std::string("2"));
  }

  // Root, an administrator, or the installer's last page: the installed program's folder is
  // writable, and still nothing goes there; the first-start notes name the folder the lists belong in.
  void installedProgramWritesNothingBesideItselfWithAnyRights() {
    ConfigHome home;
    QTemporaryDir program;
    QVERIFY(CanCreateFilesIn(program.path()));
    // Installed, and the real probe says the folder is writable, yet the configuration folder is
    // chosen.
    const QString dataDir = DataDir(program.path(), home.configDir(), true);
    QCOMPARE(dataDir, home.configDir() + "/");
    {
      ScriptedPrompter prompter;
      auto editor = Startup(dataDir, prompter);
      QCOMPARE(prompter.messages.size(), 2);
      // The note gives the folder in native separators followed by CRLF, then the instruction
      // naming the list's file.
      const QString folder = QStringLiteral("Ihr Ordner: ") + QDir::toNativeSeparators(home.configDir()) + "\r\n";
      QVERIFY2(prompter.messages[0].contains(folder + QStringLiteral("Legen Sie die Liste dort als "
                                                                     "Npc_Instancen.GothicList ab.")),
               qPrintable(prompter.messages[0]));
      QVERIFY2(prompter.messages[1].contains(folder + QStringLiteral("Legen Sie die Liste dort als "
                                                                     "Npc_voices.GothicList ab.")),
               qPrintable(prompter.messages[1]));
      QVERIFY(!prompter.messages[0].contains(program.path()));
    }
    // Options.ini is written at the end even with no setting changed, and only into the
    // configuration folder.
    QVERIFY(QFileInfo::exists(dataDir + "Options.ini"));
    QCOMPARE(Entries(program.path()), QStringList());
  }

  void portableCopyKeepsItsDataBesideTheProgram() {
    ConfigHome home;
    QTemporaryDir program;
    // A list placed beside the program before the start shows that Startup reads from there.
    WriteAll(program.filePath(QStringLiteral("Npc_Instancen.GothicList")), "Torwache\r\n");
    const QString dataDir = DataDir(program.path(), home.configDir(), false);
    QCOMPARE(dataDir, program.path() + "/");
    {
      ScriptedPrompter prompter;
      auto editor = Startup(dataDir, prompter);
      QCOMPARE(NpcNames(*editor), QStringList{"Torwache"});
    }
    QVERIFY(QFileInfo::exists(program.filePath(QStringLiteral("Options.ini"))));
    // Not even the Plauderwerk folder is created in the home.
    QCOMPARE(Entries(home.home.path()), QStringList());
  }

  void configFolderThatCannotBeMadeGivesTheWriteError() {
    ConfigHome home;
    // A file where the folder should go.
    WriteAll(home.home.filePath(QStringLiteral("Plauderwerk")), "kein Ordner");
    const QString dataDir = DataDir(QStringLiteral("/opt/plauderwerk"), home.configDir(), false, kNotWritable);
    ScriptedPrompter prompter;
    auto editor = Startup(dataDir, prompter);
    // Destroying the editor tries the settings write; exactly one error must follow, and its text
    // must start with "In " and end with the cannot-be-written phrase.
    editor.reset();
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors[0].startsWith(QStringLiteral("In ")) &&
                 prompter.errors[0].endsWith(QStringLiteral("kann nicht geschrieben werden")),
             qPrintable(prompter.errors[0]));
    // The blocking file keeps its content: the failed write does not replace it.
    QCOMPARE(ReadAll(home.home.filePath(QStringLiteral("Plauderwerk"))), QByteArray("kein Ordner"));
  }
};

// QTEST_MAIN creates the application object on which ConfigHome sets the application name.
QTEST_MAIN(DataDirTest)
#include "test_data_dir.moc"

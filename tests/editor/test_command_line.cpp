// The editor's command line: a file named there opens in the real window as "Öffnen" or
// "Importieren…" opens it, messages included; the built programs answer --help and --version with
// the files their manual pages are made from; the editor finds the NPC viewer beside itself or
// where the package installs it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "list/dialogue_list_model.h"
#include "program/command_line.h"
#include "program/editor.h"
#include "support/test_support.h"
#include "window/main_window.h"

using namespace pw;
using pw::test::ReadAll;
using pw::test::TestEditor;
using pw::test::WriteAll;

namespace {

// Fixture folder and source tree, both fixed at build time; the help.txt files under the source
// tree are the expected --help output.
const QString kData = QStringLiteral(PW_TEST_DATA);
const QString kSource = QStringLiteral(PW_SOURCE_DIR);

// Reads the list model behind the main window as raw lines, so the command-line open and the menu
// open can be compared line for line.
std::vector<std::string> Lines(const TestEditor& t) { return t.editor->mainWindow->model()->lines(); }

// Outcome of one child run from RunProgram; stdout and stderr are kept apart so a test can demand
// that stdout stays empty.
struct Run {
  bool exited = false;  // ended by itself, not by a signal (an abort) or the timeout
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the program with exactly the given environment and waits up to 60 seconds, killing it on
// timeout so a hanging child cannot stall the suite.
Run RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, args);
  // A child that cannot start fails the test loudly instead of looking like a wrong answer.
  if (!process.waitForStarted()) qFatal("%s startet nicht", qPrintable(program));
  const bool finished = process.waitForFinished(60000);
  if (!finished) process.kill();
  // exited is true only if the child finished in time and was not ended by a signal, so a crash
  // and a timeout both read as not exited; output is read after the wait or the kill.
  return {finished && process.exitStatus() == QProcess::NormalExit, process.exitCode(),
          process.readAllStandardOutput(), process.readAllStandardError()};
}

// Makes a minimal shell script with owner read, write and execute rights, creating missing parent
// folders first, so the viewer lookup has a real executable file to find.
void MakeExecutable(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  WriteAll(path, "#!/bin/sh\n");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the arguments after the program name, the file expected and the problem
  // expected; an empty problem means the line is accepted. Once a problem is set the file is
  // expected empty, even when a name was given.
  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("problem");
    QTest::newRow("nothing") << QStringList{} << QString() << QString();
    QTest::newRow("a list") << QStringList{"A.dia"} << "A.dia" << QString();
    QTest::newRow("a script") << QStringList{"/tmp/DIA_Wirt.d"} << "/tmp/DIA_Wirt.d" << QString();
    // After "--" a name that starts with a dash is a file, not an option.
    QTest::newRow("after --") << QStringList{"--", "-reverse.dia"} << "-reverse.dia" << QString();
    QTest::newRow("--help after --") << QStringList{"--", "--help"} << "--help" << QString();
    // A trailing "--" with nothing after it leaves the file already given.
    QTest::newRow("file, then --") << QStringList{"A.dia", "--"} << "A.dia" << QString();
    QTest::newRow("unknown option") << QStringList{"-x"} << QString() << "unbekannte Option -x";
    // --help is accepted only on its own; beside a file it counts as an unknown option.
    QTest::newRow("--help with a file")
        << QStringList{"--help", "A.dia"} << QString() << "unbekannte Option --help";
    QTest::newRow("two files") << QStringList{"A.dia", "B.dia"} << QString() << "nur eine Datei auf einmal";
    // "--" does not open room for a second file.
    QTest::newRow("two, one after --")
        << QStringList{"A.dia", "--", "B.dia"} << QString() << "nur eine Datei auf einmal";
    QTest::newRow("empty name") << QStringList{""} << QString() << "leerer Dateiname";
    // Qt's own options are passed over, with their values.
    QTest::newRow("Qt's options") << QStringList{"-style", "fusion",     "-reverse",
                                                 "A.dia",  "--platform", "offscreen"}
                                  << "A.dia" << QString();
    QTest::newRow("Qt's option with =") << QStringList{"-style=fusion", "A.dia"} << "A.dia" << QString();
    // -display and -name take the values ":1" and "pw", -nograb takes none, so no word is left
    // over as a file.
    QTest::newRow("X11's options") << QStringList{"-display", ":1", "-name", "pw", "-nograb"} << QString()
                                   << QString();
    // "B.dia" is taken as the value of -qwindowtitle, so only "A.dia" is the file.
    QTest::newRow("a value that looks like a file")
        << QStringList{"-qwindowtitle", "B.dia", "A.dia"} << "A.dia" << QString();
    QTest::newRow("Qt's option without its value")
        << QStringList{"A.dia", "-style"} << QString() << "Option -style ohne Wert";
    QTest::newRow("unknown beside Qt's")
        << QStringList{"-platform", "offscreen", "--bogus"} << QString() << "unbekannte Option --bogus";
    // The "=value" form is accepted only on options that take a value.
    QTest::newRow("= on an option without it")
        << QStringList{"-reverse=1"} << QString() << "unbekannte Option -reverse=1";
  }

  // The program name is put first because ParseCommandLine takes the whole argument list, program
  // name included.
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, problem);
    const CommandLine line = ParseCommandLine(QStringList{"plauderwerk"} + arguments);
    QCOMPARE(line.file, file);
    QCOMPARE(line.problem, problem);
  }

  // Qt would take "-reverse" for its own option even after "--": it sees only what comes before.
  void dashesAreKeptFromQt_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("forQt");
    QTest::newRow("after --") << QStringList{"-style", "fusion", "--", "-reverse"} << 3;
    QTest::newRow("no --") << QStringList{"-style", "fusion", "A.dia"} << 4;
    QTest::newRow("-- as a value") << QStringList{"-qwindowtitle", "--", "--", "-reverse"} << 3;
  }

  void dashesAreKeptFromQt() {
    QFETCH(QStringList, arguments);
    QFETCH(int, forQt);
    const CommandLine line = ParseCommandLine(QStringList{"plauderwerk"} + arguments);
    QCOMPARE(line.problem, QString());
    QCOMPARE(line.qtArgumentCount, forQt);
  }

  // The file opens in the real window exactly as the menu opens it after its file dialog: the same
  // lines in the list, the same messages.
  void fileOpensAsTheMenuOpensIt_data() {
    // Each row names a file in the scratch folder, whether it goes through "Importieren…" rather
    // than "Öffnen", the expected first list line and the expected error count.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fixture");  // copied to `name` in the scratch folder; empty: missing
    QTest::addColumn<bool>("imports");
    QTest::addColumn<QString>("firstLine");  // of the list afterwards
    QTest::addColumn<int>("errors");
    const QString list = kData + "/convert/worked_example/input.dia";
    const QString script = kData + "/convert/worked_example/expected.d";
    // The first line the worked example gives as a list, whether it was opened as a list or
    // imported as a script.
    const QString head = QStringLiteral("<>Kopf: DIA_Wirt_Hallo | Wirt | important | \"Hallo!\" | ");
    QTest::newRow("list") << "Wirt.dia" << list << false << head << 0;
    // A list opens whatever its extension; only the menu entry decides list or script.
    QTest::newRow("list without .dia") << "Wirt.liste" << list << false << head << 0;
    QTest::newRow("script") << "DIA_Wirt.d" << script << true << head << 0;
    QTest::newRow("script .D") << "DIA_WIRT.D" << script << true << head << 0;
    // A missing file leaves the list at the bare "<>" line and reports one error.
    QTest::newRow("missing list") << "fehlt.dia" << QString() << false << "<>" << 1;
    QTest::newRow("missing script") << "fehlt.d" << QString() << true << "<>" << 1;
  }

  // Two separate editors: one opens the file through OpenFromCommandLine on a shown window, the
  // other through the menu action with the file dialog answered by the prompter. Their lists and
  // errors must then match.
  void fileOpensAsTheMenuOpensIt() {
    QFETCH(QString, name);
    QFETCH(QString, fixture);
    QFETCH(bool, imports);
    QFETCH(QString, firstLine);
    QFETCH(int, errors);

    TestEditor fromCommandLine;
    const QString file = fromCommandLine.dir.filePath(name);
    if (!fixture.isEmpty()) QVERIFY(QFile::copy(fixture, file));
    MainWindow* window = fromCommandLine.editor->mainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Counts the messages already there at start-up, so only those the open adds are checked:
    // there must be none.
    const int messagesBefore = fromCommandLine.prompter.messages.size();
    OpenFromCommandLine(*window, file);

    TestEditor fromMenu;
    fromMenu.prompter.openAnswers.push_back(file);
    (imports ? fromMenu.editor->mainWindow->importScriptAction : fromMenu.editor->mainWindow->openListAction)
        ->trigger();
    // The answer has been used up, which proves the menu path really asked for a file.
    QVERIFY(fromMenu.prompter.openAnswers.empty());

    const std::vector<std::string> lines = Lines(fromCommandLine);
    QCOMPARE(lines, Lines(fromMenu));
    // The list is never empty here: even after a failed open it holds "<>".
    QCOMPARE(QString::fromStdString(lines.front()), firstLine);
    // The list view shows the lines.
    QCOMPARE(window->model()->rowCount(), static_cast<int>(lines.size()));
    QCOMPARE(fromCommandLine.prompter.errors.size(), errors);
    QCOMPARE(fromCommandLine.prompter.errors, fromMenu.prompter.errors);
    QCOMPARE(fromCommandLine.prompter.messages.size(), messagesBefore);
    // Only the first error's wording is checked; the rest must match the menu path.
    if (errors > 0)
      QVERIFY(
          fromCommandLine.prompter.errors[0].contains(QStringLiteral(" kann nicht ge\u00f6ffnet werden. ")));
    // The next "Öffnen" or "Importieren…" starts where the file was: at the file that opened, in
    // the folder of one that is missing.
    window->show();
    (imports ? window->importScriptAction : window->openListAction)->trigger();
    // The name the next open dialog offers is the file after a successful open and the scratch
    // folder after a missing one.
    QCOMPARE(fromCommandLine.prompter.offeredNames.last(),
             fixture.isEmpty() ? fromCommandLine.dir.path() : file);
  }

  // --help prints the file the manual page is made from; --version the version. No display needed.
  void helpAndVersion_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("editor --help") << PW_EDITOR_EXE << "--help"
                                   << ReadAll(kSource + "/src/editor/program/help.txt");
    QTest::newRow("editor --version") << PW_EDITOR_EXE << "--version" << QByteArray("plauderwerk 1.3\n");
    QTest::newRow("viewer --help") << PW_NPC_EXE << "--help" << ReadAll(kSource + "/src/tools/npc/help.txt");
    QTest::newRow("viewer --version") << PW_NPC_EXE << "--version" << QByteArray("npc 1.3\n");
  }

  // The display variables are removed, so --help and --version must be answered before any window
  // system is needed; the exit code must be 0 and stdout must equal the file byte for byte.
  void helpAndVersion() {
    QFETCH(QString, program);
    QFETCH(QString, argument);
    QFETCH(QByteArray, expected);
    // Guards against an empty expected value, which would let a program that prints nothing pass.
    QVERIFY(!expected.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {argument});
    QVERIFY2(process.waitForStarted(), qPrintable(program));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), expected);
  }

  // Told before Qt starts: the same answer with a display and without one.
  void wrongCommandLineEndsWithTwoAndTheCalls_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("problem");
    for (const bool display : {true, false}) {
      const char* where = display ? "with a display" : "without a display";
      QTest::addRow("unknown option, %s", where)
          << QStringList{"-x"} << display << "plauderwerk: unbekannte Option -x";
      QTest::addRow("--bogus, %s", where)
          << QStringList{"--bogus"} << display << "plauderwerk: unbekannte Option --bogus";
      QTest::addRow("two files, %s", where)
          << QStringList{"A.dia", "B.d"} << display << "plauderwerk: nur eine Datei auf einmal";
      QTest::addRow("Qt's option without a value, %s", where)
          << QStringList{"A.dia", "-platform"} << display << "plauderwerk: Option -platform ohne Wert";
    }
  }

  // "With a display" means the offscreen platform; "without" removes all three display variables.
  // The program must exit with 2, print the problem and then the usage on stderr, and write
  // nothing to stdout.
  void wrongCommandLineEndsWithTwoAndTheCalls() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, problem);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display) {
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    }
    const Run run = RunProgram(PW_EDITOR_EXE, arguments, environment);
    // If the child crashed or timed out, its stderr becomes the failure text.
    QVERIFY2(run.exited, run.err.constData());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(problem.toUtf8() + "\nAufruf:\n  plauderwerk "), run.err.constData());
    QVERIFY(run.err.contains("plauderwerk SKRIPT.d"));
    QCOMPARE(run.out, QByteArray());
  }

  // Beside the program first (a portable folder, the build), else the package's helper folder.
  void viewerIsFoundBesideOrInstalled_data() {
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("found");  // relative to the scratch root
    QTest::newRow("beside") << true << false << "bin/npc";
    QTest::newRow("installed") << false << true << "lib/plauderwerk/npc";
    QTest::newRow("both") << true << true << "bin/npc";
    QTest::newRow("nowhere") << false << false << "bin/npc";
  }

  // ViewerPath is given the program's folder with a trailing slash; the temporary root is deleted
  // when the slot ends.
  void viewerIsFoundBesideOrInstalled() {
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(QString, found);
    QTemporaryDir root;
    // bin is created even when no viewer is put in it, so the folder passed in always exists.
    QVERIFY(QDir().mkpath(root.filePath("bin")));
    if (beside) MakeExecutable(root.filePath("bin/npc"));
    if (installed) MakeExecutable(root.filePath("lib/plauderwerk/npc"));
    QCOMPARE(ViewerPath(root.filePath("bin") + "/"), root.filePath(found));
  }
};

// Runs every private slot as a test, each _data slot supplying the rows for the slot of the same
// name.
QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"

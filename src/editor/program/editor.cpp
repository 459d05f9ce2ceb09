#include "program/editor.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

#include "bridge/key_names.h"
#include "bridge/text_codec.h"
#include "forms/dialog_controls.h"
#include "forms/header_dialog.h"
#include "forms/insert_menu.h"
#include "forms/message_dialog.h"
#include "forms/options_dialog.h"
#include "forms/own_code_dialog.h"
#include "forms/voices_dialog.h"
#include "list/dialogue_list_model.h"
#include "program/mod_scripts_watch.h"
#include "program/prompter.h"
#include "widgets/progress_window.h"
#include "window/main_window.h"

namespace pw {

Editor::Editor(QString appDir, Prompter& prompter)
    : AppDir(std::move(appDir)), prompter(prompter), viewerPath(ViewerPath(ProgramDir())) {}

Editor::~Editor() {
  // A reading of the mod's scripts under way ends first: its result goes to forms about to go.
  delete modScripts;
  // The main window goes first; its destruction writes the settings.
  if (mainWindow != nullptr) saveSettings();
  delete mainWindow;
  delete ownCodeDialog;
  delete messageDialog;
  delete insertMenu;
  delete headerDialog;
  delete voicesDialog;
  delete optionsDialog;
}

DialogueListModel& Editor::list() { return *mainWindow->model(); }

ListPage& Editor::listPage() { return *mainWindow->listPage; }

void Editor::showError(const std::string& utf8Message) {
  prompter.showError(mainWindow, FromUtf8(utf8Message));
}

QString ProgramDir() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

bool InstallGermanTranslation() {
  // Qt's texts and QScintilla's (the code view's menu), from Qt's translations folder: on Windows
  // translations/ beside the program, as Qt6Core.dll lies beside it.
  bool all = true;
  for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qscintilla")}) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::German), catalogue, QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
      delete translator;
      all = false;
    }
  }
  return all;
}

void KeepNoQtState() {
  // Qt's file dialog writes its history into QtProject.conf in the user's configuration folder; the
  // program keeps nothing beyond its own files, so Qt's settings go where no file can be made.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
}

QString ViewerPath(const QString& programDir) {
  // Wherever the settings live: beside the editor (a portable folder, the build), else where the
  // package puts it. findExecutable adds ".exe" on Windows.
  QStringList dirs{programDir};
  const QString installed = QStringLiteral(PW_VIEWER_DIR);
  if (!installed.isEmpty()) dirs << QDir::cleanPath(programDir + installed) + QLatin1Char('/');
  for (const QString& dir : dirs) {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("npc"), {dir});
    if (!found.isEmpty()) return found;
  }
  return programDir + QStringLiteral("npc");
}

std::unique_ptr<Editor> Startup(const QString& appDir, Prompter& prompter) {
  InstallGermanKeyNames();
  KeepNoQtState();
  InstallLabelledBoxAccessibility();
  auto progress = std::make_unique<ProgressWindow>();
  progress->show();
  progress->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  QString dir = appDir;
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  auto editor = std::make_unique<Editor>(dir, prompter);
  editor->mainWindow = new MainWindow(*editor);
  editor->ownCodeDialog = new OwnCodeDialog(*editor);
  progress->advance(10);
  editor->messageDialog = new MessageDialog(*editor);
  progress->advance(10);
  editor->insertMenu = new InsertMenu(*editor);
  progress->advance(10);
  editor->headerDialog = new HeaderDialog(*editor);
  progress->advance(10);
  editor->voicesDialog = new VoicesDialog(*editor);
  progress->advance(10);
  editor->optionsDialog = new OptionsDialog(*editor);
  progress->advance(10);

  editor->startupData(*progress);

  progress->advance(40);
  return editor;
}

}  // namespace pw

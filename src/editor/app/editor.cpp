/*
 * Builds and tears down the editor. Startup shows a progress window, creates the Editor, then
 * creates each form with a reference to it and runs startupData. The Editor owns those forms by
 * raw pointer and deletes them, main window first. ProgramDir and ViewerPath give the program's
 * folder with a trailing slash and the npc viewer inside it.
 */
#include "app/editor.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/dialogue_list_model.h"
#include "app/form_main.h"
#include "app/form_processbar.h"
#include "app/prompter.h"
#include "app/text_codec.h"
#include "dialogue/form_code_insert.h"
#include "dialogue/form_kopf.h"
#include "dialogue/form_menue.h"
#include "dialogue/form_message.h"
#include "settings/form_options.h"
#include "settings/form_voices.h"

namespace pw {

Editor::Editor(QString appDir, Prompter& prompter)
    : AppDir(std::move(appDir)), prompter(prompter), viewerPath(ViewerPath()) {}

// Settings are saved only when a main window was made, so an editor without one writes nothing.
Editor::~Editor() {
  // The main window goes first; its destruction writes the settings.
  if (Form1 != nullptr) saveSettings();
  delete Form1;
  delete FormCodeInsert;
  delete FormMessage;
  delete FormMenue;
  delete FormKopf;
  delete Formvoices;
  delete FormOptions;
}

// Valid only once Startup has set Form1, since it dereferences it.
DialogueListModel& Editor::list() { return *Form1->model(); }

void Editor::showError(const std::string& utf8Message) { prompter.showError(Form1, FromUtf8(utf8Message)); }

QString ProgramDir() {
  QString dir = QCoreApplication::applicationDirPath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

QString ViewerPath() {
  // Beside the editor wherever the settings live; findExecutable adds ".exe" on Windows.
  const QString found = QStandardPaths::findExecutable(QStringLiteral("npc"), {ProgramDir()});
  // When no executable is found, the plain path ProgramDir() plus "npc" is used.
  return found.isEmpty() ? ProgramDir() + QStringLiteral("npc") : found;
}

std::unique_ptr<Editor> Startup(const QString& appDir, Prompter& prompter) {
  auto progress = std::make_unique<TFormProcessbar>();
  progress->show();
  progress->repaint();
  // Lets the progress window paint before the slow form construction, while mouse and key input
  // are not processed.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  QString dir = appDir;
  // An empty appDir stays empty; any other gets a trailing slash.
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  auto editor = std::make_unique<Editor>(dir, prompter);
  editor->Form1 = new TForm1(*editor);
  editor->FormCodeInsert = new TFormCodeInsert(*editor);
  progress->advance(10);
  editor->FormMessage = new TFormMessage(*editor);
  progress->advance(10);
  editor->FormMenue = new TFormMenue(*editor);
  progress->advance(10);
  editor->FormKopf = new TFormKopf(*editor);
  progress->advance(10);
  editor->Formvoices = new TFormvoices(*editor);
  progress->advance(10);
  editor->FormOptions = new TFormOptions(*editor);
  progress->advance(10);

  editor->startupData(*progress);

  // Six forms at 10 each and this 40 add up to 100, the bar's maximum.
  progress->advance(40);
  return editor;
}

}  // namespace pw

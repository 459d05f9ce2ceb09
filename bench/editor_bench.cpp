// Times the editor's commands on a large list, offscreen: "Öffnen", a click on the last line,
// inserting a message and deleting a header near the top, "Umwandeln" with the code view shown; and
// the memory the list takes.
// Usage: plauderwerk-editor-bench FILE.dia

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "compile/convert.h"
#include "dialogue/message.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "support/driving.h"
#include "window/code_view.h"
#include "window/main_window.h"

namespace {

// Answers the open dialog with the benchmark's file and swallows messages.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  }
  return -1;
}

double Ms(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The processor time this process has used, in milliseconds: on a shared machine the wall clock also
// counts the time spent waiting for a core.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.dia\n", argv[0]);
    return 2;
  }
  // An editor started in a scratch folder; "Öffnen" is answered with the benchmark's file.
  pw::test::TestEditor scratch;
  pw::test::PrepareForBenchmark(scratch, QString::fromLocal8Bit(argv[1]));
  pw::Editor* editor = scratch.editor.get();
  pw::MainWindow* w = editor->mainWindow;
  w->show();
  app.processEvents();

  // What one round of pending events costs when nothing is pending.
  QElapsedTimer t;
  t.start();
  constexpr int kRounds = 100000;
  for (int i = 0; i < kRounds; ++i) QApplication::processEvents();
  const double eventsUs = Ms(t) * 1000.0 / kRounds;

  const long rssEmpty = StatusKb("VmRSS:");
  t.restart();
  w->onOpenList();
  app.processEvents();
  const double openMs = Ms(t);
  const long rssOpen = StatusKb("VmRSS:");
  const int lines = w->model()->count();

  // Scroll to the end and click the last line, as the user does.
  t.restart();
  w->listPage->dialogueList->scrollToBottom();
  app.processEvents();
  pw::test::ClickRow(scratch, lines - 1);
  app.processEvents();
  const double selectLastMs = Ms(t);
  if (editor->state.SelectedIndex != lines - 1)
    std::fprintf(stderr, "the click did not select the last line\n");

  // Insert a message at the first header's slot line, as the message dialog's Ok does.
  int slot = 1;
  while (slot < w->model()->count() && w->model()->at(slot) != "    <>") ++slot;
  t.restart();
  w->listPage->SelectAndRefresh(slot, 0);
  pw::MessageFields message{"Der Held", "15", "Zu Wirt", {"Hallo!", "Wie geht's?"}, {}};
  const int written = pw::WriteMessage(editor->state, *w->model(), editor->state.CurrentIndent,
                                       editor->state.SelectedIndex, message);
  w->listPage->SelectAndRefresh(editor->state.SelectedIndex, written + 1);
  app.processEvents();
  const double insertMs = Ms(t);

  // Delete the first header (its head line is line 0 in generated lists) with all it holds.
  t.restart();
  w->listPage->SelectAndRefresh(0, 0);
  w->listPage->onDelete();
  app.processEvents();
  const double deleteMs = Ms(t);

  t.restart();
  const double cpuBefore = CpuMs();
  w->onConvert();
  const double runMs = Ms(t);
  w->pages->setCurrentIndex(1);
  app.processEvents();
  const double convertMs = Ms(t);
  const double convertCpuMs = CpuMs() - cpuBefore;
  const long scriptLines = w->codeView->lineCount();
  const long peakAfterConvert = StatusKb("VmHWM:");
  w->pages->setCurrentIndex(0);
  app.processEvents();

  // Where the time of a run goes: the conversion itself, then filling the code view.
  t.restart();
  const std::string script = pw::ConvertDialogueList(editor->state, *w->model());
  const double coreMs = Ms(t);
  t.restart();
  w->codeView->setScript(script);
  const double setTextMs = Ms(t);
  t.restart();
  const std::string saved = w->codeView->scriptBytes();
  const double saveBytesMs = Ms(t);
  if (saved != script) std::fprintf(stderr, "the code view does not give back the script\n");

  std::printf(
      "lines %d open_ms %.1f select_last_ms %.1f insert_message_ms %.2f delete_header_ms %.2f "
      "convert_and_show_ms %.1f script_lines %ld events_round_us %.2f rss_empty_kb %ld "
      "rss_open_kb %ld peak_kb %ld peak_end_kb %ld run_ms %.1f convert_core_ms %.1f set_text_ms %.1f "
      "script_bytes_ms %.1f convert_and_show_cpu_ms %.1f\n",
      lines, openMs, selectLastMs, insertMs, deleteMs, convertMs, scriptLines, eventsUs, rssEmpty, rssOpen,
      peakAfterConvert, StatusKb("VmHWM:"), runMs, coreMs, setTextMs, saveBytesMs, convertCpuMs);
  scratch.editor.reset();
  return 0;
}

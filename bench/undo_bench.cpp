// The memory the undo history takes: 1,000 edits spread over a large list, made through the editor's
// list commands (moving, duplicating, deleting) and through the writers the element dialogs call,
// each in its step as the dialogs' commands open it. The history's share of the heap is what clearing
// it gives back. Then every step is undone and redone, and the list compared with the list before
// and after the edits.
// Usage: plauderwerk-undo-bench FILE.dia [EDITS]

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "list/dialogue_list_model.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "support/test_support.h"
#include "window/main_window.h"

namespace {

// Bytes the program holds on the heap, small blocks and mapped ones alike.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A fingerprint of the whole list (FNV-1a over the lines and their ends).
uint64_t Fingerprint(const pw::DialogueListModel& model) {
  uint64_t hash = 1469598103934665603ull;
  for (const std::string& line : model.lines()) {
    for (unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ '\n') * 1099511628211ull;
  }
  return hash;
}

bool StartsWith(std::string_view line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

double Ms(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.dia [EDITS]\n", argv[0]);
    return 2;
  }
  const int edits = argc > 2 ? std::atoi(argv[2]) : 1000;
  // An editor started in a scratch folder; "Öffnen" is answered with the benchmark's file.
  pw::test::TestEditor scratch;
  pw::test::PrepareForBenchmark(scratch, QString::fromLocal8Bit(argv[1]));
  pw::Editor* editor = scratch.editor.get();
  pw::MainWindow* w = editor->mainWindow;
  pw::ProgramState& state = editor->state;
  pw::DialogueListModel& model = *w->model();
  w->show();
  w->onOpenList();
  app.processEvents();
  const int lines = model.count();
  const uint64_t original = Fingerprint(model);

  QElapsedTimer t;
  t.start();
  for (int i = 0; i < edits; ++i) {
    // A header near an even share of the list, its first message and its slot line.
    int head = static_cast<int>(static_cast<long long>(i) * (model.count() - 1) / edits);
    while (head < model.count() - 1 && !StartsWith(model.at(head), "<>Kopf: ")) ++head;
    if (head >= model.count() - 1) break;
    const int end = head + pw::BlockLength(state.search, model, head, "Kopf");
    const int slot = end - 1;
    int message = head + 1;
    while (message < slot && !StartsWith(model.at(message), "    <>Message: ")) ++message;

    switch (i % 6) {
      case 0: {  // "Message einfügen" at the slot line
        w->listPage->SelectAndRefresh(slot, 0);
        pw::ListHistory::Step step(w->listPage->history(), QStringLiteral("Message einf\u00fcgen"));
        state.EditMode = 0;
        const pw::MessageFields fields{"Der Held", "15", "Zu Wirt", {"Hallo!", "Wie geht's?"}, {}};
        const int written = pw::WriteMessage(state, model, state.CurrentIndent, slot, fields);
        w->listPage->SelectAndRefresh(slot, written + 1);
        break;
      }
      case 1: {  // "Kopf bearbeiten": a new choice text
        w->listPage->SelectAndRefresh(head, 0);
        pw::ListHistory::Step step(w->listPage->history(), QStringLiteral("Kopf bearbeiten"));
        state.EditMode = 1;
        pw::HeaderFields fields = pw::LoadHeaderForEdit(state, model, state.CurrentIndent, head);
        fields.description = "Neu " + std::to_string(i);
        pw::WriteHeader(state, model, state.CurrentIndent, head, fields);
        break;
      }
      case 2:
        w->listPage->SelectAndRefresh(message, 0);
        w->listPage->onMoveDown();
        break;
      case 3:
        w->listPage->SelectAndRefresh(message, 0);
        w->listPage->onDuplicate();
        break;
      case 4:
        w->listPage->SelectAndRefresh(message, 0);
        w->listPage->onDelete();
        break;
      default: {  // "Code einfügen" at the slot line
        w->listPage->SelectAndRefresh(slot, 0);
        pw::ListHistory::Step step(w->listPage->history(), QStringLiteral("Code einf\u00fcgen"));
        state.EditMode = 0;
        const int offset =
            pw::WriteOwnCode(state, model, state.CurrentIndent, slot,
                             {"B_GivePlayerXP (50);", "Npc_ExchangeRoutine (self, \"START\");"});
        w->listPage->SelectAndRefresh(slot, offset);
        break;
      }
    }
  }
  app.processEvents();
  const double editMs = Ms(t);
  const int steps = w->listPage->history().stepCount();
  const uint64_t edited = Fingerprint(model);
  const size_t heapWithHistory = HeapInUse();

  t.restart();
  int undone = 0;
  while (w->listPage->history().canUndo()) {
    w->listPage->onUndo();
    ++undone;
  }
  app.processEvents();
  const double undoMs = Ms(t);
  const bool undoRestores = Fingerprint(model) == original;

  t.restart();
  while (w->listPage->history().canRedo()) w->listPage->onRedo();
  app.processEvents();
  const double redoMs = Ms(t);
  const bool redoRestores = Fingerprint(model) == edited;

  malloc_trim(0);
  const size_t heapBeforeClear = HeapInUse();
  w->listPage->history().clear();
  const size_t heapCleared = HeapInUse();

  std::printf(
      "lines %d steps %d undo_memory_kb %.1f undo_memory_after_replay_kb %.1f edit_ms %.1f undo_all_ms %.1f "
      "redo_all_ms %.1f undone %d undo_restores_list %d redo_restores_list %d\n",
      lines, steps, (static_cast<double>(heapWithHistory) - static_cast<double>(heapCleared)) / 1024.0,
      (static_cast<double>(heapBeforeClear) - static_cast<double>(heapCleared)) / 1024.0, editMs, undoMs,
      redoMs, undone, undoRestores ? 1 : 0, redoRestores ? 1 : 0);
  scratch.editor.reset();
  return 0;
}

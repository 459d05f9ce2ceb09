/*
 * Turns the model's change reports into QUndoStack commands. A Step opens a ListEditCommand and
 * captures the selection. While the Step is open, replaced, inserted, removed and assigned append
 * LineChange records to that command. Closing the outermost Step captures the selection again and
 * pushes the command unless it is empty. Undo and redo replay the records through the model with
 * replaying_ set, so the model's reports of those replays are neither recorded nor taken as
 * outside changes that clear the history.
 */
#include "list/list_history.h"

#include <QUndoCommand>
#include <QUndoStack>

#include "list/dialogue_list_model.h"

namespace pw {

namespace {

// One primitive change of the list: at `index`, the lines `before` became the lines `after`.
struct LineChange {
  // Insert and Remove replay the same way: the `from` lines are removed and the `to` lines
  // inserted at the recorded index.
  enum class Kind { Replace, Insert, Remove, Assign };
  Kind kind;
  int index;
  std::vector<std::string> before;
  std::vector<std::string> after;
};

}  // namespace

// The changes of one user command, in the order they were made.
class ListEditCommand : public QUndoCommand {
 public:
  ListEditCommand(ListHistory& history, const QString& name) : QUndoCommand(name), history_(history) {}

  void add(LineChange change) { changes_.push_back(std::move(change)); }
  bool empty() const { return changes_.empty(); }

  ListSelection before;
  ListSelection after;

  void redo() override {
    // Pushing the step calls redo; its changes are already made.
    if (firstRedo_) {
      firstRedo_ = false;
      return;
    }
    history_.replaying_ = true;
    // replaying_ makes recording() false and stops unrecorded() from clearing the stack while the
    // model reports these changes.
    for (const LineChange& change : changes_) apply(change, true);
    history_.replaying_ = false;
    history_.restore_(after);
  }

  void undo() override {
    history_.replaying_ = true;
    // Changes are undone newest first, because each recorded index is valid only for the list as
    // the earlier changes left it.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) apply(*it, false);
    history_.replaying_ = false;
    history_.restore_(before);
  }

 private:
  void apply(const LineChange& change, bool forward) {
    DialogueListModel& model = history_.model_;
    const std::vector<std::string>& from = forward ? change.before : change.after;
    const std::vector<std::string>& to = forward ? change.after : change.before;
    switch (change.kind) {
      case LineChange::Kind::Replace:
        // A Replace holds one line on each side, written back at the index it had when it was
        // recorded.
        model.replace(change.index, to.front());
        break;
      case LineChange::Kind::Insert:
      case LineChange::Kind::Remove:
        // Undoing an Insert has `from` set to its lines and `to` empty. For example, an Insert of
        // two lines at 4, when undone, removes rows 4 and 5.
        if (!from.empty()) model.removeRange(change.index, static_cast<int>(from.size()));
        if (!to.empty()) model.insertMany(change.index, to);
        break;
      case LineChange::Kind::Assign:
        // `to` is copied into the model because the record must stay whole for the next undo or
        // redo.
        model.assign(to);
        break;
    }
  }

  ListHistory& history_;
  std::vector<LineChange> changes_;
  bool firstRedo_ = true;
};

ListHistory::ListHistory(DialogueListModel& model, CaptureSelection capture, RestoreSelection restore,
                         QObject* parent)
    : QObject(parent),
      model_(model),
      modelAlive_(&model),
      capture_(std::move(capture)),
      restore_(std::move(restore)),
      stack_(new QUndoStack(this)) {
  // From here on, every change the model makes reaches this object through recorderForChange.
  model_.setRecorder(this);
  connect(stack_, &QUndoStack::indexChanged, this, &ListHistory::changed);
  connect(stack_, &QUndoStack::cleanChanged, this, &ListHistory::changed);
}

ListHistory::~ListHistory() {
  // The model may have gone first (both belong to the main window).
  if (!modelAlive_.isNull()) model_.setRecorder(nullptr);
}

ListHistory::Step::Step(ListHistory& history, const QString& name) : history_(history) {
  history_.open(name);
}

ListHistory::Step::~Step() { history_.close(); }

void ListHistory::open(const QString& name) {
  // Only the outermost open creates the command and captures the selection before the change;
  // nested opens only raise the depth.
  if (depth_++ > 0) return;
  pending_ = std::make_unique<ListEditCommand>(*this, name);
  pending_->before = capture_();
}

void ListHistory::close() {
  // A close that matches a nested open only lowers the depth.
  if (--depth_ > 0) return;
  std::unique_ptr<ListEditCommand> command = std::move(pending_);
  // A command that recorded nothing is dropped along with the selection captured at open, and no
  // changed signal is sent.
  if (!command || command->empty()) return;
  command->after = capture_();
  // The stack takes ownership of the command, and push calls redo, which skips its first call.
  stack_->push(command.release());
  emit changed();
}

bool ListHistory::canUndo() const { return stack_->canUndo(); }
bool ListHistory::canRedo() const { return stack_->canRedo(); }
QString ListHistory::undoName() const { return stack_->undoText(); }
QString ListHistory::redoName() const { return stack_->redoText(); }
int ListHistory::stepCount() const { return stack_->count(); }

void ListHistory::undo() {
  // Refused while a Step is open, because replaying into the list would mix the replayed changes
  // with the pending command's records.
  if (inStep() || !canUndo()) return;
  stack_->undo();
}

void ListHistory::redo() {
  if (inStep() || !canRedo()) return;
  stack_->redo();
}

void ListHistory::clear() {
  stack_->clear();
  emit changed();
}

void ListHistory::replaced(int index, std::string before, const std::string& after) {
  // pending_ exists here because the model calls this only while recording() is true, and that
  // needs depth_ above zero, which open sets together with pending_.
  pending_->add({LineChange::Kind::Replace, index, {std::move(before)}, {after}});
}

void ListHistory::inserted(int index, const std::vector<std::string>& lines) {
  pending_->add({LineChange::Kind::Insert, index, {}, lines});
}

void ListHistory::removed(int index, std::vector<std::string> lines) {
  pending_->add({LineChange::Kind::Remove, index, std::move(lines), {}});
}

void ListHistory::assigned(std::vector<std::string> before, const std::vector<std::string>& after) {
  // An assign is always recorded at index 0 because it replaces the whole list.
  pending_->add({LineChange::Kind::Assign, 0, std::move(before), after});
}

void ListHistory::unrecorded() {
  // Replays never clear the history. An empty stack is not cleared again, so no extra changed
  // signal is sent.
  if (!replaying_ && stack_->count() > 0) clear();
}

}  // namespace pw

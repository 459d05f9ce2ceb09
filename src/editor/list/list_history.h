#pragma once
// The undo history of the dialogue list. The list model reports every change it makes; while a user
// command is under way (a Step is open) the changes are collected, as the lines they replaced,
// inserted or removed, into one undo step named after the command. Nothing else is kept, so the
// history grows with the lines the commands changed, never with the list.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/selection.h"

class QUndoStack;

namespace pw {

class DialogueListModel;
class ListEditCommand;

// The selected line and its selection context, as they were before or after a step.
struct ListSelection {
  bool selected = false;  // a line is selected in the list
  int row = 0;
  int selectedIndex = 0;  // SelectedIndex
  std::string currentIndent;
  ContextMenu menu = ContextMenu::None;
};

// Told by the list model of each change, with what it needs to take the change back.
class ListChangeRecorder {
 public:
  virtual ~ListChangeRecorder() = default;
  // True while a user command is under way; only then are changes handed over.
  virtual bool recording() const = 0;
  virtual void replaced(int index, std::string before, const std::string& after) = 0;
  virtual void inserted(int index, const std::vector<std::string>& lines) = 0;
  virtual void removed(int index, std::vector<std::string> lines) = 0;
  virtual void assigned(std::vector<std::string> before, const std::vector<std::string>& after) = 0;
  // A change outside every user command (a file opened): the steps no longer fit the list.
  virtual void unrecorded() = 0;
};

class ListHistory : public QObject, public ListChangeRecorder {
  Q_OBJECT
 public:
  using CaptureSelection = std::function<ListSelection()>;
  using RestoreSelection = std::function<void(const ListSelection&)>;

  ListHistory(DialogueListModel& model, CaptureSelection capture, RestoreSelection restore,
              QObject* parent = nullptr);
  ~ListHistory() override;

  // One user command: every change made while the outermost Step is open becomes one undo step with
  // the Step's name; a command that changed nothing leaves no step. Steps opened inside it join it.
  class Step {
   public:
    Step(ListHistory& history, const QString& name);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ListHistory& history_;
  };

  bool canUndo() const;
  bool canRedo() const;
  // The name of the step that undo or redo would take back or do again (empty when none).
  QString undoName() const;
  QString redoName() const;
  void undo();
  void redo();
  // Forgets every step ("Öffnen" starts a new history).
  void clear();
  // True while a user command is under way.
  bool inStep() const { return depth_ > 0; }
  int stepCount() const;

  QUndoStack* stack() const { return stack_; }

  // ListChangeRecorder
  bool recording() const override { return depth_ > 0 && !replaying_; }
  void replaced(int index, std::string before, const std::string& after) override;
  void inserted(int index, const std::vector<std::string>& lines) override;
  void removed(int index, std::vector<std::string> lines) override;
  void assigned(std::vector<std::string> before, const std::vector<std::string>& after) override;
  void unrecorded() override;

 signals:
  // Whenever what undo or redo would do changes.
  void changed();

 private:
  friend class ListEditCommand;
  void open(const QString& name);
  void close();

  DialogueListModel& model_;
  QPointer<QObject> modelAlive_;
  CaptureSelection capture_;
  RestoreSelection restore_;
  QUndoStack* stack_;
  std::unique_ptr<ListEditCommand> pending_;
  int depth_ = 0;
  bool replaying_ = false;
};

}  // namespace pw

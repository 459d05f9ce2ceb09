#include <QItemSelectionModel>
#include <QPushButton>

#include "bridge/text_codec.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "forms/header_dialog.h"
#include "forms/insert_menu.h"
#include "forms/message_dialog.h"
#include "forms/own_code_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"

namespace pw {
namespace {

// Every list line is read before a control changes, so a read past the end leaves the dialog as it
// was and opens nothing.
void EditMessage(Editor& editor) {
  ProgramState& state = editor.state;
  DialogueListModel& list = editor.list();
  FindEnclosingHeader(state, list, state.SelectedIndex);
  const MessageFields fields = LoadMessageForEdit(state, list, state.SelectedIndex);
  MessageDialog& form = *editor.messageDialog;
  form.setChoices(FromCp1252(state.HeaderNpc));
  form.setFields(fields);
  form.exec();
  state.GenerateMode = 0;
}

void EditHeader(Editor& editor) {
  ProgramState& state = editor.state;
  const HeaderFields fields =
      LoadHeaderForEdit(state, editor.list(), state.CurrentIndent, state.SelectedIndex);
  HeaderDialog& form = *editor.headerDialog;
  form.setFields(fields);
  // "Ok" rewrites the header in place; the selection stays on its head line.
  form.exec();
}

void EditOwnCode(Editor& editor) {
  ProgramState& state = editor.state;
  const std::vector<std::string> lines = LoadOwnCodeLines(state, editor.list(), state.SelectedIndex);
  OwnCodeDialog& form = *editor.ownCodeDialog;
  form.setCodeLines(lines);
  form.exec();
  // Also when the dialog was closed by its frame.
  state.EditMode = 0;
  state.GenerateMode = 0;
}

}  // namespace

void ListPage::onInsert() {
  if (locked_) return;
  const InsertButtons allowed = InsertButtonsFor(editor_.state);
  InsertMenu& menu = *editor_.insertMenu;
  menu.headerButton->setEnabled(allowed.kopf);
  menu.messageButton->setEnabled(allowed.message);
  menu.endConversationButton->setEnabled(allowed.gespraech);
  menu.exec();
}

void ListPage::onEdit() {
  if (locked_) return;
  ProgramState& state = editor_.state;
  try {
    const std::string kind = SelectedKindWord(state, *model_);
    state.EditMode = 1;
    // Exact comparison; any other kind word (Condition, Gespräch beenden, none) edits nothing.
    if (kind == "Message") {
      ListHistory::Step step(*history_, QStringLiteral("Message bearbeiten"));
      EditMessage(editor_);
    } else if (kind == "Kopf") {
      ListHistory::Step step(*history_, QStringLiteral("Kopf bearbeiten"));
      EditHeader(editor_);
    } else if (kind == "Eigener Code") {
      ListHistory::Step step(*history_, QStringLiteral("Code bearbeiten"));
      EditOwnCode(editor_);
    }
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void ListPage::onDelete() {
  if (locked_) return;
  ProgramState& state = editor_.state;
  const int at = state.SelectedIndex;
  ListHistory::Step step(*history_, QStringLiteral("L\u00f6schen"));
  try {
    // Removing the selected line changes the view's selection; that is no user's choice of a line.
    selectingFromProgram_ = true;
    DeleteSelectedElement(state, *model_);
    selectingFromProgram_ = false;
  } catch (const std::exception& e) {
    selectingFromProgram_ = false;
    editor_.showError(e.what());
    return;
  }
  // A list left empty is a new list again, so that the user can go on inserting.
  if (model_->count() == 0) {
    RestoreRootSlotLine(*model_);
    ResetSelectionContext();
    return;
  }
  // Select what now stands at the deleted element's place, the last line if nothing does.
  const int row = std::min(at, model_->count() - 1);
  if (row >= 0) {
    SelectAndRefresh(row, 0);
  } else {
    ResetSelectionContext();
  }
}

void ListPage::onMoveUp() { moveSelected(MoveDirection::Up); }

void ListPage::onMoveDown() { moveSelected(MoveDirection::Down); }

void ListPage::moveSelected(MoveDirection direction) {
  // Only a head line that the selection context describes is an element to move.
  if (locked_ || contextMenu_ != ContextMenu::Full) return;
  ProgramState& state = editor_.state;
  ListHistory::Step step(*history_, QStringLiteral("Verschieben"));
  try {
    selectingFromProgram_ = true;
    const std::optional<int> head = MoveElement(state.search, *model_, state.SelectedIndex, direction);
    selectingFromProgram_ = false;
    // The moved element stays selected, and in view.
    if (head) {
      SelectAndRefresh(*head, 0);
      showRows(elementEnd(*head), *head);
    }
  } catch (const std::exception& e) {
    selectingFromProgram_ = false;
    editor_.showError(e.what());
  }
}

void ListPage::onDuplicate() {
  if (locked_ || contextMenu_ != ContextMenu::Full) return;
  ProgramState& state = editor_.state;
  ListHistory::Step step(*history_, QStringLiteral("Duplizieren"));
  try {
    const std::optional<int> copy = DuplicateElement(state.search, *model_, state.SelectedIndex);
    if (copy) {
      SelectAndRefresh(*copy, 0);
      showRows(elementEnd(*copy), *copy);
    }
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void ListPage::updateArrangeActions() {
  ProgramState& state = editor_.state;
  const int head = state.SelectedIndex;
  try {
    moveUpAction->setEnabled(MoveTarget(state.search, *model_, head, MoveDirection::Up).has_value());
    moveDownAction->setEnabled(MoveTarget(state.search, *model_, head, MoveDirection::Down).has_value());
    duplicateAction->setEnabled(MovableElementAt(state.search, *model_, head).has_value());
  } catch (const std::exception&) {
    // A stale index: the entries stay as they were; the commands report it themselves.
  }
}

void ListPage::onUndo() {
  if (locked_) return;
  // Taking lines out moves the view's selection; the step puts back the one it kept.
  selectingFromProgram_ = true;
  history_->undo();
  selectingFromProgram_ = false;
}

void ListPage::onRedo() {
  if (locked_) return;
  selectingFromProgram_ = true;
  history_->redo();
  selectingFromProgram_ = false;
}

}  // namespace pw

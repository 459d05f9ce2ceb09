#include <QItemSelectionModel>
#include <QPushButton>

#include "app/dialogue_list_model.h"
#include "app/editor.h"
#include "app/main_window.h"
#include "app/text_codec.h"
#include "dialogue/own_code_dialog.h"
#include "dialogue/header_dialog.h"
#include "dialogue/insert_menu.h"
#include "dialogue/message_dialog.h"
#include "dialogue/header.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"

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

void MainWindow::onInsert() {
  if (listLocked()) return;
  const InsertButtons allowed = InsertButtonsFor(editor_.state);
  InsertMenu& menu = *editor_.insertMenu;
  menu.headerButton->setEnabled(allowed.kopf);
  menu.messageButton->setEnabled(allowed.message);
  menu.endConversationButton->setEnabled(allowed.gespraech);
  menu.exec();
}

void MainWindow::onEdit() {
  if (listLocked()) return;
  ProgramState& state = editor_.state;
  try {
    const std::string kind = SelectedKindWord(state, *model_);
    state.EditMode = 1;
    // Exact comparison; any other kind word (Condition, Gespräch beenden, none) edits nothing.
    if (kind == "Message") {
      EditMessage(editor_);
    } else if (kind == "Kopf") {
      EditHeader(editor_);
    } else if (kind == "Eigener Code") {
      EditOwnCode(editor_);
    }
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void MainWindow::onDelete() {
  if (listLocked()) return;
  ProgramState& state = editor_.state;
  const int at = state.SelectedIndex;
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
  // Select what now stands at the deleted element's place, the last line if nothing does.
  const int row = std::min(at, model_->count() - 1);
  if (row >= 0) {
    SelectAndRefresh(row, 0);
  } else {
    ResetSelectionContext();
  }
}

}  // namespace pw

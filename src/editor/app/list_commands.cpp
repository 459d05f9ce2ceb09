#include <QItemSelectionModel>

#include "app/dialogue_list_model.h"
#include "app/editor.h"
#include "app/form_main.h"

namespace pw {

void TForm1::Insert1Click() {}

void TForm1::Edit2Click() {}

void TForm1::DeleteClick() {
  if (listLocked()) return;
  ProgramState& state = editor_.state;
  try {
    DeleteSelectedElement(state, *model_);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  // Select what now stands at the deleted element's place, the last line if nothing does.
  const int row = std::min(state.SelectedIndex, model_->count() - 1);
  if (row >= 0) {
    SelectAndRefresh(row, 0);
  } else {
    ResetSelectionContext();
  }
}

}  // namespace pw

#include "app/editor.h"
#include "app/form_processbar.h"

namespace pw {

void Editor::startupData(TFormProcessbar&) {}

void Editor::saveSettings() {}

}  // namespace pw

/*
 * Empty bodies for the Editor's startup, settings, viewer and voice functions: SearchHeads and
 * Autovoice return 1, LookupVoice returns an empty string, and the rest do nothing.
 */
#include "app/editor.h"
#include "app/form_processbar.h"

namespace pw {

void Editor::startupData(TFormProcessbar&) {}

void Editor::saveSettings() {}

int Editor::SearchHeads() const { return 1; }

int Editor::Autovoice() const { return 1; }

std::string Editor::LookupVoice(const std::string&) { return {}; }

void Editor::RememberVoice(const std::string&, const std::string&) {}

void Editor::StartNpcViewer(const std::string&) {}

void Editor::ShowVoicesDialog(QWidget*) {}

}  // namespace pw

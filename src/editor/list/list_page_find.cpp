// Find and replace in the list: names, NPCs, choice texts, speakers, message texts and code lines are
// searched; only message texts and code lines are replaced in. Matching lines are highlighted.

#include <QItemSelectionModel>

#include "list/dialogue_list_model.h"
#include "list/list_delegate.h"
#include "list/list_history.h"
#include "list/list_page.h"

namespace pw {

void ListPage::setFindHighlight(const std::string& needle, FindOptions options) {
  delegate_->setFindText(needle, options);
  dialogueList->viewport()->update();
}

bool ListPage::findNext(const std::string& needle, FindOptions options, bool forward) {
  setFindHighlight(needle, options);
  const QModelIndex current = dialogueList->currentIndex();
  const bool selected = current.isValid() && dialogueList->selectionModel()->isSelected(current);
  const int row = selected ? current.row() : 0;
  // On from the last match while its line is still the selected one; else from the selected line's
  // start (forward) or before it (backward).
  const bool fromMatch = selected && lastMatch_.has_value() && lastMatch_->line == row;
  const FindMatch from = fromMatch ? *lastMatch_ : FindMatch{row, 0};
  const auto match = FindNext(*model_, needle, options, from, forward, !fromMatch && forward);
  lastMatch_ = match;
  if (!match) return false;
  SelectAndRefresh(match->line, 0);
  dialogueList->scrollTo(model_->index(match->line));
  return true;
}

bool ListPage::replaceAndFindNext(const std::string& needle, const std::string& replacement,
                                  FindOptions options, bool& replaced) {
  replaced = false;
  if (locked_) return false;
  const QModelIndex current = dialogueList->currentIndex();
  if (lastMatch_ && current.isValid() && current.row() == lastMatch_->line &&
      dialogueList->selectionModel()->isSelected(current)) {
    const int line = lastMatch_->line;
    if (auto changed = ReplaceMatch(model_->at(line), lastMatch_->offset, needle, replacement, options)) {
      {
        ListHistory::Step step(*history_, QStringLiteral("Ersetzen"));
        model_->replace(line, std::move(*changed));
      }
      replaced = true;
      // On after the new text, so that a replacement that holds the searched text is not found
      // again. A field never begins a line, so the offset is at least 1.
      lastMatch_->offset = lastMatch_->offset + replacement.size() - 1;
    }
  }
  return findNext(needle, options, true);
}

int ListPage::replaceAll(const std::string& needle, const std::string& replacement, FindOptions options) {
  if (locked_) return 0;
  int lines = 0;
  {
    ListHistory::Step step(*history_, QStringLiteral("Alle ersetzen"));
    for (int i = 0; i < model_->count(); ++i) {
      if (auto changed = ReplaceAllInLine(model_->at(i), needle, replacement, options)) {
        model_->replace(i, std::move(*changed));
        ++lines;
      }
    }
  }
  lastMatch_.reset();
  setFindHighlight(needle, options);
  return lines;
}

}  // namespace pw

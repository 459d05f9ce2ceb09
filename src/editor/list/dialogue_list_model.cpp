/*
 * Holds the dialogue lines as Windows-1252 strings, plus a list of error notes sorted by row, and
 * makes each edit a Qt model change. Every editing method checks its index and wraps the change in
 * the matching begin/end pair or dataChanged. It shifts the notes along with inserted or removed
 * rows, and only afterwards hands the lines to the recorder, if one takes the change. The list
 * delegate reads lines() and errorNote directly while painting.
 */
#include "list/dialogue_list_model.h"

#include <algorithm>
#include <iterator>

#include "bridge/text_codec.h"
#include "dialogue/lines.h"
#include "list/list_history.h"

namespace pw {
namespace {

using Notes = std::vector<std::pair<int, QString>>;

// Binary search, so notes_ must stay sorted by ascending row with one note per row. With notes on
// rows {2,5,9}, row 5 gives the note on 5 and row 6 gives the note on 9.
Notes::iterator FirstAtOrAfter(Notes& notes, int row) {
  return std::lower_bound(notes.begin(), notes.end(), row,
                          [](const std::pair<int, QString>& note, int r) { return note.first < r; });
}

// `count` lines arrived before `row`: the notes from there on move down.
void ShiftForInsert(Notes& notes, int row, int count) {
  for (auto it = FirstAtOrAfter(notes, row); it != notes.end(); ++it) it->first += count;
}

// Lines row .. row + count - 1 went: their notes go, the later ones move up.
void ShiftForRemove(Notes& notes, int row, int count) {
  const auto first = FirstAtOrAfter(notes, row);
  // With notes on {2,5,9} and rows 4..6 removed (row 4, count 3), first points at 5 and rest at 9.
  // The note on 9 becomes 6, and the note on 5 is erased. The shift runs before the erase, while
  // both iterators are still valid.
  const auto rest = FirstAtOrAfter(notes, row + count);
  for (auto it = rest; it != notes.end(); ++it) it->first -= count;
  notes.erase(first, rest);
}

}  // namespace

DialogueListModel::DialogueListModel(QObject* parent) : QAbstractListModel(parent) {
  // A new model is not empty: it starts with the single line kRootSlotLine.
  lines_.emplace_back(kRootSlotLine);
}

int DialogueListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant DialogueListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    // Views and screen readers get the start of a very long line, not all of it.
    constexpr size_t kMaxShownBytes = 4096;
    // The line is cut in bytes before decoding, with the same 4096 limit the delegate paints with.
    return FromCp1252(std::string_view(lines_[static_cast<size_t>(index.row())]).substr(0, kMaxShownBytes));
  }
  if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
    const QString* note = errorNote(index.row());
    if (note == nullptr) return {};
    // A screen reader hears the note with "Fehler: " in front of it, while the tool tip shows it
    // bare.
    return role == Qt::ToolTipRole ? *note : QStringLiteral("Fehler: ") + *note;
  }
  return {};
}

void DialogueListModel::setErrorNotes(std::vector<std::pair<int, QString>> notes) {
  // The range to repaint covers both the old and the new notes, so rows that lost their note are
  // repainted too. For example, old notes on 3 and 8 and a new one on 5 give rows 3..8, and the
  // end is then clamped to the last row.
  int first = notes_.empty() ? -1 : notes_.front().first;
  int last = notes_.empty() ? -1 : notes_.back().first;
  if (!notes.empty()) {
    first = first < 0 ? notes.front().first : std::min(first, notes.front().first);
    last = std::max(last, notes.back().first);
  }
  notes_ = std::move(notes);
  if (first >= 0) emitNotesChanged(first, std::min(last, count() - 1));
}

const QString* DialogueListModel::errorNote(int row) const {
  const auto it = std::lower_bound(notes_.begin(), notes_.end(), row,
                                   [](const std::pair<int, QString>& note, int r) { return note.first < r; });
  return it != notes_.end() && it->first == row ? &it->second : nullptr;
}

void DialogueListModel::emitNotesChanged(int first, int last) {
  // The range is empty after clamping, for example in an empty list, where the last row becomes
  // -1.
  if (first > last) return;
  // Only the note roles: the list's text did not change, so this is no change of the document.
  emit dataChanged(createIndex(first, 0), createIndex(last, 0),
                   {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

std::string_view DialogueListModel::at(int index) const {
  CheckReadIndex(index, count());
  return lines_[static_cast<size_t>(index)];
}

// Asked once per change, before any lines move, because removeRange and assign keep the old lines
// only when a recorder takes them.
ListChangeRecorder* DialogueListModel::recorderForChange() const {
  if (recorder_ == nullptr) return nullptr;
  if (recorder_->recording()) return recorder_;
  recorder_->unrecorded();
  return nullptr;
}

void DialogueListModel::replace(int index, std::string line) {
  CheckReadIndex(index, count());
  std::string& stored = lines_[static_cast<size_t>(index)];
  if (ListChangeRecorder* recorder = recorderForChange()) {
    // The old text is moved out before the new one goes in, so the recorder gets the old line
    // without a copy, and the new line is passed to it by reference from the list.
    std::string before = std::move(stored);
    stored = std::move(line);
    recorder->replaced(index, std::move(before), stored);
  } else {
    stored = std::move(line);
  }
  const QModelIndex changed = createIndex(index, 0);
  // Only the default roles are signalled, because a replaced line keeps its error note.
  emit dataChanged(changed, changed);
}

void DialogueListModel::insert(int index, std::string line) {
  CheckInsertIndex(index, count());
  beginInsertRows(QModelIndex(), index, index);
  lines_.insert(lines_.begin() + index, std::move(line));
  // Notes shift inside the begin/end pair, so they are already on their new rows when
  // endInsertRows lets views repaint.
  ShiftForInsert(notes_, index, 1);
  endInsertRows();
  // The recorder is told only after the view has been told, and it gets a copy of the inserted
  // line.
  if (ListChangeRecorder* recorder = recorderForChange())
    recorder->inserted(index, {lines_[static_cast<size_t>(index)]});
}

void DialogueListModel::insertMany(int index, std::vector<std::string> lines) {
  CheckInsertIndex(index, count());
  // The index is checked even for an empty insert, which then emits and records nothing.
  if (lines.empty()) return;
  beginInsertRows(QModelIndex(), index, index + static_cast<int>(lines.size()) - 1);
  const auto n = static_cast<std::ptrdiff_t>(lines.size());
  lines_.insert(lines_.begin() + index, std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
  ShiftForInsert(notes_, index, static_cast<int>(lines.size()));
  endInsertRows();
  if (ListChangeRecorder* recorder = recorderForChange()) {
    const auto inserted = lines_.begin() + index;
    recorder->inserted(index, std::vector<std::string>(inserted, inserted + n));
  }
}

void DialogueListModel::removeRange(int index, int n) {
  CheckRange(index, n, count());
  if (n == 0) return;
  ListChangeRecorder* recorder = recorderForChange();
  std::vector<std::string> removed;
  beginRemoveRows(QModelIndex(), index, index + n - 1);
  const auto first = lines_.begin() + index;
  // Removed lines are moved out only when a recorder will keep them; otherwise the erase simply
  // destroys them.
  if (recorder != nullptr) removed.assign(std::make_move_iterator(first), std::make_move_iterator(first + n));
  lines_.erase(lines_.begin() + index, lines_.begin() + index + n);
  ShiftForRemove(notes_, index, n);
  endRemoveRows();
  if (recorder != nullptr) recorder->removed(index, std::move(removed));
}

void DialogueListModel::assign(std::vector<std::string> lines) {
  ListChangeRecorder* recorder = recorderForChange();
  beginResetModel();
  std::vector<std::string> before = std::move(lines_);
  lines_ = std::move(lines);
  // Every note goes, and no separate notes signal is needed because the reset repaints all rows.
  notes_.clear();
  endResetModel();
  // before is the whole old list, so a recorded assign costs as much memory as the list itself.
  if (recorder != nullptr) recorder->assigned(std::move(before), lines_);
}

}  // namespace pw

/*
 * Holds the dialogue as a vector of byte strings and shows them to Qt views after decoding them
 * from Windows-1252. Each change method checks its index and wraps the edit in the matching Qt
 * begin/end or dataChanged call. It then hands the touched lines to the recorder that
 * recorderForChange returns.
 */
#include "app/dialogue_list_model.h"

#include <iterator>

#include "app/list_history.h"
#include "app/text_codec.h"
#include "dialogue/lines.h"

namespace pw {

DialogueListModel::DialogueListModel(QObject* parent) : QAbstractListModel(parent) {
  lines_.emplace_back(kRootSlotLine);
}

int DialogueListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant DialogueListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    // Views and screen readers get the start of a very long line, not all of it.
    constexpr size_t kMaxShownBytes = 4096;
    // substr clamps, so a 10 000-byte line shows its first 4096 bytes and shorter lines show
    // whole; one byte is one character in Windows-1252, so the cut splits none.
    return FromCp1252(std::string_view(lines_[static_cast<size_t>(index.row())]).substr(0, kMaxShownBytes));
  }
  return {};
}

const std::string& DialogueListModel::at(int index) const {
  CheckReadIndex(index, count());
  return lines_[static_cast<size_t>(index)];
}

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
    // The old text is moved, not copied, into before, and the recorder gets it together with the
    // newly stored line.
    std::string before = std::move(stored);
    stored = std::move(line);
    recorder->replaced(index, std::move(before), stored);
  } else {
    stored = std::move(line);
  }
  const QModelIndex changed = createIndex(index, 0);
  emit dataChanged(changed, changed);
}

void DialogueListModel::insert(int index, std::string line) {
  CheckInsertIndex(index, count());
  beginInsertRows(QModelIndex(), index, index);
  lines_.insert(lines_.begin() + index, std::move(line));
  endInsertRows();
  // line was moved into lines_, so the record copies the stored string; it comes after
  // endInsertRows, when views already show the row.
  if (ListChangeRecorder* recorder = recorderForChange())
    recorder->inserted(index, {lines_[static_cast<size_t>(index)]});
}

void DialogueListModel::insertMany(int index, std::vector<std::string> lines) {
  CheckInsertIndex(index, count());
  if (lines.empty()) return;
  beginInsertRows(QModelIndex(), index, index + static_cast<int>(lines.size()) - 1);
  // Taken before the move, since the moved-from strings in lines are not read again; e.g. index 2
  // with three lines announces rows 2 to 4.
  const auto n = static_cast<std::ptrdiff_t>(lines.size());
  lines_.insert(lines_.begin() + index, std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
  endInsertRows();
  if (ListChangeRecorder* recorder = recorderForChange()) {
    const auto inserted = lines_.begin() + index;
    recorder->inserted(index, std::vector<std::string>(inserted, inserted + n));
  }
}

void DialogueListModel::removeRange(int index, int n) {
  CheckRange(index, n, count());
  // An empty range stops here, before beginRemoveRows would get a last row one below the first.
  if (n == 0) return;
  ListChangeRecorder* recorder = recorderForChange();
  std::vector<std::string> removed;
  beginRemoveRows(QModelIndex(), index, index + n - 1);
  const auto first = lines_.begin() + index;
  // Lines are moved out only when a recorder will take them; erase then drops the moved-from
  // shells.
  if (recorder != nullptr) removed.assign(std::make_move_iterator(first), std::make_move_iterator(first + n));
  lines_.erase(lines_.begin() + index, lines_.begin() + index + n);
  endRemoveRows();
  if (recorder != nullptr) recorder->removed(index, std::move(removed));
}

void DialogueListModel::assign(std::vector<std::string> lines) {
  ListChangeRecorder* recorder = recorderForChange();
  beginResetModel();
  std::vector<std::string> before = std::move(lines_);
  lines_ = std::move(lines);
  endResetModel();
  if (recorder != nullptr) recorder->assigned(std::move(before), lines_);
}

}  // namespace pw

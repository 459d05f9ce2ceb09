#include "app/dialogue_list_model.h"

#include <iterator>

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
    return FromCp1252(std::string_view(lines_[static_cast<size_t>(index.row())]).substr(0, kMaxShownBytes));
  }
  return {};
}

std::string_view DialogueListModel::at(int index) const {
  CheckReadIndex(index, count());
  return lines_[static_cast<size_t>(index)];
}

void DialogueListModel::replace(int index, std::string line) {
  CheckReadIndex(index, count());
  lines_[static_cast<size_t>(index)] = std::move(line);
  const QModelIndex changed = createIndex(index, 0);
  emit dataChanged(changed, changed);
}

void DialogueListModel::insert(int index, std::string line) {
  CheckInsertIndex(index, count());
  beginInsertRows(QModelIndex(), index, index);
  lines_.insert(lines_.begin() + index, std::move(line));
  endInsertRows();
}

void DialogueListModel::insertMany(int index, std::vector<std::string> lines) {
  CheckInsertIndex(index, count());
  if (lines.empty()) return;
  beginInsertRows(QModelIndex(), index, index + static_cast<int>(lines.size()) - 1);
  lines_.insert(lines_.begin() + index, std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
  endInsertRows();
}

void DialogueListModel::removeRange(int index, int n) {
  CheckRange(index, n, count());
  if (n == 0) return;
  beginRemoveRows(QModelIndex(), index, index + n - 1);
  lines_.erase(lines_.begin() + index, lines_.begin() + index + n);
  endRemoveRows();
}

void DialogueListModel::assign(std::vector<std::string> lines) {
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

}  // namespace pw

/*
 * Implements the index checks and the in-memory list; each VectorLineList access checks its index
 * before touching the vector, so a bad index throws ListIndexError and leaves the list unchanged.
 */
#include "dialogue/line_list.h"

#include <iterator>

#include "text/messages.h"

namespace pw {

ListIndexError::ListIndexError(long index)
    : std::runtime_error(FormatListIndexError(index)), index_(index) {}

void ThrowListIndexError(int index) { throw ListIndexError(index); }

void CheckInsertIndex(int index, int count) {
  if (index < 0 || index > count) throw ListIndexError(index);
}

// An empty range passes even at index == count.
void CheckRange(int index, int n, int count) {
  if (n < 0 || index < 0 || index > count || n > count - index) {
    // Reports the index itself when it lies outside the list, else the range's last index, widened
    // to long against overflow: count 5, index 3, n 4 reports 6.
    throw ListIndexError(index < 0 || index >= count ? index : static_cast<long>(index) + n - 1);
  }
}

std::string_view VectorLineList::at(int index) const {
  CheckReadIndex(index, count());
  return lines_[static_cast<size_t>(index)];
}

void VectorLineList::replace(int index, std::string line) {
  CheckReadIndex(index, count());
  lines_[static_cast<size_t>(index)] = std::move(line);
}

void VectorLineList::insert(int index, std::string line) {
  // index == count passes, so insertion may append.
  CheckInsertIndex(index, count());
  lines_.insert(lines_.begin() + index, std::move(line));
}

void VectorLineList::insertMany(int index, std::vector<std::string> lines) {
  CheckInsertIndex(index, count());
  lines_.insert(lines_.begin() + index, std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
}

void VectorLineList::removeRange(int index, int n) {
  CheckRange(index, n, count());
  lines_.erase(lines_.begin() + index, lines_.begin() + index + n);
}

}  // namespace pw

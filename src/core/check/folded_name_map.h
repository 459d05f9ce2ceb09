#pragma once
// Names mapped to a number with letter case ignored as Daedalus ignores it (Windows-1252 capitals,
// the comparison of DaedalusNameKey), keyed by views: the list check looks up every dialogue, NPC
// and sound name of a list without a string per name. The viewed texts must outlive the map.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

class FoldedNameMap {
 public:
  // Room for `expected` names before the table grows.
  void reserve(size_t expected);

  // Adds `name` with `value` unless the same name is there already; gives the value stored for the
  // name and whether it was added.
  std::pair<int64_t, bool> emplace(std::string_view name, int64_t value);

  // The value of `name`, or nullptr.
  const int64_t* find(std::string_view name) const;

  size_t size() const { return used_; }

 private:
  struct Slot {
    const char* data = nullptr;  // nullptr: free
    size_t size = 0;
    uint64_t hash = 0;
    int64_t value = 0;
  };

  static uint64_t HashOf(std::string_view name);
  // The slot that holds `name`, or the free one where it belongs.
  size_t slotOf(std::string_view name, uint64_t hash) const;
  void grow();

  std::vector<Slot> slots_;  // a power of two long, at most half in use
  size_t used_ = 0;
};

}  // namespace pw

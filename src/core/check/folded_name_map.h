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

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const char* data;
    size_t size;
    int64_t value;
  };

  // Where `name` (of hash `hash`) stands in slots_, or the free slot where it belongs.
  size_t slotOf(std::string_view name, uint32_t hash) const;

  // The table is small (eight bytes a slot, at most three quarters in use), so that a lookup mostly
  // stays in the cache: each slot holds a name's hash and, plus one, its index in entries_; 0 is free.
  std::vector<uint64_t> slots_;
  std::vector<Entry> entries_;  // in the order added
};

}  // namespace pw

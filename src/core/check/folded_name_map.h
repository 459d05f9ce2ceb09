#pragma once
// Names mapped to a number with letter case ignored as Daedalus ignores it (Windows-1252 capitals,
// the comparison of DaedalusNameKey), keyed by views: the list check looks up every dialogue, NPC
// and sound name of a list without a string per name. The viewed texts must outlive the map; it holds
// fewer than 2^32 names (a list's lines, an NPC list's names).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

class FoldedNameMap {
 public:
  // A name with its hash, made once where the name is read.
  struct Key {
    explicit Key(std::string_view text);
    std::string_view name;
    uint32_t hash;
  };

  // Room for `expected` names before the table grows.
  void reserve(size_t expected);

  // Adds `name` with `value` unless the same name is there already; gives the value stored for the
  // name and whether it was added.
  std::pair<int64_t, bool> emplace(const Key& key, int64_t value);
  std::pair<int64_t, bool> emplace(std::string_view name, int64_t value) { return emplace(Key(name), value); }

  // The value of `name`, or nullptr.
  const int64_t* find(const Key& key) const;
  const int64_t* find(std::string_view name) const { return find(Key(name)); }

  // Asks the memory for the slot where `key` starts its search: the table is looked up at random
  // places, and a lookup that follows a little later then finds it at hand.
  void prefetch(const Key& key) const;

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const char* data;
    size_t size;
    int64_t value;
  };

  // Where the key's name stands in slots_, or the free slot where it belongs.
  size_t slotOf(const Key& key) const;

  // The table is small (eight bytes a slot, at most three quarters in use), so that a lookup mostly
  // stays in the cache: each slot holds a name's hash and, plus one, its index in entries_; 0 is free.
  std::vector<uint64_t> slots_;
  std::vector<Entry> entries_;  // in the order added
};

}  // namespace pw

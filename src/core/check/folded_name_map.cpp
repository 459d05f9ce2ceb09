/*
 * Case-folded names map to numbers in an open-addressing table with linear probing. Names are
 * hashed over their Windows-1252 capitals, and each packed slot in slots_ points into entries_,
 * which holds the viewed text and the value. slotOf is shared by emplace and find: it returns
 * either the slot holding an equal name or the first free slot where that name belongs. emplace
 * grows the table before probing, so slots_ is never empty when a name is added.
 */
#include "check/folded_name_map.h"

#include "text/cp1252.h"

namespace pw {
namespace {

uint32_t HashOf(std::string_view name) {
  const unsigned char* upper = Cp1252UpperTable();
  uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a over the capitals
  for (const char c : name) hash = (hash ^ upper[static_cast<unsigned char>(c)]) * 0x100000001b3ULL;
  // Names that differ only at the end (DIA_Wirt_1, DIA_Wirt_2, ...) differ first in the high bits:
  // a final mix spreads them over the bits the table uses.
  hash ^= hash >> 32;
  hash *= 0xd6e8feb86659fd93ULL;
  hash ^= hash >> 32;
  return static_cast<uint32_t>(hash);
}

// a must hold at least b.size() bytes; slotOf calls this only after the sizes have matched.
bool SameName(const char* a, std::string_view b) {
  const unsigned char* upper = Cp1252UpperTable();
  for (size_t k = 0; k < b.size(); ++k) {
    if (upper[static_cast<unsigned char>(a[k])] != upper[static_cast<unsigned char>(b[k])]) return false;
  }
  return true;
}

// The index is stored plus one so that a slot of 0 stays free: hash 5 with index 0 packs to
// 0x0000000500000001.
constexpr uint64_t Slot(uint32_t hash, size_t index) { return (uint64_t{hash} << 32) | (index + 1); }
constexpr uint32_t HashIn(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }
constexpr size_t IndexIn(uint64_t slot) { return static_cast<size_t>(slot & 0xffffffffU) - 1; }

}  // namespace

void FoldedNameMap::reserve(size_t expected) {
  size_t capacity = 16;
  while (capacity / 4 * 3 < expected) capacity *= 2;
  if (capacity <= slots_.size()) return;
  // After the swap slots_ is the new zeroed table and old holds the slots to re-place.
  std::vector<uint64_t> old(capacity, 0);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const uint64_t slot : old) {
    if (slot == 0) continue;
    size_t at = HashIn(slot) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

FoldedNameMap::Key::Key(std::string_view text) : name(text), hash(HashOf(text)) {}

size_t FoldedNameMap::slotOf(const Key& key) const {
  const size_t mask = slots_.size() - 1;
  // The probe always stops, because at most three quarters of the slots are in use, so a 0 slot is
  // always reached.
  for (size_t at = key.hash & mask;; at = (at + 1) & mask) {
    const uint64_t slot = slots_[at];
    if (slot == 0) return at;
    if (HashIn(slot) != key.hash) continue;
    const Entry& entry = entries_[IndexIn(slot)];
    if (entry.size == key.name.size() && SameName(entry.data, key.name)) return at;
  }
}

std::pair<int64_t, bool> FoldedNameMap::emplace(const Key& key, int64_t value) {
  // Adding the 13th name to 16 slots first doubles the table to 32 slots.
  if (entries_.size() + 1 > slots_.size() / 4 * 3) reserve(slots_.empty() ? 12 : slots_.size());
  uint64_t& slot = slots_[slotOf(key)];
  if (slot != 0) return {entries_[IndexIn(slot)].value, false};
  slot = Slot(key.hash, entries_.size());
  entries_.push_back({key.name.data(), key.name.size(), value});
  return {value, true};
}

const int64_t* FoldedNameMap::find(const Key& key) const {
  if (entries_.empty()) return nullptr;
  const uint64_t slot = slots_[slotOf(key)];
  return slot == 0 ? nullptr : &entries_[IndexIn(slot)].value;
}

void FoldedNameMap::prefetch(const Key& key) const {
#if defined(__GNUC__) || defined(__clang__)
  if (!slots_.empty()) __builtin_prefetch(&slots_[key.hash & (slots_.size() - 1)]);
#else
  (void)key;
#endif
}

}  // namespace pw

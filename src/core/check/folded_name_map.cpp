#include "check/folded_name_map.h"

#include "text/cp1252.h"

namespace pw {
namespace {

bool SameName(const unsigned char* upper, const char* a, std::string_view b) {
  for (size_t k = 0; k < b.size(); ++k) {
    if (upper[static_cast<unsigned char>(a[k])] != upper[static_cast<unsigned char>(b[k])]) return false;
  }
  return true;
}

}  // namespace

uint64_t FoldedNameMap::HashOf(std::string_view name) {
  const unsigned char* upper = Cp1252UpperTable();
  uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a over the capitals
  for (const char c : name) hash = (hash ^ upper[static_cast<unsigned char>(c)]) * 0x100000001b3ULL;
  return hash;
}

void FoldedNameMap::reserve(size_t expected) {
  size_t capacity = 16;
  while (capacity < expected * 2) capacity *= 2;
  if (capacity <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& slot : old) {
    if (slot.data == nullptr) continue;
    size_t at = slot.hash & (slots_.size() - 1);
    while (slots_[at].data != nullptr) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

void FoldedNameMap::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

size_t FoldedNameMap::slotOf(std::string_view name, uint64_t hash) const {
  const unsigned char* upper = Cp1252UpperTable();
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (true) {
    const Slot& slot = slots_[at];
    if (slot.data == nullptr) return at;
    if (slot.hash == hash && slot.size == name.size() && SameName(upper, slot.data, name)) return at;
    at = (at + 1) & mask;
  }
}

std::pair<int64_t, bool> FoldedNameMap::emplace(std::string_view name, int64_t value) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const uint64_t hash = HashOf(name);
  Slot& slot = slots_[slotOf(name, hash)];
  if (slot.data != nullptr) return {slot.value, false};
  // An empty name still needs a mark of its own: any byte of the name's text will do.
  slot = Slot{name.data() != nullptr ? name.data() : "", name.size(), hash, value};
  ++used_;
  return {value, true};
}

const int64_t* FoldedNameMap::find(std::string_view name) const {
  if (used_ == 0) return nullptr;
  const Slot& slot = slots_[slotOf(name, HashOf(name))];
  return slot.data == nullptr ? nullptr : &slot.value;
}

}  // namespace pw

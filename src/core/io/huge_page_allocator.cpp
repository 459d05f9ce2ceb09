/*
 * Sends allocations of at least kWorthIt bytes to 2 MB huge-page mappings and smaller ones to
 * operator new; Free must get the same byte count so it takes the same path.
 */
#include "io/huge_page_allocator.h"

#include "io/platform.h"

namespace pw::huge_pages {

namespace {

// Rounds up to a multiple of 2 MB, e.g. 5 MB becomes 6 MB, so mapping and unmapping use one size.
size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* Allocate(size_t bytes) {
  if (bytes < kWorthIt) return ::operator new(bytes);
  void* p = platform::MapHugePages(Rounded(bytes));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void Free(void* p, size_t bytes) {
  if (p == nullptr) return;
  if (bytes < kWorthIt) {
    ::operator delete(p);
  } else {
    platform::UnmapHugePages(p, Rounded(bytes));
  }
}

}  // namespace pw::huge_pages

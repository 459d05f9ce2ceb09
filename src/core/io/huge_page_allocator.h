#pragma once
// An allocator for large vectors that are filled right away (the line table of a big list): their
// memory is aligned to 2 MB and advised to huge pages, so that filling it costs a page fault per
// 2 MB instead of one per 4 kB. On some machines those faults cost more than the filling itself.
// Small sizes, and systems without the hint, take plain memory.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "io/file_io.h"

namespace pw {

namespace huge_pages {
constexpr size_t kHugePage = size_t{2} << 20;
// Below this a vector is cheap to fill anyway.
constexpr size_t kWorthIt = 2 * kHugePage;
void* Allocate(size_t bytes);
void Free(void* p, size_t bytes);
}  // namespace huge_pages

template <typename T>
class HugePageAllocator {
 public:
  using value_type = T;
  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}  // NOLINT: allocators convert implicitly

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(huge_pages::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { huge_pages::Free(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const HugePageAllocator<U>&) const {
    return false;
  }
};

}  // namespace pw

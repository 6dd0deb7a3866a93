#pragma once
// An allocator for canvas-sized buffers. Blocks of 1 MiB and more are rounded up to whole 2 MiB
// pages, aligned to them and offered to the kernel as huge pages: a drag step touches a few
// thousand pixels scattered over rows of the canvas, and with 4 KiB pages nearly every row would
// miss the TLB (an 800 x 600 canvas already spans 470 pages).

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace sorine {

template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) {}

  static constexpr size_t kHugePage = size_t{2} << 20;
  static constexpr size_t kWorthAHugePage = kHugePage / 2;

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kWorthAHugePage) return std::allocator<T>().allocate(n);
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without huge pages it still works
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) {
    if (n * sizeof(T) < kWorthAHugePage) return std::allocator<T>().deallocate(p, n);
    std::free(p);
  }
  template <class U>
  bool operator==(const LargeAllocator<U>&) const {
    return true;
  }
};

}  // namespace sorine

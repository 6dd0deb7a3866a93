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
#include <utility>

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

// A block of `size` words from LargeAllocator, left uninitialised: for a surface whose every
// pixel is written at once (by two threads when it is large).
class LargeBlock {
 public:
  LargeBlock() = default;
  explicit LargeBlock(size_t size)
      : data_(size ? LargeAllocator<uint32_t>().allocate(size) : nullptr), size_(size) {}
  ~LargeBlock() {
    if (data_) LargeAllocator<uint32_t>().deallocate(data_, size_);
  }
  LargeBlock(LargeBlock&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  LargeBlock& operator=(LargeBlock&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;

  uint32_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint32_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace sorine

#pragma once
// Canvas-wide fills and copies split between this thread and a second one: they are bound by
// memory, which two cores move faster than one, and a 10000 x 10000 canvas holds 400 MB.

#include <cstddef>
#include <system_error>
#include <thread>

namespace sorine {

// Whether a pass over this many pixels is worth a second thread.
inline bool worthTwoThreads(size_t pixels) {
  return pixels >= (size_t{1} << 22);
}

// Calls work(from, to) over items [0, n): the upper half on a second thread when `split`, and
// everything here when not, or when no thread can be started.
template <class Work>
void inTwoHalves(size_t n, bool split, Work work) {
  if (!split || n < 2) return work(size_t{0}, n);
  const size_t middle = n / 2;
  std::thread second;
  try {
    second = std::thread([&] { work(middle, n); });
  } catch (const std::system_error&) {
    return work(size_t{0}, n);
  }
  work(size_t{0}, middle);
  second.join();
}

}  // namespace sorine

#pragma once
// Masks of a bit a pixel, laid out as a surface's pixels are: pixel i is bit i % 64 of word
// i / 64.

#include <cstddef>
#include <cstdint>

namespace sorine {

inline bool maskBit(const uint64_t* mask, size_t i) {
  return (mask[i >> 6] >> (i & 63)) & 1;
}
inline void setMaskBit(uint64_t* mask, size_t i) {
  mask[i >> 6] |= uint64_t{1} << (i & 63);
}

// Pixel i of the picture the mask stands for: `on` where it has the bit, `off` elsewhere.
inline uint32_t maskPixel(const uint64_t* mask, size_t i, uint32_t on, uint32_t off) {
  return maskBit(mask, i) ? on : off;
}

}  // namespace sorine

#pragma once
// Masks of a bit a pixel, laid out as a surface's pixels are: pixel i is bit i % 64 of word
// i / 64.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The pixels of mask bits, a byte of bits at a time: each byte's eight pixels come from a table
// made for the two colours, a few wide stores instead of a test per pixel. Measured on the
// export of the full store at 10000 x 10000, where every pixel is expanded: 26 % of its time.
class MaskExpansion {
 public:
  MaskExpansion(uint32_t on, uint32_t off) : on_(on), off_(off) {
    for (size_t byte = 0; byte < table_.size(); ++byte)
      for (size_t k = 0; k < 8; ++k) table_[byte][k] = ((byte >> k) & 1) ? on : off;
  }
  // The pixels of bits [from, to) of `mask` into out[0 .. to - from).
  void fill(uint32_t* out, const uint64_t* mask, size_t from, size_t to) const {
    size_t i = from;
    for (; i < to && (i & 7) != 0; ++i) out[i - from] = maskPixel(mask, i, on_, off_);
    for (; i + 8 <= to; i += 8)
      std::memcpy(out + (i - from), table_[(mask[i >> 6] >> (i & 63)) & 0xFF].data(),
                  sizeof table_[0]);
    for (; i < to; ++i) out[i - from] = maskPixel(mask, i, on_, off_);
  }

 private:
  uint32_t on_, off_;
  std::array<std::array<uint32_t, 8>, 256> table_;
};

}  // namespace sorine

#pragma once
// A picture of two colours kept as a bit a pixel, row-major as a surface's pixels lie: `on` where
// a pixel's bit is set, `off` elsewhere. The exported picture of a drawing is one (black where a
// shape covers a pixel, white elsewhere), so it takes a thirty-second of a surface's memory.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/Color.h"
#include "render/LargeAllocator.h"

namespace sorine {

struct TwoColourPicture {
  int width = 0, height = 0;
  std::vector<uint64_t, LargeAllocator<uint64_t>> bits;  // (width * height + 63) / 64 words
  Rgb on = kBlack, off = kWhite;

  // Whether some pixel shows `on`, and whether some pixel shows `off`.
  bool showsOn() const;
  bool showsOff() const;
};

}  // namespace sorine

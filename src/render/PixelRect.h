#pragma once
// A box of pixels, as frames name the areas of a picture that changed.

#include <algorithm>
#include <cstdint>

namespace sorine {

struct PixelRect {
  int32_t left = 0, top = 0, right = 0,
          bottom = 0;  // columns left .. right - 1, rows top .. bottom - 1
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Columns left .. right - 1 and rows top .. bottom - 1, within a width x height picture.
inline PixelRect clippedTo(int width, int height, int64_t left, int64_t top, int64_t right,
                           int64_t bottom) {
  PixelRect r;
  r.left = static_cast<int32_t>(std::clamp<int64_t>(left, 0, width));
  r.right = static_cast<int32_t>(std::clamp<int64_t>(right, r.left, width));
  r.top = static_cast<int32_t>(std::clamp<int64_t>(top, 0, height));
  r.bottom = static_cast<int32_t>(std::clamp<int64_t>(bottom, r.top, height));
  return r;
}

}  // namespace sorine

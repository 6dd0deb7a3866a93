#pragma once
// A box of pixels, as frames name the areas of a picture that changed.

#include <cstdint>

namespace sorine {

struct PixelRect {
  int32_t left = 0, top = 0, right = 0,
          bottom = 0;  // columns left .. right - 1, rows top .. bottom - 1
  bool empty() const { return right <= left || bottom <= top; }
};

}  // namespace sorine

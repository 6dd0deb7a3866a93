#pragma once
// The presented values of pixels that were painted over since, outside the part of the picture
// a window holds: what a window that comes to show them must show until the next presentation.
// Only small drawing that is not presented at once is saved here (the circles a handle press
// shows), so a plain map serves.

#include <cstdint>
#include <unordered_map>

#include "render/PixelRect.h"
#include "render/Surface.h"

namespace sorine {

class SavedPixels {
 public:
  bool empty() const { return values_.empty(); }
  void clear() { values_.clear(); }

  // Saves the surface's pixels of `bounds` within `limit` that lie outside `held`, where none
  // is saved already: the first value saved is the one presented.
  void saveFrom(const Surface& surface, PixelRect bounds, const PixelRect& limit,
                const PixelRect& held) {
    bounds =
        clippedTo(limit.right, limit.bottom, bounds.left, bounds.top, bounds.right, bounds.bottom);
    for (int y = bounds.top; y < bounds.bottom; ++y)
      for (int x = bounds.left; x < bounds.right; ++x)
        if (!inside(held, x, y)) save(surface, x, y, surface.bits()[indexOf(surface, x, y)]);
  }
  // Saves `value` as the presented value of the surface's pixel (x, y), unless one is saved.
  void save(const Surface& surface, int x, int y, uint32_t value) {
    values_.try_emplace(indexOf(surface, x, y), value);
  }
  // Writes the saved values within `area` into the pixels at `to`, which hold `area` at their
  // origin, `stride` pixels a row; the indices are of the surface, `surfaceWidth` wide.
  void restoreInto(uint32_t* to, size_t stride, const PixelRect& area, int surfaceWidth) const {
    const auto width = static_cast<uint64_t>(surfaceWidth);
    for (const auto& [index, value] : values_) {
      const auto x = static_cast<int>(index % width), y = static_cast<int>(index / width);
      if (inside(area, x, y))
        to[static_cast<size_t>(y - area.top) * stride + static_cast<size_t>(x - area.left)] = value;
    }
  }

  static bool inside(const PixelRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  }

 private:
  static uint64_t indexOf(const Surface& s, int x, int y) {
    return static_cast<uint64_t>(y) * static_cast<uint64_t>(s.width()) + static_cast<uint64_t>(x);
  }

  std::unordered_map<uint64_t, uint32_t> values_;  // by index in the surface
};

}  // namespace sorine

#include "render/PixelSet.h"

namespace sorine {

void PixelSet::resize(int width, int height) {
  width = std::max(width, 0), height = std::max(height, 0);
  if (width == width_ && height == height_) return clear();
  width_ = width, height_ = height;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  tileColumns_ = (static_cast<size_t>(width) + 15) >> kTileShift;
  tileRows_ = (static_cast<size_t>(height) + 15) >> kTileShift;
  bits_.assign((n + 63) / 64, 0);
  tiles_.assign(tileColumns_ * tileRows_, 0);
  list_.clear();
  list_.shrink_to_fit();
  list_.reserve(std::min(n, kMaxMembers));
  bounds_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  all_ = false;
}

void PixelSet::clear() {
  for (const uint32_t i : list_) {
    bits_[i >> 6] = 0;
    const size_t x = i % static_cast<size_t>(width_), y = i / static_cast<size_t>(width_);
    tiles_[(y >> kTileShift) * tileColumns_ + (x >> kTileShift)] = 0;
  }
  list_.clear();
  bounds_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  all_ = false;
}

bool PixelSet::mayTouch(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  if (all_) return true;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  x0 = std::max<int64_t>(x0, bounds_.left), x1 = std::min<int64_t>(x1, int64_t{bounds_.right} - 1);
  y0 = std::max<int64_t>(y0, bounds_.top), y1 = std::min<int64_t>(y1, int64_t{bounds_.bottom} - 1);
  if (x0 > x1 || y0 > y1) return false;
  for (int64_t ty = y0 >> kTileShift; ty <= y1 >> kTileShift; ++ty) {
    const uint8_t* row = tiles_.data() + static_cast<size_t>(ty) * tileColumns_;
    for (int64_t tx = x0 >> kTileShift; tx <= x1 >> kTileShift; ++tx)
      if (row[tx]) return true;
  }
  return false;
}

}  // namespace sorine

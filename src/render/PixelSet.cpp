/*
 * Sizes and empties the storage of a pixel set; resizing rebuilds it whole, while clearing undoes
 * only what the lists name.
 */
#include "render/PixelSet.h"

namespace sorine {

void PixelSet::resize(int width, int height) {
  width = std::max(width, 0), height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width, height_ = height;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t tileColumns = (static_cast<size_t>(width) + 15) >> kTileShift;
  const size_t tileRows = (static_cast<size_t>(height) + 15) >> kTileShift;
  tileWordsPerRow_ = (tileColumns + 63) / 64;
  bits_.assign((n + 63) / 64, 0);
  tiles_.assign(tileWordsPerRow_ * tileRows, 0);
  tileWords_.clear();
  tileWords_.reserve(tiles_.size());
  list_.clear();
  list_.shrink_to_fit();
  // addMember takes a full list as the sign to stand for every pixel, so this reservation sets the
  // limit.
  list_.reserve(std::min(n, kMaxMembers));
  bounds_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  all_ = false;
}

void PixelSet::clear() {
  // Zeroing the whole word is enough, as its other bits belong to listed members too.
  for (const uint32_t i : list_) bits_[i >> 6] = 0;
  for (const uint32_t t : tileWords_) tiles_[t] = 0;
  list_.clear();
  tileWords_.clear();
  bounds_ = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  all_ = false;
}

}  // namespace sorine

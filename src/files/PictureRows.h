#pragma once
// A picture as the encoders read it, a row of pixel words (0xFFRRGGBB) at a time: a surface's
// rows as they lie, or a two-colour picture's rows expanded one at a time into a scratch row, so
// that the whole picture is never held as words.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/Surface.h"
#include "render/TwoColourPicture.h"

namespace sorine {

class PictureRows {
 public:
  explicit PictureRows(const Surface& surface)
      : width_(surface.width()), height_(surface.height()), surface_(&surface) {}
  explicit PictureRows(const TwoColourPicture& picture)
      : width_(picture.width),
        height_(picture.height),
        twoColours_(&picture),
        scratch_(static_cast<size_t>(picture.width)),
        eights_(256) {
    for (size_t byte = 0; byte < eights_.size(); ++byte)
      for (size_t k = 0; k < 8; ++k)
        eights_[byte][k] = 0xFF000000u | (((byte >> k) & 1) ? picture.on : picture.off);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // Row y, valid until the next call.
  const uint32_t* row(int y) {
    if (surface_) return surface_->bits() + static_cast<size_t>(y) * width_;
    expand(static_cast<size_t>(y) * width_, scratch_.data());
    return scratch_.data();
  }

 private:
  int width_, height_;
  const Surface* surface_ = nullptr;
  const TwoColourPicture* twoColours_ = nullptr;
  std::vector<uint32_t> scratch_;
  std::vector<std::array<uint32_t, 8>> eights_;  // the words of each byte of bits

  // The row of bits from `first` as words, a byte of bits at a time where the row has whole
  // bytes: expanding bit by bit took a third of a large export's time.
  void expand(size_t first, uint32_t* row) const {
    const uint64_t* bits = twoColours_->bits.data();
    const auto word = [&](size_t i) { return eights_[(bits[i >> 6] >> (i & 63)) & 1][0]; };
    const size_t end = first + static_cast<size_t>(width_);
    size_t i = first;
    for (; i < end && (i & 7) != 0; ++i) row[i - first] = word(i);
    for (; i + 8 <= end; i += 8)
      std::memcpy(row + (i - first), eights_[(bits[i >> 6] >> (i & 63)) & 0xFF].data(),
                  sizeof eights_[0]);
    for (; i < end; ++i) row[i - first] = word(i);
  }
};

}  // namespace sorine

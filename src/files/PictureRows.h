#pragma once
// A picture as the encoders read it, a row of pixel words (0xFFRRGGBB) at a time: a surface's
// rows as they lie, a two-colour picture's rows expanded one at a time into a scratch row, or
// rows that a source puts together in a scratch row, so that the whole picture is never held as
// words.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "render/Color.h"
#include "render/PixelMask.h"
#include "render/Surface.h"
#include "render/TwoColourPicture.h"

namespace sorine {

class PictureRows {
 public:
  // Gives row y, width words, in the scratch row or wherever it lies.
  using RowSource = std::function<const uint32_t*(int y, std::vector<uint32_t>& scratch)>;
  PictureRows(int width, int height, RowSource source)
      : width_(width), height_(height), source_(std::move(source)) {}
  explicit PictureRows(const Surface& surface)
      : width_(surface.width()), height_(surface.height()), surface_(&surface) {}
  explicit PictureRows(const TwoColourPicture& picture)
      : width_(picture.width),
        height_(picture.height),
        twoColours_(&picture),
        scratch_(static_cast<size_t>(picture.width)),
        expansion_(std::in_place, pixelWord(picture.on), pixelWord(picture.off)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Row y, valid until the next call.
  const uint32_t* row(int y) {
    if (surface_) return surface_->bits() + static_cast<size_t>(y) * width_;
    if (source_) return source_(y, scratch_);
    const size_t first = static_cast<size_t>(y) * width_;
    expansion_->fill(scratch_.data(), twoColours_->bits.data(), first, first + width_);
    return scratch_.data();
  }

 private:
  int width_, height_;
  const Surface* surface_ = nullptr;
  const TwoColourPicture* twoColours_ = nullptr;
  RowSource source_;
  std::vector<uint32_t> scratch_;
  std::optional<MaskExpansion> expansion_;  // a byte of bits at a time
};

}  // namespace sorine

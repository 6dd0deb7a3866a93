/*
 * Holds a picture as one block of words, row after row without gaps, and draws figures, masks and
 * other surfaces into it. Figures go through the raster functions, which write by way of a
 * ColorPut on px_. Large fills and copies are split by inTwoHalves, so each half writes only its
 * own range.
 */
#include "render/Surface.h"

#include <algorithm>
#include <bit>

#include "render/BoxRaster.h"
#include "render/InTwoHalves.h"
#include "render/LineRaster.h"
#include "render/PixelMask.h"

namespace sorine {

// Nothing here writes the pixels; the caller must, as the constructor below does.
Surface Surface::unfilled(int width, int height) {
  Surface s;
  s.width_ = std::max(width, 0), s.height_ = std::max(height, 0);
  // An empty surface has one form: 5 x 0 becomes 0 x 0, so empty surfaces compare equal.
  if (s.width_ == 0 || s.height_ == 0) s.width_ = s.height_ = 0;
  s.storage_ = LargeBlock(static_cast<size_t>(s.width_) * s.height_);
  s.px_ = s.storage_.data();
  return s;
}

Surface::Surface(int width, int height) : Surface(unfilled(width, height)) {
  const size_t n = storage_.size();
  inTwoHalves(n, worthTwoThreads(n),
              [&](size_t from, size_t to) { std::fill(px_ + from, px_ + to, pixelWord(kWhite)); });
}

// px_ points into the new storage; taking over the other's pointer would make two surfaces share
// pixels.
Surface::Surface(const Surface& other)
    : Painter(other),
      width_(other.width_),
      height_(other.height_),
      storage_(static_cast<size_t>(other.width_) * other.height_),
      px_(storage_.data()) {
  const size_t n = storage_.size();
  inTwoHalves(n, worthTwoThreads(n), [&](size_t from, size_t to) {
    std::copy(other.px_ + from, other.px_ + to, px_ + from);
  });
}

Surface& Surface::operator=(const Surface& other) {
  // The copy is complete before it replaces this surface, so a failed allocation leaves the old
  // picture in place.
  if (this != &other) *this = Surface(other);
  return *this;
}

bool operator==(const Surface& a, const Surface& b) {
  const size_t n = static_cast<size_t>(a.width_) * a.height_;
  // The sizes are compared first, so b is read only when it has n pixels too.
  return a.width_ == b.width_ && a.height_ == b.height_ && std::equal(a.px_, a.px_ + n, b.px_);
}

void Surface::paint(const LineFigure& line, uint32_t pen) {
  rasterLine(area(), line.x0, line.y0, line.x1, line.y1, ColorPut{px_, pen});
}

void Surface::paintPolyline(const int32_t* xs, const int32_t* ys, int count, uint32_t pen) {
  rasterPolyline(area(), xs, ys, count, ColorPut{px_, pen});
}

void Surface::paint(const BoxFigure& box, uint32_t pen) {
  const ColorPut outline{px_, pen}, inside{px_, box.brush};
  if (box.shape == BoxFigure::Shape::Rectangle)
    return rasterRectangle(area(), box.x1, box.y1, box.x2, box.y2, outline, inside);
  // Every shape other than Rectangle is drawn as an ellipse.
  rasterEllipse(area(), box.x1, box.y1, box.x2, box.y2, outline, inside);
}

void Surface::paint(const FillFigure& fill, uint32_t brush) {
  rasterFill(area(), fill.x1, fill.y1, fill.x2, fill.y2, ColorPut{px_, brush});
}

void Surface::fillFromMask(const uint64_t* mask, uint32_t on, uint32_t off) {
  const size_t n = static_cast<size_t>(width_) * height_;
  const MaskExpansion expansion(on, off);
  inTwoHalves(n, worthTwoThreads(n),
              [&](size_t from, size_t to) { expansion.fill(px_ + from, mask, from, to); });
}

void Surface::fillMasked(const uint64_t* mask, uint32_t word) {
  const size_t n = static_cast<size_t>(width_) * height_;
  // Each round takes the lowest set bit and clears it, so clear pixels cost nothing: bits 2 and 4
  // of word 1 write pixels 66 and 68. Bits past the last pixel must be zero, since each set bit is
  // written.
  for (size_t w = 0; w < (n + 63) / 64; ++w) {
    uint64_t b = mask[w];
    while (b) {
      px_[w * 64 + static_cast<size_t>(std::countr_zero(b))] = word;
      b &= b - 1;
    }
  }
}

void Surface::copyBlock(const Surface& source, const PixelRect& block, int32_t toX, int32_t toY) {
  // The block within the source, then where it lands within this surface.
  const PixelRect from =
      clippedTo(source.width_, source.height_, block.left, block.top, block.right, block.bottom);
  // The shift comes from the block as given, so clipping doesn't move the picture: with block.left
  // -2 and toX 10, dx is 12 and source column 0 lands on 12. 64 bits keep the sums from
  // overflowing.
  const int64_t dx = int64_t{toX} - block.left, dy = int64_t{toY} - block.top;
  const PixelRect to =
      clippedTo(width_, height_, from.left + dx, from.top + dy, from.right + dx, from.bottom + dy);
  if (to.empty()) return;
  const auto rows = static_cast<size_t>(to.bottom - to.top);
  const auto columns = static_cast<size_t>(to.right - to.left);
  inTwoHalves(rows, worthTwoThreads(rows * columns), [&](size_t first, size_t last) {
    for (size_t k = first; k < last; ++k) {
      const int y = to.top + static_cast<int>(k);
      // Subtracting the shift leads from the clipped target back to its source pixel.
      std::copy_n(
          source.px_ + source.index(static_cast<int>(to.left - dx), static_cast<int>(y - dy)),
          columns, px_ + index(to.left, y));
    }
  });
}

void Surface::overlay(const Surface& source, Rgb color) {
  // Index i means the same pixel in both only when the sizes agree; otherwise nothing is drawn.
  if (source.width_ != width_ || source.height_ != height_) return;
  const uint32_t word = pixelWord(color);
  const size_t n = static_cast<size_t>(width_) * height_;
  for (size_t i = 0; i < n; ++i)
    if (source.px_[i] == word) px_[i] = word;
}

}  // namespace sorine

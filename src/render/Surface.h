#pragma once
// The raster every picture is drawn on: W x H RGB pixels, and a painter on them with a pen
// colour and a brush colour. Coordinates are canvas pixels with y downwards;
// anything outside the raster is clipped, so every operation accepts any int32 coordinates.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "render/Color.h"
#include "render/LargeAllocator.h"
#include "render/Painter.h"
#include "render/PixelRect.h"
#include "render/RasterArea.h"

namespace sorine {

class Surface : public Painter {
 public:
  Surface() = default;  // 0 x 0: painting and copying do nothing
  // A new surface is white everywhere, with the pen black and the brush white.
  Surface(int width, int height);
  // As a new surface, but with its pixels left as they come: for one copied over whole at once.
  static Surface unfilled(int width, int height);
  // A copy holds the pixels and the painting state.
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  Surface(Surface&&) noexcept = default;
  Surface& operator=(Surface&&) noexcept = default;

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const { return px_[index(x, y)] & 0xFFFFFF; }
  // Row-major, one 32-bit word 0xFFRRGGBB per pixel (ready for a 32-bit RGB image).
  const uint32_t* bits() const { return px_; }
  uint32_t* bits() { return px_; }
  // Every pixel, for the drawing rules (LineRaster.h, BoxRaster.h).
  RasterArea area() const { return RasterArea::whole(width_, height_); }

  // The figures in the colour given (a 0xFFRRGGBB word), whatever the pen and brush.
  void paint(const LineFigure& line, uint32_t pen);
  void paintPolyline(const int32_t* xs, const int32_t* ys, int count, uint32_t pen);
  void paint(const BoxFigure& box, uint32_t pen);
  void paint(const FillFigure& fill, uint32_t brush);

  // Copies the block (0, 0, w, h) of source onto this surface at (0, 0), pixel for pixel.
  void copyFrom(const Surface& source, int w, int h) { copyBlock(source, {0, 0, w, h}, 0, 0); }
  // Copies the pixels of `block` of source onto this surface with the block's corner at
  // (toX, toY), pixel for pixel; what lies outside either surface is left out.
  void copyBlock(const Surface& source, const PixelRect& block, int32_t toX, int32_t toY);
  // Paints `color` wherever `source` (of the same size) holds it.
  void overlay(const Surface& source, Rgb color);
  // Every pixel becomes `on` where `mask` (a bit a pixel, as the pixels lie) has its bit, `off`
  // elsewhere.
  void fillFromMask(const uint64_t* mask, uint32_t on, uint32_t off);
  // Gives `word` to every pixel whose bit `mask` has.
  void fillMasked(const uint64_t* mask, uint32_t word);

  friend bool operator==(const Surface& a, const Surface& b);

 private:
  void drawLine(const LineFigure& line, uint32_t pen) override { paint(line, pen); }
  void drawPolyline(const int32_t* xs, const int32_t* ys, int count, const PolylineFacts*,
                    uint32_t pen) override {
    paintPolyline(xs, ys, count, pen);
  }
  void drawBox(const BoxFigure& box, uint32_t pen) override { paint(box, pen); }
  void drawFill(const FillFigure& fill, uint32_t brush) override { paint(fill, brush); }

  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  LargeBlock storage_;
  uint32_t* px_ = nullptr;  // storage_.data()
};

// Paints one colour.
struct ColorPut {
  uint32_t* px;
  uint32_t word;
  void operator()(size_t i) const { px[i] = word; }
  void span(size_t i, size_t n) const { std::fill_n(px + i, n, word); }
};

}  // namespace sorine

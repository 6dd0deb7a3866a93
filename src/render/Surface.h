#pragma once
// The raster every picture is drawn on: W x H RGB pixels with a pen colour, a brush colour and a
// pen position. Coordinates are canvas pixels with y downwards; anything outside the raster is
// clipped, so every operation accepts any int32 coordinates.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/Color.h"

namespace sorine {

struct PenPosition {
  int32_t x = 0, y = 0;
  friend bool operator==(const PenPosition&, const PenPosition&) = default;
};

class Surface {
 public:
  Surface() = default;  // 0 x 0: painting and copying do nothing
  // A new surface is white everywhere, with the pen black and the brush white.
  Surface(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const { return pixels_[index(x, y)] & 0xFFFFFF; }
  // Row-major, one 32-bit word 0xFFRRGGBB per pixel (ready for a 32-bit RGB image).
  const uint32_t* bits() const { return pixels_.data(); }

  Rgb penColor() const { return pen_; }
  Rgb brushColor() const { return brush_; }
  PenPosition penPosition() const { return penPos_; }
  void setPenColor(Rgb c) { pen_ = c; }
  void setBrushColor(Rgb c) { brush_ = c; }

  void moveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }
  // A one-pixel line from the pen position towards (x, y): the start pixel is painted, the end
  // pixel is not, and (x, y) becomes the pen position.
  void lineTo(int32_t x, int32_t y);
  // Moves to the first point and draws lines through the others, as moveTo and lineTo would.
  void polyline(const int32_t* xs, const int32_t* ys, int count);
  // The box covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1: outermost ring in the pen colour,
  // the inside in the brush colour.
  void rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The ellipse inscribed in the same box as rectangle(), outline pen, inside brush.
  void ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Columns x1 .. x2 - 1, rows y1 .. y2 - 1 in the brush colour.
  void fillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Copies the block (0, 0, w, h) of source onto this surface at (0, 0), pixel for pixel.
  void copyFrom(const Surface& source, int w, int h);
  // Paints `color` wherever `source` (of the same size) holds it.
  void overlay(const Surface& source, Rgb color);

  friend bool operator==(const Surface& a, const Surface& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  void plot(int64_t x, int64_t y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[index(x, y)] = 0xFF000000u | c;
  }
  void fillSpan(int64_t y, int64_t xFrom, int64_t xTo, Rgb c);  // columns xFrom .. xTo, clipped

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  Rgb pen_ = kBlack, brush_ = kWhite;
  PenPosition penPos_;
};

}  // namespace sorine

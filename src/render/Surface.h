#pragma once
// The raster every picture is drawn on: W x H RGB pixels with a pen colour, a brush colour and a
// pen position. Coordinates are canvas pixels with y downwards; anything outside the raster is
// clipped, so every operation accepts any int32 coordinates.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/Color.h"
#include "render/SurfaceLog.h"

namespace sorine {

struct PenPosition {
  int32_t x = 0, y = 0;
  friend bool operator==(const PenPosition&, const PenPosition&) = default;
};

// Where painted pixels take their value from while a source is set, in place of the pen and
// brush colours. Every pixel a figure touches takes the source's value at the same place.
struct PixelSource {
  enum class Kind {
    Copy,      // the pixel of `words` (a raster of the same size)
    FromMask,  // `on` where `mask` has the pixel's bit, `off` elsewhere
    OverMask,  // `on` where `mask` has the pixel's bit; elsewhere the pixel stays
  } kind = Kind::Copy;
  const uint32_t* words = nullptr;
  const uint64_t* mask = nullptr;
  uint32_t on = 0, off = 0;  // 0xFFRRGGBB words
};

class Surface {
 public:
  Surface() = default;  // 0 x 0: painting and copying do nothing
  // A new surface is white everywhere, with the pen black and the brush white.
  Surface(int width, int height);
  // A copy holds the pixels and the painting state; it records nothing.
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  Surface(Surface&&) noexcept = default;
  Surface& operator=(Surface&&) noexcept = default;

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const { return px_[index(x, y)] & 0xFFFFFF; }
  // Row-major, one 32-bit word 0xFFRRGGBB per pixel (ready for a 32-bit RGB image).
  const uint32_t* bits() const { return px_; }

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

  // While set, every figure takes its pixels from `source` (which must outlive the setting and
  // match this surface's size) instead of the pen and brush.
  void setSource(const PixelSource* source) { source_ = source; }
  // Paints the figures [from, to) of `log` again, as they were, recording nothing; the pen
  // position stays.
  void repaint(const SurfaceLog& log, size_t from, size_t to);
  // Every pixel from the source, recording nothing.
  void fillFromSource();

  // Starts recording the figures painted from now on, treating everything as changed so far;
  // nothing when already recording.
  void startLog();
  SurfaceLog* log() { return log_.get(); }

  // The same pixels, clipped to rows top .. bottom - 1: for a thread that paints one band of
  // rows while another paints the rest. Valid while this surface lives and keeps its size.
  Surface band(int top, int bottom);

  friend bool operator==(const Surface& a, const Surface& b);

 private:
  template <class Put>
  void paintLine(int32_t x, int32_t y, Put put);
  template <class Put>
  void paintPolyline(const int32_t* xs, const int32_t* ys, int count, Put put);
  template <class Put>
  void paintRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put pen, Put brush);
  template <class Put>
  void paintEllipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put pen, Put brush);
  template <class Put>
  void fillSpan(int64_t y, int64_t xFrom, int64_t xTo, Put put);  // columns xFrom .. xTo, clipped
  // Calls paint(put) with a put for `color`, or one that takes pixels from the source.
  template <class Paint>
  void withPut(Rgb color, Paint paint);
  template <class Paint>
  void withPuts(Paint paint);  // paint(penPut, brushPut)
  void record(SurfaceLog::Kind kind, int64_t a, int64_t b, int64_t c, int64_t d, PixelRect bounds);
  PixelRect clipped(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  int top_ = 0, bottom_ = 0;  // the rows painting may touch
  std::vector<uint32_t> storage_;
  uint32_t* px_ = nullptr;  // storage_, or another surface's pixels for a band
  Rgb pen_ = kBlack, brush_ = kWhite;
  PenPosition penPos_;
  const PixelSource* source_ = nullptr;
  std::unique_ptr<SurfaceLog> log_;
};

}  // namespace sorine

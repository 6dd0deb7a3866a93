#pragma once
// The raster every picture is drawn on: W x H RGB pixels with a pen colour, a brush colour and a
// pen position. Coordinates are canvas pixels with y downwards; anything outside the raster is
// clipped, so every operation accepts any int32 coordinates.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/Color.h"
#include "render/LargeAllocator.h"
#include "render/SurfaceLog.h"

namespace sorine {

struct PenPosition {
  int32_t x = 0, y = 0;
  friend bool operator==(const PenPosition&, const PenPosition&) = default;
};

class PixelSet;
class SampleCache;

class Surface {
 public:
  Surface() = default;  // 0 x 0: painting and copying do nothing
  // A new surface is white everywhere, with the pen black and the brush white.
  Surface(int width, int height);
  // As a new surface, but with its pixels left as they come: for one copied over whole at once.
  static Surface unfilled(int width, int height);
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
  // The same, with what is known of the points already.
  void polyline(const int32_t* xs, const int32_t* ys, int count, const PolylineFacts& facts);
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

  // Starts recording the figures painted from now on (see SurfaceLog); the record is unknown
  // until the surface is given its background. Nothing when already recording.
  void startLog();
  SurfaceLog* log() { return log_.get(); }
  const SurfaceLog* log() const { return log_.get(); }
  // While set, figures are recorded into `into` and not painted; the pen position, pen and
  // brush follow them as if they were.
  void recordInto(SurfaceLog* into) { recordInto_ = into; }

  // Adds the pixels that figures [from, to) of `log` touch to `set` (sized as this surface).
  void markFigures(const SurfaceLog& log, size_t from, size_t to, PixelSet& set);
  // Adds to `set` the pixels of the lines of polyline figure i of `log` that are not the same
  // line in polyline figure j of `other` (of as many points); returns the area they lie in.
  PixelRect markChangedLines(const SurfaceLog& log, size_t i, const SurfaceLog& other, size_t j,
                             PixelSet& set);
  // Paints every figure of `log` again, in order, on the pixels of `set` only, recording
  // nothing; figures painted over the kept picture take silver where `silverMask` has a bit.
  void repaintWithin(const SurfaceLog& log, const PixelSet& set, const uint64_t* silverMask);
  // Each pixel of `set` (or every pixel) becomes `on` where `mask` has its bit, `off` elsewhere.
  void fillFromMask(const uint64_t* mask, uint32_t on, uint32_t off, const PixelSet* set = nullptr);
  // Paints silver where `silverMask` has a bit, on the pixels the recorded figures touched
  // (recording those figures again as painted so), or on the whole surface when the record is
  // unknown: what painting the kept picture over this surface would change.
  void overlayMask(const uint64_t* silverMask, uint32_t silverWord);
  // While set, figures set the bit of each pixel they touch in `bits` (a bit a pixel, as this
  // surface's pixels lie) instead of painting or recording; nullptr paints again.
  void paintBitsInto(uint64_t* bits) {
    mode_ = bits ? Mode{Mode::Kind::Bits, nullptr, bits, nullptr, nullptr, 0} : Mode{};
  }
  // Gives `word` to every pixel whose bit `bits` has, recording nothing.
  void fillMasked(const uint64_t* bits, uint32_t word);
  // Copies the pixels of `set` from `source` (of the size `set` has) where this surface has them.
  void copyWithin(const Surface& source, const PixelSet& set);

  // Segments drawn while a cache is given take their samples from it; nullptr samples afresh.
  // Bands and copies of the surface never have one.
  void useSampleCache(SampleCache* cache) { sampleCache_ = cache; }
  SampleCache* sampleCache() const { return sampleCache_; }

  // The same pixels, clipped to rows top .. bottom - 1: for a thread that paints one band of
  // rows while another paints the rest. Valid while this surface lives and keeps its size.
  Surface band(int top, int bottom);

  friend bool operator==(const Surface& a, const Surface& b);

 private:
  class Replay;
  template <class Put>
  void paintLine(int32_t x, int32_t y, Put put);
  // Whether the line between the two points lies wholly above, below or beside the painted area.
  bool missesPaintedArea(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
  // The line from (x0, y0) to (x1, y1) without its end pixel; the pen position is left anywhere.
  template <class Put>
  void paintLineBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Put put);
  template <class Put>
  void paintPolyline(const int32_t* xs, const int32_t* ys, int count, Put put);
  template <class Put>
  void paintRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put pen, Put brush);
  template <class Put>
  void paintEllipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Put pen, Put brush);
  template <class Put>
  void fillSpan(int64_t y, int64_t xFrom, int64_t xTo, Put put);  // columns xFrom .. xTo, clipped
  // Calls paint(put) with the put the current mode asks for: `word`, marking, or a replay.
  template <class Paint>
  void withPut(uint32_t word, Paint paint);
  template <class Paint>
  void withPuts(uint32_t penWord, uint32_t brushWord, Paint paint);  // paint(penPut, brushPut)
  void paintFigure(const SurfaceLog& log, const SurfaceLog::Figure& f);
  void paintPolylineFigure(const SurfaceLog& log, const PolylineFigure& p, uint32_t word);
  // A rectangle or ellipse on the box's corners in either order.
  void paintBox(const BoxFigure& box, uint32_t penWord);
  template <class Put>
  void paintFill(const FillFigure& fill, Put put);
  SurfaceLog* recording() { return recordInto_ ? recordInto_ : log_.get(); }
  template <class Shape>
  void record(const Shape& shape, uint32_t color, PixelRect bounds);
  uint32_t penWord() const { return pixelWord(pen_); }
  uint32_t brushWord() const { return pixelWord(brush_); }
  PixelRect clipped(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  int top_ = 0, bottom_ = 0;  // the rows painting may touch
  LargeBlock storage_;
  uint32_t* px_ = nullptr;  // storage_, or another surface's pixels for a band
  Rgb pen_ = kBlack, brush_ = kWhite;
  PenPosition penPos_;
  std::unique_ptr<SurfaceLog> log_;
  SurfaceLog* recordInto_ = nullptr;
  std::vector<int32_t> overlayPoints_;  // scratch for overlayMask
  SampleCache* sampleCache_ = nullptr;
  // How figures reach the pixels when not only recorded: painted, or only marked in a set; when
  // painted, perhaps only on the pixels of a set, perhaps as silver over the kept picture.
  struct Mode {
    enum class Kind { Paint, Mark, Bits } kind = Kind::Paint;
    PixelSet* marks = nullptr;           // Mark
    uint64_t* bits = nullptr;            // Bits: a bit a pixel, set where a figure paints
    const PixelSet* within = nullptr;    // Paint: only these pixels
    const uint64_t* overMask = nullptr;  // Paint: silver where this has a bit, nothing elsewhere
    uint32_t overMaskWord = 0;
  } mode_;
};

}  // namespace sorine

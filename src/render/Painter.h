#pragma once
// What the drawing routines draw on: a pen colour, a brush colour, and the figures drawn with
// them. A surface paints the figures; the compositor's painters record them
// (see render/Compositor.h). Coordinates are canvas pixels with y downwards; any int32 values
// are accepted, and what falls outside the surface is clipped.

#include <cstdint>

#include "render/Color.h"
#include "render/Figures.h"

namespace sorine {

class SampleCache;

class Painter {
 public:
  virtual ~Painter() = default;

  Rgb penColor() const { return pen_; }
  Rgb brushColor() const { return brush_; }
  void setPenColor(Rgb c) { pen_ = c; }
  void setBrushColor(Rgb c) { brush_ = c; }
  bool samePen(const Painter& other) const { return pen_ == other.pen_ && brush_ == other.brush_; }
  // The pen and brush of `other`.
  void takePenFrom(const Painter& other) { pen_ = other.pen_, brush_ = other.brush_; }

  // A one-pixel line from (x1, y1) towards (x2, y2): the start pixel is painted, the end pixel
  // is not.
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    drawLine({x1, y1, x2, y2}, pixelWord(pen_));
  }
  // Lines through the points, each as line() draws it, from the first point to the last;
  // `facts`, when given, tells what is known of the points already.
  void polyline(const int32_t* xs, const int32_t* ys, int count,
                const PolylineFacts* facts = nullptr) {
    if (count <= 0) return;
    drawPolyline(xs, ys, count, facts, pixelWord(pen_));
  }
  // The box covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1, its corners in either order:
  // outermost ring in the pen colour, the inside in the brush colour.
  void rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    drawBox({BoxFigure::Shape::Rectangle, x1, y1, x2, y2, pixelWord(brush_)}, pixelWord(pen_));
  }
  // The ellipse inscribed in the same box as rectangle(), outline pen, inside brush.
  void ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    drawBox({BoxFigure::Shape::Ellipse, x1, y1, x2, y2, pixelWord(brush_)}, pixelWord(pen_));
  }
  // Columns x1 .. x2 - 1, rows y1 .. y2 - 1 in the brush colour.
  void fillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    drawFill({x1, y1, x2, y2}, pixelWord(brush_));
  }

  // Where the segments drawn lately keep their samples; nullptr: each is sampled afresh.
  virtual SampleCache* sampleCache() { return nullptr; }

 private:
  // Each figure with the 0xFFRRGGBB word of its colour (the pen's; the brush's for a fill).
  virtual void drawLine(const LineFigure& line, uint32_t pen) = 0;
  virtual void drawPolyline(const int32_t* xs, const int32_t* ys, int count,
                            const PolylineFacts* facts, uint32_t pen) = 0;
  virtual void drawBox(const BoxFigure& box, uint32_t pen) = 0;
  virtual void drawFill(const FillFigure& fill, uint32_t brush) = 0;

  Rgb pen_ = kBlack, brush_ = kWhite;
};

}  // namespace sorine

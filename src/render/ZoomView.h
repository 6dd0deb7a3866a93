#pragma once
// The image window's zoom: its levels, the device pixels each canvas pixel takes at a zoom on a
// screen with a scale factor, the reach of a press, and the scroll offset that keeps the canvas
// pixel under the pointer when the zoom changes. Pure functions; the window only asks them.
//
// A zoom generalises the screen's scale factor (render/ScaledView.h): the picture is shown at
// ratio zoom x scale device pixels a canvas pixel along each axis, and device pixel d shows
// canvas pixel floor((d - origin) / ratio) for painting and the pointer alike. At a ratio below
// one a device pixel covers several canvas pixels: those from the one it shows up to the one the
// next device pixel shows (canvasSpanOf), reduced to one colour by the ink rule (inkier); the
// pointer acts on the first of them, the one it shows. At zoom 1 the ratio is the scale itself,
// so everything is as without a zoom.

#include <algorithm>
#include <cstdint>
#include <string>

#include "render/ScaledView.h"

namespace sorine {

// A level of the zoom ladder: powers of two from 1/64 to 32, with one step (x 1.5) between each
// pair, so that every step in or out changes the size by about the same factor. 1/64 fits a
// 10000 x 10000 canvas in 157 x 157 logical pixels. Every factor is a binary fraction, exact in a
// double, so products and quotients with whole pixel counts round the same way everywhere.
class Zoom {
 public:
  static constexpr int kLevels = 23;
  static constexpr int kActualSizeLevel = 12;

  constexpr Zoom() = default;  // 100 %
  // The level, kept within the ladder.
  static Zoom atLevel(int level);
  int level() const { return level_; }
  double factor() const;
  bool isActualSize() const { return level_ == kActualSizeLevel; }
  // The next level in or out; the ends stay.
  Zoom in() const { return atLevel(level_ + 1); }
  Zoom out() const { return atLevel(level_ - 1); }
  // The zoom as a person reads it: "100%", "25%", "12.5%", "1.6%" (one decimal at most).
  std::string percentText() const;

  friend bool operator==(Zoom, Zoom) = default;

 private:
  int level_ = kActualSizeLevel;
};

// The largest level at which a canvas of width x height canvas pixels fits in a view of
// viewWidth x viewHeight logical pixels (the smallest level when none does).
Zoom fitZoom(int64_t width, int64_t height, double viewWidth, double viewHeight);

// The logical pixels a zoomed length of `canvas` canvas pixels takes: canvas x factor, rounded
// up, so the last canvas pixel lies whole within it.
int zoomedLength(int64_t canvas, Zoom zoom);

// One axis of the view: the picture's first canvas pixel starts at device pixel `origin`, and
// each canvas pixel takes zoom x screenRatio device pixels.
ViewAxis zoomedAxis(int64_t origin, Zoom zoom, double screenRatio);

// The canvas pixels [first, end) that device pixel `device` covers: the one it shows, and at a
// ratio below one those up to the one the next device pixel shows. Never empty.
struct CanvasSpan {
  int32_t first = 0, end = 0;
};
CanvasSpan canvasSpanOf(int64_t device, ViewAxis axis);

// How far off a press may land, in canvas pixels, for a reach of `reach` canvas pixels at 100 %:
// the same number of screen pixels when zoomed out (reach / factor, rounded up), and the reach
// itself at 100 % and zoomed in.
int reachAtZoom(int reach, Zoom zoom);

// One axis of a zoom change that keeps the pointer's canvas pixel under it, in logical pixels of
// the window: the pointer, the scroll box's first visible pixel, and the scroll offset before the
// change and its largest value after it (the zoomed canvas less the visible length).
struct ZoomAnchor {
  double pointer = 0;
  double viewport = 0;
  int scroll = 0;
  int maxScroll = 0;
  double screenRatio = 1;
};
// The scroll offset after the change from `before` to `after`: the device pixel under the
// pointer then shows (or covers) the canvas pixel it showed before, when the scroll range
// allows it. The offset is whole logical pixels: on a scaled screen (and zoomed out on one of
// scale 2 or 3) a step of it can move the picture past the pointer's device pixel, and the
// nearest device pixel that shows the canvas pixel is then the pointer's neighbour.
int scrollKeeping(const ZoomAnchor& anchor, Zoom before, Zoom after);

// The ink rule of a zoomed-out view: of two pixel words, the one that shows more. White shows
// least; of other colours the more vivid wins (the editing markers' fuchsia over black and
// silver), then the darker (black over silver); colours equal in both by their value. A
// displayed pixel thus shows white only where every canvas pixel it covers is white, and a mark
// drawn over others keeps showing over them. It is a total order, so a block reduces to the same
// colour in any order.
inline uint64_t inkRank(uint32_t word) {
  const uint32_t r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
  const uint32_t vivid = std::max({r, g, b}) - std::min({r, g, b});
  const uint32_t dark = 765 - (r + g + b);
  return (uint64_t{vivid} << 42) | (uint64_t{dark} << 32) | (word & 0xFFFFFF);
}
inline uint32_t inkier(uint32_t a, uint32_t b) {
  return inkRank(b) > inkRank(a) ? b : a;
}

}  // namespace sorine

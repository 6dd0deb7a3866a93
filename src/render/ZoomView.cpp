#include "render/ZoomView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace sorine {

namespace {

// The factors as fractions: 2^k and 3 x 2^(k-1).
struct Fraction {
  int numerator, denominator;
};
constexpr std::array<Fraction, Zoom::kLevels> kLadder{{
    {1, 64}, {3, 128}, {1, 32}, {3, 64}, {1, 16}, {3, 32}, {1, 8},  {3, 16},
    {1, 4},  {3, 8},   {1, 2},  {3, 4},  {1, 1},  {3, 2},  {2, 1},  {3, 1},
    {4, 1},  {6, 1},   {8, 1},  {12, 1}, {16, 1}, {24, 1}, {32, 1},
}};
static_assert(kLadder[Zoom::kActualSizeLevel].numerator == 1 &&
              kLadder[Zoom::kActualSizeLevel].denominator == 1);

}  // namespace

Zoom Zoom::atLevel(int level) {
  Zoom z;
  z.level_ = std::clamp(level, 0, kLevels - 1);
  return z;
}

double Zoom::factor() const {
  const Fraction f = kLadder[static_cast<size_t>(level_)];
  return static_cast<double>(f.numerator) / f.denominator;
}

std::string Zoom::percentText() const {
  const double percent = factor() * 100;
  char text[32];
  if (percent == std::floor(percent))
    std::snprintf(text, sizeof text, "%.0f%%", percent);
  else
    // Halves up: 6.25 reads "6.3".
    std::snprintf(text, sizeof text, "%.1f%%", std::round(percent * 10) / 10);
  return text;
}

Zoom fitZoom(int64_t width, int64_t height, double viewWidth, double viewHeight) {
  for (int level = Zoom::kLevels - 1; level > 0; --level) {
    const Zoom z = Zoom::atLevel(level);
    if (zoomedLength(width, z) <= viewWidth && zoomedLength(height, z) <= viewHeight) return z;
  }
  return Zoom::atLevel(0);
}

int zoomedLength(int64_t canvas, Zoom zoom) {
  const double length =
      std::ceil(static_cast<double>(std::max<int64_t>(canvas, 0)) * zoom.factor());
  return static_cast<int>(std::min(length, double{std::numeric_limits<int>::max()}));
}

ViewAxis zoomedAxis(int64_t origin, Zoom zoom, double screenRatio) {
  const double scale = screenRatio > 0 && std::isfinite(screenRatio) ? screenRatio : 1;
  return {origin, zoom.factor() * scale};
}

CanvasSpan canvasSpanOf(int64_t device, ViewAxis axis) {
  const int32_t first = canvasPixelAt(device, axis);
  return {first, std::max(canvasPixelAt(device + 1, axis), first + 1)};
}

int reachAtZoom(int reach, Zoom zoom) {
  const double factor = zoom.factor();
  if (factor >= 1) return reach;
  return static_cast<int>(std::ceil(reach / factor));
}

namespace {

// The canvas pixel under the pointer with the scroll offset `scroll` at `zoom`, and the device
// pixel the pointer is in.
ViewAxis axisAt(const ZoomAnchor& a, int scroll, Zoom zoom) {
  return zoomedAxis(devicePixelStart(a.viewport - scroll, a.screenRatio), zoom, a.screenRatio);
}

// How many device pixels `device` lies from those that show or cover `canvas`: 0 when it is one
// of them.
int64_t distance(int64_t device, ViewAxis axis, int32_t canvas) {
  const int64_t first = firstDevicePixelOf(canvas, axis);
  const int64_t low = canvasPixelAt(first, axis) == canvas ? first : first - 1;
  const int64_t high = std::max(low, firstDevicePixelOf(canvas + 1, axis) - 1);
  return device < low ? low - device : device > high ? device - high : 0;
}

}  // namespace

int scrollKeeping(const ZoomAnchor& a, Zoom before, Zoom after) {
  const int64_t device = devicePixelUnder(a.pointer, a.screenRatio);
  const int32_t shown = canvasPixelAt(device, axisAt(a, a.scroll, before));
  // The offset that keeps the pointer's point of the canvas (not only its pixel) in place, and
  // the nearest offset to it that keeps the pixel.
  const double point = (a.pointer - (a.viewport - a.scroll)) / before.factor();
  const double ideal = point * after.factor() - (a.pointer - a.viewport);
  const int maxScroll = std::max(a.maxScroll, 0);
  const auto clamped = [maxScroll](double v) {
    return static_cast<int>(std::clamp(std::round(v), 0.0, static_cast<double>(maxScroll)));
  };
  const int estimate = clamped(ideal);
  // Zoomed out on a scaled screen, whole logical scroll steps may jump over the device pixel
  // that would cover it: then the nearest one does.
  const int room = static_cast<int>(std::ceil(after.factor())) + 2;
  int best = estimate;
  int64_t bestDistance = distance(device, axisAt(a, estimate, after), shown);
  for (int step = 1; step <= room && bestDistance > 0; ++step) {
    for (const int scroll : {estimate - step, estimate + step}) {
      if (scroll < 0 || scroll > maxScroll) continue;
      const int64_t d = distance(device, axisAt(a, scroll, after), shown);
      if (d < bestDistance) best = scroll, bestDistance = d;
    }
  }
  return best;
}

}  // namespace sorine

#include "filecommands/ScreenPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace sorine {

namespace {

// Distance along one axis from [a, a + alen) to [b, b + blen); 0 when they overlap. Any int32
// ends give at most 2^33.
int64_t gap(int64_t a, int64_t alen, int64_t b, int64_t blen) {
  if (a + alen <= b) return b - (a + alen) + 1;
  if (b + blen <= a) return a - (b + blen) + 1;
  return 0;
}

// Up to 2^67: wider than int64, which a window at (INT_MIN, INT_MIN) would overflow.
using SquaredDistance = unsigned __int128;

SquaredDistance squaredDistance(const ScreenRect& r, const ScreenRect& s) {
  const auto dx = static_cast<SquaredDistance>(gap(r.x, r.width, s.x, s.width));
  const auto dy = static_cast<SquaredDistance>(gap(r.y, r.height, s.y, s.height));
  return dx * dx + dy * dy;
}

bool contains(const ScreenRect& r, ScreenPoint p) {
  return int64_t{p.x} >= r.x && int64_t{p.x} < int64_t{r.x} + r.width && int64_t{p.y} >= r.y &&
         int64_t{p.y} < int64_t{r.y} + r.height;
}

// The screen whose `area` holds the point, else the nearest one; screens must not be empty.
template <class Area>
const ScreenArea& screenFor(ScreenPoint p, std::span<const ScreenArea> screens, Area area) {
  const ScreenArea* nearest = &screens.front();
  SquaredDistance best = ~SquaredDistance{0};
  for (const ScreenArea& screen : screens) {
    const ScreenRect r = area(screen);
    if (contains(r, p)) return screen;
    const SquaredDistance d = squaredDistance({p.x, p.y, 1, 1}, r);
    if (d < best) {
      best = d;
      nearest = &screen;
    }
  }
  return *nearest;
}

int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

ScreenRect inScreenPixels(const ScreenArea& s) {
  return {s.geometry.x, s.geometry.y, clampToInt(std::ceil(s.geometry.width * s.scale)),
          clampToInt(std::ceil(s.geometry.height * s.scale))};
}

int64_t overlap(int64_t a, int64_t alen, int64_t b, int64_t blen) {
  return std::max<int64_t>(0, std::min(a + alen, b + blen) - std::max(a, b));
}

bool titleBarReachable(const ScreenRect& titleBar, const ScreenRect& available) {
  const bool vertically =
      int64_t{titleBar.y} >= available.y &&
      int64_t{titleBar.y} + titleBar.height <= int64_t{available.y} + available.height;
  const int64_t grip = std::min<int64_t>(titleBar.width, kTitleBarGrip);
  return vertically && overlap(titleBar.x, titleBar.width, available.x, available.width) >=
                           std::max<int64_t>(grip, 1);
}

// `at` along one axis, moved so that [at, at + length) lies in [start, start + room) as far as
// it fits; a window longer than the room starts at its start.
int fitInto(int at, int length, int start, int room) {
  if (length >= room) return start;
  return static_cast<int>(std::clamp<int64_t>(at, start, int64_t{start} + room - length));
}

}  // namespace

ScreenPoint toLogical(ScreenPoint screenPixels, std::span<const ScreenArea> screens) {
  if (screens.empty()) return screenPixels;
  const ScreenArea& s = screenFor(screenPixels, screens, inScreenPixels);
  const double scale = s.scale > 0 ? s.scale : 1;
  return {clampToInt(s.geometry.x +
                     std::floor((static_cast<double>(screenPixels.x) - s.geometry.x) / scale)),
          clampToInt(s.geometry.y +
                     std::floor((static_cast<double>(screenPixels.y) - s.geometry.y) / scale))};
}

ScreenPoint toScreenPixels(ScreenPoint logical, std::span<const ScreenArea> screens) {
  if (screens.empty()) return logical;
  const ScreenArea& s = screenFor(logical, screens, [](const ScreenArea& a) { return a.geometry; });
  const double scale = s.scale > 0 ? s.scale : 1;
  return {clampToInt(s.geometry.x +
                     std::round((static_cast<double>(logical.x) - s.geometry.x) * scale)),
          clampToInt(s.geometry.y +
                     std::round((static_cast<double>(logical.y) - s.geometry.y) * scale))};
}

WindowOpening openWindow(ScreenPoint stored, int width, int height,
                         std::span<const ScreenArea> screens) {
  const ScreenPoint at = toLogical(stored, screens);
  if (screens.empty()) return {at, stored};
  const ScreenRect titleBar{at.x, at.y, width, kTitleBarHeight};
  const ScreenArea* nearest = &screens.front();
  SquaredDistance best = ~SquaredDistance{0};
  for (const ScreenArea& screen : screens) {
    if (titleBarReachable(titleBar, screen.available)) return {at, stored};
    const SquaredDistance d = squaredDistance(titleBar, screen.available);
    if (d < best) {
      best = d;
      nearest = &screen;
    }
  }
  const ScreenRect& room = nearest->available;
  const ScreenPoint moved{fitInto(at.x, width, room.x, room.width),
                          fitInto(at.y, height, room.y, room.height)};
  return {moved, toScreenPixels(moved, screens)};
}

ScreenPoint recordedPlace(const WindowOpening& opening, ScreenPoint now,
                          std::span<const ScreenArea> screens) {
  return now == opening.at ? opening.record : toScreenPixels(now, screens);
}

}  // namespace sorine

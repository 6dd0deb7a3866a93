#include "filecommands/ScreenPlacement.h"

#include <algorithm>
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

ScreenPoint openWindow(ScreenPoint stored, int width, int height,
                       std::span<const ScreenArea> screens) {
  if (screens.empty()) return stored;
  const ScreenRect titleBar{stored.x, stored.y, width, kTitleBarHeight};
  const ScreenArea* nearest = &screens.front();
  SquaredDistance best = ~SquaredDistance{0};
  for (const ScreenArea& screen : screens) {
    if (titleBarReachable(titleBar, screen.available)) return stored;
    const SquaredDistance d = squaredDistance(titleBar, screen.available);
    if (d < best) {
      best = d;
      nearest = &screen;
    }
  }
  const ScreenRect& room = nearest->available;
  return {fitInto(stored.x, width, room.x, room.width),
          fitInto(stored.y, height, room.y, room.height)};
}

}  // namespace sorine

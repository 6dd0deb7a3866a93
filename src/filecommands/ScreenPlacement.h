#pragma once
// Where the lasting windows open, on the screens there are. The record holds each window's frame
// top-left corner in logical pixels, the unit of the windows' own sizes, so that a scale factor
// enlarges places and sizes alike and the windows lie as they do at scale 1. A window whose
// title bar would be off every screen opens on the nearest screen instead; any other record is
// used as stored.

#include <span>

namespace sorine {

struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One screen, in logical pixels: its whole area and the part that panels leave to windows.
struct ScreenArea {
  ScreenRect geometry, available;
};

// The title bar, for the test whether a window can still be taken by it: a band this many
// logical pixels high along the frame's top edge, which must lie within a screen's available
// area from top to bottom and share at least kTitleBarGrip pixels of its width with it (the
// whole width when the window is narrower).
inline constexpr int kTitleBarHeight = 20;
inline constexpr int kTitleBarGrip = 40;

// Where a window of that frame size opens whose record says `stored`: the stored place, or when
// its title bar would be off every screen, the nearest screen's available area, the whole frame
// inside it as far as it fits.
ScreenPoint openWindow(ScreenPoint stored, int width, int height,
                       std::span<const ScreenArea> screens);

}  // namespace sorine

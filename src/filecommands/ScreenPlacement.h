#pragma once
// Where the lasting windows open and what the placement record keeps of them, on the screens
// there are. The record holds each window's frame top-left corner in screen pixels; the windows
// work in logical pixels, which a scale factor makes larger than screen pixels. A window whose
// title bar would be off every screen opens on the nearest screen instead; any other record is
// used as stored, and a window that did not move writes back exactly the values it opened from.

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
// `scale` is screen pixels per logical pixel; the screen's top-left corner has the same
// coordinates in both, and the scale applies from there.
struct ScreenArea {
  ScreenRect geometry, available;
  double scale = 1;
};

// The title bar, for the test whether a window can still be taken by it: a band this many
// logical pixels high along the frame's top edge, which must lie within a screen's available
// area from top to bottom and share at least kTitleBarGrip pixels of its width with it (the
// whole width when the window is narrower).
inline constexpr int kTitleBarHeight = 20;
inline constexpr int kTitleBarGrip = 40;

// How a window opened: where its frame went, in logical pixels, and the record value (screen
// pixels) that stands for that place.
struct WindowOpening {
  ScreenPoint at;
  ScreenPoint record;
};

// Screen pixels to logical pixels on the screen that holds the point (else the nearest one),
// rounded down; and back, on the screen whose logical area holds it (else the nearest one),
// rounded to nearest. With no screens both return the point as it is.
ScreenPoint toLogical(ScreenPoint screenPixels, std::span<const ScreenArea> screens);
ScreenPoint toScreenPixels(ScreenPoint logical, std::span<const ScreenArea> screens);

// Where a window of that frame size (logical) opens whose record says `stored`: the stored place,
// or when its title bar would be off every screen, the nearest screen's available area, the
// whole frame inside it as far as it fits.
WindowOpening openWindow(ScreenPoint stored, int width, int height,
                         std::span<const ScreenArea> screens);

// The record value for a window whose frame is now at `now` (logical): the value it opened from
// when it has not moved, else its place in screen pixels.
ScreenPoint recordedPlace(const WindowOpening& opening, ScreenPoint now,
                          std::span<const ScreenArea> screens);

}  // namespace sorine

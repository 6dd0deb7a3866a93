#pragma once
// The faint pixel grid of a zoomed-in view: from 8 x up, the device pixels where a canvas pixel
// starts (its first column and its first row of device pixels) show its colour blended with a
// grey, so each canvas pixel reads as a square. It is the window's presentation only: it is
// drawn over the device pixels a window is given (render/ScaledView.h, showScaled), never on the
// canvas, the picture the windows keep, files or exports.

#include <cstddef>
#include <cstdint>

#include "render/ScaledView.h"
#include "render/ZoomView.h"

namespace sorine {

// Whether a view at `zoom` shows the grid: from 8 x up, where a canvas pixel is a square of at
// least 8 x 8 logical pixels.
inline bool showsPixelGrid(Zoom zoom) {
  return zoom.factor() >= 8;
}

// A grid pixel over a device pixel of colour `word` (0xFFRRGGBB): three quarters of it and one
// of mid grey, so that the grid shows faintly on white (light grey) and on black ink (dark grey)
// alike, and a colour stays recognisable under it.
constexpr uint32_t gridWord(uint32_t word) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t channel = (word >> shift) & 0xFF;
    out |= ((3 * channel + 0x80 + 2) / 4) << shift;
  }
  return out;
}

// Blends the grid into the device pixels of `area` (row after row, `stride` words apart) that a
// view along axes x and y at `zoom` shows; nothing below 8 x.
void showPixelGrid(Zoom zoom, ViewAxis x, ViewAxis y, DeviceArea area, uint32_t* out,
                   ptrdiff_t stride);

}  // namespace sorine

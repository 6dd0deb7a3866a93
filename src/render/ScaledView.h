#pragma once
// The picture on a screen with a scale factor. A window laid out in logical pixels shows each
// canvas pixel on `ratio` device pixels (the screen's own pixels) along each axis; at a ratio
// that is no whole number, some canvas pixels take one device pixel more than their neighbours.
// Every device pixel shows exactly one canvas pixel (nearest neighbour, no blending), and a
// pointer over a device pixel is over the canvas pixel that device pixel shows: painting and
// the pointer use the same rule, so a node lands on the pixel seen under the pointer.
//
// One axis at a time. `origin` is the device pixel where the picture's first canvas pixel
// starts; device pixel d shows canvas pixel floor((d - origin) / ratio).

#include <cstddef>
#include <cstdint>

#include "render/Surface.h"

namespace sorine {

struct ViewAxis {
  int64_t origin = 0;
  double ratio = 1;
};

// The canvas pixel that device pixel `device` shows (outside the canvas too).
int32_t canvasPixelAt(int64_t device, ViewAxis axis);

// The first device pixel that shows canvas pixel `canvas` or one after it.
int64_t firstDevicePixelOf(int32_t canvas, ViewAxis axis);

// The device pixel a pointer at `logical` is in: `logical` is a coordinate in the window's
// logical pixels, as the window system reports the pointer (its device position divided by the
// ratio). A pointer anywhere inside a device pixel is in that pixel: the coordinate is rounded
// down, never to nearest, with room for the rounding error of the division that made it.
int64_t devicePixelUnder(double logical, double ratio);

// The device pixel where a widget whose top-left corner lies at `logical` (logical pixels of the
// window) starts: the nearest one, as the window system clips the widget's painting.
int64_t devicePixelStart(double logical, double ratio);

// An area of device pixels: columns left .. left + width - 1, rows top .. top + height - 1.
struct DeviceArea {
  int64_t left = 0, top = 0;
  int width = 0, height = 0;
};

// The pixels of a picture from its pixel (left, top) on: the part of it that is held, or the
// whole picture.
struct PicturePart {
  const Surface& pixels;
  int32_t left = 0, top = 0;
};

// Writes the device pixels of `area` as they show the picture, row after row, `stride` words
// apart, one 0xFFRRGGBB word a pixel. A device pixel beyond the part shows its nearest edge
// pixel. The part must have pixels.
void showScaled(PicturePart picture, ViewAxis x, ViewAxis y, DeviceArea area, uint32_t* out,
                ptrdiff_t stride);

}  // namespace sorine

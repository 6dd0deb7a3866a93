#pragma once
// A drawing as an SVG file: the curves themselves, not pixels.
//
// The canvas is the view box, on a white background. Each shape becomes one <path> whose id is
// its shape list entry ("Bezie1", "Bezie2", ...), made of the cubic segments between consecutive
// nodes with the very control points the curve drawing samples (anchor, outgoing handle,
// incoming handle, anchor). Canvas pixel (x, y) covers x .. x + 1, so every point is moved by half
// a pixel and the 1-pixel black strokes run through the pixel centres. No fill.

#include <cstdint>
#include <string>

#include "model/Drawing.h"

namespace sorine {

// The file's text for slots 0 .. shapes - 1 (shapes at most kMaxShapes) on a width x height
// canvas. A shape of fewer than two nodes has no segment: its path only moves to its anchor, or
// is empty for a shape without nodes.
std::string encodeSvg(int32_t width, int32_t height, const Drawing& drawing, int shapes);

}  // namespace sorine

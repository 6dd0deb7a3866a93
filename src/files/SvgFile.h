#pragma once
// A drawing as an SVG file: the curves themselves, not pixels.
//
// The canvas is the view box, on a white background. Each shape becomes one <path> whose id is
// its shape list entry ("Bezie1", "Bezie2", ...), made of the cubic segments between consecutive
// nodes with the very control points the curve drawing samples (anchor, outgoing handle,
// incoming handle, anchor). Canvas pixel (x, y) covers x .. x + 1, so every point is moved by half
// a pixel and the 1-pixel black strokes run through the pixel centres. No fill.

#include <cstdint>
#include <span>
#include <string>

#include "model/Drawing.h"

namespace sorine {

// The file's text for slots 0 .. shapes - 1 (shapes at most kMaxShapes) on a width x height
// canvas. A shape of fewer than two nodes has no segment: its path only moves to its anchor, or
// is empty for a shape without nodes.
std::string encodeSvg(int32_t width, int32_t height, const Drawing& drawing, int shapes);

// The same file holding one shape alone, the one in slot `slot`, with its id: the picture of a
// copied shape that vector programs take.
std::string encodeShapeSvg(int32_t width, int32_t height, std::span<const TBItem> nodes, int slot);

// A shape's path data, the d of its <path>: "M x y C x1 y1 x2 y2 x3 y3 ...".
std::string svgPathData(std::span<const TBItem> nodes);

}  // namespace sorine

#pragma once
// The fuchsia editing markers, drawn from plain nodes. Every marker sits in the 4 x 4 box
// (x - 2, y - 2, x + 2, y + 2): a square is a rectangle on it, a circle the ellipse inscribed in
// it.

#include <cstdint>

#include "model/Node.h"
#include "render/Painter.h"

namespace sorine {

// Markers of the node being laid: a square at its anchor (the press point), circles at both
// handles (the pointer and its reflection through the press) and a line to each. Leaves the pen
// fuchsia and the brush as it was.
void DrawHandle1(Painter& s, const TBItem& laid);
// Markers of a node being reshaped: handle circles and lines, a solid black anchor square.
// Leaves the pen black and the brush white.
void DrawHandle2(Painter& s, const TBItem& node);
// The two handle circles of a node as a press tests them, a hit one filled fuchsia. Leaves the
// pen fuchsia and the brush as the outgoing circle had it.
void drawHandleCircles(Painter& s, const TBItem& node, bool h0Hit, bool h1Hit);

// The square and circle markers around (x, y).
void squareMarker(Painter& s, int64_t x, int64_t y);
void circleMarker(Painter& s, int64_t x, int64_t y);

}  // namespace sorine

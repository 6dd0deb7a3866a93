#pragma once
// The fuchsia editing markers. Every marker sits in the 4 x 4 box (x - 2, y - 2, x + 2, y + 2):
// a square is a rectangle on it, a circle the ellipse inscribed in it.

#include <cstdint>

#include "model/Editor.h"

namespace sorine {

// Markers of the node being laid: the pointer (X, Y) is its outgoing handle and its reflection
// through the press point, stored in MirrorX/MirrorY, the incoming one. Leaves the pen fuchsia
// and the brush as it was.
void DrawHandle1(Editor& e, int32_t X, int32_t Y);
// Markers of edit-buffer node SelPoint: handle circles and lines, a solid black anchor square.
// Leaves the pen black and the brush white; for an index outside the buffer it draws nothing
// and leaves pen and brush as they were.
void DrawHandle2(Editor& e);

// The square and circle markers around (x, y).
void squareMarker(Surface& s, int64_t x, int64_t y);
void circleMarker(Surface& s, int64_t x, int64_t y);

}  // namespace sorine

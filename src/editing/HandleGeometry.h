#pragma once
// Smooth-node handle geometry: when one handle of a smooth node is dragged, its partner swings
// about the anchor to point exactly away from the pointer, keeping its own (rounded) length.
// The angle goes through degrees with two slightly different approximations of pi; the
// constants and every rounding step below decide which pixel the partner lands on.

#include "model/EditBuffer.h"

namespace sorine {

// Length of (dx, dy), rounded to a double; a fraction above one half is raised to the next
// whole number, any other fraction is kept.
double lngs(double dx, double dy);
// Direction of (dx, dy) in degrees from the positive x axis towards positive y, -90 .. 270,
// with the same rounding as lngs (a negative angle is never raised).
double degs(double dx, double dy);

// The incoming handle of `node` goes to the pointer (x, y) and the outgoing handle swings to
// point away from it. swingH1ToH0 is the mirror image for a dragged outgoing handle.
void swingH0ToH1(TBItem& node, double x, double y);
void swingH1ToH0(TBItem& node, double x, double y);

}  // namespace sorine

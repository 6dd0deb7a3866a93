#include "render/CurveDrawing.h"

#include <algorithm>

#include "render/CurveSampling.h"
#include "render/Surface.h"

namespace sorine {

namespace {

// The 4 x 4 square around an anchor: corners (x - 2, y - 2) and (x + 2, y + 2).
void endSquare(Surface& surface, float x, float y) {
  surface.rectangle(truncToPixel(x - 2.0L), truncToPixel(y - 2.0L), truncToPixel(x + 2.0L),
                    truncToPixel(y + 2.0L));
}

// Segments 0 .. count - 2 of a chain of `count` nodes; the count is kept inside the array.
void drawChain(Surface& surface, const NodeArray& nodes, long long count, bool endSquares) {
  const int n = clampNodeCount(count);
  for (int j = 0; j + 1 < n; ++j) drawSegment(surface, nodes[j], nodes[j + 1], endSquares);
}

void drawAllSlots(Editor& e, Rgb pen) {
  e.DrawBitmap.setPenColor(pen);
  // Slots 0 .. ShapeCount inclusive, never past the store; a negative counter visits none.
  const int last = std::min(e.ShapeCount, kMaxShapes - 1);
  for (int k = 0; k <= last; ++k) drawChain(e.DrawBitmap, e.Shapes[k], e.ShapeHead[k].Count, false);
}

}  // namespace

void drawSegment(Surface& surface, const TBItem& from, const TBItem& to, bool endSquares) {
  const SegmentPoints p = SegmentPoints::between(from, to);
  if (endSquares) {
    endSquare(surface, p.x0, p.y0);
    endSquare(surface, p.x3, p.y3);
  }
  forEachSample(p, [&](int i, int32_t x, int32_t y) {
    if (i == 0) {
      surface.moveTo(x, y);
    } else {
      surface.lineTo(x, y);
    }
  });
}

void Bezies(Editor& e) {
  e.DrawBitmap.setPenColor(kBlack);
  // BCount finished nodes plus the one being dragged; never past the buffer's last slot.
  drawChain(e.DrawBitmap, e.BItem, static_cast<long long>(e.BCount) + 1, true);
}

void Puts(Editor& e) {
  if (e.BCount > 0) Bezies(e);
}

void Bezie2(Editor& e, int i) {
  e.DrawBitmap.setPenColor(kBlack);
  if (isShapeIndex(i)) drawChain(e.DrawBitmap, e.Shapes[i], e.ShapeHead[i].Count, true);
}

void Bezie3(Editor& e) {
  e.DrawBitmap.setPenColor(kBlack);
  const int s = e.selectedShape();
  if (isShapeIndex(s)) drawChain(e.DrawBitmap, e.BItem, e.ShapeHead[s].Count, true);
}

void AllBeziePut(Editor& e) { drawAllSlots(e, kBlack); }

void AllBezieG(Editor& e) { drawAllSlots(e, kSilver); }

}  // namespace sorine

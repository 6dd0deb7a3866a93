#include "render/CurveDrawing.h"

#include <algorithm>
#include <thread>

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
  drawStoredShapes(e.DrawBitmap, e, -1, e.drawingScratch);
}

void drawSlots(Surface& surface, const Editor& e, int from, int to, int skipSlot) {
  for (int k = from; k < to; ++k)
    if (k != skipSlot) drawStoredShape(surface, e, k);
}

}  // namespace

void drawSegment(Surface& surface, const TBItem& from, const TBItem& to, bool endSquares) {
  const SegmentPoints p = SegmentPoints::between(from, to);
  if (endSquares) {
    endSquare(surface, p.x0, p.y0);
    endSquare(surface, p.x3, p.y3);
  }
  SegmentSamples samples;
  sampleSegment(p, samples);
  surface.polyline(samples.x.data(), samples.y.data(), kSamplesPerSegment);
}

void drawStoredShape(Surface& surface, const Editor& e, int slot) {
  if (isShapeIndex(slot)) drawChain(surface, e.Shapes[slot], e.ShapeHead[slot].Count, false);
}

void drawStoredShapes(Surface& target, const Editor& e, int skipSlot, Surface& scratch) {
  // Slots 0 .. ShapeCount inclusive, never past the store; a negative counter visits none.
  const int slots = std::min(e.ShapeCount, kMaxShapes - 1) + 1;
  constexpr int kSlotsWorthASecondThread = 64;
  if (slots < kSlotsWorthASecondThread || target.width() == 0) {
    drawSlots(target, e, 0, slots, skipSlot);
    return;
  }
  // Every slot is drawn in the same colour, so the pixels do not depend on the order: a second
  // thread draws the upper half of the slots on a white scratch surface of its own, and its
  // strokes are laid over the target once both halves are done.
  if (scratch.width() != target.width() || scratch.height() != target.height())
    scratch = Surface(target.width(), target.height());
  scratch.setBrushColor(kWhite);
  scratch.fillRect(0, 0, scratch.width(), scratch.height());
  scratch.setPenColor(target.penColor());
  const int half = slots / 2;
  std::thread upper([&] { drawSlots(scratch, e, half, slots, skipSlot); });
  drawSlots(target, e, 0, half, skipSlot);
  upper.join();
  target.overlay(scratch, target.penColor());
  const PenPosition last = scratch.penPosition();
  target.moveTo(last.x, last.y);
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

void AllBeziePut(Editor& e) {
  drawAllSlots(e, kBlack);
}

void AllBezieG(Editor& e) {
  drawAllSlots(e, kSilver);
}

}  // namespace sorine

#include "render/CurveDrawing.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <numeric>
#include <thread>

#include "render/CurveSampling.h"
#include "render/InTwoHalves.h"
#include "render/LineRaster.h"
#include "render/PixelMask.h"
#include "render/SampleCache.h"

namespace sorine {

namespace {

// truncToPixel(v + by) for a whole number v (an anchor's coordinate as a float is one).
int32_t pixelBeside(float v, int by) {
  return clampToPixel(static_cast<int64_t>(v) + by);
}

// The 4 x 4 square around an anchor: corners (x - 2, y - 2) and (x + 2, y + 2).
void endSquare(Painter& painter, float x, float y) {
  painter.rectangle(pixelBeside(x, -2), pixelBeside(y, -2), pixelBeside(x, 2), pixelBeside(y, 2));
}

void drawSlots(Painter& painter, const Drawing& drawing, int from, int to, int skipSlot) {
  for (int k = from; k < to; ++k)
    if (k != skipSlot) drawChain(painter, drawing.nodes(k), false);
}

// Every slot in one colour, not white, on a canvas small enough for a copy: this thread paints
// the first half of the slots while a second thread paints the other half on a white copy,
// whose pixels of that colour are then laid over.
void drawSlotsInTwoHalves(Surface& target, const Drawing& drawing, int slots, int skipSlot) {
  const int half = slots / 2;
  Surface second;
  std::thread other;
  try {
    second = Surface(target.width(), target.height());
    second.setPenColor(target.penColor());
    other = std::thread([&] { drawSlots(second, drawing, half, slots, skipSlot); });
  } catch (const std::exception&) {
    // Without the memory for the copy or a second thread, the same pixels on one thread.
    return drawSlots(target, drawing, 0, slots, skipSlot);
  }
  drawSlots(target, drawing, 0, half, skipSlot);
  other.join();
  target.overlay(second, target.penColor());
}

}  // namespace

void drawSegment(Painter& painter, const TBItem& from, const TBItem& to, bool endSquares) {
  const SegmentPoints p = SegmentPoints::between(from, to);
  if (endSquares) {
    endSquare(painter, p.x0, p.y0);
    endSquare(painter, p.x3, p.y3);
  }
  if (SampleCache* cache = painter.sampleCache()) {
    const SampleCache::Entry& e = cache->find(p);
    const PolylineFacts facts{e.bounds, e.groups.data(), &e.points};
    painter.polyline(e.samples.x.data(), e.samples.y.data(), kSamplesPerSegment, &facts);
    return;
  }
  SegmentSamples samples;
  sampleSegment(p, samples);
  painter.polyline(samples.x.data(), samples.y.data(), kSamplesPerSegment);
}

void drawChain(Painter& painter, std::span<const TBItem> nodes, bool endSquares) {
  for (size_t j = 0; j + 1 < nodes.size(); ++j)
    drawSegment(painter, nodes[j], nodes[j + 1], endSquares);
}

void drawStoredShapes(Surface& target, const Drawing& drawing, int skipSlot) {
  const int slots = drawing.shapeCount() + 1;  // slots 0 .. ShapeCount inclusive
  constexpr int kSlotsWorthASecondThread = 64;
  if (slots < kSlotsWorthASecondThread || target.height() < 2) {
    drawSlots(target, drawing, 0, slots, skipSlot);
    return;
  }
  // Every slot is drawn in one colour, so the pixels do not depend on the order, and two
  // threads may share the slots.
  constexpr int64_t kAreaWorthBands = 4'000'000;
  if (int64_t{target.width()} * target.height() < kAreaWorthBands) {
    if (target.penColor() == kWhite) return drawSlots(target, drawing, 0, slots, skipSlot);
    return drawSlotsInTwoHalves(target, drawing, slots, skipSlot);
  }
  // On a large canvas the pixels the slots cover are found first, a bit a pixel (a target small
  // enough for the caches), and then take the colour.
  std::vector<uint64_t, LargeAllocator<uint64_t>> covered;
  try {
    coveredPixels(target.width(), target.height(), drawing, skipSlot, covered);
  } catch (const std::bad_alloc&) {
    // Without the memory for the bits, the same pixels drawn straight, on one thread.
    return drawSlots(target, drawing, 0, slots, skipSlot);
  }
  target.fillMasked(covered.data(), pixelWord(target.penColor()));
}

namespace {

// Sets the bit of each pixel.
struct BitPut {
  uint64_t* bits;
  void operator()(size_t i) const { setMaskBit(bits, i); }
};

// A segment of a stored chain, from *from to from[1], and the rows its samples lie in.
struct SegmentRows {
  const TBItem* from;
  int32_t top, bottom;  // inclusive
};

// The segments of slots 0 .. slots - 1 but skipSlot, in drawing order.
std::vector<SegmentRows> segmentsOf(const Drawing& drawing, int slots, int skipSlot) {
  std::vector<SegmentRows> segments;
  std::array<int32_t, kSamplesPerSegment> ys;
  for (int k = 0; k < slots; ++k) {
    if (k == skipSlot) continue;
    const std::span<const TBItem> nodes = drawing.nodes(k);
    for (size_t j = 0; j + 1 < nodes.size(); ++j) {
      const SegmentPoints p = SegmentPoints::between(nodes[j], nodes[j + 1]);
      sampleCoordinate(p.y0, p.y1, p.y2, p.y3, ys);
      const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
      segments.push_back({&nodes[j], *top, *bottom});
    }
  }
  return segments;
}

}  // namespace

void coveredPixels(int width, int height, const Drawing& drawing, int skipSlot,
                   std::vector<uint64_t, LargeAllocator<uint64_t>>& covered) {
  const RasterArea whole = RasterArea::whole(width, height);
  const int slots = drawing.shapeCount() + 1;
  const std::vector<SegmentRows> segments = segmentsOf(drawing, slots, skipSlot);
  covered.assign((static_cast<size_t>(whole.width) * whole.bottom + 63) / 64,
                 0);  // in the room it has
  // Two halves of the rows, the lower one on a second thread, every segment that reaches a half
  // clipped to it; the lower half starts a new word of bits, so the two never write the same
  // word. (Bands of rows small enough for a core's cache were measured: no faster.)
  const int rowsPerWordStart = 64 / std::gcd(std::max(whole.width, 1), 64);
  const int halfRows =
      std::max((whole.bottom / 2 + rowsPerWordStart - 1) / rowsPerWordStart * rowsPerWordStart,
               rowsPerWordStart);
  const size_t halves = whole.bottom > halfRows ? 2 : 1;
  const BitPut put{covered.data()};
  inTwoHalves(halves, halves > 1, [&](size_t first, size_t last) {
    SegmentSamples samples;
    for (size_t b = first; b < last; ++b) {
      const int top = static_cast<int>(b) * halfRows;
      const RasterArea half{whole.width, top, b + 1 < halves ? halfRows : whole.bottom};
      for (const SegmentRows& s : segments) {
        if (s.bottom < half.top || s.top >= half.bottom || half.empty()) continue;
        sampleSegment(SegmentPoints::between(s.from[0], s.from[1]), samples);
        rasterPolyline(half, samples.x.data(), samples.y.data(), kSamplesPerSegment, put);
      }
    }
  });
}

TwoColourPicture storedShapesPicture(int width, int height, const Drawing& drawing, Rgb on,
                                     Rgb off) {
  TwoColourPicture picture{std::max(width, 0), std::max(height, 0), {}, on, off};
  coveredPixels(picture.width, picture.height, drawing, -1, picture.bits);
  return picture;
}

void Bezies(Painter& painter, const EditBuffer& buffer) {
  painter.setPenColor(kBlack);
  // BCount finished nodes plus the one being dragged; never past the buffer's last slot.
  const int n = std::min(buffer.nodeCount() + 1, kMaxNodes);
  drawChain(painter, std::span(buffer.BItem).first(static_cast<size_t>(n)), true);
}

void Puts(Painter& painter, const EditBuffer& buffer) {
  if (buffer.nodeCount() > 0) Bezies(painter, buffer);
}

void Bezie2(Painter& painter, const Drawing& drawing, int i) {
  painter.setPenColor(kBlack);
  drawChain(painter, drawing.nodes(i), true);
}

void Bezie3(Painter& painter, const EditBuffer& buffer, const Drawing& drawing, int slot) {
  painter.setPenColor(kBlack);
  drawChain(painter, std::span(buffer.BItem).first(static_cast<size_t>(drawing.count(slot))), true);
}

void AllBeziePut(Surface& surface, const Drawing& drawing) {
  surface.setPenColor(kBlack);
  drawStoredShapes(surface, drawing, -1);
}

void AllBezieG(Surface& surface, const Drawing& drawing) {
  surface.setPenColor(kSilver);
  drawStoredShapes(surface, drawing, -1);
}

}  // namespace sorine

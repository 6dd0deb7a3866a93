#include <gtest/gtest.h>
#include <optional>

#include <memory>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "model/Drawing.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

// Many overlapping shapes, so that the two threads that draw a large store meet often, with
// coordinates from -30 to `reach` + 30.
std::unique_ptr<Drawing> crowdedDrawing(int shapes, int reach = 200) {
  auto drawing = std::make_unique<Drawing>();
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coordinate(-30, reach + 30);
  for (int s = 0; s < shapes; ++s) {
    NodeArray records;
    for (TBItem& n : records) {
      n.X = coordinate(rng), n.Y = coordinate(rng), n.H0X = coordinate(rng);
      n.H0Y = coordinate(rng), n.H1X = coordinate(rng), n.H1Y = coordinate(rng);
    }
    drawing->setShape(s, std::span(records).first(2 + s % 9));
  }
  drawing->setShapeCount(shapes);
  return drawing;
}

// The pixels of slots 0 .. ShapeCount but `skip`, drawn one after the other on one surface.
Surface drawnOneByOne(const Drawing& drawing, Rgb pen, int skip) {
  Surface s(200, 150);
  s.setPenColor(pen);
  for (int k = 0; k <= drawing.shapeCount(); ++k)
    if (k != skip) drawChain(s, drawing.nodes(k), false);
  return s;
}

TEST(StoredShapes, LargeStoreDrawsTheSamePixelsAsOneByOne) {
  for (int shapes : {10, 63, 64, 300, 999}) {
    const auto drawing = crowdedDrawing(shapes);
    Surface surface(200, 150);
    AllBezieG(surface, *drawing);
    const Surface silver = drawnOneByOne(*drawing, kSilver, -1);
    EXPECT_EQ(surface, silver) << shapes << " shapes";
    surface = Surface(200, 150);
    AllBeziePut(surface, *drawing);
    EXPECT_EQ(surface, drawnOneByOne(*drawing, kBlack, -1)) << shapes << " shapes";
    Surface layer(200, 150);
    layer.setPenColor(kSilver);
    drawStoredShapes(layer, *drawing, 17);
    EXPECT_EQ(layer, drawnOneByOne(*drawing, kSilver, 17)) << shapes << " shapes";
  }
}

// The second half of a large store draws nothing: the first half's pixels alone.
TEST(StoredShapes, EmptySecondHalfDrawsTheFirstHalfAlone) {
  auto drawing = crowdedDrawing(300);  // slots 0 .. 299 hold shapes, slot 300 is empty
  for (int k = 150; k < 300; ++k) {
    const TBItem first = drawing->nodes(k)[0];
    drawing->setShape(k, std::span(&first, 1));
  }
  Surface surface(200, 150);
  AllBeziePut(surface, *drawing);
  const Surface expected = drawnOneByOne(*drawing, kBlack, -1);
  EXPECT_EQ(surface, expected);
}

// The covered pixels are found in two halves of the rows, one on each of two threads, the lower
// half starting a new word of bits: on a width that is a multiple of 64 and on widths that are
// not, on an odd number of rows, and on a single row.
TEST(StoredShapes, CoveredPixelsInHalvesAreThoseOfEverySegment) {
  const auto drawing = crowdedDrawing(400, 700);
  for (const auto& [width, height] :
       {std::pair{640, 701}, {700, 701}, {703, 701}, {703, 1}, {1, 3}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    std::vector<uint64_t, LargeAllocator<uint64_t>> covered;
    coveredPixels(width, height, *drawing, 17, covered);
    Surface fromBits(width, height);
    fromBits.fillMasked(covered.data(), pixelWord(kSilver));
    Surface expected(width, height);
    expected.setPenColor(kSilver);
    for (int k = 0; k <= drawing->shapeCount(); ++k)
      if (k != 17) drawChain(expected, drawing->nodes(k), false);
    EXPECT_EQ(fromBits, expected);
  }
}

TEST(StoredShapes, LargeStoreOnlyAddsStrokesToWhatIsThere) {
  const auto drawing = crowdedDrawing(500);
  Surface surface(200, 150);
  surface.setBrushColor(kFuchsia);
  surface.fillRect(0, 0, 100, 150);
  Surface expected = surface;
  expected.setPenColor(kBlack);
  for (int k = 0; k <= drawing->shapeCount(); ++k) drawChain(expected, drawing->nodes(k), false);
  AllBeziePut(surface, *drawing);
  EXPECT_EQ(surface, expected);
  EXPECT_EQ(surface.penColor(), kBlack);
}

}  // namespace
}  // namespace sorine

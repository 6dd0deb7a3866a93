#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>

#include "model/Drawing.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

// Many overlapping shapes, so that the two threads that draw a large store meet often.
std::unique_ptr<Drawing> crowdedDrawing(int shapes) {
  auto drawing = std::make_unique<Drawing>();
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coordinate(-30, 230);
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
    EXPECT_EQ(surface, drawnOneByOne(*drawing, kSilver, -1)) << shapes << " shapes";
    surface = Surface(200, 150);
    AllBeziePut(surface, *drawing);
    EXPECT_EQ(surface, drawnOneByOne(*drawing, kBlack, -1)) << shapes << " shapes";
    Surface layer(200, 150);
    layer.setPenColor(kSilver);
    drawStoredShapes(layer, *drawing, 17);
    EXPECT_EQ(layer, drawnOneByOne(*drawing, kSilver, 17)) << shapes << " shapes";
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

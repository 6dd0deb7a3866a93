#include <gtest/gtest.h>

#include <random>

#include "model/Editor.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

// Many overlapping shapes, so that the two threads that draw a large store meet often.
std::unique_ptr<Editor> crowdedEditor(int shapes) {
  auto e = Editor::create();
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coordinate(-30, 230);
  for (int s = 0; s < shapes; ++s) {
    for (TBItem& n : e->Shapes[s]) {
      n.X = coordinate(rng), n.Y = coordinate(rng), n.H0X = coordinate(rng);
      n.H0Y = coordinate(rng), n.H1X = coordinate(rng), n.H1Y = coordinate(rng);
    }
    e->ShapeHead[s].Count = 2 + s % 9;
  }
  e->ShapeCount = shapes;
  e->DrawBitmap = Surface(200, 150);
  return e;
}

// The pixels of slots 0 .. ShapeCount but `skip`, drawn one after the other on one surface.
Surface drawnOneByOne(const Editor& e, Rgb pen, int skip) {
  Surface s(200, 150);
  s.setPenColor(pen);
  for (int k = 0; k <= e.ShapeCount; ++k)
    if (k != skip) drawStoredShape(s, e, k);
  return s;
}

TEST(StoredShapes, LargeStoreDrawsTheSamePixelsAsOneByOne) {
  for (int shapes : {10, 63, 64, 300, 999}) {
    auto e = crowdedEditor(shapes);
    AllBezieG(*e);
    EXPECT_EQ(e->DrawBitmap, drawnOneByOne(*e, kSilver, -1)) << shapes << " shapes";
    e->DrawBitmap = Surface(200, 150);
    AllBeziePut(*e);
    EXPECT_EQ(e->DrawBitmap, drawnOneByOne(*e, kBlack, -1)) << shapes << " shapes";
    Surface layer(200, 150);
    layer.setPenColor(kSilver);
    drawStoredShapes(layer, *e, 17, e->drawingScratch);
    EXPECT_EQ(layer, drawnOneByOne(*e, kSilver, 17)) << shapes << " shapes";
  }
}

TEST(StoredShapes, LargeStoreOnlyAddsStrokesToWhatIsThere) {
  auto e = crowdedEditor(500);
  e->DrawBitmap.setBrushColor(kFuchsia);
  e->DrawBitmap.fillRect(0, 0, 100, 150);
  Surface expected = e->DrawBitmap;
  expected.setPenColor(kBlack);
  for (int k = 0; k <= e->ShapeCount; ++k) drawStoredShape(expected, *e, k);
  AllBeziePut(*e);
  EXPECT_EQ(e->DrawBitmap, expected);
  EXPECT_EQ(e->DrawBitmap.penColor(), kBlack);
}

}  // namespace
}  // namespace sorine

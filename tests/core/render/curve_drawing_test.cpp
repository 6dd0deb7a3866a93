// The curve drawing routines: which nodes each reads, how many segments, pen colour, squares.
//
// The pictures use segments along a row (or column) with the handles on the thirds, so the
// samples run evenly along it: a segment from x = 4 to x = 13 paints columns 4 .. 12, its last
// sample landing a hair past 13 (the end pixel of the last line, never painted). The handles sit
// one pixel off the row, so the samples between the anchors bow up to 0.75 pixels away from it
// and truncate onto the row: with the anchors' row for the handles too, 1 - t rounded to a float
// lets s + t fall a hair below 1 and some samples would truncate onto the row above.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "render/CurveDrawing.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// A horizontal segment from (4, y) to (13, y) as two nodes.
TBItem rowStart(int y) {
  return node(4, y, 4, y, 7, y + 1);
}
TBItem rowEnd(int y) {
  return node(13, y, 10, y + 1, 13, y);
}

// One segment from (4, 4) to (13, 4) with its two squares, on an 18 x 8 surface.
const std::string kOneSegment = rows({
    "..................",
    "..................",
    "..####.....####...",
    "..#..#.....#..#...",
    "..#.#########.#...",
    "..####.....####...",
    "..................",
    "..................",
});

class CurveDrawingTest : public EditorTest {
 protected:
  CurveDrawingTest() { sizeCanvas(18, 8); }
};

TEST_F(CurveDrawingTest, BeziesDrawsOneSegmentMoreThanTheFinishedNodes) {
  fillBuffer({rowStart(4), rowEnd(4)});
  e.BCount = 0;
  Bezies(e);
  EXPECT_TRUE(allWhite(e.DrawBitmap)) << ascii(e.DrawBitmap);

  e.BCount = 1;
  Bezies(e);
  EXPECT_EQ(ascii(e.DrawBitmap), kOneSegment);
}

TEST_F(CurveDrawingTest, PutsDrawsLikeBeziesOnlyWithFinishedNodes) {
  fillBuffer({rowStart(4), rowEnd(4)});
  e.DrawBitmap.setPenColor(kFuchsia);
  e.BCount = 0;
  Puts(e);
  EXPECT_TRUE(allWhite(e.DrawBitmap));
  EXPECT_EQ(e.DrawBitmap.penColor(), kFuchsia) << "Puts sets nothing when it draws nothing";

  e.BCount = 1;
  Puts(e);
  EXPECT_EQ(ascii(e.DrawBitmap), kOneSegment);
}

TEST_F(CurveDrawingTest, Bezie2DrawsCountMinusOneSegmentsOfTheStoredShape) {
  struct Case {
    int slot, count;
    bool drawn;
  };
  for (const Case c :
       {Case{2, 0, false}, {2, 1, false}, {2, 2, true}, {-1, 2, false}, {kMaxShapes, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", Count " << c.count);
    sizeCanvas(18, 8);
    storeShape(2, {rowStart(4), rowEnd(4)});
    e.ShapeHead[2].Count = c.count;
    Bezie2(e, c.slot);
    if (c.drawn) {
      EXPECT_EQ(ascii(e.DrawBitmap), kOneSegment);
    } else {
      EXPECT_TRUE(allWhite(e.DrawBitmap)) << "not even a square\n" << ascii(e.DrawBitmap);
    }
  }
}

TEST_F(CurveDrawingTest, Bezie3DrawsTheBufferWithTheSelectedShapesCount) {
  storeShape(3, {rowStart(1), rowEnd(1), rowEnd(1)});  // stored nodes elsewhere: not drawn
  e.ShapeHead[3].Count = 2;
  fillBuffer({rowStart(4), rowEnd(4), rowStart(7)});  // a third node: beyond Count, not drawn
  e.ListBox1.ItemIndex = 3;
  Bezie3(e);
  EXPECT_EQ(ascii(e.DrawBitmap), kOneSegment);

  sizeCanvas(18, 8);
  e.ListBox1.ItemIndex = -1;
  Bezie3(e);
  EXPECT_TRUE(allWhite(e.DrawBitmap));
}

// A node shared by two segments gets its square twice: the second square wipes the first
// segment's curve inside it before the second curve starts on the anchor.
TEST_F(CurveDrawingTest, SharedNodesSquareIsRedrawnOverTheIncomingCurve) {
  sizeCanvas(18, 17);
  fillBuffer({rowStart(4), node(13, 4, 10, 5, 14, 7), node(13, 13, 14, 10, 13, 13)});
  e.BCount = 2;
  Bezies(e);
  EXPECT_EQ(ascii(e.DrawBitmap), rows({
                                     "..................",
                                     "..................",
                                     "..####.....####...",
                                     "..#..#.....#..#...",
                                     "..#.########.##...",
                                     "..####.....####...",
                                     ".............#....",
                                     ".............#....",
                                     ".............#....",
                                     ".............#....",
                                     ".............#....",
                                     "...........####...",
                                     "...........#.##...",
                                     "...........#..#...",
                                     "...........####...",
                                     "..................",
                                     "..................",
                                 }));
}

struct AllShapesCase {
  const char* name;
  std::function<void(Editor&)> draw;
  char colour;
};

void PrintTo(const AllShapesCase& c, std::ostream* os) {
  *os << c.name;
}

class AllShapes : public EditorTest, public testing::WithParamInterface<AllShapesCase> {
 protected:
  AllShapes() { sizeCanvas(18, 12); }
  std::string expected(std::initializer_list<int> rowsDrawn) {
    std::string picture;
    for (int y = 0; y < 12; ++y) {
      const bool drawn = std::find(rowsDrawn.begin(), rowsDrawn.end(), y) != rowsDrawn.end();
      picture += drawn ? "...." + std::string(9, GetParam().colour) + ".....\n"
                       : std::string(18, '.') + "\n";
    }
    return picture;
  }
};

// Slots 0 .. ShapeCount inclusive are drawn, without squares: the slot the next commit fills is
// drawn too when it holds nodes, and a stored single node is invisible.
TEST_P(AllShapes, VisitSlotsUpToShapeCountInclusiveWithoutSquares) {
  storeShape(0, {rowStart(1), rowEnd(1)});
  storeShape(1, {rowStart(3), rowEnd(3)});
  storeShape(2, {cornerNode(8, 5)});
  storeShape(3, {rowStart(7), rowEnd(7)});
  storeShape(4, {rowStart(9), rowEnd(9)});
  e.ShapeCount = 3;
  GetParam().draw(e);
  EXPECT_EQ(ascii(e.DrawBitmap), expected({1, 3, 7}));
}

TEST_P(AllShapes, FullStoreDrawsTheLastSlot) {
  storeShape(0, {rowStart(1), rowEnd(1)});
  storeShape(999, {rowStart(10), rowEnd(10)});
  e.ShapeCount = 999;
  GetParam().draw(e);
  EXPECT_EQ(ascii(e.DrawBitmap), expected({1, 10}));
}

TEST_P(AllShapes, NegativeShapeCountDrawsNoSlot) {
  storeShape(0, {rowStart(1), rowEnd(1)});
  e.ShapeCount = -1;
  GetParam().draw(e);
  EXPECT_TRUE(allWhite(e.DrawBitmap)) << ascii(e.DrawBitmap);
}

INSTANTIATE_TEST_SUITE_P(Routines, AllShapes,
                         testing::Values(AllShapesCase{"AllBezieG", AllBezieG, 's'},
                                         AllShapesCase{"AllBeziePut", AllBeziePut, '#'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every routine but Puts sets its pen colour first, even when it then draws nothing.
TEST_F(CurveDrawingTest, PenColourIsSetEvenWhenNothingIsDrawn) {
  const struct {
    const char* name;
    std::function<void(Editor&)> draw;
    Rgb pen;
  } cases[] = {
      {"Bezies", Bezies, kBlack},
      {"Bezie2 no selection", [](Editor& ed) { Bezie2(ed, -1); }, kBlack},
      {"Bezie2 empty slot", [](Editor& ed) { Bezie2(ed, 0); }, kBlack},
      {"Bezie3", Bezie3, kBlack},
      {"AllBeziePut", AllBeziePut, kBlack},
      {"AllBezieG", AllBezieG, kSilver},
  };
  for (const auto& c : cases) {
    e.DrawBitmap.setPenColor(kFuchsia);
    e.DrawBitmap.setBrushColor(kFuchsia);
    c.draw(e);
    EXPECT_EQ(e.DrawBitmap.penColor(), c.pen) << c.name;
    EXPECT_EQ(e.DrawBitmap.brushColor(), kFuchsia) << c.name << " must not set the brush";
    EXPECT_TRUE(allWhite(e.DrawBitmap)) << c.name;
  }
}

}  // namespace
}  // namespace sorine::test

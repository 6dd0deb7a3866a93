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
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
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
  Surface& surface() { return drawnOn; }
  Surface drawnOn{18, 8};
};

TEST_F(CurveDrawingTest, BeziesDrawsOneSegmentMoreThanTheFinishedNodes) {
  fillBuffer({rowStart(4), rowEnd(4)});
  e.buffer.setNodeCount(0);
  Bezies(surface(), e.buffer);
  EXPECT_TRUE(allWhite(surface())) << ascii(surface());

  e.buffer.setNodeCount(1);
  Bezies(surface(), e.buffer);
  EXPECT_EQ(ascii(surface()), kOneSegment);
}

TEST_F(CurveDrawingTest, PutsDrawsLikeBeziesOnlyWithFinishedNodes) {
  fillBuffer({rowStart(4), rowEnd(4)});
  surface().setPenColor(kFuchsia);
  e.buffer.setNodeCount(0);
  Puts(surface(), e.buffer);
  EXPECT_TRUE(allWhite(surface()));
  EXPECT_EQ(surface().penColor(), kFuchsia) << "Puts sets nothing when it draws nothing";

  e.buffer.setNodeCount(1);
  Puts(surface(), e.buffer);
  EXPECT_EQ(ascii(surface()), kOneSegment);
}

TEST_F(CurveDrawingTest, Bezie2DrawsCountMinusOneSegmentsOfTheStoredShape) {
  struct Case {
    int slot;
    size_t count;
    bool drawn;
  };
  const TBItem nodes[] = {rowStart(4), rowEnd(4)};
  for (const Case c :
       {Case{2, 0, false}, {2, 1, false}, {2, 2, true}, {-1, 2, false}, {kMaxShapes, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", Count " << c.count);
    drawnOn = Surface(18, 8);
    e.drawing.setShape(2, std::span(nodes).first(c.count));
    Bezie2(surface(), e.drawing, c.slot);
    if (c.drawn) {
      EXPECT_EQ(ascii(surface()), kOneSegment);
    } else {
      EXPECT_TRUE(allWhite(surface())) << "not even a square\n" << ascii(surface());
    }
  }
}

TEST_F(CurveDrawingTest, Bezie3DrawsTheBufferWithTheStoredShapesCount) {
  storeShape(3, {rowStart(1), rowEnd(1)});            // stored nodes elsewhere: not drawn
  fillBuffer({rowStart(4), rowEnd(4), rowStart(7)});  // a third node: beyond Count, not drawn
  Bezie3(surface(), e.buffer, e.drawing, 3);
  EXPECT_EQ(ascii(surface()), kOneSegment);

  for (int slot : {-1, kMaxShapes}) {
    drawnOn = Surface(18, 8);
    Bezie3(surface(), e.buffer, e.drawing, slot);
    EXPECT_TRUE(allWhite(surface())) << slot;
  }
}

// A node shared by two segments gets its square twice: the second square wipes the first
// segment's curve inside it before the second curve starts on the anchor.
TEST_F(CurveDrawingTest, SharedNodesSquareIsRedrawnOverTheIncomingCurve) {
  drawnOn = Surface(18, 17);
  fillBuffer({rowStart(4), node(13, 4, 10, 5, 14, 7), node(13, 13, 14, 10, 13, 13)});
  e.buffer.setNodeCount(2);
  Bezies(surface(), e.buffer);
  EXPECT_EQ(ascii(surface()), rows({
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
  void (*draw)(Surface& surface, const Drawing& drawing);
  char colour;
};

void PrintTo(const AllShapesCase& c, std::ostream* os) {
  *os << c.name;
}

class AllShapes : public EditorTest, public testing::WithParamInterface<AllShapesCase> {
 protected:
  Surface drawnOn{18, 12};
  void draw() { GetParam().draw(drawnOn, e.drawing); }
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
  e.drawing.setShapeCount(3);
  draw();
  EXPECT_EQ(ascii(drawnOn), expected({1, 3, 7}));
}

TEST_P(AllShapes, FullStoreDrawsTheLastSlot) {
  storeShape(0, {rowStart(1), rowEnd(1)});
  storeShape(999, {rowStart(10), rowEnd(10)});
  e.drawing.setShapeCount(999);
  draw();
  EXPECT_EQ(ascii(drawnOn), expected({1, 10}));
}

// A ShapeCount below 0 is taken as 0: the first slot, the one the next commit fills, is drawn.
TEST_P(AllShapes, ShapeCountAtOrBelowZeroDrawsOnlyTheFirstSlot) {
  storeShape(0, {rowStart(1), rowEnd(1)});
  storeShape(1, {rowStart(3), rowEnd(3)});
  for (int64_t given : {int64_t{0}, int64_t{-1}, int64_t{INT32_MIN}}) {
    drawnOn = Surface(18, 12);
    e.drawing.setShapeCount(given);
    draw();
    EXPECT_EQ(ascii(drawnOn), expected({1})) << given;
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, AllShapes,
                         testing::Values(AllShapesCase{"AllBezieG", AllBezieG, 's'},
                                         AllShapesCase{"AllBeziePut", AllBeziePut, '#'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every routine but Puts sets its pen colour first, even when it then draws nothing.
TEST_F(CurveDrawingTest, PenColourIsSetEvenWhenNothingIsDrawn) {
  const struct {
    const char* name;
    std::function<void(Surface&, Editor&)> draw;
    Rgb pen;
  } cases[] = {
      {"Bezies", [](Surface& s, Editor& ed) { Bezies(s, ed.buffer); }, kBlack},
      {"Bezie2 no selection", [](Surface& s, Editor& ed) { Bezie2(s, ed.drawing, -1); }, kBlack},
      {"Bezie2 empty slot", [](Surface& s, Editor& ed) { Bezie2(s, ed.drawing, 0); }, kBlack},
      {"Bezie3", [](Surface& s, Editor& ed) { Bezie3(s, ed.buffer, ed.drawing, -1); }, kBlack},
      {"AllBeziePut", [](Surface& s, Editor& ed) { AllBeziePut(s, ed.drawing); }, kBlack},
      {"AllBezieG", [](Surface& s, Editor& ed) { AllBezieG(s, ed.drawing); }, kSilver},
  };
  for (const auto& c : cases) {
    surface().setPenColor(kFuchsia);
    surface().setBrushColor(kFuchsia);
    c.draw(surface(), e);
    EXPECT_EQ(surface().penColor(), c.pen) << c.name;
    EXPECT_EQ(surface().brushColor(), kFuchsia) << c.name << " must not set the brush";
    EXPECT_TRUE(allWhite(surface())) << c.name;
  }
}

}  // namespace
}  // namespace sorine::test

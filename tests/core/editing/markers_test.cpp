// The fuchsia markers of the node being laid (DrawHandle1) and of the selected node
// (DrawHandle2).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "editing/Markers.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

class MarkersTest : public EditorTest {
 protected:
  MarkersTest() { sizeCanvas(40, 40); }
};

// Press at (20, 20), pointer 10 to the right: the mirror lies 10 to the left. Square at the
// press point, circles at both handles, then the two lines, which stop short of their ends.
TEST_F(MarkersTest, DrawHandle1DrawsSquareCirclesAndLines) {
  e.PressX = 20, e.PressY = 20;
  DrawHandle1(e, 30, 20);
  EXPECT_EQ(e.MirrorX, 10);
  EXPECT_EQ(e.MirrorY, 20);
  const std::string picture = rows({
      "..........................",
      "..ff.......ffff.......ff..",
      ".f..f......f..f......f..f.",
      ".f..fffffffffffffffffff.f.",
      "..ff.......ffff.......ff..",
      "..........................",
  });
  EXPECT_EQ(ascii(e.DrawBitmap, 7, 17, 26, 6), picture);
  EXPECT_EQ(countPixels(e.DrawBitmap, kFuchsia), std::count(picture.begin(), picture.end(), 'f'));
  EXPECT_EQ(e.DrawBitmap.penColor(), kFuchsia);
}

TEST_F(MarkersTest, DrawHandle1WithPointerOnPressPointStacksEverythingOnOneBox) {
  e.PressX = 20, e.PressY = 20;
  DrawHandle1(e, 20, 20);
  EXPECT_EQ(e.MirrorX, 20);
  EXPECT_EQ(e.MirrorY, 20);
  EXPECT_EQ(ascii(e.DrawBitmap, 17, 17, 6, 6), rows({"......",  //
                                                     ".ffff.",  //
                                                     ".f..f.",  //
                                                     ".f..f.",  //
                                                     ".ffff.",  //
                                                     "......"}));
  EXPECT_EQ(countPixels(e.DrawBitmap, kFuchsia), 12);
}

// Pointer 10 right of and 4 above the press point: the mirror is 10 left of and 4 below it.
// The markers are filled with whatever brush is in force, which DrawHandle1 leaves alone.
TEST_F(MarkersTest, DrawHandle1MirrorsThePointerThroughThePressPoint) {
  e.PressX = 20, e.PressY = 20;
  e.DrawBitmap.setBrushColor(kSilver);
  DrawHandle1(e, 30, 16);
  EXPECT_EQ(e.MirrorX, 10);
  EXPECT_EQ(e.MirrorY, 24);
  EXPECT_EQ(e.DrawBitmap.penColor(), kFuchsia);
  EXPECT_EQ(e.DrawBitmap.brushColor(), kSilver);

  const struct {
    int x, y;
    Rgb c;
  } pixels[] = {
      // Square at the press point: corners, inside off the lines, line start.
      {18, 18, kFuchsia},
      {21, 18, kFuchsia},
      {18, 21, kFuchsia},
      {21, 21, kFuchsia},
      {19, 19, kSilver},
      {20, 19, kSilver},
      {20, 20, kFuchsia},
      // Circle at the pointer (box 28..31 x 14..17): top ring, cut corner, inside, line end.
      {29, 14, kFuchsia},
      {30, 14, kFuchsia},
      {28, 14, kWhite},
      {31, 14, kWhite},
      {30, 15, kSilver},
      {30, 16, kSilver},
      // Circle at the mirror (box 8..11 x 22..25).
      {9, 25, kFuchsia},
      {10, 25, kFuchsia},
      {8, 25, kWhite},
      {11, 25, kWhite},
      {9, 23, kSilver},
      {10, 24, kSilver},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(pixelChar(e.DrawBitmap.pixel(p.x, p.y)), pixelChar(p.c)) << p.x << ", " << p.y;
}

// Circles at both handles, lines from the anchor to each, then a solid black square on the
// anchor over the start of both lines.
TEST_F(MarkersTest, DrawHandle2MarksTheSelectedBufferNode) {
  e.BItem[3] = node(20, 20, 10, 20, 30, 20);
  e.SelPoint = 3;
  DrawHandle2(e);
  const std::string picture = rows({
      "..........................",
      "..ff.......####.......ff..",
      ".f..f......####......f..f.",
      ".f..fffffff####ffffffff.f.",
      "..ff.......####.......ff..",
      "..........................",
  });
  EXPECT_EQ(ascii(e.DrawBitmap, 7, 17, 26, 6), picture);
  EXPECT_EQ(countPixels(e.DrawBitmap, kFuchsia), std::count(picture.begin(), picture.end(), 'f'));
  EXPECT_EQ(e.DrawBitmap.penColor(), kBlack);
  EXPECT_EQ(e.DrawBitmap.brushColor(), kWhite);
}

TEST_F(MarkersTest, DrawHandle2WithoutABufferNodeDrawsNothing) {
  for (int i = 0; i < kMaxNodes; ++i) e.BItem[i] = node(20, 20, 10, 20, 30, 20);
  for (int32_t selPoint : {-1, 50, INT32_MAX, INT32_MIN}) {
    e.SelPoint = selPoint;
    DrawHandle2(e);
    EXPECT_TRUE(allWhite(e.DrawBitmap)) << selPoint;
  }
}

}  // namespace
}  // namespace sorine::test

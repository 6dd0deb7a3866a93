// The fuchsia markers of the node being laid (DrawHandle1) and of the selected node
// (DrawHandle2), and where the add-mode pointer puts the incoming handle of the node being laid:
// the pointer mirrored through the press point.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "editing/NodeTemplates.h"
#include "editor/Frames.h"
#include "render/Markers.h"
#include "support/CoreTestSupport.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

// The pointer reflected through the press point, one axis at a time, kept within int32.
TEST(Mirrored, ReflectsThePointerThroughThePress) {
  const struct {
    int32_t press, pointer, mirror;
  } cases[] = {
      {20, 30, 10},
      {20, 16, 24},
      {20, 20, 20},
      {5, -20, 30},
      {INT32_MAX, INT32_MIN, INT32_MAX},
      {INT32_MIN, INT32_MAX, INT32_MIN},
      {INT32_MAX, INT32_MAX - 5, INT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mirrored(c.press, c.pointer), c.mirror) << c.press << ", " << c.pointer;
}

class MarkersTest : public EditorTest {
 protected:
  MarkersTest() { sizeCanvas(40, 40); }
  Surface s{40, 40};  // the markers drawn on their own
};

// Press at (20, 20), pointer 10 to the right: the mirror lies 10 to the left. Square at the
// press point, circles at both handles, then the two lines, which stop short of their ends.
TEST_F(MarkersTest, DrawHandle1DrawsSquareCirclesAndLines) {
  DrawHandle1(s, node(20, 20, 10, 20, 30, 20));
  const std::string picture = rows({
      "..........................",
      "..ff.......ffff.......ff..",
      ".f..f......f..f......f..f.",
      ".f..fffffffffffffffffff.f.",
      "..ff.......ffff.......ff..",
      "..........................",
  });
  EXPECT_EQ(ascii(s, 7, 17, 26, 6), picture);
  EXPECT_EQ(countPixels(s, kFuchsia), std::count(picture.begin(), picture.end(), 'f'));
  EXPECT_EQ(s.penColor(), kFuchsia);
}

TEST_F(MarkersTest, DrawHandle1WithPointerOnPressPointStacksEverythingOnOneBox) {
  DrawHandle1(s, node(20, 20, 20, 20, 20, 20));
  EXPECT_EQ(ascii(s, 17, 17, 6, 6), rows({"......",  //
                                          ".ffff.",  //
                                          ".f..f.",  //
                                          ".f..f.",  //
                                          ".ffff.",  //
                                          "......"}));
  EXPECT_EQ(countPixels(s, kFuchsia), 12);
}

// Pointer 10 right of and 4 above the press point: the mirror is 10 left of and 4 below it.
// The markers are filled with whatever brush is in force, which DrawHandle1 leaves alone.
TEST_F(MarkersTest, DrawHandle1MirrorsThePointerThroughThePressPoint) {
  s.setBrushColor(kSilver);
  DrawHandle1(s, node(20, 20, 10, 24, 30, 16));
  EXPECT_EQ(s.penColor(), kFuchsia);
  EXPECT_EQ(s.brushColor(), kSilver);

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
    EXPECT_EQ(pixelChar(s.pixel(p.x, p.y)), pixelChar(p.c)) << p.x << ", " << p.y;
}

// The markers of node(20, 20, 10, 20, 30, 20) in the box (7, 17, 26 x 6): circles at both
// handles, lines from the anchor to each, then a solid black square on the anchor over the
// start of both lines.
const std::string kMarkedNode = rows({
    "..........................",
    "..ff.......####.......ff..",
    ".f..f......####......f..f.",
    ".f..fffffff####ffffffff.f.",
    "..ff.......####.......ff..",
    "..........................",
});

TEST_F(MarkersTest, DrawHandle2MarksTheNode) {
  DrawHandle2(s, node(20, 20, 10, 20, 30, 20));
  EXPECT_EQ(ascii(s, 7, 17, 26, 6), kMarkedNode);
  EXPECT_EQ(countPixels(s, kFuchsia), std::count(kMarkedNode.begin(), kMarkedNode.end(), 'f'));
  EXPECT_EQ(s.penColor(), kBlack);
  EXPECT_EQ(s.brushColor(), kWhite);
}

// A frame with the selected node's markers draws them only for a node of the buffer.
TEST_F(MarkersTest, SelectedNodeMarkersNeedABufferNode) {
  for (int i = 0; i < kMaxNodes; ++i) e.buffer.BItem[i] = node(20, 20, 10, 20, 30, 20);
  for (int32_t selPoint : {-1, 50, INT32_MAX, INT32_MIN}) {
    e.pointer.selectPoint(selPoint);
    showFrame(e.frameView(), e.screen(), frames::kSelectedNode);
    EXPECT_TRUE(allWhite(wholePicture(e.canvas))) << selPoint;
  }
  e.pointer.selectPoint(kMaxNodes - 1);
  showFrame(e.frameView(), e.screen(), frames::kSelectedNode);
  EXPECT_EQ(ascii(wholePicture(e.canvas), 7, 17, 26, 6), kMarkedNode);
}

}  // namespace
}  // namespace sorine::test

// What an edit-mode press hits: anchors of the selected stored shape (PickPoint1, 2 pixels of
// reach) and handles of the current buffer node (PickHandle, 3 pixels of reach).

#include <gtest/gtest.h>

#include "editing/HitTest.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// --- PickPoint1 -------------------------------------------------------------------------------

class PickPointTest : public EditorTest {
 protected:
  PickPointTest() {
    sizeCanvas(100, 100);
    // Node 3 lies beyond Count; the buffer holds other nodes, which are not searched.
    storeShape(2, {cornerNode(50, 50), cornerNode(60, 50), cornerNode(51, 51), cornerNode(70, 70)});
    e.ShapeHead[2].Count = 3;
    e.BItem[0] = cornerNode(80, 80);
    e.ListBox1.ItemIndex = 2;
    e.setCurrentNode(7);
    e.PickKind = pkH1;
  }
};

TEST_F(PickPointTest, HitsTheFirstAnchorAtMostTwoPixelsOffOnEachAxis) {
  const struct {
    int x, y, hit;
  } cases[] = {
      {52, 52, 0},   // 2 off node 0, 1 off node 2: the lower index wins
      {48, 48, 0},   //
      {53, 50, 2},   // 3 off node 0, 2 off node 2
      {53, 53, 2},   //
      {62, 52, 1},   //
      {54, 51, -1},  // 3 off node 2 along x
      {50, 47, -1},  // 3 off node 0 along y
      {57, 50, -1},  // 3 off node 1
      {70, 70, -1},  // node 3 lies beyond Count
      {80, 80, -1},  // the buffer is not searched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    e.setCurrentNode(7);
    e.PickKind = pkH1;
    EXPECT_EQ(PickPoint1(e, c.x, c.y), c.hit);
    EXPECT_EQ(e.Label1, c.hit >= 0 ? std::to_string(c.hit) : "7");
    EXPECT_EQ(e.PickKind, c.hit >= 0 ? pkAnchor : pkH1);
  }
  EXPECT_TRUE(allWhite(e.DrawBitmap)) << "PickPoint1 draws nothing";
}

TEST_F(PickPointTest, NoSelectionHitsNothing) {
  e.ListBox1.ItemIndex = -1;
  EXPECT_EQ(PickPoint1(e, 50, 50), -1);
  EXPECT_EQ(e.Label1, "7");
  EXPECT_EQ(e.PickKind, pkH1);
}

// --- PickHandle -------------------------------------------------------------------------------

// Circle markers in the 6 x 6 surroundings of a handle.
const std::string kFilledCircle = rows({"......",  //
                                        "..ff..",  //
                                        ".ffff.",  //
                                        ".ffff.",  //
                                        "..ff..",  //
                                        "......"});
const std::string kOpenCircle = rows({"......",  //
                                      "..ff..",  //
                                      ".f..f.",  //
                                      ".f..f.",  //
                                      "..ff..",  //
                                      "......"});

class PickHandleTest : public EditorTest {
 protected:
  PickHandleTest() {
    sizeCanvas(100, 100);
    e.BItem[4] = node(40, 40, 30, 40, 50, 40);
    e.setCurrentNode(4);
  }
  std::string around(int x, int y) const { return ascii(e.DrawBitmap, x - 3, y - 3, 6, 6); }
};

TEST_F(PickHandleTest, HitsAHandleAtMostThreePixelsOffAndFillsItsCircle) {
  const struct {
    int x, y;
    int32_t kind;
  } cases[] = {
      {33, 43, pkH0},   {27, 37, pkH0},   {47, 37, pkH1},   {53, 43, pkH1},   {34, 40, pkNone},
      {30, 36, pkNone}, {46, 40, pkNone}, {50, 44, pkNone}, {40, 40, pkNone},  // the anchor is no
                                                                               // handle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    sizeCanvas(100, 100);
    e.PickKind = pkAnchor;
    e.DrawBitmap.setPenColor(kSilver);
    e.DrawBitmap.setBrushColor(kSilver);

    PickHandle(e, c.x, c.y);

    EXPECT_EQ(e.PickKind, c.kind);
    EXPECT_EQ(around(30, 40), c.kind == pkH0 ? kFilledCircle : kOpenCircle);
    EXPECT_EQ(around(50, 40), c.kind == pkH1 ? kFilledCircle : kOpenCircle);
    EXPECT_EQ(countPixels(e.DrawBitmap, kFuchsia), c.kind == pkNone ? 16 : 20) << "nothing else";
    EXPECT_EQ(e.DrawBitmap.penColor(), kBlack);
    EXPECT_EQ(e.DrawBitmap.brushColor(), kWhite);
  }
}

TEST_F(PickHandleTest, IncomingHandleWinsWhenBothAreWithinReach) {
  e.BItem[4] = node(20, 20, 20, 20, 22, 21);
  PickHandle(e, 21, 21);
  EXPECT_EQ(e.PickKind, pkH0);
  EXPECT_EQ(ascii(e.DrawBitmap, 17, 17, 8, 7), rows({"........",  //
                                                     "..ff....",  //
                                                     ".fffff..",  //
                                                     ".fff..f.",  //
                                                     "..ff..f.",  //
                                                     "....ff..",  //
                                                     "........"}))
      << "H0 filled, then the open H1 circle drawn over it";
}

TEST_F(PickHandleTest, NodeIndexOutsideTheBufferHitsAndDrawsNothing) {
  for (int i = 0; i < kMaxNodes; ++i) e.BItem[i] = node(40, 40, 30, 40, 50, 40);
  for (const char* label : {"-1", "50", "999999", "x"}) {
    e.Label1 = label;
    e.PickKind = pkH0;
    e.DrawBitmap.setPenColor(kSilver);
    e.DrawBitmap.setBrushColor(kSilver);
    PickHandle(e, 30, 40);
    EXPECT_EQ(e.PickKind, pkNone) << label;
    EXPECT_TRUE(allWhite(e.DrawBitmap)) << label;
    EXPECT_EQ(e.DrawBitmap.penColor(), kBlack) << label;
    EXPECT_EQ(e.DrawBitmap.brushColor(), kWhite) << label;
  }
}

// --- The press: PickHandle first, then PickPoint1 ---------------------------------------------

// A corner node (handles on the anchor): within 2 pixels the anchor wins, 3 off on one axis
// only the handle reach remains, and the incoming handle is tested first.
TEST_F(PickHandleTest, AnchorBeatsHandlesInThePressOrder) {
  storeShape(0, {cornerNode(40, 40)});
  e.BItem[0] = cornerNode(40, 40);
  e.ListBox1.ItemIndex = 0;
  const struct {
    int x, y;
    int32_t kind;
    int point;
  } cases[] = {
      {42, 42, pkAnchor, 0}, {38, 40, pkAnchor, 0}, {43, 40, pkH0, -1},
      {40, 37, pkH0, -1},    {43, 43, pkH0, -1},    {44, 40, pkNone, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    e.setCurrentNode(0);
    PickHandle(e, c.x, c.y);
    EXPECT_EQ(PickPoint1(e, c.x, c.y), c.point);
    EXPECT_EQ(e.PickKind, c.kind);
  }
}

}  // namespace
}  // namespace sorine::test

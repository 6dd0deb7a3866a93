// What an edit-mode press hits: anchors of the selected stored shape (anchorAt, PickPoint1, 2
// pixels of reach) and handles of the current buffer node (handleAt, PickHandle, 3 pixels of
// reach); and what the press makes of it: the pick, the current node and the handle circles.

#include <gtest/gtest.h>

#include <climits>
#include <span>

#include "editing/EditModePointer.h"
#include "editing/HitTest.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// --- The pure tests ---------------------------------------------------------------------------

static_assert(kAnchorReach == 2 && kHandleReach == 3);

TEST(WithinReach, CountsBothEndsOnEachAxisWithoutOverflow) {
  const struct {
    int64_t x, y, px, py;
    int reach;
    bool within;
  } cases[] = {
      {10, 10, 12, 8, 2, true},
      {10, 10, 13, 10, 2, false},
      {10, 10, 10, 7, 2, false},
      {10, 10, 7, 13, 3, true},
      {10, 10, 14, 10, 3, false},
      {10, 10, 10, 10, 0, true},
      {10, 10, 11, 10, 0, false},
      {INT32_MAX, INT32_MIN, INT32_MAX - 2, INT32_MIN + 2, 2, true},
      {INT32_MAX, 0, INT32_MIN, 0, 3, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withinReach(c.x, c.y, c.px, c.py, c.reach), c.within)
        << c.px << ", " << c.py << " from " << c.x << ", " << c.y << " within " << c.reach;
}

TEST(AnchorAt, FirstAnchorAtMostTwoPixelsOff) {
  const TBItem nodes[] = {cornerNode(10, 10), cornerNode(20, 10), cornerNode(12, 12)};
  const struct {
    int x, y, hit;
  } cases[] = {
      {12, 12, 0},   // node 2 lies exactly there, but node 0 is within reach and comes first
      {8, 8, 0},     //
      {13, 10, 2},   // 3 off node 0 along x
      {14, 14, 2},   //
      {22, 8, 1},    //
      {15, 12, -1},  // 3 off node 2 along x
      {10, 7, -1},   // 3 off node 0 along y
      {23, 10, -1},  // 3 off node 1 along x
  };
  for (const auto& c : cases) EXPECT_EQ(anchorAt(nodes, c.x, c.y), c.hit) << c.x << ", " << c.y;
  EXPECT_EQ(anchorAt({}, 10, 10), -1);
}

TEST(HandleAt, HandleAtMostThreePixelsOffIncomingFirst) {
  const TBItem apart = node(40, 40, 30, 40, 50, 40);
  const TBItem close = node(20, 20, 20, 20, 22, 21);  // both handles within reach of (21, 21)
  const struct {
    const TBItem& n;
    int x, y;
    TPickKind hit;
  } cases[] = {
      {apart, 33, 43, pkH0},   {apart, 27, 37, pkH0},
      {apart, 53, 43, pkH1},   {apart, 47, 37, pkH1},
      {apart, 34, 40, pkNone}, {apart, 30, 36, pkNone},
      {apart, 46, 40, pkNone}, {apart, 50, 44, pkNone},
      {apart, 40, 40, pkNone},  // the anchor is no handle
      {close, 21, 21, pkH0},   {close, 23, 22, pkH0},
      {close, 24, 21, pkH1},
  };
  for (const auto& c : cases) EXPECT_EQ(handleAt(c.n, c.x, c.y), c.hit) << c.x << ", " << c.y;
}

// --- PickPoint1 -------------------------------------------------------------------------------

class PickPointTest : public EditorTest {
 protected:
  PickPointTest() {
    sizeCanvas(100, 100);
    // Node 3 lies beyond Count: slot 2 held four nodes before three were committed over them.
    // The buffer holds other nodes, which are not searched.
    const TBItem nodes[] = {cornerNode(50, 50), cornerNode(60, 50), cornerNode(51, 51),
                            cornerNode(70, 70)};
    for (const size_t count : {4, 3}) {
      e.drawing.setShapeCount(2);
      e.drawing.commit(std::span(nodes).first(count));
    }
    e.buffer.BItem[0] = cornerNode(80, 80);
    listShapes(3, 2);
    e.controls.setCurrentNode(7);
    e.pointer.pick(pkH1);
  }
};

TEST_F(PickPointTest, HitsTheFirstAnchorAtMostTwoPixelsOffOnEachAxis) {
  ASSERT_EQ(e.drawing.count(2), 3);
  ASSERT_EQ(e.drawing.records(2)[3], cornerNode(70, 70));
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
  for (const auto& c : cases)
    EXPECT_EQ(PickPoint1(e.drawing, 2, c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(PickPointTest, NoShapeHitsNothing) {
  EXPECT_EQ(PickPoint1(e.drawing, -1, 50, 50), -1);
}

// The press sets the pick and the current node from an anchor hit, and leaves both as they were
// on a miss of anchors and handles alike.
TEST_F(PickPointTest, PressOnAnAnchorPicksItAndMakesItTheCurrentNode) {
  const struct {
    int x, y, hit;
  } cases[] = {{52, 52, 0}, {53, 50, 2}, {62, 52, 1}, {54, 51, -1}, {70, 70, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    e.controls.setCurrentNode(7);
    e.pointer.pick(pkH1);
    editModePress(e.editing(), c.x, c.y);
    EXPECT_EQ(e.pointer.selPoint(), c.hit);
    EXPECT_EQ(e.controls.Label1, c.hit >= 0 ? std::to_string(c.hit) : "7");
    EXPECT_EQ(e.pointer.pickKind(), c.hit >= 0 ? pkAnchor : pkNone);
    editModeRelease(e.controls, e.pointer);
  }
}

TEST_F(PickPointTest, PressWithoutASelectedShapeChangesNothing) {
  e.controls.ListBox1.select(-1);
  editModePress(e.editing(), 50, 50);
  EXPECT_EQ(e.controls.Label1, "7");
  EXPECT_EQ(e.pointer.pickKind(), pkH1);
  EXPECT_FALSE(e.pointer.pressed());
  EXPECT_TRUE(allWhite(e.canvas.DrawBitmap()));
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

// A stored shape whose node 4 has its handles apart and its anchor far from them; nodes 0 .. 3
// lie far off too, so a press near the handles hits no anchor and shows no frame, and what the
// canvas shows is the press's handle circles alone.
class PickHandleTest : public EditorTest {
 protected:
  PickHandleTest() {
    sizeCanvas(100, 100);
    useNode4(node(40, 40, 30, 40, 50, 40));
    listShapes(1, 0);
    e.controls.setCurrentNode(4);
  }
  void useNode4(const TBItem& n) {
    const TBItem far = cornerNode(90, 90);
    storeShape(0, {far, far, far, far, n});
  }
  std::string around(int x, int y) const {
    return ascii(e.canvas.DrawBitmap(), x - 3, y - 3, 6, 6);
  }
};

TEST_F(PickHandleTest, PicksTheHandleOfTheCurrentNodeOrNone) {
  const struct {
    int n, x, y;
    TPickKind kind;
  } cases[] = {
      {4, 33, 43, pkH0},    {4, 53, 43, pkH1},
      {4, 34, 40, pkNone},  {4, 40, 40, pkNone},  // the anchor is no handle
      {3, 33, 43, pkNone},                        // node 3's handles lie elsewhere
      {-1, 33, 43, pkNone}, {kMaxNodes, 33, 43, pkNone},
  };
  e.buffer.BItem[4] = node(40, 40, 30, 40, 50, 40);
  for (const auto& c : cases)
    EXPECT_EQ(PickHandle(e.buffer, c.n, c.x, c.y), c.kind) << c.n << ": " << c.x << ", " << c.y;
}

TEST_F(PickHandleTest, PressHitsAHandleAtMostThreePixelsOffAndFillsItsCircle) {
  const struct {
    int x, y;
    TPickKind kind;
  } cases[] = {
      {33, 43, pkH0},   {27, 37, pkH0},   {47, 37, pkH1},   {53, 43, pkH1},
      {34, 40, pkNone}, {30, 36, pkNone}, {46, 40, pkNone}, {50, 44, pkNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    sizeCanvas(100, 100);
    e.pointer.pick(pkAnchor);
    e.canvas.painter().setPenColor(kSilver);
    e.canvas.painter().setBrushColor(kSilver);

    editModePress(e.editing(), c.x, c.y);

    EXPECT_EQ(e.pointer.pickKind(), c.kind);
    EXPECT_EQ(e.pointer.selPoint(), -1);
    EXPECT_EQ(e.controls.Label1, "4");
    EXPECT_EQ(around(30, 40), c.kind == pkH0 ? kFilledCircle : kOpenCircle);
    EXPECT_EQ(around(50, 40), c.kind == pkH1 ? kFilledCircle : kOpenCircle);
    EXPECT_EQ(countPixels(e.canvas.DrawBitmap(), kFuchsia), c.kind == pkNone ? 16 : 20)
        << "nothing else";
    EXPECT_EQ(e.canvas.painter().penColor(), kBlack);
    EXPECT_EQ(e.canvas.painter().brushColor(), kWhite);
    editModeRelease(e.controls, e.pointer);
  }
}

TEST_F(PickHandleTest, IncomingHandleWinsWhenBothAreWithinReach) {
  useNode4(node(40, 40, 20, 20, 22, 21));
  editModePress(e.editing(), 21, 21);
  EXPECT_EQ(e.pointer.pickKind(), pkH0);
  EXPECT_EQ(ascii(e.canvas.DrawBitmap(), 17, 17, 8, 7), rows({"........",  //
                                                              "..ff....",  //
                                                              ".fffff..",  //
                                                              ".fff..f.",  //
                                                              "..ff..f.",  //
                                                              "....ff..",  //
                                                              "........"}))
      << "H0 filled, then the open H1 circle drawn over it";
}

TEST_F(PickHandleTest, NodeIndexOutsideTheBufferHitsAndDrawsNothing) {
  // The press takes the shape's five nodes into the buffer; every other buffer node has a
  // handle under the press, so reading one by a wrong index would hit it.
  for (int i = 5; i < kMaxNodes; ++i) e.buffer.BItem[i] = node(40, 40, 30, 40, 50, 40);
  for (const char* label : {"-1", "50", "999999", "x"}) {
    e.controls.Label1 = label;
    e.pointer.pick(pkH0);
    e.canvas.painter().setPenColor(kSilver);
    e.canvas.painter().setBrushColor(kSilver);
    editModePress(e.editing(), 30, 40);
    EXPECT_EQ(e.pointer.pickKind(), pkNone) << label;
    EXPECT_TRUE(allWhite(e.canvas.DrawBitmap())) << label;
    EXPECT_EQ(e.canvas.painter().penColor(), kBlack) << label;
    EXPECT_EQ(e.canvas.painter().brushColor(), kWhite) << label;
    editModeRelease(e.controls, e.pointer);
  }
}

// --- The press: PickHandle first, then PickPoint1 ---------------------------------------------

// A corner node (handles on the anchor): within 2 pixels the anchor wins, 3 off on one axis
// only the handle reach remains, and the incoming handle is tested first.
TEST_F(PickHandleTest, AnchorBeatsHandlesInThePressOrder) {
  storeShape(0, {cornerNode(40, 40)});
  const struct {
    int x, y;
    TPickKind kind;
    int point;
  } cases[] = {
      {42, 42, pkAnchor, 0}, {38, 40, pkAnchor, 0}, {43, 40, pkH0, -1},
      {40, 37, pkH0, -1},    {43, 43, pkH0, -1},    {44, 40, pkNone, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    e.controls.setCurrentNode(0);
    editModePress(e.editing(), c.x, c.y);
    EXPECT_EQ(e.pointer.selPoint(), c.point);
    EXPECT_EQ(e.pointer.pickKind(), c.kind);
    editModeRelease(e.controls, e.pointer);
  }
}

}  // namespace
}  // namespace sorine::test

#include <gtest/gtest.h>

#include "editing/HitTest.h"
#include "support/EditorScript.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::node;
using test::ScriptedEditor;

// A curve laid node by node ends up in the buffer exactly as the user laid it.
struct LayCase {
  const char* name;
  const char* script;
  int bcount;
  std::vector<TBItem> nodes;
};

class LayingNodes : public ::testing::TestWithParam<LayCase> {};

TEST_P(LayingNodes, BufferHoldsTheLaidNodes) {
  ScriptedEditor s;
  s.run(GetParam().script);
  EXPECT_EQ(s.e.buffer.nodeCount(), GetParam().bcount);
  EXPECT_EQ(s.e.controls.laidCountText(), std::to_string(GetParam().bcount));
  for (size_t i = 0; i < GetParam().nodes.size(); ++i)
    EXPECT_EQ(s.e.buffer.BItem[i], GetParam().nodes[i]) << "node " << i;
}

INSTANTIATE_TEST_SUITE_P(
    AddMode, LayingNodes,
    ::testing::Values(
        // The mirror of the release point through the press point is the incoming handle.
        LayCase{"DragNode",
                "size 320 320; add; down 100 100; move 105 98; up 110 96",
                1,
                {node(100, 100, 90, 104, 110, 96)}},
        LayCase{"ClickMakesCorner",
                "size 320 320; add; click 50 60",
                1,
                {node(50, 60, 50, 60, 50, 60, nkNone, 1)}},
        // Two pixels off on both axes is still a click; three off on one axis is a drag.
        LayCase{"TwoPixelsOffIsCorner",
                "size 320 320; add; down 50 60; up 52 62",
                1,
                {node(50, 60, 50, 60, 50, 60, nkNone, 1)}},
        LayCase{"ThreePixelsOffIsDrag",
                "size 320 320; add; down 50 60; up 53 60",
                1,
                {node(50, 60, 47, 60, 53, 60)}},
        // A second press while a button is held is ignored; the first release lays the node.
        LayCase{"SecondPressIgnored",
                "size 320 320; add; down 10 10; down 40 40; up 20 10",
                1,
                {node(10, 10, 0, 10, 20, 10)}},
        // The second release (of the other button) lays nothing.
        LayCase{"ReleaseWithoutPressLaysNothing",
                "size 320 320; add; down 10 10; up 20 10; up 30 30",
                1,
                {node(10, 10, 0, 10, 20, 10)}},
        // A double click without moving makes two corner nodes on one point.
        LayCase{"DoubleClick",
                "size 320 320; add; click 7 8; click 7 8",
                2,
                {node(7, 8, 7, 8, 7, 8, nkNone, 1), node(7, 8, 7, 8, 7, 8, nkNone, 1)}},
        // Coordinates outside the image are stored as they come.
        LayCase{"ReleaseOutsideImage",
                "size 320 320; add; down 5 5; up -20 -30",
                1,
                {node(5, 5, 30, 40, -20, -30)}},
        // Nothing visible happens before the canvas has a size, but the nodes are laid.
        LayCase{
            "NoCanvasYet", "add; down 100 100; up 110 96", 1, {node(100, 100, 90, 104, 110, 96)}},
        // Arming again while armed keeps the buffer; the menu arms without changing the mode.
        LayCase{"ArmTwiceKeepsNodes",
                "size 320 320; add; click 1 1; add; click 2 2",
                2,
                {node(1, 1, 1, 1, 1, 1, nkNone, 1), node(2, 2, 2, 2, 2, 2, nkNone, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A release makes a corner exactly when an edit-mode press at the release point would pick the
// press point's anchor: the add path's click and the anchor pick share one reach.
TEST(AddMode, ReleaseWithinAnchorReachMakesACorner) {
  const TBItem pressed = node(50, 60, 50, 60, 50, 60);
  for (int dx = -4; dx <= 4; ++dx) {
    for (int dy = -4; dy <= 4; ++dy) {
      SCOPED_TRACE(testing::Message() << "release off by " << dx << ", " << dy);
      ScriptedEditor s;
      s.run("add; down 50 60; up " + std::to_string(50 + dx) + " " + std::to_string(60 + dy));
      const bool corner = anchorAt({&pressed, 1}, 50 + dx, 60 + dy) == 0;
      EXPECT_EQ(s.e.buffer.BItem[0], corner ? node(50, 60, 50, 60, 50, 60, nkNone, 1)
                                            : node(50, 60, 50 - dx, 60 - dy, 50 + dx, 60 + dy));
    }
  }
}

TEST(AddMode, FiftiethReleaseKeepsFortyNineAndReusesTheLastSlot) {
  ScriptedEditor s;
  s.run("size 320 320; add");
  for (int i = 0; i < 50; ++i) s.run("click " + std::to_string(i) + " 5");
  EXPECT_EQ(s.e.buffer.nodeCount(), 49);
  EXPECT_EQ(s.e.controls.laidCountText(), "49");
  EXPECT_EQ(s.e.buffer.BItem[48].X, 48);
  EXPECT_EQ(s.e.buffer.BItem[49].X, 49);  // the 50th node sits in slot 49, uncounted
  s.run("ok");
  EXPECT_EQ(s.e.drawing.count(0), 49);
  EXPECT_EQ(s.stored(0, 48).X, 48);
}

TEST(AddMode, MovesWithoutPressOnlyUpdateTheCoordinateLabels) {
  ScriptedEditor s;
  s.run("size 320 320; add; move 12 -7");
  EXPECT_EQ(s.e.controls.pointerXText(), "12");
  EXPECT_EQ(s.e.controls.pointerYText(), "-7");
  EXPECT_EQ(s.host.presentations, 0);
  EXPECT_EQ(s.e.buffer.BItem[0], TBItem{});
}

TEST(AddMode, DragRepaintShowsSilverShapesMarkersAndTheChain) {
  ScriptedEditor s;
  // A stored straight shape from (20, 20) to (60, 20), then a node at (100, 100) and the next
  // one being dragged out from (200, 100) to the pointer at (210, 120).
  s.run(
      "size 320 320; add; click 20 20; click 60 20; ok; add; click 100 100;"
      "down 200 100; move 210 120");
  const Surface p = wholePicture(s.e.canvas);
  EXPECT_EQ(p.pixel(40, 20), kSilver);     // the stored shape
  EXPECT_EQ(p.pixel(18, 18), kWhite);      // stored shapes get no squares
  EXPECT_EQ(p.pixel(98, 98), kBlack);      // square of the laid node
  EXPECT_EQ(p.pixel(198, 98), kBlack);     // the chain's square over the fuchsia press marker
  EXPECT_EQ(p.pixel(209, 118), kFuchsia);  // circle at the pointer
  EXPECT_EQ(p.pixel(189, 78), kFuchsia);   // circle at the mirrored handle (190, 80)
  EXPECT_EQ(s.e.buffer.BItem[1], node(200, 100, 190, 80, 210, 120));
  EXPECT_EQ(s.e.buffer.nodeCount(), 1);  // the dragged node is not counted before its release
}

TEST(AddMode, FirstNodeDragShowsOnlyMarkers) {
  ScriptedEditor s;
  s.run("size 320 320; add; down 100 100; move 120 100");
  const Surface p = wholePicture(s.e.canvas);
  EXPECT_EQ(p.pixel(98, 98), kFuchsia);    // press square: no black chain while BCount is 0
  EXPECT_EQ(p.pixel(110, 100), kFuchsia);  // the line to the pointer
}

}  // namespace
}  // namespace sorine

/*
 * Plays presses, moves and releases on a stored shape and checks which anchor or handle follows
 * the pointer. A press loads the selected shape into the buffer and looks for an anchor of the
 * shape or a handle of the node named in Label1. A step that moves something changes the buffer
 * and writes the shape's own nodes back to the store. Handles are searched on the current node
 * alone, so the handle tests first click its anchor or set Label1 directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/EditorScript.h"
#include "support/StoreDifference.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::node;
using test::ScriptedEditor;
using test::storeDifference;

// One stored shape of three nodes; node 1 at (50, 50) is the one dragged below.
struct EditModeTest : ::testing::Test {
  ScriptedEditor s;
  void SetUp() override {
    s.run("size 320 320");
    s.storeShape(
        {node(10, 10, 0, 0, 20, 0), node(50, 50, 40, 50, 60, 50), node(90, 10, 80, 0, 100, 0)});
  }
  // Changes the store and not just the buffer, because a press reads the shape from there; the
  // edited copy has no effect until writeBack.
  void withMiddleNode(const TBItem& n) {
    NodeArray records = s.e.drawing.records(0);
    records[1] = n;
    s.e.drawing.writeBack(0, records);
    s.run("select 0");
  }
};

// Both handles shift by the anchor's own step: (50, 50) to (55, 48) is +5 and -2, which takes H0
// from (40, 50) to (45, 48) and H1 from (60, 50) to (65, 48).
TEST_F(EditModeTest, AnchorDragCarriesBothHandlesAndWritesBackEveryStep) {
  s.run("down 50 50; move 55 48");
  EXPECT_EQ(s.stored(0, 1), node(55, 48, 45, 48, 65, 48));  // stored at the first step already
  s.run("move 60 45; up 60 45");
  EXPECT_EQ(s.stored(0, 1), node(60, 45, 50, 45, 70, 45));
  EXPECT_EQ(s.e.controls.Label1, "1");
  EXPECT_EQ(s.e.pointer.selPoint(), 1);
  EXPECT_FALSE(s.e.pointer.pressed());
  EXPECT_EQ(s.stored(0, 0), node(10, 10, 0, 0, 20, 0));  // other nodes untouched
}

// The first press is 2 off on each axis, yet the anchor lands at X 70 and not 68: it jumps to the
// pointer without keeping the offset.
TEST_F(EditModeTest, AnchorPickedWithinTwoPixelsOnly) {
  s.run("down 52 48; move 70 70");
  EXPECT_EQ(s.stored(0, 1).X, 70);
  s.run("up 70 70; down 73 70; move 90 90; up 90 90");  // 3 px off: no anchor, no handle
  EXPECT_EQ(s.stored(0, 1).X, 70);
  EXPECT_EQ(s.e.pointer.pickKind(), pkNone);
  EXPECT_EQ(s.e.pointer.selPoint(), -1);
}

// A handle drag by node kind, split and Alt: where both handles end up.
struct HandleCase {
  const char* name;
  int32_t kind;
  uint8_t split;
  const char* script;  // after selecting the node by its anchor
  TBItem expected;
};

class HandleDrags : public EditModeTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(HandleDrags, MoveHandlesAsTheKindAllows) {
  const HandleCase& c = GetParam();
  // Anchor (100, 100), incoming handle (60, 100), outgoing handle (140, 100).
  withMiddleNode(node(100, 100, 60, 100, 140, 100, c.kind, c.split));
  // The leading click makes node 1 current; without it the presses in the script would not search
  // this node's handles.
  s.run(std::string("down 100 100; up 100 100; ") + c.script);
  EXPECT_EQ(s.stored(0, 1), c.expected);
}

// In SmoothH1TurnsH0 the pointer is 30 right of and 30 below the anchor, so the partner points to
// 225 degrees: 100 - 40 * 0.7071 is 71.7, truncated to 71. In SmoothH0TurnsH1 the partner's X is
// 128.3, truncated to 128.
INSTANTIATE_TEST_SUITE_P(
    EditMode, HandleDrags,
    ::testing::Values(
        // Smooth: the partner swings opposite the pointer and keeps its length 40.
        HandleCase{"SmoothH1TurnsH0", nkBoth, 0, "down 140 100; move 130 130",
                   node(100, 100, 71, 71, 130, 130, nkBoth, 0)},
        HandleCase{"SmoothH0TurnsH1", nkBoth, 0, "down 60 100; move 70 130",
                   node(100, 100, 70, 130, 128, 71, nkBoth, 0)},
        HandleCase{"AltKeepsPartner", nkBoth, 0, "down 140 100; altmove 130 130",
                   node(100, 100, 60, 100, 130, 130, nkBoth, 0)},
        // Releasing Alt during the drag turns the partner again at the next step.
        HandleCase{"AltThenPlain", nkBoth, 0, "down 140 100; altmove 130 130; move 130 130",
                   node(100, 100, 71, 71, 130, 130, nkBoth, 0)},
        HandleCase{"SplitMovesAlone", nkBoth, 1, "down 140 100; move 130 130",
                   node(100, 100, 60, 100, 130, 130, nkBoth, 1)},
        HandleCase{"H0OnlyMovesH0", nkH0Only, 0, "down 60 100; move 70 130",
                   node(100, 100, 70, 130, 140, 100, nkH0Only, 0)},
        HandleCase{"H0OnlyRefusesH1", nkH0Only, 0, "down 140 100; move 130 130",
                   node(100, 100, 60, 100, 140, 100, nkH0Only, 0)},
        HandleCase{"H1OnlyMovesH1", nkH1Only, 0, "down 140 100; move 130 130",
                   node(100, 100, 60, 100, 130, 130, nkH1Only, 0)},
        HandleCase{"H1OnlyRefusesH0", nkH1Only, 0, "down 60 100; move 70 130",
                   node(100, 100, 60, 100, 140, 100, nkH1Only, 0)},
        HandleCase{"NoneRefusesBoth", nkNone, 1,
                   "down 60 100; move 70 130; down 140 100;"
                   "move 130 130",
                   node(100, 100, 60, 100, 140, 100, nkNone, 1)},
        HandleCase{"UnknownKindRefuses", 7, 0, "down 140 100; move 130 130",
                   node(100, 100, 60, 100, 140, 100, 7, 0)},
        // A handle is picked up to 3 pixels off on each axis.
        HandleCase{"HandleReachThree", nkBoth, 1, "down 143 103; move 150 100",
                   node(100, 100, 60, 100, 150, 100, nkBoth, 1)},
        HandleCase{"HandleReachFourMisses", nkBoth, 1, "down 144 100; move 150 100",
                   node(100, 100, 60, 100, 140, 100, nkBoth, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditModeTest, HandlePressPresentsNothingUntilTheFirstStep) {
  withMiddleNode(node(100, 100, 60, 100, 140, 100, nkBoth, 1));
  s.run("down 100 100; up 100 100");
  const int presents = s.host.presentations;
  s.run("down 141 101");
  EXPECT_EQ(s.e.pointer.pickKind(), pkH1);
  // A handle press leaves selPoint at -1; the first step sets it to the current node, here 1.
  EXPECT_EQ(s.e.pointer.selPoint(), -1);
  EXPECT_EQ(s.host.presentations, presents);
  s.run("move 150 110");
  EXPECT_EQ(s.e.pointer.selPoint(), 1);
  EXPECT_EQ(s.host.presentations, presents + 1);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(150, 108),
            kFuchsia);  // top of the circle at the new handle
}

// At (103, 100) the press is 3 off, past the anchor's reach of 2 but within the handles' 3, and H0
// is tested before H1. At (102, 102) the anchor wins, and its drag carries both handles along
// although nkNone lets neither move by itself.
TEST_F(EditModeTest, CornerNodeOnlyMovesByItsAnchor) {
  withMiddleNode(node(100, 100, 100, 100, 100, 100, nkNone, 1));
  s.run("down 100 100; up 100 100; down 103 100; move 120 120");  // handle picked, not movable
  EXPECT_EQ(s.e.pointer.pickKind(), pkH0);
  EXPECT_EQ(s.stored(0, 1), node(100, 100, 100, 100, 100, 100, nkNone, 1));
  s.run("up 120 120; down 102 102; move 110 90");
  EXPECT_EQ(s.stored(0, 1), node(110, 90, 110, 90, 110, 90, nkNone, 1));
}

TEST_F(EditModeTest, NothingHappensWithoutASelectedShape) {
  s.e.controls.ListBox1.select(-1);
  const auto before = std::make_unique<Drawing>(s.e.drawing);
  s.run("down 50 50; move 70 70; up 70 70");
  EXPECT_EQ(storeDifference(s.e.drawing, *before), "");
  EXPECT_FALSE(s.e.pointer.pressed());
  EXPECT_EQ(s.e.controls.pointerXText(), "70");
}

TEST_F(EditModeTest, DiscardedNodesNeverReachTheStore) {
  // Nodes laid and discarded sit in the buffer's first slots while shape 0 stays selected.
  s.run("add; click 200 200; click 210 210; no");
  // Proves that the leftovers really fill slot 0; a press that did not reload the shape would
  // write (200, 200) back as node 0.
  EXPECT_EQ(s.e.buffer.BItem[0].X, 200);
  s.run("down 50 50; move 52 52; up 52 52");
  EXPECT_EQ(s.stored(0, 0), node(10, 10, 0, 0, 20, 0));
  EXPECT_EQ(s.stored(0, 1), node(52, 52, 42, 52, 62, 52));
  EXPECT_EQ(s.stored(0, 2), node(90, 10, 80, 0, 100, 0));
}

TEST_F(EditModeTest, CurrentNodeOutsideTheBufferChangesNothing) {
  for (const char* label : {"-1", "50", "2147483647"}) {
    s.run("down 140 140");  // picks nothing, keeps Label1
    s.e.controls.Label1 = label;
    // The press above left pkNone, with which the move would drag nothing; forcing a handle pick
    // makes the step meet the bad index. 50 is the first index past the buffer.
    s.e.pointer.pick(pkH0);
    const auto shapes = std::make_unique<Drawing>(s.e.drawing);
    const auto buffer = s.e.buffer.BItem;
    s.run("move 60 60; up 60 60; down 60 60");
    EXPECT_EQ(storeDifference(s.e.drawing, *shapes), "") << label;
    EXPECT_EQ(s.e.buffer.BItem, buffer) << label;
    s.run("up 60 60");
  }
}

// The press loads the shape's three nodes and leaves slot 5 alone, so H1 at (210, 200), 1 off the
// press on each axis, can be picked and dragged. Writing back covers only the shape's own nodes,
// so the store stays the same.
TEST_F(EditModeTest, NodeBeyondTheShapeMovesInTheBufferOnly) {
  s.e.buffer.BItem[5] = node(200, 200, 190, 200, 210, 200, nkBoth, 1);
  s.e.controls.Label1 = "5";
  const auto shapes = std::make_unique<Drawing>(s.e.drawing);
  s.run("down 211 201; move 230 230");
  EXPECT_EQ(s.e.pointer.pickKind(), pkH1);
  EXPECT_EQ(s.e.buffer.BItem[5].H1X, 230);
  EXPECT_EQ(storeDifference(s.e.drawing, *shapes), "");
}

}  // namespace
}  // namespace sorine

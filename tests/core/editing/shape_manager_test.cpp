/*
 * Drives picking a shape, picking a node and showing all shapes, and checks the controls, the edit
 * buffer and single pixels of the picture. The tests send script commands or call the handlers
 * ChoiceChange and Button8Click directly, then read pixels whose colour tells the state: at (50,
 * 50), on the first shape's line, black means drawn as picked or by show-all, silver means that
 * the other shape is picked.
 */
#include <gtest/gtest.h>

#include "support/EditorScript.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::node;
using test::ScriptedEditor;

// Two stored shapes: a three-node one on row 50 and a one-node one.
struct ShapeManagerTest : ::testing::Test {
  ScriptedEditor s;
  void SetUp() override {
    s.run("size 320 320");
    s.storeShape({node(10, 50, 10, 50, 10, 50), node(100, 50, 90, 50, 110, 50),
                  node(200, 50, 200, 50, 200, 50)});
    s.storeShape({node(300, 300, 300, 300, 300, 300)});
    // The index is passed back unchanged, so only the text differs; picking a shape must keep it
    // although the nodes are relisted.
    s.e.controls.Choice.choose(s.e.controls.Choice.itemIndex(), "typed");  // typed into the box
  }
};

TEST_F(ShapeManagerTest, SelectingAShapeCopiesItAndListsItsNodes) {
  // No node here has index 7, so the label shows whether picking a shape leaves it alone.
  s.e.controls.Label1 = "7";
  s.run("select 0");
  EXPECT_EQ(s.e.controls.ListBox1.ItemIndex(), 0);
  EXPECT_EQ(s.e.controls.Choice.items(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(s.e.controls.Choice.itemIndex(), -1);
  EXPECT_EQ(s.e.controls.Choice.text(), "typed");
  EXPECT_EQ(s.e.controls.Label1, "7");
  EXPECT_EQ(s.e.buffer.BItem[1], s.stored(0, 1));
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(50, 50), kBlack);
  s.run("select 1");
  EXPECT_EQ(s.e.controls.Choice.items(), (std::vector<std::string>{"0"}));
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(50, 50), kSilver);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(298, 298), kWhite);  // a one-node shape draws nothing
}

TEST_F(ShapeManagerTest, ChoosingANodeMarksOnlyThatNode) {
  s.run("select 0; node 1");
  EXPECT_EQ(s.e.controls.Label1, "1");
  EXPECT_EQ(s.e.pointer.selPoint(), 1);
  const Surface marked = wholePicture(s.e.canvas);
  // One pixel up and left of the anchor (100, 50): black while node 1 is chosen, white once
  // another is.
  EXPECT_EQ(marked.pixel(99, 49), kBlack);     // solid anchor square
  EXPECT_EQ(marked.pixel(109, 48), kFuchsia);  // top of the handle circle at (110, 50)
  s.run("node 0");
  const Surface other = wholePicture(s.e.canvas);
  EXPECT_EQ(other.pixel(109, 48), kWhite);  // the earlier markers are gone
  EXPECT_EQ(other.pixel(99, 49), kWhite);   // the curve's white-inside square is back
}

TEST_F(ShapeManagerTest, TypedTextSelectsNoNode) {
  s.run("select 0");
  ChoiceChange(s.e, -1, "x");
  EXPECT_EQ(s.e.controls.Label1, "-1");
  EXPECT_EQ(s.e.pointer.selPoint(), -1);
  EXPECT_EQ(s.e.controls.Choice.text(), "x");
}

TEST_F(ShapeManagerTest, ShowAllDrawsEveryShapeBlackWithoutMarkers) {
  s.run("select 0; node 1");
  const auto label = s.e.controls.Label1;
  Button8Click(s.e);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(50, 50), kBlack);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(109, 48), kWhite);
  EXPECT_EQ(s.e.controls.Label1, label);
  EXPECT_EQ(s.e.controls.ListBox1.ItemIndex(), 0);
}

TEST(ShapeManager, ShowAllWithoutShapesClearsToWhite) {
  ScriptedEditor s;
  s.run("size 40 30");
  // Blackened first, so that the white picture must come from the handler and not from the new
  // canvas.
  s.e.canvas.painter().setBrushColor(kBlack);
  s.e.canvas.painter().fillRect(0, 0, 40, 30);
  Button8Click(s.e);
  EXPECT_EQ(wholePicture(s.e.canvas), Surface(40, 30));
}

}  // namespace
}  // namespace sorine

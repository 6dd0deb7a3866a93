// Moving nodes between the edit buffer and the shape store, and committing a buffer as a shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/EditBuffer.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

class EditBufferTest : public EditorTest {
 protected:
  // The buffer holds markedNode(base + i) in every record.
  void markBuffer(int base) {
    for (int i = 0; i < kMaxNodes; ++i) e.BItem[i] = markedNode(base + i);
  }
  void markSlot(int slot, int base, int count) {
    for (int i = 0; i < kMaxNodes; ++i) e.Shapes[slot][i] = markedNode(base + i);
    e.ShapeHead[slot].Count = count;
  }
};

// --- BItemSets --------------------------------------------------------------------------------

TEST_F(EditBufferTest, CommitWithEmptyBufferChangesNothingAtAll) {
  sizeCanvas(20, 10);
  paintPixel(e.DrawBitmap, 3, 3, kFuchsia);
  markBuffer(100);
  const auto shapesBefore = e.Shapes;
  const auto headBefore = e.ShapeHead;

  EXPECT_FALSE(BItemSets(e));

  EXPECT_EQ(e.ListBox1.count(), 0);
  EXPECT_EQ(e.ListBox1.ItemIndex, -1);
  EXPECT_EQ(e.ShapeCount, 0);
  EXPECT_TRUE(e.Shapes == shapesBefore);
  EXPECT_TRUE(e.ShapeHead == headBefore);
  EXPECT_TRUE(e.Choice.Items.empty());
  EXPECT_EQ(e.DrawBitmap.pixel(3, 3), kFuchsia) << "no clear";
  EXPECT_EQ(host.presentations, 0) << "no presentation";
}

TEST_F(EditBufferTest, FirstCommitOfThreeNodesBecomesBezie1) {
  markBuffer(10);
  e.BCount = 3;
  e.Choice.Text = "7";

  EXPECT_TRUE(BItemSets(e));

  EXPECT_EQ(e.ListBox1.Items, std::vector<std::string>{"Bezie1"});
  EXPECT_EQ(e.ListBox1.ItemIndex, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e.Shapes[0][i], markedNode(10 + i)) << i;
  EXPECT_EQ(e.Shapes[0][3], TBItem{}) << "only BCount records are copied";
  EXPECT_EQ(e.ShapeHead[0].Count, 3);
  EXPECT_EQ(e.Choice.Items, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(e.Choice.Text, "7") << "the selector's box keeps its text";
  EXPECT_EQ(e.ShapeCount, 1);
}

TEST_F(EditBufferTest, OneNodeCommitIsStoredListedAndDrawsNoCurve) {
  sizeCanvas(20, 20);
  e.BItem[0] = cornerNode(10, 10);
  e.BCount = 1;

  EXPECT_TRUE(BItemSets(e));

  EXPECT_EQ(e.ListBox1.Items, std::vector<std::string>{"Bezie1"});
  EXPECT_EQ(e.ShapeHead[0].Count, 1);
  EXPECT_EQ(e.Choice.Items, std::vector<std::string>{"0"});
  EXPECT_TRUE(allWhite(e.Picture)) << ascii(e.Picture);
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(EditBufferTest, CommitLeavesAddStateBufferAndReservedDirectoryWordAlone) {
  markBuffer(40);
  const auto bufferBefore = e.BItem;
  e.BCount = 5;
  e.Adding = 1;
  e.Pressed = 1;
  e.ShapeHead[0].Reserved = 0x5A5A5A5A;

  ASSERT_TRUE(BItemSets(e));

  EXPECT_EQ(e.Adding, 1);
  EXPECT_EQ(e.BCount, 5);
  EXPECT_EQ(e.Pressed, 1);
  EXPECT_TRUE(e.BItem == bufferBefore);
  EXPECT_EQ(e.ShapeHead[0].Count, 5);
  EXPECT_EQ(e.ShapeHead[0].Reserved, 0x5A5A5A5A);
}

// The commit repaints: every stored shape silver, the new (selected) one black with its squares,
// and presents the surface.
TEST_F(EditBufferTest, CommitRepaintsAndPresents) {
  sizeCanvas(30, 20);
  paintPixel(e.DrawBitmap, 0, 0, kFuchsia);  // stale content, cleared by the commit
  // Segments along a row, the handles on the thirds and one pixel below the row: the samples run
  // evenly along the row and truncate onto it.
  storeShape(0, {node(10, 4, 10, 4, 13, 5), node(19, 4, 16, 5, 19, 4)});
  e.ListBox1.Items = {"Bezie1"};
  e.ShapeCount = 1;
  fillBuffer({node(10, 12, 10, 12, 13, 13), node(19, 12, 16, 13, 19, 12)});
  e.BCount = 2;

  ASSERT_TRUE(BItemSets(e));

  EXPECT_EQ(e.ListBox1.Items, (std::vector<std::string>{"Bezie1", "Bezie2"}));
  EXPECT_EQ(e.ListBox1.ItemIndex, 1);
  EXPECT_EQ(ascii(e.Picture),
            rows({
                "..............................", "..............................",
                "..............................", "..............................",
                "..........sssssssss...........", "..............................",
                "..............................", "..............................",
                "..............................", "..............................",
                "........####.....####.........", "........#..#.....#..#.........",
                "........#.#########.#.........", "........####.....####.........",
                "..............................", "..............................",
                "..............................", "..............................",
                "..............................", "..............................",
            }));
  EXPECT_TRUE(e.Picture == e.DrawBitmap);
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(EditBufferTest, ThousandthCommitFillsLastSlotAndTheNextIsRefused) {
  e.BCount = 1;
  for (int k = 0; k < kMaxShapes; ++k) {
    e.BItem[0] = markedNode(k);
    ASSERT_TRUE(BItemSets(e)) << "commit " << k + 1;
  }
  ASSERT_EQ(e.ListBox1.count(), 1000);
  EXPECT_EQ(e.ListBox1.Items[999], "Bezie1000");
  EXPECT_EQ(e.ListBox1.ItemIndex, 999);
  EXPECT_EQ(e.Shapes[999][0], markedNode(999));
  EXPECT_EQ(e.Shapes[998][0], markedNode(998));
  EXPECT_EQ(e.ShapeHead[999].Count, 1);
  EXPECT_EQ(e.ShapeCount, 999);
  EXPECT_TRUE(host.messages.empty());

  // The 1001st commit: refused with a message, nothing changes.
  const auto shapesBefore = e.Shapes;
  const auto headBefore = e.ShapeHead;
  const auto listBefore = e.ListBox1.Items;
  const auto choiceBefore = e.Choice.Items;
  const int presentationsBefore = host.presentations;
  markBuffer(5000);
  e.BCount = 3;

  EXPECT_FALSE(BItemSets(e));

  EXPECT_EQ(host.messages,
            std::vector<std::string>{"これ以上形状を追加できません。（最大1000個）"});
  EXPECT_TRUE(e.Shapes == shapesBefore);
  EXPECT_TRUE(e.ShapeHead == headBefore);
  EXPECT_EQ(e.ListBox1.Items, listBefore);
  EXPECT_EQ(e.ListBox1.ItemIndex, 999);
  EXPECT_EQ(e.Choice.Items, choiceBefore);
  EXPECT_EQ(e.ShapeCount, 999);
  EXPECT_EQ(e.BCount, 3);
  EXPECT_EQ(host.presentations, presentationsBefore);
}

// --- BItemPops --------------------------------------------------------------------------------

TEST_F(EditBufferTest, PopOfShorterShapeLeavesTheLongerShapesTailInTheBuffer) {
  markSlot(0, 100, 10);
  markSlot(1, 200, 4);
  markBuffer(900);
  e.BCount = 7;

  e.ListBox1.ItemIndex = 0;
  BItemPops(e);
  e.ListBox1.ItemIndex = 1;
  BItemPops(e);

  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.BItem[i], markedNode(200 + i)) << i;
  for (int i = 4; i < 10; ++i) EXPECT_EQ(e.BItem[i], markedNode(100 + i)) << i;
  for (int i = 10; i < kMaxNodes; ++i) EXPECT_EQ(e.BItem[i], markedNode(900 + i)) << i;
  EXPECT_EQ(e.BCount, 7);
}

TEST_F(EditBufferTest, PopAndPushWithoutSelectionCopyNothing) {
  markSlot(0, 100, 10);
  markBuffer(900);
  const auto bufferBefore = e.BItem;
  const auto shapesBefore = e.Shapes;

  for (int selection : {-1, kMaxShapes}) {
    e.ListBox1.ItemIndex = selection;
    BItemPops(e);
    BItemPushs(e);
    EXPECT_TRUE(e.BItem == bufferBefore) << selection;
    EXPECT_TRUE(e.Shapes == shapesBefore) << selection;
  }
}

// --- BItemPushs -------------------------------------------------------------------------------

TEST_F(EditBufferTest, PushWritesOnlyTheSlotsCountOfRecords) {
  for (int count : {0, 1, 3, 49, 50}) {
    SCOPED_TRACE(count);
    markSlot(5, 100, count);
    markSlot(6, 300, 50);
    markBuffer(700);
    e.ListBox1.ItemIndex = 5;

    BItemPushs(e);

    for (int i = 0; i < kMaxNodes; ++i)
      EXPECT_EQ(e.Shapes[5][i], markedNode(i < count ? 700 + i : 100 + i)) << i;
    EXPECT_EQ(e.ShapeHead[5].Count, count);
    EXPECT_EQ(e.Shapes[6][0], markedNode(300)) << "other slots untouched";
  }
}

// Whole records travel, reserved bytes and all, through commit, pop and push.
TEST_F(EditBufferTest, ReservedBytesTravelWithEveryCopy) {
  TBItem n = markedNode(7);
  n.Reserved[0] = 0xAB, n.Reserved[1] = 0xCD, n.Reserved[2] = 0xEF;
  e.BItem[0] = n;
  e.BCount = 1;
  ASSERT_TRUE(BItemSets(e));
  EXPECT_EQ(e.Shapes[0][0], n);

  e.BItem[0] = TBItem{};
  BItemPops(e);
  EXPECT_EQ(e.BItem[0], n);

  e.Shapes[0][0] = TBItem{};
  BItemPushs(e);
  EXPECT_EQ(e.Shapes[0][0], n);
}

}  // namespace
}  // namespace sorine::test

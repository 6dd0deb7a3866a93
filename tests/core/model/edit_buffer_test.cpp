// Moving nodes between the edit buffer and the shape store, and committing a buffer as a shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/ModeCommands.h"
#include "model/EditBuffer.h"
#include "support/CoreTestSupport.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

class EditBufferTest : public EditorTest {
 protected:
  // The buffer holds markedNode(base + i) in every record.
  void markBuffer(int base) {
    for (int i = 0; i < kMaxNodes; ++i) e.buffer.BItem[i] = markedNode(base + i);
  }
  // Slot `slot` holds markedNode(base + i) in its `count` nodes.
  void markSlot(int slot, int base, int count) {
    std::vector<TBItem> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(markedNode(base + i));
    e.drawing.setShape(slot, nodes);
  }
  const TBItem& stored(int slot, int i) const { return e.drawing.records(slot)[i]; }
};

// --- BItemSets --------------------------------------------------------------------------------

TEST_F(EditBufferTest, CommitWithEmptyBufferChangesNothingAtAll) {
  sizeCanvas(20, 10);
  paintPixel(e.canvas.painter(), 3, 3, kFuchsia);
  markBuffer(100);
  const auto storeBefore = std::make_unique<Drawing>(e.drawing);

  EXPECT_TRUE(BItemSets(e.editing()).isDone()) << "nothing to commit is no refusal";

  EXPECT_EQ(e.controls.ListBox1.count(), 0);
  EXPECT_EQ(e.controls.ListBox1.ItemIndex(), -1);
  EXPECT_EQ(e.drawing.shapeCount(), 0);
  EXPECT_TRUE(e.drawing == *storeBefore);
  EXPECT_TRUE(e.controls.Choice.items().empty());
  EXPECT_EQ(e.canvas.DrawBitmap().pixel(3, 3), kFuchsia) << "no clear";
  EXPECT_EQ(host.presentations, 0) << "no presentation";
}

TEST_F(EditBufferTest, FirstCommitOfThreeNodesBecomesBezie1) {
  markBuffer(10);
  e.buffer.setNodeCount(3);
  e.controls.Choice.choose(e.controls.Choice.itemIndex(), "7");  // typed into the box

  EXPECT_TRUE(BItemSets(e.editing()));

  EXPECT_EQ(e.controls.ListBox1.items(), std::vector<std::string>{"Bezie1"});
  EXPECT_EQ(e.controls.ListBox1.ItemIndex(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stored(0, i), markedNode(10 + i)) << i;
  EXPECT_EQ(stored(0, 3), TBItem{}) << "only BCount records are copied";
  EXPECT_EQ(e.drawing.count(0), 3);
  EXPECT_EQ(e.controls.Choice.items(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(e.controls.Choice.text(), "7") << "the selector's box keeps its text";
  EXPECT_EQ(e.drawing.shapeCount(), 1);
}

TEST_F(EditBufferTest, OneNodeCommitIsStoredListedAndDrawsNoCurve) {
  sizeCanvas(20, 20);
  e.buffer.BItem[0] = cornerNode(10, 10);
  e.buffer.setNodeCount(1);

  EXPECT_TRUE(BItemSets(e.editing()));

  EXPECT_EQ(e.controls.ListBox1.items(), std::vector<std::string>{"Bezie1"});
  EXPECT_EQ(e.drawing.count(0), 1);
  EXPECT_EQ(e.controls.Choice.items(), std::vector<std::string>{"0"});
  EXPECT_TRUE(allWhite(wholePicture(e.canvas))) << ascii(wholePicture(e.canvas));
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(EditBufferTest, CommitLeavesAddStateBufferAndReservedDirectoryWordAlone) {
  markBuffer(40);
  const auto bufferBefore = e.buffer.BItem;
  e.buffer.setNodeCount(5);
  e.pointer.setAdding(true);
  e.pointer.press();
  e.drawing.setShape(0, {}, 0x5A5A5A5A);

  ASSERT_TRUE(BItemSets(e.editing()));

  EXPECT_TRUE(e.pointer.adding());
  EXPECT_EQ(e.buffer.nodeCount(), 5);
  EXPECT_TRUE(e.pointer.pressed());
  EXPECT_TRUE(e.buffer.BItem == bufferBefore);
  EXPECT_EQ(e.drawing.count(0), 5);
  EXPECT_EQ(e.drawing.head(0).Reserved, 0x5A5A5A5A);
}

// The commit repaints: every stored shape silver, the new (selected) one black with its squares,
// and presents the surface.
TEST_F(EditBufferTest, CommitRepaintsAndPresents) {
  sizeCanvas(30, 20);
  paintPixel(e.canvas.painter(), 0, 0, kFuchsia);  // stale content, cleared by the commit
  // Segments along a row, the handles on the thirds and one pixel below the row: the samples run
  // evenly along the row and truncate onto it.
  storeShape(0, {node(10, 4, 10, 4, 13, 5), node(19, 4, 16, 5, 19, 4)});
  listShapes(1, -1);
  e.drawing.setShapeCount(1);
  fillBuffer({node(10, 12, 10, 12, 13, 13), node(19, 12, 16, 13, 19, 12)});
  e.buffer.setNodeCount(2);

  ASSERT_TRUE(BItemSets(e.editing()));

  EXPECT_EQ(e.controls.ListBox1.items(), (std::vector<std::string>{"Bezie1", "Bezie2"}));
  EXPECT_EQ(e.controls.ListBox1.ItemIndex(), 1);
  EXPECT_EQ(ascii(wholePicture(e.canvas)),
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
  EXPECT_TRUE(wholePicture(e.canvas) == e.canvas.DrawBitmap());
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(EditBufferTest, ThousandthCommitFillsLastSlotAndTheNextIsRefused) {
  e.buffer.setNodeCount(1);
  for (int k = 0; k < kMaxShapes; ++k) {
    e.buffer.BItem[0] = markedNode(k);
    ASSERT_TRUE(BItemSets(e.editing())) << "commit " << k + 1;
  }
  ASSERT_EQ(e.controls.ListBox1.count(), 1000);
  EXPECT_EQ(e.controls.ListBox1.items()[999], "Bezie1000");
  EXPECT_EQ(e.controls.ListBox1.ItemIndex(), 999);
  EXPECT_EQ(stored(999, 0), markedNode(999));
  EXPECT_EQ(stored(998, 0), markedNode(998));
  EXPECT_EQ(e.drawing.count(999), 1);
  EXPECT_EQ(e.drawing.shapeCount(), 999);

  // The 1001st commit: refused with a message, nothing changes.
  const auto storeBefore = std::make_unique<Drawing>(e.drawing);
  const auto listBefore = e.controls.ListBox1.items();
  const auto choiceBefore = e.controls.Choice.items();
  const int presentationsBefore = host.presentations;
  markBuffer(5000);
  e.buffer.setNodeCount(3);

  const Outcome outcome = BItemSets(e.editing());

  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.message(), "これ以上形状を追加できません。（最大1000個）");
  EXPECT_TRUE(e.drawing == *storeBefore);
  EXPECT_EQ(e.controls.ListBox1.items(), listBefore);
  EXPECT_EQ(e.controls.ListBox1.ItemIndex(), 999);
  EXPECT_EQ(e.controls.Choice.items(), choiceBefore);
  EXPECT_EQ(e.drawing.shapeCount(), 999);
  EXPECT_EQ(e.buffer.nodeCount(), 3);
  EXPECT_EQ(host.presentations, presentationsBefore);
}

// --- BItemPops --------------------------------------------------------------------------------

TEST_F(EditBufferTest, PopOfShorterShapeLeavesTheLongerShapesTailInTheBuffer) {
  markSlot(0, 100, 10);
  markSlot(1, 200, 4);
  markBuffer(900);
  e.buffer.setNodeCount(7);

  BItemPops(e.drawing, 0, e.buffer);
  BItemPops(e.drawing, 1, e.buffer);

  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.buffer.BItem[i], markedNode(200 + i)) << i;
  for (int i = 4; i < 10; ++i) EXPECT_EQ(e.buffer.BItem[i], markedNode(100 + i)) << i;
  for (int i = 10; i < kMaxNodes; ++i) EXPECT_EQ(e.buffer.BItem[i], markedNode(900 + i)) << i;
  EXPECT_EQ(e.buffer.nodeCount(), 7);
}

TEST_F(EditBufferTest, PopAndPushOfASlotOutsideTheStoreCopyNothing) {
  markSlot(0, 100, 10);
  markSlot(kMaxShapes - 1, 300, 10);
  markBuffer(900);
  const auto bufferBefore = e.buffer.BItem;
  const auto storeBefore = std::make_unique<Drawing>(e.drawing);

  for (int slot : {-1, kMaxShapes}) {
    BItemPops(e.drawing, slot, e.buffer);
    BItemPushs(e.drawing, slot, e.buffer);
    EXPECT_TRUE(e.buffer.BItem == bufferBefore) << slot;
    EXPECT_TRUE(e.drawing == *storeBefore) << slot;
  }
}

// --- BItemPushs -------------------------------------------------------------------------------

TEST_F(EditBufferTest, PushWritesOnlyTheSlotsCountOfRecords) {
  for (int count : {0, 1, 3, 49, 50}) {
    SCOPED_TRACE(count);
    markSlot(5, 100, count);
    markSlot(6, 300, 50);
    markBuffer(700);
    const NodeArray slotBefore = e.drawing.records(5);

    BItemPushs(e.drawing, 5, e.buffer);

    for (int i = 0; i < kMaxNodes; ++i)
      EXPECT_EQ(stored(5, i), i < count ? markedNode(700 + i) : slotBefore[i]) << i;
    EXPECT_EQ(e.drawing.count(5), count);
    EXPECT_EQ(stored(6, 0), markedNode(300)) << "other slots untouched";
  }
}

// Whole records travel, reserved bytes and all, through commit, pop and push.
TEST_F(EditBufferTest, ReservedBytesTravelWithEveryCopy) {
  TBItem n = markedNode(7);
  n.Reserved[0] = 0xAB, n.Reserved[1] = 0xCD, n.Reserved[2] = 0xEF;
  e.buffer.BItem[0] = n;
  e.buffer.setNodeCount(1);
  ASSERT_TRUE(BItemSets(e.editing()));
  EXPECT_EQ(stored(0, 0), n);

  e.buffer.BItem[0] = TBItem{};
  BItemPops(e.drawing, 0, e.buffer);
  EXPECT_EQ(e.buffer.BItem[0], n);

  storeShape(0, {TBItem{}});
  BItemPushs(e.drawing, 0, e.buffer);
  EXPECT_EQ(stored(0, 0), n);
}

}  // namespace
}  // namespace sorine::test

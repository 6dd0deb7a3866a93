/*
 * Editor scripts and direct command calls check what arming, committing and discarding do to the
 * mode, the shape list, the node buffer and the pointer state. Nodes are first laid into the
 * buffer in add mode, then a command either stores them as a list entry or drops them. The
 * parameterized cases compare the commands from one shared starting point, and the later tests
 * cover an empty buffer, repainting, re-arming and a full store.
 */
#include <gtest/gtest.h>

#include "model/EditBuffer.h"
#include "support/EditorScript.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::ScriptedEditor;

// The state each command leaves, from the same starting point: add mode, two nodes laid,
// a press pending and PickKind left at pkH1 by an earlier edit.
struct CommandCase {
  const char* name;
  const char* command;
  Mode mode;
  int shapes;  // entries in the shape list afterwards
  int32_t adding, bcount, pressed;
  TPickKind pickKind;
  // Expected laidCountText(), which is separate from bcount: after "ok" the buffer count is 0
  // while the text still reads "2".
  const char* label9;
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, LeaveTheStateTheyPromise) {
  const CommandCase& c = GetParam();
  ScriptedEditor s;
  s.run("size 320 320; add; click 10 10; click 20 20; down 30 30");
  // Set after the press and just before the command, so a command that resets the pick (pkNone)
  // can be told from one that leaves it (pkH1).
  s.e.pointer.pick(pkH1);
  s.run(c.command);
  EXPECT_EQ(s.e.controls.mode, c.mode);
  EXPECT_EQ(s.e.controls.ListBox1.count(), c.shapes);
  EXPECT_EQ(s.e.pointer.adding(), c.adding);
  EXPECT_EQ(s.e.buffer.nodeCount(), c.bcount);
  EXPECT_EQ(s.e.pointer.pressed(), c.pressed);
  EXPECT_EQ(s.e.pointer.pickKind(), c.pickKind);
  EXPECT_EQ(s.e.controls.laidCountText(), c.label9);
  EXPECT_TRUE(s.refusals.empty());
}

// Take "ok" and "edit": both store one shape, return to Mode::Edit and clear the count and the
// press, but only "ok" clears the pick.
INSTANTIATE_TEST_SUITE_P(
    ModeCommands, Commands,
    ::testing::Values(CommandCase{"Ok", "ok", Mode::Edit, 1, 0, 0, 0, pkNone, "2"},
                      CommandCase{"No", "no", Mode::Edit, 0, 0, 0, 0, pkNone, ""},
                      CommandCase{"DiscardMenu", "discard", Mode::Edit, 0, 0, 0, 0, pkNone, ""},
                      CommandCase{"EditButton", "edit", Mode::Edit, 1, 0, 0, 0, pkH1, "2"},
                      // The menu item commits but leaves the pointer in add mode.
                      CommandCase{"EditMenu", "editmenu", Mode::Add, 1, 0, 0, 0, pkH1, "2"},
                      // Arming while armed changes nothing.
                      CommandCase{"ArmAgain", "add", Mode::Add, 0, 1, 2, 1, pkH1, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModeCommands, OkWithAnEmptyBufferStoresNothingButReturnsToEditMode) {
  ScriptedEditor s;
  s.run("size 320 320; add; ok");
  EXPECT_EQ(s.e.controls.ListBox1.count(), 0);
  EXPECT_EQ(s.e.controls.mode, Mode::Edit);
  EXPECT_EQ(s.host.presentations, 0);
}

TEST(ModeCommands, CommitStoresTheBufferAndShowsItBlackOverSilver) {
  ScriptedEditor s;
  s.run("size 320 320; add; click 10 50; click 90 50; ok; add; click 10 150; click 90 150; ok");
  ASSERT_EQ(s.e.controls.ListBox1.items(), (std::vector<std::string>{"Bezie1", "Bezie2"}));
  EXPECT_EQ(s.e.controls.ListBox1.ItemIndex(), 1);
  EXPECT_EQ(s.e.controls.Choice.items(), (std::vector<std::string>{"0", "1"}));
  // Both shapes cross x = 50, at y = 50 and y = 150. The second is selected after its commit, so
  // the first turns silver.
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(50, 50), kSilver);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(50, 150), kBlack);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(8, 148), kBlack);  // the selected shape's square
}

TEST(ModeCommands, DiscardShowsEveryShapeBlackAndKeepsTheRecords) {
  ScriptedEditor s;
  s.run("size 320 320; add; click 10 50; click 90 50; ok; add; click 5 5; no");
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(50, 50), kBlack);
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(8, 48), kWhite);  // no squares
  EXPECT_EQ(s.e.buffer.BItem[0].X, 5);                       // no longer counted, not erased
}

TEST(ModeCommands, ArmingAfterTheEditMenuEmptiesTheCount) {
  ScriptedEditor s;
  // The edit menu commits but stays in add mode, so the next click lays a node; "add" then drops
  // it, unlike arming while already armed.
  s.run("size 320 320; add; click 1 1; editmenu; click 2 2; add");
  EXPECT_EQ(s.e.buffer.nodeCount(), 0);
  EXPECT_TRUE(s.e.pointer.adding());
}

// Every command that commits refuses with the store full, and changes nothing of it.
TEST(ModeCommands, FullStoreRefusesTheCommit) {
  ScriptedEditor s;
  s.run("size 320 320");
  for (int i = 0; i < kMaxShapes; ++i) {
    s.e.buffer.BItem[0].X = i;
    s.e.buffer.setNodeCount(1);
    ASSERT_TRUE(BItemSets(s.e.editing())) << i;
  }
  ASSERT_EQ(s.e.controls.ListBox1.count(), 1000);
  // One less than the list's 1000 entries, matching index 999 of the last slot checked below.
  ASSERT_EQ(s.e.drawing.shapeCount(), 999);
  const NodeArray slot999 = s.e.drawing.records(999);
  const struct {
    const char* name;
    Outcome (*command)(Editor&);
    Mode mode;
  } commits[] = {{"SpeedButton9Click", SpeedButton9Click, Mode::Edit},
                 {"O1Click", O1Click, Mode::Edit},
                 {"SpeedButton4Click", SpeedButton4Click, Mode::Edit},
                 {"P1Click", P1Click, Mode::Add}};
  for (const auto& c : commits) {
    SCOPED_TRACE(c.name);
    // Every round lays a fresh node, because a commit with an empty buffer has nothing to store.
    s.run("add; click 7 7");
    const Outcome outcome = c.command(s.e);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.message(), kStoreFullMessage);
    EXPECT_EQ(s.e.controls.ListBox1.count(), 1000);
    EXPECT_EQ(s.e.drawing.count(999), 1);
    EXPECT_EQ(s.e.drawing.records(999), slot999);
    // A refused commit still switches the mode: the first three commands leave add mode, while
    // P1Click stays in it.
    EXPECT_EQ(s.e.controls.mode, c.mode);
  }
}

}  // namespace
}  // namespace sorine

#include <gtest/gtest.h>

#include "model/EditBuffer.h"
#include "support/EditorScript.h"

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
  int32_t adding, bcount, pressed, pickKind;
  const char* label9;
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, LeaveTheStateTheyPromise) {
  const CommandCase& c = GetParam();
  ScriptedEditor s;
  s.run("size 320 320; add; click 10 10; click 20 20; down 30 30");
  s.e.PickKind = pkH1;
  s.run(c.command);
  EXPECT_EQ(s.e.mode, c.mode);
  EXPECT_EQ(s.e.ListBox1.count(), c.shapes);
  EXPECT_EQ(s.e.Adding, c.adding);
  EXPECT_EQ(s.e.BCount, c.bcount);
  EXPECT_EQ(s.e.Pressed, c.pressed);
  EXPECT_EQ(s.e.PickKind, c.pickKind);
  EXPECT_EQ(s.e.Label9, c.label9);
}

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
  EXPECT_EQ(s.e.ListBox1.count(), 0);
  EXPECT_EQ(s.e.mode, Mode::Edit);
  EXPECT_EQ(s.host.presentations, 0);
}

TEST(ModeCommands, CommitStoresTheBufferAndShowsItBlackOverSilver) {
  ScriptedEditor s;
  s.run("size 320 320; add; click 10 50; click 90 50; ok; add; click 10 150; click 90 150; ok");
  ASSERT_EQ(s.e.ListBox1.Items, (std::vector<std::string>{"Bezie1", "Bezie2"}));
  EXPECT_EQ(s.e.ListBox1.ItemIndex, 1);
  EXPECT_EQ(s.e.Choice.Items, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(s.e.Picture.pixel(50, 50), kSilver);
  EXPECT_EQ(s.e.Picture.pixel(50, 150), kBlack);
  EXPECT_EQ(s.e.Picture.pixel(8, 148), kBlack);  // the selected shape's square
}

TEST(ModeCommands, DiscardShowsEveryShapeBlackAndKeepsTheRecords) {
  ScriptedEditor s;
  s.run("size 320 320; add; click 10 50; click 90 50; ok; add; click 5 5; no");
  EXPECT_EQ(s.e.Picture.pixel(50, 50), kBlack);
  EXPECT_EQ(s.e.Picture.pixel(8, 48), kWhite);  // no squares
  EXPECT_EQ(s.e.BItem[0].X, 5);                 // no longer counted, not erased
}

TEST(ModeCommands, ArmingAfterTheEditMenuEmptiesTheCount) {
  ScriptedEditor s;
  s.run("size 320 320; add; click 1 1; editmenu; click 2 2; add");
  EXPECT_EQ(s.e.BCount, 0);
  EXPECT_EQ(s.e.Adding, 1);
}

TEST(ModeCommands, FullStoreRefusesTheCommitWithAMessage) {
  ScriptedEditor s;
  s.run("size 320 320");
  for (int i = 0; i < kMaxShapes; ++i) {
    s.e.BItem[0].X = i;
    s.e.BCount = 1;
    BItemSets(s.e);
  }
  ASSERT_EQ(s.e.ListBox1.count(), 1000);
  ASSERT_EQ(s.e.ShapeCount, 999);
  ASSERT_TRUE(s.host.messages.empty());
  const auto slot999 = s.e.Shapes[999];
  s.run("add; click 7 7; ok");
  EXPECT_EQ(s.host.messages, (std::vector<std::string>{kStoreFullMessage}));
  EXPECT_EQ(s.e.ListBox1.count(), 1000);
  EXPECT_EQ(s.e.ShapeHead[999].Count, 1);
  EXPECT_EQ(s.e.Shapes[999], slot999);
  EXPECT_EQ(s.e.mode, Mode::Edit);
}

}  // namespace
}  // namespace sorine

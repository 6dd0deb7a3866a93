#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editing/HistoryCommands.h"
#include "support/EditorScript.h"
#include "support/StoreDifference.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::ScriptedEditor;

// What a user sees of an editor and undo brings back: the drawing, the curve being laid, the
// pointer state, the mode, the shape list and its selection, the node selector, the labels and
// the canvas size. (The pointer's X and Y read-outs follow the pointer, not the history.)
testing::AssertionResult sameState(const Editor& a, const Editor& b) {
  auto failure = [](const char* part) { return testing::AssertionFailure() << part << " differ"; };
  if (!(a.drawing == b.drawing)) return failure("the drawings");
  if (!(a.buffer == b.buffer)) return failure("the edit buffers");
  PointerState pa = a.pointer, pb = b.pointer;
  pa.release(), pb.release();
  if (!(pa == pb)) return failure("the pointer states");
  const Controls &ca = a.controls, &cb = b.controls;
  if (ca.mode != cb.mode) return failure("the modes");
  if (!(ca.ListBox1 == cb.ListBox1)) return failure("the shape lists");
  if (!(ca.Choice == cb.Choice)) return failure("the node selectors");
  if (ca.Label1 != cb.Label1 || ca.laidCountText() != cb.laidCountText())
    return failure("the labels");
  if (a.canvas.imageWidth() != b.canvas.imageWidth() ||
      a.canvas.imageHeight() != b.canvas.imageHeight() ||
      a.canvas.DrawBitmap().width() != b.canvas.DrawBitmap().width() ||
      a.canvas.DrawBitmap().height() != b.canvas.DrawBitmap().height())
    return failure("the canvas sizes");
  return testing::AssertionSuccess();
}

// Each kind of step, its name, and that its undo and redo restore the state around it.
struct StepCase {
  const char* name;
  std::string before;  // the session up to the step
  std::string step;
  const char* stepName;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, UndoAndRedoRestoreTheStateAroundTheStep) {
  const StepCase& c = GetParam();
  test::TempDir files;
  const std::string drawing = files.file("drawing.srn");
  auto withFile = [&](std::string script) {
    for (size_t at; (at = script.find("FILE")) != std::string::npos;)
      script.replace(at, 4, drawing);
    return script;
  };
  ScriptedEditor s;
  s.run(withFile(c.before));
  const auto before = std::make_unique<Editor>(s.e);
  const size_t steps = s.e.history.size();
  s.run(withFile(c.step));
  ASSERT_EQ(s.e.history.size(), steps + 1) << "one step";
  EXPECT_EQ(undoItemText(s.e.history), std::string("元に戻す(&U): ") + c.stepName);
  EXPECT_EQ(redoItemText(s.e.history), "やり直し(&R)");
  const auto after = std::make_unique<Editor>(s.e);

  s.run("undo");
  EXPECT_TRUE(sameState(s.e, *before));
  EXPECT_EQ(redoItemText(s.e.history), std::string("やり直し(&R): ") + c.stepName);
  s.run("redo");
  EXPECT_TRUE(sameState(s.e, *after));
}

const std::string kTwoShapes =
    "size 200 150; add; click 20 20; drag 100 60 120 40; ok; add; click 30 120; click 170 120; ok";

INSTANTIATE_TEST_SUITE_P(
    History, Steps,
    ::testing::Values(
        StepCase{"NodeLaid", kTwoShapes + "; add; click 50 50", "down 90 90; move 95 80; up 99 70",
                 "ノードの追加"},
        StepCase{"AnchorDrag", kTwoShapes + "; select 0",
                 "down 100 60; move 110 70; move 130 90; up 130 90", "ノードの移動"},
        StepCase{"HandleDrag", kTwoShapes + "; select 0; node 1",
                 "down 120 40; move 140 30; up 140 30", "ハンドルの移動"},
        StepCase{"Ok", kTwoShapes + "; add; click 10 10; click 60 60", "ok", "追加決定"},
        StepCase{"No", kTwoShapes + "; add; click 10 10; click 60 60", "no", "追加キャンセル"},
        StepCase{"EditModeButton", kTwoShapes + "; add; click 10 10; click 60 60", "edit",
                 "選択・編集モード"},
        StepCase{"PointEditMenu", kTwoShapes + "; add; click 10 10; click 60 60", "editmenu",
                 "ポイント編集"},
        StepCase{"Open", kTwoShapes + "; save FILE; select 1; down 30 120; move 40 100; up 40 100",
                 "open FILE", "開く"},
        StepCase{"CanvasSize", kTwoShapes, "size 400 300", "新規作成・サイズ変更"},
        StepCase{"Delete", kTwoShapes + "; select 0", "delete", "削除"},
        StepCase{"Cut", kTwoShapes + "; select 1", "cut", "切り取り"},
        StepCase{"Paste", kTwoShapes + "; select 0; copy", "paste", "張り付け"}));

// Picking a shape or a node, or a click that moves nothing, is no step; the next step restores
// the selection it was made with.
TEST(History, PickingIsNoStepButTheStepAfterRestoresIt) {
  ScriptedEditor s;
  s.run("size 200 150; add; click 20 20; click 180 20; ok; add; click 20 120; click 180 120; ok");
  const size_t steps = s.e.history.size();
  s.run("select 0; node 1; down 20 20; up 20 20");
  EXPECT_EQ(s.e.history.size(), steps);
  const auto picked = std::make_unique<Editor>(s.e);
  s.run("down 20 20; move 30 40; up 30 40");
  EXPECT_EQ(s.e.history.size(), steps + 1);
  s.run("undo");
  EXPECT_TRUE(sameState(s.e, *picked));
  EXPECT_EQ(s.e.controls.selectedShape(), 0);
}

// A drag is one step however many moves it has, nothing can be undone while the button is
// held, and a new step after an undo drops the steps that could have been redone.
TEST(History, ADragIsOneStepAndANewStepDropsTheRedo) {
  ScriptedEditor s;
  s.run("size 200 150; add; click 20 20; click 180 20; ok; select 0");
  const size_t steps = s.e.history.size();
  s.run("down 20 20; move 25 25; move 30 30; move 35 35");
  EXPECT_FALSE(s.e.history.canUndo()) << "the button is held";
  s.run("undo; up 35 35");
  EXPECT_EQ(s.e.history.size(), steps + 1);
  EXPECT_EQ(s.e.drawing.nodes(0)[0].X, 35);
  s.run("undo");
  EXPECT_EQ(s.e.drawing.nodes(0)[0].X, 20);
  EXPECT_TRUE(s.e.history.canRedo());
  s.run("down 180 20; move 170 30; up 170 30");
  EXPECT_FALSE(s.e.history.canRedo());
  EXPECT_EQ(s.e.drawing.nodes(0)[0].X, 20);
  EXPECT_EQ(s.e.drawing.nodes(0)[1].X, 170);
}

// A history with nothing in it: both items bare and greyed.
TEST(History, NothingToUndoOrRedo) {
  ScriptedEditor s;
  EXPECT_FALSE(s.e.history.canUndo());
  EXPECT_FALSE(s.e.history.canRedo());
  EXPECT_EQ(undoItemText(s.e.history), "元に戻す(&U)");
  EXPECT_EQ(redoItemText(s.e.history), "やり直し(&R)");
  s.run("undo; redo");
  EXPECT_TRUE(sameState(s.e, *Editor::create()));
}

// Random sessions from a fresh editor: after any prefix of actions, undoing everything gives
// back the fresh editor's state and redoing everything the state after the prefix; and every
// picture presented on the way is the picture a full repaint presents.
class UndoSessions : public ::testing::TestWithParam<unsigned> {
 protected:
  std::mt19937 rng{GetParam()};
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string point() {
    return std::to_string(pick(-5, 165)) + " " + std::to_string(pick(-5, 125));
  }

  std::string action(const Editor& e) {
    switch (pick(0, 13)) {
      case 0:
        return "size " + std::to_string(pick(100, 180)) + " " + std::to_string(pick(80, 140));
      case 1:
        return "add; click " + point() + "; drag " + point() + " " + point() + "; ok";
      case 2:
        return "add; drag " + point() + " " + point();
      case 3:
        return pick(0, 1) ? "no" : "edit";
      case 4:
        return "select " + std::to_string(pick(0, std::max(0, e.controls.ListBox1.count() - 1)));
      case 5:
        return "node " + std::to_string(pick(0, 3));
      case 6:
      case 7: {
        const auto nodes = e.drawing.nodes(e.controls.selectedShape());
        const std::string at =
            nodes.empty() ? point() : std::to_string(nodes[0].X) + " " + std::to_string(nodes[0].Y);
        return "down " + at + "; move " + point() + "; up " + point();
      }
      case 8:
      case 9:
        // Never the first step: an action after undoing it (arming, say) would begin a history
        // whose start is no longer the fresh editor.
        return e.history.done() > 1 ? "undo" : "redo";
      case 10:
        return "redo";
      case 11:
        return pick(0, 1) ? "okmenu" : "delete";
      case 12:
        return pick(0, 1) ? "copy; paste" : "cut";
      default:
        return "down " + point() + "; move " + point() + "; up " + point();
    }
  }
};

TEST_P(UndoSessions, UndoingEverythingGivesBackTheStartAndRedoingTheEnd) {
  ScriptedEditor fast, reference;
  reference.forgetBetweenFrames();
  const auto start = Editor::create();
  std::string session;  // the actions so far, for the message
  for (int k = 0; k < 60; ++k) {
    // The session starts with a step, so that the fresh editor is what undoing everything
    // gives back (picking and arming before any step are no step to take back).
    const std::string step = k == 0 ? "size 160 120" : action(fast.e);
    session += step + "; ";
    const size_t doneBefore = fast.e.history.done();
    fast.run(step);
    // Whether this action was a step (or the redo of the last one): redoing everything then
    // ends exactly where it left the editor.
    const bool wasStep = fast.e.history.done() > doneBefore && !fast.e.history.canRedo();
    const bool atTheTop = !fast.e.history.canRedo();
    reference.run(step);
    ASSERT_EQ(wholePicture(fast.e.canvas), wholePicture(reference.e.canvas)) << step;

    ScriptedEditor back;
    back.e = fast.e;  // the editor and its history
    back.e.attachedHost = &back.host;
    const auto prefix = std::make_unique<Editor>(fast.e);
    while (back.e.history.canUndo()) back.run("undo");
    ASSERT_TRUE(sameState(back.e, *start))
        << "after " << k + 1 << ": " << step << " in " << session;
    while (back.e.history.canRedo()) back.run("redo");
    // Redo brings back the state after the last step; picking after it is no step and stays
    // out, but the drawing is the same.
    if (wasStep) {
      ASSERT_TRUE(sameState(back.e, *prefix)) << "after " << k + 1 << ": " << step;
    }
    if (atTheTop) {
      ASSERT_EQ(test::storeDifference(back.e.drawing, prefix->drawing), "")
          << "after " << k + 1 << ": " << step << " in " << session;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoSessions, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace sorine

namespace sorine {
namespace {

// The history keeps at least the last 1000 steps: of 1100 drags, the last 1000 can be undone.
TEST(History, KeepsAtLeastTheLastThousandSteps) {
  ScriptedEditor s;
  s.run("size 200 150; add; click 20 20; click 180 20; ok; select 0");
  for (int k = 0; k < 1100; ++k) {
    const int x = 20 + k % 2;  // back and forth by a pixel
    s.run("down " + std::to_string(x) + " 20; move " + std::to_string(41 - x) + " 20; up " +
          std::to_string(41 - x) + " 20");
  }
  EXPECT_GE(s.e.history.done(), 1000u);
  EXPECT_LE(s.e.history.bytes(), History::kMaxBytes);
  // The drags move the anchor to 21 and back to 20 in turn: the last one left it at 20, the
  // 101st at 21.
  for (int k = 0; k < 999; ++k) s.run("undo");
  EXPECT_EQ(s.e.drawing.nodes(0)[0].X, 21);
  s.run("undo");
  EXPECT_EQ(s.e.drawing.nodes(0)[0].X, 20);
  EXPECT_TRUE(s.e.history.canUndo());
}

}  // namespace
}  // namespace sorine

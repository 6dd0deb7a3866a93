#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/EditorScript.h"

namespace sorine {
namespace {

using test::ScriptedEditor;

// Replays the same random session on an editor that repaints everything at every step and on
// one that keeps the picture of the other shapes between steps; every presented picture must
// be the same, pixel for pixel.
class LayerEquivalence : public ::testing::TestWithParam<unsigned> {
 protected:
  ScriptedEditor reference, fast;
  test::TempDir files;
  std::mt19937 rng{GetParam()};

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string point() {
    return std::to_string(pick(-10, 210)) + " " + std::to_string(pick(-10, 160));
  }

  void both(const std::string& script) {
    reference.run(script);
    fast.run(script);
  }

  // A press near an anchor of the selected shape, so that drags really move things.
  std::string nearAnchor() {
    const int s = fast.e.selectedShape();
    const int count = s >= 0 ? fast.e.ShapeHead[s].Count : 0;
    if (count <= 0) return point();
    const TBItem& n = fast.e.Shapes[s][pick(0, count - 1)];
    return std::to_string(n.X + pick(-2, 2)) + " " + std::to_string(n.Y + pick(-2, 2));
  }

  std::string randomAction() {
    switch (pick(0, 12)) {
      case 0:
        return "size " + std::to_string(pick(150, 220)) + " " + std::to_string(pick(100, 170));
      case 1:
        return "add; click " + point() + "; drag " + point() + " " + point() + "; ok";
      case 2:
        return "add; drag " + point() + " " + point() + "; down " + point() + "; move " + point() +
               "; move " + point() + "; up " + point();
      case 3:
        return pick(0, 1) ? "no" : "discard";
      case 4:
        return pick(0, 1) ? "edit" : "editmenu";
      case 5:
        return "select " + std::to_string(pick(0, std::max(0, fast.e.ListBox1.count() - 1)));
      case 6:
        return "node " + std::to_string(pick(0, 3));
      case 7:
      case 8:
      case 9: {
        std::string drag = "down " + nearAnchor();
        for (int i = pick(1, 6); i > 0; --i)
          drag += (pick(0, 3) ? "; move " : "; altmove ") + point();
        return drag + "; up " + point();
      }
      case 10:
        return "down " + point() + "; move " + point() + "; up " + point();  // handles
      case 11: {  // a drawing saved earlier in the session, or the current one
        const std::string file = files.file("drawing" + std::to_string(pick(0, 2)) + ".srn");
        if (!std::filesystem::exists(file) || pick(0, 1)) {
          fast.run("save " + file);
          return "";
        }
        return "open " + file;
      }
      default:
        return "ok";
    }
  }
};

TEST_P(LayerEquivalence, EveryPresentedPictureMatchesTheFullRepaint) {
  reference.e.fullRepaint = true;
  both("size 200 150");
  // Enough shapes that whole-store drawing takes its two-thread path.
  for (int i = 0; i < 70; ++i)
    both("add; drag " + point() + " " + point() + "; click " + point() + "; drag " + point() + " " +
         point() + "; ok");
  for (int step = 0; step < 300; ++step) {
    const std::string action = randomAction();
    both(action);
    ASSERT_EQ(fast.e.Picture, reference.e.Picture) << "step " << step << ": " << action;
    ASSERT_EQ(fast.e.DrawBitmap, reference.e.DrawBitmap) << "step " << step << ": " << action;
    ASSERT_EQ(fast.e.Shapes, reference.e.Shapes) << "step " << step << ": " << action;
  }
}

// Opening a drawing that differs only in a shape other than the selected one, with the same
// shape count, selection and canvas: the kept picture of the other shapes must not survive.
TEST(LayerAfterOpen, OtherShapesComeFromTheOpenedDrawing) {
  ScriptedEditor reference, fast;
  reference.e.fullRepaint = true;
  test::TempDir files;
  const std::string file = files.file("drawing.srn");
  const std::string session =
      "size 200 150; add; click 20 20; click 180 20; ok; add; click 20 120; click 180 120; ok;"
      "save " +
      file +
      "; select 0; down 20 20; move 20 60; up 20 60; select 1; down 20 120;"
      "move 30 120; up 30 120; open " +
      file + "; down 20 120; move 25 125";
  reference.run(session);
  fast.run(session);
  EXPECT_EQ(fast.e.Picture, reference.e.Picture);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LayerEquivalence, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace sorine

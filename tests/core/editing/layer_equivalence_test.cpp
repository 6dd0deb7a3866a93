#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/EditorScript.h"
#include "support/StoreDifference.h"

namespace sorine {
namespace {

using test::ScriptedEditor;
using test::storeDifference;

// Sits between a scripted editor and its host: keeps a copy of every picture presented and
// passes every call on.
class PictureLog : public EditorHost {
 public:
  explicit PictureLog(ScriptedEditor& s) : s_(s) { s.e.attachedHost = this; }

  void presentNow() override {
    pictures.push_back(s_.e.canvas.picture());
    s_.host.presentNow();
  }
  bool imageWindowVisible() const override { return s_.host.imageWindowVisible(); }
  void showImageWindow() override { s_.host.showImageWindow(); }
  std::optional<std::string> askSaveFileName(const FileDialogSettings& f) override {
    return s_.host.askSaveFileName(f);
  }
  std::optional<std::string> askOpenFileName(const FileDialogSettings& f) override {
    return s_.host.askOpenFileName(f);
  }

  std::vector<Surface> pictures;

 private:
  ScriptedEditor& s_;
};

// Replays the same random session on an editor that repaints everything at every step and on
// one that keeps the picture of the other shapes between steps; every presented picture must
// be the same, pixel for pixel.
class LayerEquivalence : public ::testing::TestWithParam<unsigned> {
 protected:
  LayerEquivalence() { reference.e.canvas.fullRepaint = true; }

  ScriptedEditor reference, fast;
  PictureLog referencePictures{reference}, fastPictures{fast};
  test::TempDir files;
  std::mt19937 rng{GetParam()};

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string point() {
    return std::to_string(pick(-10, 210)) + " " + std::to_string(pick(-10, 160));
  }

  void both(const std::string& script) {
    referencePictures.pictures.clear();
    fastPictures.pictures.clear();
    reference.run(script);
    fast.run(script);
  }

  // A press near an anchor of the selected shape, so that drags really move things.
  std::string nearAnchor() {
    const auto nodes = fast.e.drawing.nodes(fast.e.controls.selectedShape());
    if (nodes.empty()) return point();
    const TBItem& n = nodes[pick(0, static_cast<int>(nodes.size()) - 1)];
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
        return "select " +
               std::to_string(pick(0, std::max(0, fast.e.controls.ListBox1.count() - 1)));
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
  both("size 200 150");
  // Enough shapes that whole-store drawing takes its two-thread path.
  for (int i = 0; i < 70; ++i)
    both("add; drag " + point() + " " + point() + "; click " + point() + "; drag " + point() + " " +
         point() + "; ok");
  for (int step = 0; step < 300; ++step) {
    const std::string action = randomAction();
    both(action);
    SCOPED_TRACE(testing::Message() << "step " << step << ": " << action);
    ASSERT_EQ(fastPictures.pictures.size(), referencePictures.pictures.size());
    for (size_t k = 0; k < fastPictures.pictures.size(); ++k)
      ASSERT_EQ(fastPictures.pictures[k], referencePictures.pictures[k]) << "presentation " << k;
    ASSERT_EQ(fast.e.canvas.picture(), reference.e.canvas.picture());
    ASSERT_EQ(fast.e.canvas.DrawBitmap, reference.e.canvas.DrawBitmap);
    ASSERT_EQ(storeDifference(fast.e.drawing, reference.e.drawing), "");
  }
}

// Opening a drawing that differs only in a shape other than the selected one, with the same
// shape count, selection and canvas: the kept picture of the other shapes must not survive.
TEST(LayerAfterOpen, OtherShapesComeFromTheOpenedDrawing) {
  ScriptedEditor reference, fast;
  reference.e.canvas.fullRepaint = true;
  test::TempDir files;
  const std::string file = files.file("drawing.srn");
  // Two straight shapes on rows 20 and 120, saved; then shape 0 is bent down to (20, 60) and
  // the kept picture is made while shape 1 is dragged.
  const std::string edits =
      "size 200 150; add; click 20 20; click 180 20; ok; add; click 20 120; click 180 120; ok;"
      "save " +
      file +
      "; select 0; down 20 20; move 20 60; up 20 60; select 1; down 20 120;"
      "move 30 120; up 30 120";
  const std::string reopen = "open " + file + "; down 20 120; move 25 125";
  for (ScriptedEditor* s : {&reference, &fast}) {
    s->run(edits);
    ASSERT_EQ(s->e.drawing.shapeCount(), 2);
    ASSERT_EQ(s->e.controls.selectedShape(), 1);
    s->run(reopen);
    EXPECT_TRUE(s->refusals.empty());
    EXPECT_EQ(s->e.drawing.shapeCount(), 2);
    EXPECT_EQ(s->e.controls.selectedShape(), 1);
    EXPECT_EQ(s->e.canvas.picture().pixel(100, 20), kSilver) << "shape 0 as it was saved";
  }
  EXPECT_EQ(fast.e.canvas.picture(), reference.e.canvas.picture());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LayerEquivalence, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace sorine

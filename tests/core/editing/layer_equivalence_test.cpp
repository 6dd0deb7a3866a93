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

std::pair<std::pair<int, int>, uint64_t> fingerprint(const Surface& s) {
  // A running sum and a sum of the running sums: a changed, added or moved pixel changes it.
  uint64_t sum = 0, sumOfSums = 0;
  const size_t n = static_cast<size_t>(s.width()) * s.height();
  for (size_t i = 0; i < n; ++i) sum += s.bits()[i], sumOfSums += sum;
  return {{s.width(), s.height()}, sum ^ (sumOfSums * 0x9E3779B97F4A7C15ull)};
}

// Sits between a scripted editor and its host: keeps a copy of every picture presented, and a
// window's copy that takes over only the areas each presentation names, and passes every call
// on.
class PictureLog : public EditorHost {
 public:
  explicit PictureLog(ScriptedEditor& s) : s_(s) { s.e.attachedHost = this; }

  void presentNow(std::span<const PixelRect> changed) override {
    const Surface& picture = s_.e.canvas.picture();
    pictures.push_back(fingerprint(picture));
    const size_t w = static_cast<size_t>(picture.width()), h = static_cast<size_t>(picture.height());
    if (shownWidth != w || shown.size() != w * h) shown.assign(w * h, 0), shownWidth = w;
    for (const PixelRect& r : changed)
      for (int y = r.top; y < r.bottom; ++y)
        std::copy(picture.bits() + y * w + r.left, picture.bits() + y * w + r.right,
                  shown.begin() + static_cast<ptrdiff_t>(y * w + r.left));
    windowsStayedTrue =
        windowsStayedTrue && std::equal(shown.begin(), shown.end(), picture.bits());
    s_.host.presentNow(changed);
  }
  bool imageWindowVisible() const override { return s_.host.imageWindowVisible(); }
  void showImageWindow() override { s_.host.showImageWindow(); }
  std::optional<std::string> askSaveFileName(const FileDialogSettings& f) override {
    return s_.host.askSaveFileName(f);
  }
  std::optional<std::string> askOpenFileName(const FileDialogSettings& f) override {
    return s_.host.askOpenFileName(f);
  }

  // One fingerprint per presented picture (its size and a hash of its pixels): cheaper to keep
  // than the pictures on large canvases, and any differing pixel changes it.
  std::vector<std::pair<std::pair<int, int>, uint64_t>> pictures;
  // What a window shows that repaints only the areas named; it must stay the picture.
  std::vector<uint32_t> shown;
  size_t shownWidth = 0;
  bool windowsStayedTrue = true;

 private:
  ScriptedEditor& s_;
};

// Replays the same random session on an editor that repaints everything at every step and on
// one that keeps the picture of the other shapes between steps; every presented picture must
// be the same, pixel for pixel.
struct Session {
  unsigned seed;
  int width, height;  // the canvas; shapes reach 10 pixels past its edges
  int steps;
};

void PrintTo(const Session& s, std::ostream* os) {
  *os << "seed " << s.seed << ", " << s.width << " x " << s.height;
}

class LayerEquivalence : public ::testing::TestWithParam<Session> {
 protected:
  LayerEquivalence() { reference.e.canvas.fullRepaint = true; }

  ScriptedEditor reference, fast;
  PictureLog referencePictures{reference}, fastPictures{fast};
  test::TempDir files;
  std::mt19937 rng{GetParam().seed};
  const int width = GetParam().width, height = GetParam().height;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string point() {
    return std::to_string(pick(-10, width + 10)) + " " + std::to_string(pick(-10, height + 10));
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
        return "size " + std::to_string(pick(width * 3 / 4, width * 11 / 10)) + " " +
               std::to_string(pick(height * 2 / 3, height * 11 / 10));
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
  both("size " + std::to_string(width) + " " + std::to_string(height));
  // Enough shapes that whole-store drawing takes its two-thread path.
  for (int i = 0; i < 70; ++i)
    both("add; drag " + point() + " " + point() + "; click " + point() + "; drag " + point() + " " +
         point() + "; ok");
  for (int step = 0; step < GetParam().steps; ++step) {
    const std::string action = randomAction();
    both(action);
    SCOPED_TRACE(testing::Message() << "step " << step << ": " << action);
    ASSERT_EQ(fastPictures.pictures.size(), referencePictures.pictures.size());
    for (size_t k = 0; k < fastPictures.pictures.size(); ++k)
      ASSERT_EQ(fastPictures.pictures[k], referencePictures.pictures[k]) << "presentation " << k;
    ASSERT_EQ(fast.e.canvas.picture(), reference.e.canvas.picture());
    ASSERT_TRUE(fastPictures.windowsStayedTrue) << "a presentation left out a changed area";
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

INSTANTIATE_TEST_SUITE_P(Sessions, LayerEquivalence,
                         ::testing::Values(Session{1, 200, 150, 300}, Session{2, 200, 150, 300},
                                           Session{3, 200, 150, 300}, Session{4, 200, 150, 300},
                                           Session{5, 200, 150, 300}, Session{6, 200, 150, 300},
                                           // canvases larger than a screen
                                           Session{7, 2100, 1300, 30}, Session{8, 1300, 2100, 30}));

}  // namespace
}  // namespace sorine

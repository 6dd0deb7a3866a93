#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editing/HitTest.h"
#include "files/DrawingFile.h"
#include "files/SafeFile.h"
#include "render/ZoomView.h"
#include "support/EditorScript.h"
#include "support/StoreDifference.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::ScriptedEditor;
using test::storeDifference;

// Sits between a scripted editor and its host: keeps a fingerprint of every picture presented
// and, when asked to, a window's copy that takes over only the areas each presentation names;
// passes every call on.
class PictureLog : public EditorHost {
 public:
  PictureLog(ScriptedEditor& s, bool keepWindow) : s_(s), keepWindow_(keepWindow) {
    s.e.attachedHost = this;
  }

  void presentNow(std::span<const PixelRect> changed) override {
    if (keepWindow_) {
      const Surface picture = wholePicture(s_.e.canvas);
      pictures.push_back(fingerprint(PictureRows(picture)));
      const size_t w = static_cast<size_t>(picture.width()),
                   h = static_cast<size_t>(picture.height());
      if (shownWidth != w || shown.size() != w * h) shown.assign(w * h, 0), shownWidth = w;
      for (const PixelRect& r : changed)
        for (int y = r.top; y < r.bottom; ++y)
          std::copy(picture.bits() + y * w + r.left, picture.bits() + y * w + r.right,
                    shown.begin() + static_cast<ptrdiff_t>(y * w + r.left));
      windowsStayedTrue =
          windowsStayedTrue && std::equal(shown.begin(), shown.end(), picture.bits());
    } else {
      pictures.push_back(fingerprint(s_.e.canvas.pictureRows()));
    }
    s_.host.presentNow(changed);
  }

  // A picture's size and a hash of its pixels: a running sum and a sum of the running sums, so
  // that a changed, added or moved pixel changes it.
  using Fingerprint = std::pair<std::pair<int, int>, uint64_t>;
  static Fingerprint fingerprint(PictureRows rows) {
    uint64_t sum = 0, sumOfSums = 0;
    for (int y = 0; y < rows.height(); ++y) {
      const uint32_t* row = rows.row(y);
      for (int x = 0; x < rows.width(); ++x) sum += row[x], sumOfSums += sum;
    }
    return {{rows.width(), rows.height()}, sum ^ (sumOfSums * 0x9E3779B97F4A7C15ull)};
  }

  bool imageWindowVisible() const override { return s_.host.imageWindowVisible(); }
  void showImageWindow() override { s_.host.showImageWindow(); }
  std::optional<std::string> askSaveFileName(const FileDialogSettings& f) override {
    return s_.host.askSaveFileName(f);
  }
  std::optional<std::string> askOpenFileName(const FileDialogSettings& f) override {
    return s_.host.askOpenFileName(f);
  }
  void putOnClipboard(const ClipboardForms& forms) override { s_.host.putOnClipboard(forms); }
  ClipboardForms clipboardForms() override { return s_.host.clipboardForms(); }

  // One fingerprint per presented picture (its size and a hash of its pixels): cheaper to keep
  // than the pictures on large canvases, and any differing pixel changes it.
  std::vector<Fingerprint> pictures;
  // What a window shows that repaints only the areas named; it must stay the picture.
  std::vector<uint32_t> shown;
  size_t shownWidth = 0;
  bool windowsStayedTrue = true;

 private:
  ScriptedEditor& s_;
  const bool keepWindow_;
};

// Where the part of the picture a canvas holds for its window differs from the same part of
// `whole`, the full picture; empty when it does not.
std::string heldDifference(const Canvas& c, const Surface& whole) {
  const Surface& held = c.heldPicture();
  const PixelRect at = c.heldArea();
  for (int y = at.top; y < at.bottom; ++y)
    for (int x = at.left; x < at.right; ++x)
      if (held.pixel(x - at.left, y - at.top) != whole.pixel(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

// What a zoomed-out window must show of `whole`, the full picture, for `view`: each device
// pixel, of the canvas pixels from floor((d - origin) / ratio) up to the one the next device
// pixel starts at (at least one), the inkiest: the markers' fuchsia over black over silver over
// white; white past the picture. Written out here from that rule, not from the view's code.
std::string reducedDifference(const ReducedPicture& reduced, const Surface& whole) {
  const ReducedView& v = reduced.view();
  const auto span = [](int64_t d, const ViewAxis& a, int size) {
    const auto at = [&](int64_t e) {
      return static_cast<int64_t>(std::floor(static_cast<double>(e - a.origin) / a.ratio));
    };
    const int64_t first = at(d), end = std::max(at(d + 1), first + 1);
    return std::pair<int64_t, int64_t>{std::clamp<int64_t>(first, 0, size),
                                       std::clamp<int64_t>(end, 0, size)};
  };
  const Rgb order[] = {kWhite, kSilver, kBlack, kFuchsia};
  for (int row = 0; row < v.area.height; ++row) {
    const auto [top, bottom] = span(v.area.top + row, v.y, whole.height());
    for (int column = 0; column < v.area.width; ++column) {
      const auto [left, right] = span(v.area.left + column, v.x, whole.width());
      size_t inkiest = 0;
      for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x) {
          const Rgb c = whole.pixel(static_cast<int>(x), static_cast<int>(y));
          const auto rank = std::find(std::begin(order), std::end(order), c) - std::begin(order);
          if (rank == std::ssize(order))
            return "a colour of its own at canvas pixel " + std::to_string(x);
          inkiest = std::max(inkiest, static_cast<size_t>(rank));
        }
      const uint32_t shown = reduced.pixels()[static_cast<size_t>(row) * v.area.width + column];
      if (shown != pixelWord(order[inkiest]))
        return "device pixel (" + std::to_string(v.area.left + column) + ", " +
               std::to_string(v.area.top + row) + ")";
    }
  }
  return "";
}

// Under the sanitizers a session takes fewer steps, and the plain build takes them all. Under
// ThreadSanitizer a third: the races it looks for are between the two threads that draw the
// store and fill or copy the canvas in halves, and every session runs those from its first
// steps on. Under AddressSanitizer half: the fuzzer of the same sessions adds inputs of its own.
#if defined(__SANITIZE_THREAD__)
constexpr int kStepDivisor = 3;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kStepDivisor = 2;
#else
constexpr int kStepDivisor = 1;
#endif

// Replays the same random session on an editor that repaints everything at every step and on
// one that keeps the picture of the other shapes between steps; every presented picture must
// be the same, pixel for pixel.
struct Session {
  unsigned seed;
  int width, height;  // the canvas; shapes reach 10 pixels past its edges
  int steps;
  int shapes = 70;      // stored before the session starts (1000 is the full store)
  bool far = false;     // presses and moves also far outside the canvas and at the int32 limits
  bool zoomed = false;  // the window also zooms out, on screens of several scales
};

void PrintTo(const Session& s, std::ostream* os) {
  *os << "seed " << s.seed << ", " << s.width << " x " << s.height << ", " << s.shapes << " shapes"
      << (s.far ? ", far points" : "") << (s.zoomed ? ", zoomed out" : "");
}

// The same actions on an editor that repaints everything at every step and on one that keeps
// the picture of the other shapes between steps.
struct SideBySide {
  SideBySide() { reference.forgetBetweenFrames(); }

  void both(const std::string& script) {
    referencePictures.pictures.clear();
    fastPictures.pictures.clear();
    reference.run(script);
    fast.run(script);
  }

  // Whether every picture the last actions presented, the surfaces, the windows' copies and the
  // stores are the same in both.
  testing::AssertionResult same() const {
    if (fastPictures.pictures.size() != referencePictures.pictures.size())
      return testing::AssertionFailure() << fastPictures.pictures.size() << " presentations, not "
                                         << referencePictures.pictures.size();
    for (size_t k = 0; k < fastPictures.pictures.size(); ++k)
      if (fastPictures.pictures[k] != referencePictures.pictures[k])
        return testing::AssertionFailure() << "presentation " << k << " differs";
    const Surface expected = wholePicture(reference.e.canvas);
    if (!showsPicture(fast.e.canvas, expected))
      return testing::AssertionFailure() << "the pictures differ";
    if (!fastPictures.windowsStayedTrue)
      return testing::AssertionFailure() << "a presentation left out a changed area";
    if (const std::string d = heldDifference(fast.e.canvas, expected); !d.empty())
      return testing::AssertionFailure() << "the part held for the window differs: " << d;
    if (fast.e.canvas.reducedPicture().showing())
      if (const std::string d = reducedDifference(fast.e.canvas.reducedPicture(), expected);
          !d.empty())
        return testing::AssertionFailure() << "the zoomed-out view differs: " << d;
    if (!(fast.e.canvas.DrawBitmap() == reference.e.canvas.DrawBitmap()))
      return testing::AssertionFailure() << "the surfaces differ";
    if (const std::string d = storeDifference(fast.e.drawing, reference.e.drawing); !d.empty())
      return testing::AssertionFailure() << "the stores differ: " << d;
    return testing::AssertionSuccess();
  }

  ScriptedEditor reference, fast;
  // The reference presents whole pictures: only the other editor's window is kept.
  PictureLog referencePictures{reference, false}, fastPictures{fast, true};
};

class LayerEquivalence : public ::testing::TestWithParam<Session>, protected SideBySide {
 protected:
  test::TempDir files;
  std::mt19937 rng{GetParam().seed};
  const int width = GetParam().width, height = GetParam().height;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string point() { return coordinate(width) + " " + coordinate(height); }
  std::string coordinate(int side) {
    if (GetParam().far) {
      switch (pick(0, 19)) {
        case 0:
          return std::to_string(pick(0, 1) ? INT32_MIN + pick(0, 2) : INT32_MAX - pick(0, 2));
        case 1:
          return std::to_string(pick(-1000000, 1000000));
        default:
          break;
      }
    }
    return std::to_string(pick(-10, side + 10));
  }

  // A drawing file of `shapes` shapes of 2 to 50 random nodes on the canvas: a large store
  // opened at once instead of laid node by node. Shapes `likeByHand` have three nodes whose
  // handles reach anywhere on the canvas, as the clicks and drags of a hand-laid shape make them.
  std::string storeFile(int shapes, bool likeByHand = false) {
    Drawing d;
    std::vector<TBItem> nodes;
    for (int slot = 0; slot < shapes; ++slot) {
      nodes.resize(static_cast<size_t>(likeByHand ? 3 : pick(2, kMaxNodes)));
      for (TBItem& n : nodes) {
        const int x = pick(-10, width + 10), y = pick(-10, height + 10);
        const auto handle = [&](int at, int side) {
          return likeByHand ? pick(-10, side + 10) : at + pick(-40, 40);
        };
        const int h0x = handle(x, width), h0y = handle(y, height);
        const int h1x = handle(x, width), h1y = handle(y, height);
        n = test::node(x, y, h0x, h0y, h1x, h1y);
      }
      d.setShape(slot, nodes);
    }
    const std::string file = files.file("store.srn");
    writeFileSafely(file, encodeDrawing(width, height, d, shapes));
    return file;
  }

  // A press near an anchor of the selected shape, so that drags really move things.
  std::string nearAnchor() {
    const auto nodes = fast.e.drawing.nodes(fast.e.controls.selectedShape());
    if (nodes.empty()) return point();
    const TBItem& n = nodes[pick(0, static_cast<int>(nodes.size()) - 1)];
    return pointBeside(n.X, n.Y, kAnchorReach);
  }

  // A point at most `reach` pixels from (x, y) on each axis, kept within the int32 range.
  std::string pointBeside(int32_t x, int32_t y, int reach) {
    const auto beside = [&](int32_t v) {
      return std::to_string(
          std::clamp<int64_t>(int64_t{v} + pick(-reach, reach), INT32_MIN, INT32_MAX));
    };
    return beside(x) + " " + beside(y);
  }

  // A press near a handle of the current node, whose markers show.
  std::string nearHandle() {
    const int selected = fast.e.pointer.selPoint();
    if (selected < 0 || selected >= kMaxNodes) return point();
    const TBItem& n = fast.e.buffer.BItem[static_cast<size_t>(selected)];
    const bool first = pick(0, 1);
    return first ? pointBeside(n.H0X, n.H0Y, kHandleReach)
                 : pointBeside(n.H1X, n.H1Y, kHandleReach);
  }

  // A part of the picture a window shows: anywhere around the canvas, empty to all of it.
  std::string view() {
    const int left = pick(-20, width), top = pick(-20, height);
    return std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(left + pick(0, width + 20)) + " " +
           std::to_string(top + pick(0, height + 20));
  }

  // A zoomed-out view: any zoom below 100 % on screens of scale 1 to 3 (or none at all), the
  // picture scrolled anywhere, the window showing any part of it.
  std::string zoomView() {
    if (pick(0, 7) == 0) return "zoomview 0 0 1 0 0 0 0";
    const double scales[] = {1, 1.25, 1.5, 2, 3};
    const double ratio = Zoom::atLevel(pick(0, Zoom::kLevels - 1)).factor() * scales[pick(0, 4)];
    if (ratio >= 1) return "zoomview 0 0 1 0 0 0 0";
    const int originX = pick(-60, 30), originY = pick(-60, 30);
    std::ostringstream view;
    view << "zoomview " << originX << " " << originY << " " << ratio << " " << pick(-20, 80) << " "
         << pick(-20, 80) << " " << pick(0, 400) << " " << pick(0, 400);
    return view.str();
  }

  std::string randomAction() {
    if (GetParam().zoomed && pick(0, 4) == 0) return zoomView();
    // The window's view changes between actions, or while an action presents its frames.
    if (pick(0, 5) == 0) return (pick(0, 1) ? "view " : "viewnext ") + view();
    switch (pick(0, 20)) {
      case 17:  // the selected shape removed, or cut
        return pick(0, 1) ? "delete" : "cut";
      case 18:  // a shape copied, then pasted once or twice
        return pick(0, 1) ? "copy; paste" : "paste; paste";
      case 19:
        return "undo";
      case 20:
        return "redo";
      case 13:
        return pick(0, 1) ? "arm" : "okmenu";
      case 14:
        return "showall";
      case 15:
        return "export";
      case 16:
        return "nodetext " + std::to_string(pick(-2, 60));
      case 0:
        return "size " + std::to_string(pick(std::max(1, width * 3 / 4), width * 11 / 10 + 1)) +
               " " + std::to_string(pick(std::max(1, height * 2 / 3), height * 11 / 10 + 1));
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
        return "node " + std::to_string(pick(0, pick(0, 1) ? 3 : kMaxNodes - 1));
      case 7:
      case 8:
      case 9: {
        std::string drag = "down " + nearAnchor();
        for (int i = pick(1, 6); i > 0; --i)
          drag += (pick(0, 3) ? "; move " : "; altmove ") + point();
        return drag + "; up " + point();
      }
      case 10:  // a handle of the current node, or anywhere; the view may change meanwhile
        return "down " + (pick(0, 1) ? nearHandle() : point()) +
               (pick(0, 1) ? "; view " + view() : "") + "; move " + point() + "; up " + point();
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
  if (GetParam().shapes > 100) {
    both("open " + storeFile(GetParam().shapes));
  } else if (int64_t{width} * height > 1'000'000) {
    // On canvases larger than a screen, laying the shapes by hand would repaint the whole canvas
    // in the reference editor some 400 times before the first checked step.
    both("open " + storeFile(GetParam().shapes, true));
  } else {
    both("size " + std::to_string(width) + " " + std::to_string(height));
    // Enough shapes that whole-store drawing takes its two-thread path.
    for (int i = 0; i < GetParam().shapes; ++i)
      both("add; drag " + point() + " " + point() + "; click " + point() + "; drag " + point() +
           " " + point() + "; ok");
  }
  for (int step = 0; step < GetParam().steps / kStepDivisor; ++step) {
    const std::string action = randomAction();
    both(action);
    ASSERT_TRUE(same()) << "step " << step << ": " << action;
  }
}

// Replays each list of steps side by side, checking both editors after every step.
void replayEach(const std::vector<std::vector<std::string>>& sessions) {
  for (const auto& steps : sessions) {
    SideBySide s;
    for (const std::string& step : steps) {
      s.both(step);
      const testing::AssertionResult same = s.same();
      if (!same) {
        ADD_FAILURE() << same.message() << " after " << step << ", in the session of "
                      << steps.front() << "; " << (steps.size() > 1 ? steps[1] : "");
        break;
      }
    }
  }
}

// Sessions that once presented a picture other than the full repaint, cut down to the steps
// that show it.
TEST(LayerFoundFaults, EveryPresentedPictureMatchesTheFullRepaint) {
  const std::vector<std::vector<std::string>> sessions = {
      // One pixel wide: every changed pixel was taken to lie in row 0, so the picture kept
      // the rows below as they were.
      {"size 1 2", "add", "down -7 -3", "move 8 12", "move 5 4"},
      {"size 1 9000", "add", "drag 4 3406 9 724", "click -9 4328"},
  };
  replayEach(sessions);
}

// A handle press draws circles that are not presented; a window that then comes to show more of
// the picture must show what was presented there, not the circles.
TEST(LayerViews, AWindowShowingMoreShowsOnlyWhatWasPresented) {
  const std::vector<std::vector<std::string>> sessions = {
      {"size 640 480", "view 0 0 321 321", "arm", "down 2147404837 357", "up 345 337", "ok",
       "down 597 415", "view 0 0 640 480"},
      // The circles drawn inside the held part, which then moves away and back.
      {"size 200 100", "view 0 0 200 100", "add; click 20 50; drag 100 50 130 20; ok",
       "down 100 50; up 100 50", "down 130 20", "view 150 0 200 100", "view 0 0 200 100"},
  };
  replayEach(sessions);
}

// A corner laid on a stored shape after a drag: the drag's markers over the shape's silver give
// way to the silver again, painted over the surface as it stands, and the picture shows it.
TEST(LayerInPlace, CornerLaidOnAShapeShowsItsSilverAgain) {
  SideBySide s;
  s.both(
      "size 200 100; add; click 10 50; click 190 50; ok; add; click 60 50;"
      "down 100 50; move 130 58; move 101 50; up 101 50");
  EXPECT_TRUE(s.same());
}

// Opening a drawing that differs only in a shape other than the selected one, with the same
// shape count, selection and canvas: the kept picture of the other shapes must not survive.
TEST(LayerAfterOpen, OtherShapesComeFromTheOpenedDrawing) {
  ScriptedEditor reference, fast;
  reference.forgetBetweenFrames();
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
    EXPECT_EQ(wholePicture(s->e.canvas).pixel(100, 20), kSilver) << "shape 0 as it was saved";
  }
  EXPECT_EQ(wholePicture(fast.e.canvas), wholePicture(reference.e.canvas));
}

INSTANTIATE_TEST_SUITE_P(Sessions, LayerEquivalence,
                         ::testing::Values(Session{1, 200, 150, 300}, Session{2, 200, 150, 300},
                                           Session{3, 200, 150, 300}, Session{4, 200, 150, 300},
                                           Session{5, 200, 150, 300}, Session{6, 200, 150, 300},
                                           // canvases larger than a screen
                                           Session{7, 2100, 1300, 30}, Session{8, 1300, 2100, 30}));

// The window zoomed out on screens of several scales: the view shows the reduction of the full
// repaint after every action, on a small canvas and on ones larger than a screen.
INSTANTIATE_TEST_SUITE_P(ZoomedOut, LayerEquivalence,
                         ::testing::Values(Session{201, 200, 150, 300, 70, false, true},
                                           Session{202, 200, 150, 300, 70, true, true},
                                           Session{203, 31, 15, 300, 70, false, true},
                                           Session{204, 2100, 1300, 30, 70, false, true},
                                           Session{205, 200, 150, 80, 1000, false, true}));

// Canvases where the pixel sets' rows, tiles and bands have their edge cases: one pixel wide or
// high, two pixels, odd sizes around the 16-pixel tile, and one of 4 M pixels, where whole-canvas
// work is split between two threads in bands of rows; presses far outside the canvas and at the
// int32 limits; the full store.
INSTANTIATE_TEST_SUITE_P(
    EdgeCanvases, LayerEquivalence,
    ::testing::Values(Session{101, 1, 1, 200, 70, true}, Session{102, 1, 4, 200},
                      Session{103, 1, 9000, 150, 70, true}, Session{104, 9000, 1, 150},
                      Session{105, 2, 700, 200, 70, true}, Session{106, 700, 2, 200},
                      Session{107, 17, 33, 300, 70, true}, Session{108, 31, 15, 300},
                      Session{109, 65, 47, 300, 70, true}, Session{110, 15, 17, 300},
                      Session{111, 200, 150, 80, 1000, true}, Session{112, 33, 17, 80, 1000},
                      Session{113, 2100, 2000, 25, 70, true}));

}  // namespace
}  // namespace sorine

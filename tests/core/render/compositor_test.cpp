// The compositor's promise, checked against plain painting: after each frame the surface is its
// background (white, every stored shape but the selected one in silver) with the frame's figures
// painted over it in order, whatever came before; drawing outside frames through the recording
// painter, and the kept silver laid over the surface as it stands, paint what plain painting
// paints; and each presentation gives the picture every pixel where it differs from the surface,
// within the areas it names. A compositor that forgot everything starts over as a new one.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "model/Drawing.h"
#include "render/Compositor.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

constexpr int kWidth = 70, kHeight = 50;

int between(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// A coordinate mostly on the surface or just beside it, now and then far away.
int32_t coordinate(std::mt19937& rng, int size) {
  if (between(rng, 0, 30) == 0) return between(rng, -100000, 100000);
  return between(rng, -15, size + 15);
}

TBItem randomNode(std::mt19937& rng) {
  TBItem n{};
  n.X = coordinate(rng, kWidth), n.Y = coordinate(rng, kHeight);
  n.H0X = coordinate(rng, kWidth), n.H0Y = coordinate(rng, kHeight);
  n.H1X = coordinate(rng, kWidth), n.H1Y = coordinate(rng, kHeight);
  return n;
}

// A few stored shapes; `seed` decides them.
void storeShapes(Drawing& drawing, unsigned seed) {
  std::mt19937 rng(seed);
  const int shapes = between(rng, 1, 6);
  for (int s = 0; s < shapes; ++s) {
    std::vector<TBItem> nodes;
    for (int k = between(rng, 1, 5); k > 0; --k) nodes.push_back(randomNode(rng));
    drawing.setShape(s, nodes);
  }
  drawing.setShapeCount(shapes);
}

// Figures of every kind in the colours frames use; the same seed draws the same figures.
void drawFigures(Painter& p, unsigned seed) {
  std::mt19937 rng(seed);
  const std::array<Rgb, 5> colours{kBlack, kSilver, kFuchsia, kWhite, kBlack};
  for (int k = between(rng, 0, 8); k > 0; --k) {
    p.setPenColor(colours[static_cast<size_t>(between(rng, 0, 4))]);
    p.setBrushColor(colours[static_cast<size_t>(between(rng, 0, 4))]);
    const int32_t x1 = coordinate(rng, kWidth), y1 = coordinate(rng, kHeight);
    const int32_t x2 = coordinate(rng, kWidth), y2 = coordinate(rng, kHeight);
    switch (between(rng, 0, 5)) {
      case 0:
        p.line(x1, y1, x2, y2);
        break;
      case 1: {
        std::vector<int32_t> xs, ys;
        for (int i = between(rng, 1, 20); i > 0; --i)
          xs.push_back(coordinate(rng, kWidth)), ys.push_back(coordinate(rng, kHeight));
        p.polyline(xs.data(), ys.data(), static_cast<int>(xs.size()));
        break;
      }
      case 2:
        p.rectangle(x1, y1, x2, y2);
        break;
      case 3:
        p.ellipse(x1, y1, x1 + between(rng, -9, 9), y1 + between(rng, -9, 9));
        break;
      case 4:
        p.fillRect(x1, y1, x2, y2);
        break;
      default: {  // a chain, whose segments the frame's painter takes from its sample cache
        std::vector<TBItem> nodes;
        for (int i = between(rng, 2, 4); i > 0; --i) nodes.push_back(randomNode(rng));
        drawChain(p, nodes, between(rng, 0, 1) == 1);
      }
    }
  }
}

// White with every stored shape but `selected` in silver.
Surface background(const Drawing& drawing, int selected) {
  Surface s(kWidth, kHeight);
  s.setPenColor(kSilver);
  drawStoredShapes(s, drawing, selected);
  return s;
}

class CompositorSession : public testing::TestWithParam<unsigned> {
 protected:
  CompositorSession() { compositor.takeRoom(Compositor::roomFor(kWidth, kHeight)); }

  // Presents the surface and checks the picture became it, changing only within the areas
  // named.
  void present(bool whole) {
    const Surface before = picture;
    const PixelSet& pending = compositor.pending(surface, whole);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pending.contains(static_cast<size_t>(y) * kWidth + x))
          picture.bits()[y * kWidth + x] = surface.bits()[y * kWidth + x];
    const std::span<const PixelRect> areas = compositor.presented({0, 0, kWidth, kHeight});
    ASSERT_TRUE(picture == surface) << "a pixel that differs was not pending";
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (picture.pixel(x, y) == before.pixel(x, y)) continue;
        bool named = false;
        for (const PixelRect& r : areas)
          named = named || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
        ASSERT_TRUE(named) << "pixel " << x << ", " << y << " changed outside the areas named";
      }
  }

  std::mt19937 rng{GetParam()};
  std::unique_ptr<Drawing> drawing = std::make_unique<Drawing>();
  Compositor compositor;
  Surface surface{kWidth, kHeight}, picture{kWidth, kHeight}, expected{kWidth, kHeight};
  Surface pen;  // the pen the frames start from and leave
  RecordedPainter painter;
};

TEST_P(CompositorSession, EveryStepPaintsWhatPlainPaintingPaints) {
  storeShapes(*drawing, GetParam());
  int selected = 0;
  present(true);
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    if (between(rng, 0, 9) == 0) selected = between(rng, -1, drawing->shapeCount());
    if (between(rng, 0, 19) == 0) storeShapes(*drawing, static_cast<unsigned>(rng()));
    if (between(rng, 0, 14) == 0) {
      // Everything forgotten, as by a compositor just made: the next frame and presentation
      // trust nothing kept, even with the surface and the shapes unchanged.
      compositor.forgetAll();
      const Compositor::Plan plan =
          compositor.plan(surface, *drawing, selected, true, Compositor::Start::AsItStands);
      ASSERT_EQ(plan.route, Compositor::Route::Whole);
      ASSERT_FALSE(plan.changesOnly);
    }
    const unsigned figures = static_cast<unsigned>(rng());
    switch (between(rng, 0, 5)) {
      case 0:  // drawn outside frames, on the surface as it stands
        painter.bind(surface, compositor.record());
        drawFigures(painter, figures);
        drawFigures(expected, figures);
        break;
      case 1:  // the kept silver over the surface as it stands, then figures over it
        if (compositor.plan(surface, *drawing, selected, true, Compositor::Start::AsItStands)
                .route != Compositor::Route::KeptInPlace)
          break;
        compositor.paintKeptOver(surface);
        {
          const Surface kept = background(*drawing, selected);
          for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
              if (kept.pixel(x, y) == kSilver) expected.bits()[y * kWidth + x] = pixelWord(kSilver);
        }
        painter.bind(surface, compositor.record());
        drawFigures(painter, figures);
        drawFigures(expected, figures);
        break;
      default: {  // a frame
        Painter& p = compositor.beginFrame(surface, pen, *drawing, selected);
        drawFigures(p, figures);
        compositor.finishFrame(surface, pen);
        expected = background(*drawing, selected);
        drawFigures(expected, figures);
      }
    }
    ASSERT_TRUE(surface == expected);
    if (between(rng, 0, 3) != 0) present(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CompositorSession, testing::Range(1u, 25u));

}  // namespace
}  // namespace sorine

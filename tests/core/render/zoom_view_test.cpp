// The image window's zoom: its levels, which canvas pixel each device pixel shows at every zoom
// on every screen scale and back, the reach of a press, the scroll offset that keeps the pixel
// under the pointer, and the ink rule of a zoomed-out view.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/Color.h"
#include "render/ZoomView.h"

namespace sorine {
namespace {

// The ladder as whole-number fractions, written out here: 2^k and 3 x 2^(k-1), 1/64 to 32.
struct Fraction {
  int64_t numerator, denominator;
};
const Fraction kFactors[] = {{1, 64}, {3, 128}, {1, 32}, {3, 64}, {1, 16}, {3, 32}, {1, 8}, {3, 16},
                             {1, 4},  {3, 8},   {1, 2},  {3, 4},  {1, 1},  {3, 2},  {2, 1}, {3, 1},
                             {4, 1},  {6, 1},   {8, 1},  {12, 1}, {16, 1}, {24, 1}, {32, 1}};
// Screen scales as quarters: 1, 1.25, 1.5, 2 and 3.
const int64_t kScaleQuarters[] = {4, 5, 6, 8, 12};

int64_t floorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t ceilDiv(int64_t a, int64_t b) {
  return -floorDiv(-a, b);
}

TEST(ZoomLevels, RunFromOneSixtyFourthToThirtyTwoInEvenSteps) {
  ASSERT_EQ(Zoom::kLevels, static_cast<int>(std::size(kFactors)));
  EXPECT_EQ(Zoom().factor(), 1.0);
  EXPECT_TRUE(Zoom().isActualSize());
  for (int level = 0; level < Zoom::kLevels; ++level) {
    const Fraction f = kFactors[level];
    EXPECT_EQ(Zoom::atLevel(level).factor(), static_cast<double>(f.numerator) / f.denominator);
    if (level > 0) {
      // Each step is x 1.5 or x 4/3.
      const double step = Zoom::atLevel(level).factor() / Zoom::atLevel(level - 1).factor();
      EXPECT_TRUE(step == 1.5 || step == 4.0 / 3) << "level " << level;
      EXPECT_EQ(Zoom::atLevel(level).out(), Zoom::atLevel(level - 1));
      EXPECT_EQ(Zoom::atLevel(level - 1).in(), Zoom::atLevel(level));
    }
  }
  EXPECT_EQ(Zoom::atLevel(0).out(), Zoom::atLevel(0));
  EXPECT_EQ(Zoom::atLevel(Zoom::kLevels - 1).in().factor(), 32.0);
  EXPECT_EQ(Zoom::atLevel(-5), Zoom::atLevel(0));
  EXPECT_EQ(Zoom::atLevel(99), Zoom::atLevel(Zoom::kLevels - 1));
}

TEST(ZoomLevels, ReadAsPercentages) {
  const std::pair<int, std::string> cases[] = {
      {12, "100%"}, {13, "150%"}, {22, "3200%"}, {11, "75%"}, {10, "50%"},
      {7, "18.8%"}, {6, "12.5%"}, {4, "6.3%"},   {2, "3.1%"}, {0, "1.6%"},
  };
  for (const auto& [level, text] : cases) EXPECT_EQ(Zoom::atLevel(level).percentText(), text);
}

TEST(ZoomLevels, FitTakesTheLargestLevelAtWhichTheCanvasFits) {
  struct Case {
    int64_t width, height;
    double viewWidth, viewHeight;
    double factor;
  };
  const Case cases[] = {
      {10000, 10000, 321, 321, 1.0 / 32},  // the image window at its first size
      {10000, 10000, 157, 157, 1.0 / 64},  // the smallest view the ladder fits it in
      {10000, 10000, 100, 100, 1.0 / 64},  // none fits: the smallest level
      {320, 320, 321, 321, 1},
      {321, 321, 321, 321, 1},
      {322, 321, 321, 321, 0.75},
      {100, 100, 321, 321, 3},
      {10, 10, 321, 321, 32},
      {800, 600, 321, 600, 0.375},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitZoom(c.width, c.height, c.viewWidth, c.viewHeight).factor(), c.factor)
        << c.width << " x " << c.height << " in " << c.viewWidth << " x " << c.viewHeight;
  EXPECT_EQ(zoomedLength(10000, Zoom::atLevel(2)), 313);  // 312.5, rounded up
  EXPECT_EQ(zoomedLength(321, Zoom()), 321);
  EXPECT_EQ(zoomedLength(321, Zoom::atLevel(13)), 482);
}

// The table of the mapping: at every zoom from 1/32 to 32 on every screen scale, device pixel d
// shows canvas pixel floor((d - origin) / (zoom x scale)); zoomed in, each canvas pixel's first
// device pixel shows it and the one before shows the pixel before; zoomed out, the device pixel
// that covers canvas pixel c is the one whose span holds it, and the spans lie end to end.
TEST(ZoomMapping, DevicePixelsShowTheCanvasPixelsWhoseAreaHoldsThemAndBack) {
  for (int level = 2; level < Zoom::kLevels; ++level) {
    for (const int64_t quarters : kScaleQuarters) {
      const Fraction f = kFactors[level];
      // ratio = n / d in whole numbers.
      const int64_t n = f.numerator * quarters, den = f.denominator * 4;
      for (const int64_t origin : {int64_t{0}, int64_t{7}, int64_t{-1234}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << f.numerator << "/" << f.denominator
                                        << ", scale " << quarters / 4.0 << ", origin " << origin);
        const ViewAxis axis = zoomedAxis(origin, Zoom::atLevel(level), quarters / 4.0);
        for (int64_t d = origin - 50; d < origin + 700; ++d) {
          const int64_t shows = floorDiv((d - origin) * den, n);
          ASSERT_EQ(canvasPixelAt(d, axis), shows) << "device " << d;
          const CanvasSpan span = canvasSpanOf(d, axis);
          ASSERT_EQ(span.first, shows);
          ASSERT_EQ(span.end, std::max(floorDiv((d + 1 - origin) * den, n), shows + 1));
        }
        for (int32_t c = -30; c < 400; ++c) {
          if (n >= den) {  // zoomed in or 1:1: c's first device pixel
            const int64_t first = origin + ceilDiv(int64_t{c} * n, den);
            ASSERT_EQ(firstDevicePixelOf(c, axis), first) << "canvas " << c;
            ASSERT_EQ(canvasPixelAt(first, axis), c);
            ASSERT_EQ(canvasPixelAt(first - 1, axis), c - 1);
          } else {  // zoomed out: the device pixel that covers c
            const int64_t d = origin + ceilDiv((int64_t{c} + 1) * n, den) - 1;
            const CanvasSpan span = canvasSpanOf(d, axis);
            ASSERT_TRUE(span.first <= c && c < span.end) << "canvas " << c << ", device " << d;
            ASSERT_EQ(canvasSpanOf(d + 1, axis).first, span.end);
          }
        }
      }
    }
  }
}

// At 100 % the zoom's axis is the screen's own: everything is as without a zoom.
TEST(ZoomMapping, AtOneHundredPercentIsTheScreensOwnMapping) {
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0, 1.1}) {
    const ViewAxis zoomed = zoomedAxis(17, Zoom(), scale);
    EXPECT_EQ(zoomed.ratio, scale);
    EXPECT_EQ(zoomed.origin, 17);
  }
  EXPECT_EQ(zoomedAxis(0, Zoom(), 0).ratio, 1.0);  // an unusable scale counts as 1
}

TEST(ZoomReach, IsAsManyScreenPixelsZoomedOutAndTheSameFromOneHundredPercentUp) {
  const std::tuple<int, int, int> cases[] = {
      // level, reach at 100 %, reach in canvas pixels
      {12, 2, 2}, {12, 3, 3}, {13, 2, 2}, {22, 3, 3}, {11, 2, 3}, {11, 3, 4},  {10, 2, 4},
      {10, 3, 6}, {8, 3, 12}, {4, 2, 32}, {2, 3, 96}, {1, 2, 86}, {0, 2, 128}, {0, 3, 192},
  };
  for (const auto& [level, reach, expected] : cases)
    EXPECT_EQ(reachAtZoom(reach, Zoom::atLevel(level)), expected) << "level " << level;
}

// A zoom about the pointer keeps the canvas pixel under it under it, on every screen scale,
// wherever the pointer is and however far the view is scrolled (on a scaled screen, where whole
// logical scroll steps can jump over it, under it or its neighbour device pixel); at the ends of
// the scroll range the nearest offset is taken.
TEST(ZoomAnchorTest, KeepsTheCanvasPixelUnderThePointer) {
  for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    for (int level = 0; level < Zoom::kLevels; ++level) {
      for (const int step : {-2, -1, 1, 2}) {
        const Zoom before = Zoom::atLevel(level), after = Zoom::atLevel(level + step);
        if (after == before) continue;
        for (const double pointer : {3.0, 50.5, 160.25, 317.0}) {
          for (const int scroll : {0, 41, 1000}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << before.percentText()
                                            << " to " << after.percentText() << ", pointer "
                                            << pointer << ", scroll " << scroll);
            const double viewport = 2;
            // Near the start the view cannot scroll far enough back (checked below).
            const double ideal = (pointer - viewport + scroll) / before.factor() * after.factor() -
                                 (pointer - viewport);
            if (ideal < after.factor() + 2) continue;
            const auto axisAt = [&](int s, Zoom z) {
              return zoomedAxis(devicePixelStart(viewport - s, scale), z, scale);
            };
            const int64_t device = devicePixelUnder(pointer, scale);
            const int32_t shown = canvasPixelAt(device, axisAt(scroll, before));
            const ZoomAnchor anchor{pointer, viewport, scroll, 1 << 24, scale};
            const int kept = scrollKeeping(anchor, before, after);
            // A scroll moves by whole logical pixels: on a screen of scale 1, and of a whole
            // scale at 100 % and above, by at most a canvas pixel; otherwise it may jump over
            // the device pixel under the pointer, and the pixel is then under its neighbour.
            const bool exact = scale == 1 || (scale == std::floor(scale) && after.factor() >= 1);
            const int64_t reach = exact ? 0 : 1;
            bool near = false;
            for (int64_t d = device - reach; d <= device + reach; ++d) {
              const CanvasSpan now = canvasSpanOf(d, axisAt(kept, after));
              near = near || (now.first <= shown && shown < now.end);
            }
            ASSERT_TRUE(near) << "showed " << shown << ", kept " << kept;
          }
        }
      }
    }
  }
  // Scrolled to the start or the end, a view cannot move past them.
  EXPECT_EQ(scrollKeeping({10, 2, 0, 500, 1}, Zoom(), Zoom::atLevel(10)), 0);
  EXPECT_EQ(scrollKeeping({300, 2, 0, 20, 1}, Zoom(), Zoom::atLevel(16)), 20);
}

TEST(ZoomInk, MarkersThenBlackThenSilverThenWhite) {
  const uint32_t white = pixelWord(kWhite), silver = pixelWord(kSilver), black = pixelWord(kBlack),
                 fuchsia = pixelWord(kFuchsia);
  const uint32_t order[] = {white, silver, black, fuchsia};
  for (size_t i = 0; i < std::size(order); ++i)
    for (size_t j = 0; j < std::size(order); ++j) {
      const uint32_t expected = order[std::max(i, j)];
      EXPECT_EQ(inkier(order[i], order[j]), expected) << i << ", " << j;
    }
  // Any colour but white shows over white, and a vivid one over a dark grey.
  EXPECT_EQ(inkier(white, pixelWord(0xFEFFFF)), pixelWord(0xFEFFFF));
  EXPECT_EQ(inkier(pixelWord(0x101010), pixelWord(0xFF0000)), pixelWord(0xFF0000));
  // Colours alike in both are ordered by their value, so no order of folding matters.
  EXPECT_EQ(inkier(pixelWord(0xFF0000), pixelWord(0x0000FF)), pixelWord(0xFF0000));
  EXPECT_EQ(inkier(pixelWord(0x0000FF), pixelWord(0xFF0000)), pixelWord(0xFF0000));
}

}  // namespace
}  // namespace sorine

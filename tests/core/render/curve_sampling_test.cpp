// Sampling of one segment: float parameter steps, extended-precision polynomial, truncation.

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "render/CurveSampling.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

using Pixel = std::pair<int32_t, int32_t>;

std::vector<Pixel> samplePixels(const TBItem& from, const TBItem& to) {
  std::vector<Pixel> pixels;
  forEachSample(SegmentPoints::between(from, to), [&](int i, int32_t x, int32_t y) {
    EXPECT_EQ(i, static_cast<int>(pixels.size()));
    pixels.emplace_back(x, y);
  });
  return pixels;
}

// t after 99 float steps of 1/99, and 1 - t.
constexpr float kLastT = 1.0f + 3.0f / (1 << 22);
constexpr float kLastS = -3.0f / (1 << 22);

TEST(CurveSampling, StepIsTheFloatNearestToOneNinetyNinth) {
  EXPECT_EQ(static_cast<double>(kSampleStep), 0.010101010091602802);
  EXPECT_EQ(static_cast<double>(kLastT), 1.0000007152557373);
}

struct EndCase {
  int p2x;      // x of the incoming handle of the end node
  float lastX;  // the last sample as a float
  Pixel lastPixel;
};

// P0 = P1 = (100, 100), P2 = (p2x, 200), P3 = (200, 200). The last sample is taken a hair past
// t = 1, so it overshoots P3 along the end direction: from a handle right of P3 it lands one
// pixel short of P3, from a handle left of it on P3.
TEST(CurveSampling, LastSampleOvershootsPastTheEndAnchor) {
  for (const EndCase& c :
       {EndCase{250, 199.99989f, {199, 200}}, EndCase{150, 200.00011f, {200, 200}}}) {
    SCOPED_TRACE(c.p2x);
    const TBItem from = node(100, 100, 0, 0, 100, 100);
    const TBItem to = node(200, 200, c.p2x, 200, 0, 0);
    const std::vector<Pixel> pixels = samplePixels(from, to);
    ASSERT_EQ(pixels.size(), 100u);
    EXPECT_EQ(pixels.front(), (Pixel{100, 100}));
    EXPECT_EQ(pixels.back(), c.lastPixel);

    const SegmentPoints p = SegmentPoints::between(from, to);
    EXPECT_EQ(bezierCoordinate(p.x0, p.x1, p.x2, p.x3, kLastT, kLastS), c.lastX);
    EXPECT_EQ(bezierCoordinate(p.y0, p.y1, p.y2, p.y3, kLastT, kLastS), 200.0f);
    EXPECT_EQ(bezierCoordinate(p.x0, p.x1, p.x2, p.x3, 0.0f, 1.0f), 100.0f);
  }
}

// With the handles on the thirds the curve runs x = x0 + L t, so a long straight segment shows
// the parameter of every sample: the last one is at 1 + 3 * 2^-22, which puts it 2.25 pixels
// beyond an end anchor 3 * 2^20 pixels away.
TEST(CurveSampling, ParameterAccumulatesInFloat) {
  const TBItem from = node(0, 0, 0, 0, 1 << 20, 0);
  const TBItem to = node(3 << 20, 0, 2 << 20, 0, 0, 0);
  const std::vector<Pixel> pixels = samplePixels(from, to);
  EXPECT_EQ(pixels.back(), (Pixel{(3 << 20) + 2, 0}));
  EXPECT_EQ(pixels[1], (Pixel{31775, 0})) << "3 * 2^20 * 0.010101010091602802 = 31775.03";
}

TEST(CurveSampling, PixelsComeFromTruncationTowardZero) {
  const std::pair<long double, int32_t> cases[] = {
      {-0.7L, 0},
      {-1.9L, -1},
      {1.9L, 1},
      {199.99989L, 199},
      {200.00011L, 200},
      {-2147483648.0L, INT32_MIN},
      {2147483647.9L, INT32_MAX},
      // Beyond int32 the pixel is clamped to the nearest end.
      {2147483648.0L, INT32_MAX},
      {1e30L, INT32_MAX},
      {-2147483649.0L, INT32_MIN},
      {-1e30L, INT32_MIN},
  };
  for (auto [value, pixel] : cases) EXPECT_EQ(truncToPixel(value), pixel) << value;
}

}  // namespace
}  // namespace sorine::test

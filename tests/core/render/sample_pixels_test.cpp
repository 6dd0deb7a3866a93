#include <gtest/gtest.h>

#include <random>

#include "render/CurveSampling.h"

namespace sorine {
namespace {

// The sampler's fast path must give exactly the pixels of the extended-precision definition:
// t stepped in floats, s = 1 - t in floats, the sum in extended precision rounded to float,
// truncated toward zero.
void expectDefinitionPixels(float p0, float p1, float p2, float p3) {
  std::array<int32_t, kSamplesPerSegment> fast;
  sampleCoordinate(p0, p1, p2, p3, fast);
  float t = 0.0f;
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    const float s = 1.0f - t;
    ASSERT_EQ(fast[i], truncToPixel(bezierCoordinate(p0, p1, p2, p3, t, s)))
        << "sample " << i << " of " << p0 << " " << p1 << " " << p2 << " " << p3;
    t = t + kSampleStep;
  }
}

TEST(SamplePixels, MatchTheDefinitionOnCanvasSizedCurves) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coordinate(-50, 1100);
  for (int i = 0; i < 200000; ++i)
    expectDefinitionPixels(coordinate(rng), coordinate(rng), coordinate(rng), coordinate(rng));
}

TEST(SamplePixels, MatchTheDefinitionAtAnyMagnitude) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  for (int i = 0; i < 20000; ++i)
    expectDefinitionPixels(static_cast<float>(any(rng)), static_cast<float>(any(rng)),
                           static_cast<float>(any(rng) >> (i % 31)),
                           static_cast<float>(any(rng) >> (i % 17)));
  // Sample 4 of this one rounds to a different float when summed in plain doubles.
  expectDefinitionPixels(19202948.0f, -4340764.0f, 14257506.0f, 24953862.0f);
  const float big = 2147483647.0f, small = -2147483648.0f;
  expectDefinitionPixels(big, big, big, big);
  expectDefinitionPixels(small, small, small, small);
  expectDefinitionPixels(small, big, small, big);
  expectDefinitionPixels(0, big, small, 0);
}

}  // namespace
}  // namespace sorine

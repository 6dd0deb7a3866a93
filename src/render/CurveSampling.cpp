#include "render/CurveSampling.h"

#include <cmath>

namespace sorine {

// Each sum is first formed in doubles from the precomputed weights. It lies far closer than
// `bound` to the extended-precision sum of the definition, so whenever the whole interval
// around it rounds to one float, that float is the sample. Only samples lying next to a float
// rounding boundary, or beyond the int32 range, take the extended-precision path. Built for
// AVX2 as well as the baseline, chosen at run time.
__attribute__((target_clones("avx2", "default"))) void sampleCoordinate(
    float p0, float p1, float p2, float p3, std::array<int32_t, kSamplesPerSegment>& out) {
  const SampleParameters& k = kSampleParameters;
  const double bound = (std::fabs(double{p0}) + 3 * std::fabs(double{p1}) +
                        3 * std::fabs(double{p2}) + std::fabs(double{p3})) *
                       0x1p-46;
  constexpr float kLargestSafe = 2147483520.0f;  // the largest float below 2^31
  bool allExact = true;
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    const double sum = p0 * k.w0[i] + p1 * k.w1[i] + p2 * k.w2[i] + p3 * k.w3[i];
    const float low = static_cast<float>(sum - bound);
    const float high = static_cast<float>(sum + bound);
    const bool exact = low == high && std::fabs(low) <= kLargestSafe;
    allExact &= exact;
    out[i] = static_cast<int32_t>(exact ? low : 0.0f);
  }
  if (allExact) return;
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    const double sum = p0 * k.w0[i] + p1 * k.w1[i] + p2 * k.w2[i] + p3 * k.w3[i];
    const float low = static_cast<float>(sum - bound);
    const float high = static_cast<float>(sum + bound);
    if (!(low == high && std::fabs(low) <= kLargestSafe))
      out[i] = truncToPixel(bezierCoordinate(p0, p1, p2, p3, k.t[i], k.s[i]));
  }
}

}  // namespace sorine

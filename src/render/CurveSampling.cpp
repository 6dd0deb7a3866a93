#include "render/CurveSampling.h"

#include <immintrin.h>

#include <cmath>

namespace sorine {

// Each sum is first formed in doubles from the precomputed weights. It lies far closer than
// `bound` to the extended-precision sum of the definition, so whenever the whole interval
// around it rounds to one float, that float is the sample. Only samples lying next to a float
// rounding boundary, or beyond the int32 range, take the extended-precision path.

namespace {

constexpr float kLargestSafe = 2147483520.0f;  // the largest float below 2^31

double boundOf(float p0, float p1, float p2, float p3) {
  return (std::fabs(double{p0}) + 3 * std::fabs(double{p1}) + 3 * std::fabs(double{p2}) +
          std::fabs(double{p3})) *
         0x1p-46;
}

// Four samples at a time; returns whether every sample was settled by the double sum.
__attribute__((target("avx2"))) bool sampleWithAvx2(float p0, float p1, float p2, float p3,
                                                    double bound, int32_t* out) {
  const SampleParameters& k = kSampleParameters;
  const __m256d c0 = _mm256_set1_pd(p0), c1 = _mm256_set1_pd(p1);
  const __m256d c2 = _mm256_set1_pd(p2), c3 = _mm256_set1_pd(p3);
  const __m256d margin = _mm256_set1_pd(bound);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const __m128 largest = _mm_set1_ps(kLargestSafe);
  __m128 settled = _mm_castsi128_ps(_mm_set1_epi32(-1));
  static_assert(kSamplesPerSegment % 4 == 0);
  for (int i = 0; i < kSamplesPerSegment; i += 4) {
    const __m256d sum =
        _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(c0, _mm256_loadu_pd(&k.w0[i])),
                                                  _mm256_mul_pd(c1, _mm256_loadu_pd(&k.w1[i]))),
                                    _mm256_mul_pd(c2, _mm256_loadu_pd(&k.w2[i]))),
                      _mm256_mul_pd(c3, _mm256_loadu_pd(&k.w3[i])));
    const __m128 low = _mm256_cvtpd_ps(_mm256_sub_pd(sum, margin));
    const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(sum, margin));
    const __m128 exact =
        _mm_and_ps(_mm_cmpeq_ps(low, high), _mm_cmple_ps(_mm_and_ps(low, magnitude), largest));
    settled = _mm_and_ps(settled, exact);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_cvttps_epi32(low));
  }
  return _mm_movemask_ps(settled) == 0xF;
}

}  // namespace

void sampleCoordinate(float p0, float p1, float p2, float p3,
                      std::array<int32_t, kSamplesPerSegment>& out) {
  const double bound = boundOf(p0, p1, p2, p3);
  if (__builtin_cpu_supports("avx2") && sampleWithAvx2(p0, p1, p2, p3, bound, out.data())) return;
  const SampleParameters& k = kSampleParameters;
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    const double sum = p0 * k.w0[i] + p1 * k.w1[i] + p2 * k.w2[i] + p3 * k.w3[i];
    const float low = static_cast<float>(sum - bound);
    const float high = static_cast<float>(sum + bound);
    out[i] = low == high && std::fabs(low) <= kLargestSafe
                 ? static_cast<int32_t>(low)
                 : truncToPixel(bezierCoordinate(p0, p1, p2, p3, k.t[i], k.s[i]));
  }
}

}  // namespace sorine

#pragma once
// Sampling of one cubic Bezier segment: 100 samples at t = 0, step, 2 step, ... with t, its
// step, s = 1 - t and each sampled coordinate in 32-bit floats, the polynomial in 80-bit
// extended precision. Pixels come from truncation toward zero.

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/Node.h"

namespace sorine {

inline constexpr int kSamplesPerSegment = 100;
// The float nearest to 1 / 99.
inline constexpr float kSampleStep = 1.0f / 99.0f;

// The control points of segment `from` -> `to`, converted to 32-bit floats.
struct SegmentPoints {
  float x0, y0, x1, y1, x2, y2, x3, y3;
  static SegmentPoints between(const TBItem& from, const TBItem& to) {
    return {static_cast<float>(from.X),   static_cast<float>(from.Y), static_cast<float>(from.H1X),
            static_cast<float>(from.H1Y), static_cast<float>(to.H0X), static_cast<float>(to.H0Y),
            static_cast<float>(to.X),     static_cast<float>(to.Y)};
  }
  // Equal points give equal samples.
  friend bool operator==(const SegmentPoints&, const SegmentPoints&) = default;
};

// ((p0 s) s) s + (((p1 3) t) s) s + (((p2 3) t) t) s + ((p3 t) t) t, summed left to right in
// extended precision, rounded to float: the definition of a sampled coordinate.
inline float bezierCoordinate(float p0, float p1, float p2, float p3, float t, float s) {
  const long double T = t, S = s;
  const long double sum = ((p0 * S) * S) * S + (((p1 * 3.0L) * T) * S) * S +
                          (((p2 * 3.0L) * T) * T) * S + ((p3 * T) * T) * T;
  return static_cast<float>(sum);
}

// Truncation toward zero to a pixel coordinate; values beyond int32 are clamped to its range
// (only drawing files with coordinates near the int32 limits produce them).
inline int32_t truncToPixel(long double v) {
  if (!(v > -2147483649.0L)) return INT32_MIN;  // also catches NaN
  if (v >= 2147483648.0L) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// truncToPixel of a whole number: the number clamped to the int32 range.
inline int32_t clampToPixel(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The parameter values of the samples, t stepped in floats exactly as the sampler does, with
// the four Bernstein weights of each in doubles.
struct SampleParameters {
  std::array<float, kSamplesPerSegment> t{}, s{};
  std::array<double, kSamplesPerSegment> w0{}, w1{}, w2{}, w3{};
};

constexpr SampleParameters makeSampleParameters() {
  SampleParameters p;
  float t = 0.0f;
  for (int i = 0; i < kSamplesPerSegment; ++i) {
    const float s = 1.0f - t;
    const long double T = t, S = s;
    p.t[i] = t, p.s[i] = s;
    p.w0[i] = static_cast<double>(S * S * S);
    p.w1[i] = static_cast<double>(3.0L * T * S * S);
    p.w2[i] = static_cast<double>(3.0L * T * T * S);
    p.w3[i] = static_cast<double>(T * T * T);
    t = t + kSampleStep;
  }
  return p;
}

inline constexpr SampleParameters kSampleParameters = makeSampleParameters();

// The 100 sample pixels of one coordinate, exactly as bezierCoordinate and truncToPixel give
// them, but mostly without extended precision (see CurveSampling.cpp).
void sampleCoordinate(float p0, float p1, float p2, float p3,
                      std::array<int32_t, kSamplesPerSegment>& out);

// The pixels of the 100 samples of a segment, in order.
struct SegmentSamples {
  std::array<int32_t, kSamplesPerSegment> x, y;
};

inline void sampleSegment(const SegmentPoints& p, SegmentSamples& out) {
  sampleCoordinate(p.x0, p.x1, p.x2, p.x3, out.x);
  sampleCoordinate(p.y0, p.y1, p.y2, p.y3, out.y);
}

// Calls visit(i, px, py) for the 100 samples of the segment, in order.
template <class Visit>
void forEachSample(const SegmentPoints& p, Visit&& visit) {
  SegmentSamples samples;
  sampleSegment(p, samples);
  for (int i = 0; i < kSamplesPerSegment; ++i) visit(i, samples.x[i], samples.y[i]);
}

}  // namespace sorine

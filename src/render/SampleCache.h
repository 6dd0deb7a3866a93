#pragma once
// The samples of the segments drawn lately, by control points. A step of a drag draws the same
// chain as the step before with one or two segments moved: sampling every segment again would
// cost more than painting the pixels that changed.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/CurveSampling.h"
#include "render/SurfaceLog.h"

namespace sorine {

class SampleCache {
 public:
  struct Entry {
    SegmentPoints points;
    SegmentSamples samples;
    PointBounds bounds;                                                          // of the samples
    std::array<PointBounds, SurfaceLog::groupCount(kSamplesPerSegment)> groups;  // of their lines
    bool filled = false;
  };

  SampleCache() : entries_(kEntries) {}

  // Keeps no samples, as a cache just made.
  void forget() {
    for (Entry& e : entries_) e.filled = false;
  }

  // The samples of the segment on `points`, sampled now unless kept from an earlier call.
  const Entry& find(const SegmentPoints& points) {
    Entry& e = entries_[slotOf(points)];
    if (!e.filled || !(e.points == points)) {
      e.points = points;
      sampleSegment(points, e.samples);
      SurfaceLog::groupBoxes(e.samples.x.data(), e.samples.y.data(), kSamplesPerSegment,
                             e.groups.data());
      // The groups hold every sample between them.
      e.bounds = e.groups[0];
      for (const PointBounds& g : e.groups) e.bounds = e.bounds.with(g);
      e.filled = true;
    }
    return e;
  }

 private:
  // A chain holds at most 49 segments; a frame draws it once or twice over.
  static constexpr size_t kEntries = 256;

  static size_t slotOf(const SegmentPoints& p) {
    uint64_t words[4];
    static_assert(sizeof words == sizeof p);
    std::memcpy(words, &p, sizeof p);
    uint64_t h = 0;
    for (const uint64_t w : words) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 56) % kEntries;
  }

  std::vector<Entry> entries_;
};

}  // namespace sorine

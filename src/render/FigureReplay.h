#pragma once
// Recorded figures drawn again in the ways a frame needs: marked in a set of pixels (which
// pixels they touch), painted on a set's pixels only, or painted in the kept picture's silver.
// Each follows exactly the pixels the figure painted (the same drawing rules).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/PixelRect.h"
#include "render/PixelSet.h"
#include "render/Surface.h"
#include "render/SurfaceLog.h"

namespace sorine {

// Adds the pixels that figures [from, to) of `log` touch to `set` (sized as the surface).
void markFigures(const SurfaceLog& log, size_t from, size_t to, PixelSet& set);
// Adds to `set` the pixels of the lines of polyline figure i of `log` that are not the same
// line in polyline figure j of `other` (of as many points); returns the area they lie in.
PixelRect markChangedLines(const SurfaceLog& log, size_t i, const SurfaceLog& other, size_t j,
                           PixelSet& set);
// Paints every figure of `log` again on `target`, in order, on the pixels of `set` only;
// figures painted over the kept picture take silver where `silverMask` has a bit.
void repaintWithin(Surface& target, const SurfaceLog& log, const PixelSet& set,
                   const uint64_t* silverMask);
// Paints silver where `silverMask` has a bit, on the pixels the figures of `log` touched, and
// records those figures again as painted so (`scratch` holds points meanwhile): what painting
// the kept picture over the surface changes, when the surface is its background and `log`.
void paintKeptOverFigures(Surface& target, SurfaceLog& log, const uint64_t* silverMask,
                          uint32_t silverWord, std::vector<int32_t>& scratch);

}  // namespace sorine

/*
 * Keeps one bit a pixel for the shapes other than the selected one and paints silver or white from
 * those bits. Callers ask matches() first and call renew() when it says no, because
 * paintBackground() reads the mask without checking its key.
 */
#include "render/ShapeLayer.h"

#include <algorithm>

#include "render/CurveDrawing.h"
#include "render/PixelMask.h"
#include "render/PixelSet.h"

namespace sorine {

ShapeLayer::Key ShapeLayer::keyOf(const Surface& target, const Drawing& drawing, int selected) {
  return {selected, drawing.shapeCount(), target.width(), target.height(),
          drawing.revisionOutside(selected)};
}

bool ShapeLayer::matches(const Surface& target, const Drawing& drawing, int selected) const {
  return valid_ && keyOf(target, drawing, selected) == key_;
}

ShapeLayer::Mask ShapeLayer::maskFor(int width, int height) {
  Mask mask;
  // Rounded up to whole 64-bit words: 100 x 3 pixels need (300 + 63) / 64 = 5.
  mask.reserve((static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) + 63) / 64);
  return mask;
}

void ShapeLayer::renew(Surface& target, const Drawing& drawing, int selected) {
  valid_ = false;  // until the kept picture is whole
  coveredPixels(target.width(), target.height(), drawing, selected, covered_);
  key_ = keyOf(target, drawing, selected);
  valid_ = true;
  paintBackground(target);
}

void ShapeLayer::paintBackground(Surface& target) const {
  target.fillFromMask(covered_.data(), kSilverWord, kWhiteWord);
}

void ShapeLayer::paintBackground(Surface& target, const PixelSet& set) const {
  if (set.all()) return paintBackground(target);
  uint32_t* px = target.bits();
  // A member indexes target and mask alike, so both must have the same size.
  for (const uint32_t i : set.members())
    px[i] = maskPixel(covered_.data(), i, kSilverWord, kWhiteWord);
}

}  // namespace sorine

#include "render/ShapeLayer.h"

#include <algorithm>

#include "render/CurveDrawing.h"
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
  mask.reserve((static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) + 63) / 64);
  return mask;
}

void ShapeLayer::renew(Surface& target, const Drawing& drawing, int selected) {
  target.startLog();
  target.setBrushColor(kWhite);
  target.setPenColor(kSilver);
  valid_ = false;  // until the kept picture is whole
  coveredPixels(target, drawing, selected, covered_);
  key_ = keyOf(target, drawing, selected);
  valid_ = true;
  paintBackground(target);
}

void ShapeLayer::paintBackground(Surface& target, const PixelSet* set) const {
  target.fillFromMask(covered_.data(), kSilverWord, kWhiteWord, set);
  if (!set || set->all()) {
    target.startLog();
    target.log()->startFromBackground();
  }
}

}  // namespace sorine

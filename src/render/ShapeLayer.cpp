#include "render/ShapeLayer.h"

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

void ShapeLayer::renew(Surface& target, const Drawing& drawing, int selected) {
  target.startLog();
  target.setBrushColor(kWhite);
  target.setPenColor(kSilver);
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

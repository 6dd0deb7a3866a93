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
  target.fillRect(0, 0, target.width(), target.height());
  target.setPenColor(kSilver);
  drawStoredShapes(target, drawing, selected);
  const size_t n = static_cast<size_t>(target.width()) * target.height();
  covered_.assign((n + 63) / 64, 0);
  const uint32_t* px = target.bits();
  for (size_t i = 0; i < n; ++i)
    covered_[i >> 6] |= static_cast<uint64_t>(px[i] == kSilverWord) << (i & 63);
  key_ = keyOf(target, drawing, selected);
  valid_ = true;
  target.log()->startFromBackground();
}

void ShapeLayer::paintBackground(Surface& target, const PixelSet* set) const {
  target.fillFromMask(covered_.data(), kSilverWord, kWhiteWord, set);
  if (!set || set->all()) {
    target.startLog();
    target.log()->startFromBackground();
  }
}

}  // namespace sorine

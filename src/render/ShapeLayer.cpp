#include "render/ShapeLayer.h"

#include "render/Color.h"
#include "render/CurveDrawing.h"

namespace sorine {

namespace {

constexpr uint32_t kSilverWord = 0xFF000000u | kSilver;
constexpr uint32_t kWhiteWord = 0xFF000000u | kWhite;

// The selected slot in silver, where AllBezieG draws it: slots 0 .. ShapeCount.
void drawSelectedSilver(Surface& target, const Drawing& drawing, int selected) {
  target.setPenColor(kSilver);
  if (selected >= 0 && selected <= drawing.shapeCount())
    drawChain(target, drawing.nodes(selected), false);
}

}  // namespace

ShapeLayer::Key ShapeLayer::keyOf(const Surface& target, const Drawing& drawing, int selected) {
  return {selected, drawing.shapeCount(), target.width(), target.height(),
          drawing.revisionOutside(selected)};
}

void ShapeLayer::renew(Surface& target, const Drawing& drawing, const Key& key) {
  target.setBrushColor(kWhite);
  target.fillRect(0, 0, target.width(), target.height());
  target.setPenColor(kSilver);
  drawStoredShapes(target, drawing, key.selected);
  const size_t n = static_cast<size_t>(target.width()) * target.height();
  covered_.assign((n + 63) / 64, 0);
  const uint32_t* px = target.bits();
  for (size_t i = 0; i < n; ++i)
    covered_[i >> 6] |= static_cast<uint64_t>(px[i] == kSilverWord) << (i & 63);
  key_ = key;
  valid_ = true;
  SurfaceLog* log = target.log();
  log->caughtUp(SurfaceLog::kRestore);
  log->markChanged(SurfaceLog::kPresent);
}

void ShapeLayer::repaintChanged(Surface& target, const PixelSource& source) {
  SurfaceLog& log = *target.log();
  target.setSource(&source);
  if (log.overflowed(SurfaceLog::kRestore)) {
    target.fillFromSource();
    log.markChanged(SurfaceLog::kPresent);
  } else {
    target.repaint(log, log.from(SurfaceLog::kRestore), log.end());
    log.rewind(SurfaceLog::kPresent, log.from(SurfaceLog::kRestore));
  }
  target.setSource(nullptr);
}

void ShapeLayer::clearAndDrawSilver(Surface& target, const Drawing& drawing, int selected) {
  target.startLog();
  const Key key = keyOf(target, drawing, selected);
  if (!valid_ || key != key_) {
    renew(target, drawing, key);
  } else {
    const PixelSource kept{PixelSource::Kind::FromMask, nullptr, covered_.data(), kSilverWord,
                           kWhiteWord};
    repaintChanged(target, kept);
    target.log()->caughtUp(SurfaceLog::kRestore);
  }
  target.setBrushColor(kWhite);
  drawSelectedSilver(target, drawing, selected);
}

bool ShapeLayer::overlaySilver(Surface& target, const Drawing& drawing, int selected) {
  if (!valid_ || keyOf(target, drawing, selected) != key_ || !target.log()) return false;
  // Only pixels painted since the surface last showed the kept picture can lack its silver.
  const PixelSource kept{PixelSource::Kind::OverMask, nullptr, covered_.data(), kSilverWord, 0};
  repaintChanged(target, kept);
  drawSelectedSilver(target, drawing, selected);
  return true;
}

}  // namespace sorine

#include "render/ShapeLayer.h"

#include "render/Color.h"
#include "render/CurveDrawing.h"

namespace sorine {

namespace {

// The selected slot in silver, where AllBezieG draws it: slots 0 .. ShapeCount.
void drawSelectedSilver(Surface& target, const Drawing& drawing, int selected) {
  target.setPenColor(kSilver);
  if (selected >= 0 && selected <= drawing.shapeCount())
    drawChain(target, drawing.nodes(selected), false);
}

}  // namespace

void ShapeLayer::update(const Surface& target, const Drawing& drawing, int selected,
                        Surface& scratch) {
  const Key key{selected, drawing.shapeCount(), target.width(), target.height(),
                drawing.revisionOutside(selected)};
  if (valid_ && key == key_) return;
  if (layer_.width() != key.width || layer_.height() != key.height) {
    layer_ = Surface(key.width, key.height);
  } else {
    layer_.setBrushColor(kWhite);
    layer_.fillRect(0, 0, key.width, key.height);
  }
  layer_.setPenColor(kSilver);
  drawStoredShapes(layer_, drawing, key.selected, scratch);
  key_ = key;
  valid_ = true;
}

void ShapeLayer::clearAndDrawSilver(Surface& target, const Drawing& drawing, int selected,
                                    Surface& scratch) {
  update(target, drawing, selected, scratch);
  target.copyFrom(layer_, layer_.width(), layer_.height());
  target.setBrushColor(kWhite);
  drawSelectedSilver(target, drawing, selected);
}

void ShapeLayer::overlaySilver(Surface& target, const Drawing& drawing, int selected,
                               Surface& scratch) {
  update(target, drawing, selected, scratch);
  target.overlay(layer_, kSilver);
  drawSelectedSilver(target, drawing, selected);
}

}  // namespace sorine

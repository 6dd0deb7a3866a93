#include "render/ShapeLayer.h"

#include <algorithm>

#include "model/Editor.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"

namespace sorine {

namespace {

// AllBezieG draws slots 0 .. ShapeCount, never past the store; none for a negative counter.
int lastDrawnSlot(const Editor& e) {
  return std::min(e.ShapeCount, kMaxShapes - 1);
}

// The selected slot in silver, where AllBezieG draws it.
void drawSelectedSilver(Editor& e) {
  const int s = e.selectedShape();
  e.DrawBitmap.setPenColor(kSilver);
  if (s >= 0 && s <= lastDrawnSlot(e)) drawStoredShape(e.DrawBitmap, e, s);
}

}  // namespace

ShapeLayer::Key ShapeLayer::keyOf(const Editor& e) {
  return {e.selectedShape(), e.ShapeCount, e.DrawBitmap.width(), e.DrawBitmap.height(),
          e.storeRevision};
}

void ShapeLayer::update(Editor& e) {
  const Key key = keyOf(e);
  if (valid_ && key == key_) return;
  if (layer_.width() != key.width || layer_.height() != key.height) {
    layer_ = Surface(key.width, key.height);
  } else {
    layer_.setBrushColor(kWhite);
    layer_.fillRect(0, 0, key.width, key.height);
  }
  layer_.setPenColor(kSilver);
  drawStoredShapes(layer_, e, key.selected, e.drawingScratch);
  key_ = key;
  valid_ = true;
}

void ShapeLayer::clearAndDrawSilver(Editor& e) {
  update(e);
  e.DrawBitmap.copyFrom(layer_, layer_.width(), layer_.height());
  e.DrawBitmap.setBrushColor(kWhite);
  drawSelectedSilver(e);
}

void ShapeLayer::overlaySilver(Editor& e) {
  update(e);
  e.DrawBitmap.overlay(layer_, kSilver);
  drawSelectedSilver(e);
}

void clearAndDrawShapesSilver(Editor& e) {
  if (e.fullRepaint) {
    clearSurface(e);
    AllBezieG(e);
  } else {
    e.shapeLayer.clearAndDrawSilver(e);
  }
}

void redrawShapesSilver(Editor& e) {
  if (e.fullRepaint) {
    AllBezieG(e);
  } else {
    e.shapeLayer.overlaySilver(e);
  }
}

}  // namespace sorine

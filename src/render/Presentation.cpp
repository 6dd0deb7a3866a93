/*
 * Fills the drawing surface white, leaving its brush white, and copies the finished surface to the
 * picture before the host presents it.
 */
#include "render/Presentation.h"

namespace sorine {

void clearSurface(Editor& e) {
  e.DrawBitmap.setBrushColor(kWhite);
  e.DrawBitmap.fillRect(0, 0, e.DrawBitmap.width(), e.DrawBitmap.height());
}

void clearToImageSize(Editor& e) {
  e.DrawBitmap.setBrushColor(kWhite);
  e.DrawBitmap.fillRect(0, 0, e.Image1Width, e.Image1Height);
}

void scflash(Editor& e) {
  e.Picture.copyFrom(e.DrawBitmap, e.DrawBitmap.width(), e.DrawBitmap.height());
  e.host().presentNow();
}

}  // namespace sorine

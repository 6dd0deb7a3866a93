#pragma once
// The clear step that starts every repaint, and the presentation that copies the finished
// surface onto the image control's picture.

#include "model/Editor.h"

namespace sorine {

// Brush white, then fill (0, 0) to the surface's own width and height.
void clearSurface(Editor& e);
// Brush white, then fill (0, 0) to the image control's width and height: only differs from
// clearSurface after a canvas size change that failed half-way.
void clearToImageSize(Editor& e);
// Copies the whole surface onto the picture at (0, 0) and has it repainted at once.
void scflash(Editor& e);

}  // namespace sorine

#pragma once
// The bitmap export (SpeedButton10Click, SaveAs1Click and the exit dialog).

#include "model/Editor.h"

namespace sorine {

FileDialogSettings bitmapSaveDialog();

// Renders every shape in black on white over the image control's area and presents it; then,
// only while the image window is visible, asks for a name (one without an extension gets ".bmp")
// and writes the picture as a 24-bit BMP file. A file that cannot be written throws Error.
void bsave(Editor& e);

}  // namespace sorine

#pragma once
// The bitmap export (SpeedButton10Click, SaveAs1Click, the exit dialog and sorine-export).

#include <string>

#include "editor/Editor.h"

namespace sorine {

FileDialogSettings bitmapSaveDialog();

// Renders every shape in black on white over the image control's area and presents it.
void showExportPicture(Editor& e);
// Writes the image control's picture to `path` as a 24-bit BMP file. Throws Error when the file
// cannot be written.
void writePicture(Editor& e, const std::string& path);
// Both: the exported picture of the drawing, written to `path`.
void exportBitmap(Editor& e, const std::string& path);

// The command: renders and presents the export picture; then, only while the image window is
// visible, asks for a name (one without an extension gets ".bmp") and writes the picture there.
void bsave(Editor& e);

}  // namespace sorine

#pragma once
// The bitmap export (SpeedButton10Click, SaveAs1Click, the exit dialog and sorine-export).

#include <string>

#include "editor/Editor.h"
#include "editor/Frames.h"
#include "model/Result.h"

namespace sorine {

inline constexpr const char* kImageWindowHiddenMessage =
    "イメージウインドゥが表示されていないので、ビットマップは保存しませんでした。";

inline constexpr const char* kExportMemoryMessage =
    "ビットマップを書き出すにはメモリーが足りません。";

FileDialogSettings bitmapSaveDialog();

// Renders every shape in black on white over the image control's area and presents it. The
// canvas keeps every buffer this needs; the render's own spare buffers fall back to slower
// drawing without them, so a lack of memory changes nothing.
void showExportPicture(const FrameView& view, Screen screen);
// Writes the image control's picture to `path` as a 24-bit BMP file. Throws Error when the file
// cannot be written, also for a lack of memory.
void writePicture(const Canvas& canvas, EditorHost& host, const std::string& path);
// Both: the exported picture of the drawing, written to `path`.
void exportBitmap(const FrameView& view, Screen screen, const std::string& path);

// The command: renders and presents the export picture; then, while the image window is visible,
// asks for a name (one without an extension gets ".bmp") and writes the picture there. With the
// image window hidden it asks nothing, writes nothing and is refused with
// kImageWindowHiddenMessage, so that the user knows no file was written.
Outcome bsave(Editor& e);

}  // namespace sorine

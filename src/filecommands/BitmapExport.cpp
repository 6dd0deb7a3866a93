/*
 * Draws the drawing as a black and white picture and writes that picture to a bitmap file, turning
 * a lack of memory into an Error with a message for the user. Rendering must come before writing,
 * because writePicture reads the picture that the presented frame was copied to.
 */
#include "filecommands/BitmapExport.h"

#include <new>

#include "editor/Frames.h"
#include "editor/LongWork.h"
#include "files/BmpFile.h"
#include "files/FileNames.h"
#include "model/Error.h"
#include "model/Quoted.h"

namespace sorine {

FileDialogSettings bitmapSaveDialog() {
  return {"bitmap形式で保存", "bmp", "NewImg.bmp", "windows bitmap(*.bmp)|*.bmp"};
}

void showExportPicture(const FrameView& view, Screen screen) {
  showFrame(view, screen, frames::allBlack(Frame::Clear::ImageArea));
}

void writePicture(const Canvas& canvas, EditorHost& host, const std::string& path) {
  // Declared outside the try, so the busy pointer also ends when the write throws.
  const LongWork work(host, isLargeArea(canvas.imageWidth(), canvas.imageHeight()));
  try {
    writeBmpFile(path, canvas.pictureRows());
  } catch (const std::bad_alloc&) {
    throw Error(inQuotes(path) + "を書き出すにはメモリーが足りません。");
  }
}

void showExportPictureOrFail(const FrameView& view, Screen screen) {
  try {
    showExportPicture(view, screen);
  } catch (const std::bad_alloc&) {
    throw Error(kExportMemoryMessage);
  }
}

void exportBitmap(const FrameView& view, Screen screen, const std::string& path) {
  showExportPictureOrFail(view, screen);
  writePicture(screen.canvas, screen.host, path);
}

Outcome bsave(Editor& e) {
  // The picture is rendered before the window check and the dialog, so it stays on the canvas even
  // when the command is refused or no name is given.
  showExportPictureOrFail(e.frameView(), e.screen());
  const FileDialogSettings settings = bitmapSaveDialog();
  if (!e.host().imageWindowVisible()) return Outcome::refused(kImageWindowHiddenMessage);
  const auto name = e.host().askSaveFileName(settings);
  if (name) writePicture(e.canvas, e.host(), withDefaultExtension(*name, settings.DefaultExt));
  return Outcome::done();
}

}  // namespace sorine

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

void showExportPicture(Editor& e) {
  showFrame(e, frames::allBlack(Frame::Clear::ImageArea));
}

void writePicture(Editor& e, const std::string& path) {
  const LongWork work(e, isLargeArea(e.canvas.imageWidth(), e.canvas.imageHeight()));
  try {
    writeBmpFile(path, e.canvas.pictureRows());
  } catch (const std::bad_alloc&) {
    throw Error(inQuotes(path) + "を書き出すにはメモリーが足りません。");
  }
}

void showExportPictureOrFail(Editor& e) {
  try {
    showExportPicture(e);
  } catch (const std::bad_alloc&) {
    throw Error(kExportMemoryMessage);
  }
}

void exportBitmap(Editor& e, const std::string& path) {
  showExportPictureOrFail(e);
  writePicture(e, path);
}

Outcome bsave(Editor& e) {
  showExportPictureOrFail(e);
  const FileDialogSettings settings = bitmapSaveDialog();
  if (!e.host().imageWindowVisible()) return Outcome::refused(kImageWindowHiddenMessage);
  const auto name = e.host().askSaveFileName(settings);
  if (name) writePicture(e, withDefaultExtension(*name, settings.DefaultExt));
  return Outcome::done();
}

}  // namespace sorine

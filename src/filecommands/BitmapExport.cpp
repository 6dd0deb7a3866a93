#include "filecommands/BitmapExport.h"

#include "editor/Frames.h"
#include "editor/LongWork.h"
#include "files/BmpFile.h"
#include "files/FileNames.h"

namespace sorine {

FileDialogSettings bitmapSaveDialog() {
  return {"bitmap形式で保存", "bmp", "NewImg.bmp", "windows bitmap(*.bmp)|*.bmp"};
}

void showExportPicture(Editor& e) {
  showFrame(e, frames::allBlack(Frame::Clear::ImageArea));
}

void writePicture(Editor& e, const std::string& path) {
  const Surface& picture = e.canvas.picture();
  const LongWork work(e, isLargeArea(picture.width(), picture.height()));
  writeBmpFile(path, picture);
}

void exportBitmap(Editor& e, const std::string& path) {
  showExportPicture(e);
  writePicture(e, path);
}

Outcome bsave(Editor& e) {
  showExportPicture(e);
  const FileDialogSettings settings = bitmapSaveDialog();
  if (!e.host().imageWindowVisible()) return Outcome::refused(kImageWindowHiddenMessage);
  const auto name = e.host().askSaveFileName(settings);
  if (name) writePicture(e, withDefaultExtension(*name, settings.DefaultExt));
  return Outcome::done();
}

}  // namespace sorine

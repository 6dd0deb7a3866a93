#include "filecommands/BitmapExport.h"

#include "editor/Frames.h"
#include "files/BmpFile.h"
#include "files/FileNames.h"

namespace sorine {

FileDialogSettings bitmapSaveDialog() {
  return {"bitmap形式で保存", "bmp", "NewImg.bmp", "windows bitmap(*.bmp)|*.bmp"};
}

void showExportPicture(Editor& e) {
  showFrame(e, frames::allBlack(Frame::Clear::ImageArea));
}

void writePicture(const Editor& e, const std::string& path) {
  writeBmpFile(path, e.canvas.picture());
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

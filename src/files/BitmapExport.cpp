#include "files/BitmapExport.h"

#include "files/BmpFile.h"
#include "files/FileNames.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"

namespace sorine {

FileDialogSettings bitmapSaveDialog() {
  return {"bitmap形式で保存", "bmp", "NewImg.bmp", "windows bitmap(*.bmp)|*.bmp"};
}

void bsave(Editor& e) {
  clearToImageSize(e);
  AllBeziePut(e);
  scflash(e);
  const FileDialogSettings settings = bitmapSaveDialog();
  if (!e.host().imageWindowVisible()) return;
  const auto name = e.host().askSaveFileName(settings);
  if (!name) return;
  writeBmpFile(withDefaultExtension(*name, settings.DefaultExt), e.Picture);
}

}  // namespace sorine

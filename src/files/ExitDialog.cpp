#include "files/ExitDialog.h"

#include "files/BitmapExport.h"
#include "files/DrawingCommands.h"

namespace sorine {

void exitButton1Click(Editor& e) {
  if (e.ListBox1.count() == 0) return;
  if (e.Form5.ItemIndex == kExitSaveDrawingItem) dsave(e);
  if (e.Form5.ItemIndex == kExitExportBitmapItem) bsave(e);
}

}  // namespace sorine

#include "filecommands/ExitDialog.h"

#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"

namespace sorine {

Outcome exitButton1Click(Editor& e) {
  if (e.controls.ListBox1.count() == 0) return Outcome::done();
  if (e.controls.Form5.ItemIndex == kExitSaveDrawingItem) dsave(e, e.host());
  if (e.controls.Form5.ItemIndex == kExitExportBitmapItem) return bsave(e);
  return Outcome::done();
}

}  // namespace sorine

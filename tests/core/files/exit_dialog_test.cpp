// The exit dialog's "実行": which save runs for which choice.

#include "filecommands/ExitDialog.h"

#include <gtest/gtest.h>

#include "filecommands/BitmapExport.h"
#include "files/FilesFixture.h"
#include "model/Error.h"

namespace sorine::test {
namespace {

// An export with the image window hidden writes nothing and comes back refused, so that the
// window keeps the dialog open and says why.
TEST(ExitDialog, RunSavesAsChosenOnlyWhenShapesAreListed) {
  struct Case {
    int item;
    int shapes;
    bool imageShown;
    const char* dialogTitle;  // nullptr: no file dialog at all
    const char* written;      // nullptr: no file
    const char* refusal;      // nullptr: done
  };
  const Case cases[] = {
      {kExitSaveDrawingItem, 2, true, "曲線データの保存", "out.srn", nullptr},
      {kExitExportBitmapItem, 2, true, "bitmap形式で保存", "out.bmp", nullptr},
      {kExitSaveDrawingItem, 0, true, nullptr, nullptr, nullptr},
      {kExitExportBitmapItem, 0, true, nullptr, nullptr, nullptr},
      {kExitSaveDrawingItem, 2, false, "曲線データの保存", "out.srn", nullptr},
      {kExitExportBitmapItem, 2, false, nullptr, nullptr, kImageWindowHiddenMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.item << ", shapes " << c.shapes
                                      << (c.imageShown ? ", image shown" : ", image hidden"));
    TempDir dir;
    RecordingHost host;
    host.imageVisible = c.imageShown;
    host.saveAnswer = dir.file("out");
    const auto e = Editor::create();
    e->attachedHost = &host;
    sizeCanvasOf(*e, 50, 40);
    for (int i = 0; i < c.shapes; ++i) putShape(*e, i, 3);
    e->controls.Form5.ItemIndex = c.item;

    const Outcome outcome = exitButton1Click(*e);
    EXPECT_EQ(outcome.message(), c.refusal ? c.refusal : "");
    EXPECT_EQ(outcome.isDone(), c.refusal == nullptr);
    EXPECT_EQ(host.saveDialogs.size(), c.dialogTitle ? 1u : 0u);
    if (c.dialogTitle && !host.saveDialogs.empty()) {
      EXPECT_EQ(host.saveDialogs[0].Title, c.dialogTitle);
    }
    EXPECT_EQ(dir.entries(),
              c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{});
  }
}

TEST(ExitDialog, AWriteErrorReachesTheWindowSoTheDialogStaysOpen) {
  TempDir dir;
  RecordingHost host;
  host.saveAnswer = dir.file("no-such-dir/out.srn");
  const auto e = Editor::create();
  e->attachedHost = &host;
  putShape(*e, 0, 3);
  EXPECT_THROW((void)exitButton1Click(*e), Error);
}

}  // namespace
}  // namespace sorine::test

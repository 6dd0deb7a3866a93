// The exit dialog's "実行": which save runs for which choice.

#include "filecommands/ExitDialog.h"

#include <gtest/gtest.h>

#include "files/FilesFixture.h"
#include "model/Error.h"

namespace sorine::test {
namespace {

TEST(ExitDialog, RunSavesAsChosenOnlyWhenShapesAreListed) {
  struct Case {
    int item;
    int shapes;
    const char* dialogTitle;  // nullptr: no file dialog at all
    const char* written;      // nullptr: no file
  };
  const Case cases[] = {
      {kExitSaveDrawingItem, 2, "曲線データの保存", "out.srn"},
      {kExitExportBitmapItem, 2, "bitmap形式で保存", "out.bmp"},
      {kExitSaveDrawingItem, 0, nullptr, nullptr},
      {kExitExportBitmapItem, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.item << ", shapes " << c.shapes);
    TempDir dir;
    RecordingHost host;
    host.imageVisible = true;
    host.saveAnswer = dir.file("out");
    const auto e = Editor::create();
    e->attachedHost = &host;
    sizeCanvasOf(*e, 50, 40);
    for (int i = 0; i < c.shapes; ++i) putShape(*e, i, 3);
    e->controls.Form5.ItemIndex = c.item;

    exitButton1Click(*e);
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
  EXPECT_THROW(exitButton1Click(*e), Error);
}

}  // namespace
}  // namespace sorine::test

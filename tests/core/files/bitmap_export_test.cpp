// The bitmap export: the all-black repaint, the dialog, and the file it writes.

#include "filecommands/BitmapExport.h"

#include <gtest/gtest.h>

#include "files/BmpFile.h"
#include "files/FilesFixture.h"
#include "model/Error.h"
#include "render/CurveDrawing.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

class BitmapExport : public FilesTest {
 protected:
  BitmapExport() {
    sizeCanvas(320, 200);
    putShape(e, 0, 4);
    putShape(e, 1, 3);
    // A stale silver frame, as the editor shows before the export.
    e.canvas.drawUnrecorded([&](Surface& s) { AllBezieG(s, e.drawing); });
    e.canvas.copySurfaceToPicture();
  }

  // Every shape in black on a white 320 x 200 surface.
  Surface allBlack() const {
    Surface picture(320, 200);
    AllBeziePut(picture, e.drawing);
    return picture;
  }
};

TEST_F(BitmapExport, WritesTheAllBlackPictureUnderTheChosenName) {
  host.saveAnswer = dir.file("out.bmp");
  EXPECT_TRUE(bsave(e));
  const FileDialogSettings expected{"bitmap形式で保存", "bmp", "NewImg.bmp",
                                    "windows bitmap(*.bmp)|*.bmp"};
  EXPECT_EQ(host.saveDialogs, std::vector{expected});
  EXPECT_TRUE(wholePicture(e.canvas) == allBlack());
  EXPECT_EQ(readBytes(dir.file("out.bmp")), encodeBmp(allBlack()));
  EXPECT_EQ(host.presentations, 1);
}

// exportBitmap writes what bsave writes, to the path as given, without a dialog and whether the
// image window is shown or not (the exporter has no windows).
TEST_F(BitmapExport, ExportToAPathWritesTheBytesTheCommandWrites) {
  host.saveAnswer = dir.file("command.bmp");
  EXPECT_TRUE(bsave(e));
  const std::vector<uint8_t> written = readBytes(dir.file("command.bmp"));
  ASSERT_FALSE(written.empty());
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "image window shown" : "image window hidden");
    host.imageVisible = visible;
    const std::string path = dir.file(visible ? "shown" : "hidden");
    exportBitmap(e.frameView(), e.screen(), path);
    EXPECT_EQ(readBytes(path), written);
    EXPECT_TRUE(wholePicture(e.canvas) == allBlack());
  }
  EXPECT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_EQ(host.presentations, 3);
}

// The user is told that nothing was written.
TEST_F(BitmapExport, HiddenImageWindowRepaintsButAsksAndWritesNothingAndSaysSo) {
  host.imageVisible = false;
  host.saveAnswer = dir.file("out.bmp");
  const Outcome refused = bsave(e);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.message(), kImageWindowHiddenMessage);
  EXPECT_TRUE(host.saveDialogs.empty());
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_TRUE(wholePicture(e.canvas) == allBlack());
  EXPECT_TRUE(e.canvas.DrawBitmap() == allBlack());
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(BitmapExport, CancelledDialogWritesNothing) {
  EXPECT_TRUE(bsave(e));
  EXPECT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_TRUE(wholePicture(e.canvas) == allBlack());
}

TEST_F(BitmapExport, NameWithoutAnExtensionGetsBmp) {
  host.saveAnswer = dir.file("picture");
  EXPECT_TRUE(bsave(e));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"picture.bmp"});
}

TEST_F(BitmapExport, UnwritableFileThrowsNamingIt) {
  const std::string path = dir.file("missing-dir/out.bmp");
  host.saveAnswer = path;
  expectErrorNaming(path, [&] { (void)bsave(e); });
  expectErrorNaming(path, [&] { exportBitmap(e.frameView(), e.screen(), path); });
}

}  // namespace
}  // namespace sorine::test

// The bitmap export: the all-black repaint, the dialog, and the file it writes.

#include "files/BitmapExport.h"

#include <gtest/gtest.h>

#include "files/BmpFile.h"
#include "files/FilesFixture.h"
#include "model/Error.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

using testing::putShape;
using testing::readBytes;
using testing::RecordingHost;
using testing::sizeCanvas;
using testing::TempDir;

class BitmapExport : public ::testing::Test {
 protected:
  BitmapExport() {
    e->attachedHost = &host;
    sizeCanvas(*e, 320, 200);
    putShape(*e, 0, 4);
    putShape(*e, 1, 3);
    // A stale silver frame, as the editor shows before the export.
    AllBezieG(*e);
    e->Picture.copyFrom(e->DrawBitmap, 320, 200);
  }

  // Every shape in black on a white 320 x 200 surface.
  Surface allBlack() {
    const auto copy = std::make_unique<Editor>(*e);
    copy->DrawBitmap = Surface(320, 200);
    AllBeziePut(*copy);
    return copy->DrawBitmap;
  }

  TempDir dir;
  RecordingHost host;
  std::unique_ptr<Editor> e = Editor::create();
};

TEST_F(BitmapExport, WritesTheAllBlackPictureUnderTheChosenName) {
  host.saveAnswer = dir.file("out.bmp");
  bsave(*e);
  const FileDialogSettings expected{"bitmap形式で保存", "bmp", "NewImg.bmp",
                                    "windows bitmap(*.bmp)|*.bmp"};
  EXPECT_EQ(host.saveDialogs, std::vector{expected});
  EXPECT_TRUE(e->Picture == allBlack());
  EXPECT_EQ(readBytes(dir.file("out.bmp")), encodeBmp(allBlack()));
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(BitmapExport, HiddenImageWindowRepaintsButAsksAndWritesNothing) {
  host.imageVisible = false;
  host.saveAnswer = dir.file("out.bmp");
  bsave(*e);
  EXPECT_TRUE(host.saveDialogs.empty());
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(e->Picture == allBlack());
  EXPECT_TRUE(e->DrawBitmap == allBlack());
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(BitmapExport, CancelledDialogWritesNothing) {
  bsave(*e);
  EXPECT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_TRUE(e->Picture == allBlack());
}

TEST_F(BitmapExport, NameWithoutAnExtensionGetsBmp) {
  host.saveAnswer = dir.file("picture");
  bsave(*e);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"picture.bmp"});
}

TEST_F(BitmapExport, UnwritableFileThrowsNamingIt) {
  host.saveAnswer = dir.file("missing-dir/out.bmp");
  EXPECT_THROW(
      {
        try {
          bsave(*e);
        } catch (const Error& error) {
          EXPECT_NE(std::string(error.what()).find("missing-dir/out.bmp"), std::string::npos);
          throw;
        }
      },
      Error);
}

}  // namespace
}  // namespace sorine

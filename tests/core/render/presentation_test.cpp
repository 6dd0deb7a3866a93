// The clear step and the presentation of the surface on the image control's picture.

#include <gtest/gtest.h>

#include "render/Presentation.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

class PresentationTest : public EditorTest {
 protected:
  // Every pixel of `s` in colour c.
  static void flood(Surface& s, Rgb c) {
    s.setBrushColor(c);
    s.fillRect(0, 0, s.width(), s.height());
  }
};

TEST_F(PresentationTest, ClearFillsTheSurfaceWhiteAndLeavesTheBrushWhite) {
  sizeCanvas(6, 4);
  flood(e.DrawBitmap, kFuchsia);
  clearSurface(e);
  EXPECT_TRUE(allWhite(e.DrawBitmap));
  EXPECT_EQ(e.DrawBitmap.brushColor(), kWhite);
}

// After a size change that failed half-way the image control is smaller than the surface.
TEST_F(PresentationTest, ClearToImageSizeFillsOnlyTheImagesArea) {
  e.DrawBitmap = Surface(6, 4);
  e.setImage1Width(4);
  e.setImage1Height(2);
  flood(e.DrawBitmap, kFuchsia);
  clearToImageSize(e);
  EXPECT_EQ(ascii(e.DrawBitmap), rows({"....ff",  //
                                       "....ff",  //
                                       "ffffff",  //
                                       "ffffff"}));
  EXPECT_EQ(e.DrawBitmap.brushColor(), kWhite);
}

TEST_F(PresentationTest, ScflashCopiesTheSurfaceOntoThePictureAndPresentsIt) {
  e.DrawBitmap = Surface(4, 3);
  paintPixel(e.DrawBitmap, 0, 0, kBlack);
  paintPixel(e.DrawBitmap, 3, 2, kSilver);
  e.setImage1Width(6);
  e.setImage1Height(4);
  flood(e.Picture, kFuchsia);

  scflash(e);

  EXPECT_EQ(ascii(e.Picture), rows({"#...ff",  //
                                    "....ff",  //
                                    "...sff",  //
                                    "ffffff"}));
  EXPECT_EQ(host.presentations, 1);
}

TEST_F(PresentationTest, ScflashOfAnEmptySurfaceKeepsThePicture) {
  flood(e.Picture, kFuchsia);
  const Surface before = e.Picture;
  scflash(e);
  EXPECT_TRUE(e.Picture == before);
}

TEST_F(PresentationTest, NewImageSizeGivesAWhitePictureOfThatSize) {
  flood(e.Picture, kFuchsia);
  e.setImage1Width(640);
  e.setImage1Height(400);
  EXPECT_EQ(e.Picture.width(), 640);
  EXPECT_EQ(e.Picture.height(), 400);
  EXPECT_TRUE(allWhite(e.Picture));
}

}  // namespace
}  // namespace sorine::test

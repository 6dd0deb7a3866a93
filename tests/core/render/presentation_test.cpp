// The clear step of a frame and the presentation of the surface on the image control's picture.

#include <gtest/gtest.h>

#include <utility>

#include "editor/Frames.h"
#include "support/CoreTestSupport.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

class PresentationTest : public EditorTest {
 protected:
  // Every pixel of the canvas's surface in colour c.
  static void flood(Canvas& canvas, Rgb c) {
    canvas.painter().setBrushColor(c);
    canvas.painter().fillRect(0, 0, canvas.DrawBitmap().width(), canvas.DrawBitmap().height());
  }
  // A frame that only clears.
  static Frame clearing(Frame::Clear clear) {
    return {clear, Frame::Stored::None, Frame::Focus::None, Frame::Markers::None};
  }
  // Presents a fuchsia surface of the picture's size, then puts `surface` in its place: the
  // picture is all fuchsia.
  void showFuchsiaPicture(Surface surface) {
    e.canvas.takeSurface(Surface(e.canvas.imageWidth(), e.canvas.imageHeight()));
    flood(e.canvas, kFuchsia);
    scflash(e.screen());
    e.canvas.takeSurface(std::move(surface));
  }
};

TEST_F(PresentationTest, ClearFillsTheSurfaceWhiteAndLeavesTheBrushWhite) {
  sizeCanvas(6, 4);
  flood(e.canvas, kFuchsia);
  showFrame(e.frameView(), e.screen(), clearing(Frame::Clear::Surface));
  EXPECT_TRUE(allWhite(e.canvas.DrawBitmap()));
  EXPECT_EQ(e.canvas.painter().brushColor(), kWhite);
}

// After a size change that failed half-way the image control is smaller than the surface.
TEST_F(PresentationTest, ClearToImageSizeFillsOnlyTheImagesArea) {
  e.canvas.takeSurface(Surface(6, 4));
  e.canvas.setImage1Width(4);
  e.canvas.setImage1Height(2);
  flood(e.canvas, kFuchsia);
  showFrame(e.frameView(), e.screen(), clearing(Frame::Clear::ImageArea));
  EXPECT_EQ(ascii(e.canvas.DrawBitmap()), rows({"....ff",  //
                                                "....ff",  //
                                                "ffffff",  //
                                                "ffffff"}));
  EXPECT_EQ(e.canvas.painter().brushColor(), kWhite);
}

TEST_F(PresentationTest, ScflashCopiesTheSurfaceOntoThePictureAndPresentsIt) {
  e.canvas.setImage1Width(6);
  e.canvas.setImage1Height(4);
  Surface surface(4, 3);
  paintPixel(surface, 0, 0, kBlack);
  paintPixel(surface, 3, 2, kSilver);
  showFuchsiaPicture(std::move(surface));
  const int presentationsBefore = host.presentations;

  scflash(e.screen());

  EXPECT_EQ(ascii(wholePicture(e.canvas)), rows({"#...ff",  //
                                                 "....ff",  //
                                                 "...sff",  //
                                                 "ffffff"}));
  EXPECT_EQ(host.presentations, presentationsBefore + 1);
}

TEST_F(PresentationTest, ScflashOfAnEmptySurfaceKeepsThePicture) {
  showFuchsiaPicture(Surface());
  const Surface before = wholePicture(e.canvas);
  scflash(e.screen());
  EXPECT_TRUE(wholePicture(e.canvas) == before);
  EXPECT_EQ(countPixels(before, kFuchsia), 321 * 321);
}

TEST_F(PresentationTest, NewImageSizeGivesAWhitePictureOfThatSize) {
  showFuchsiaPicture(Surface());
  e.canvas.setImage1Width(640);
  e.canvas.setImage1Height(400);
  EXPECT_EQ(wholePicture(e.canvas).width(), 640);
  EXPECT_EQ(wholePicture(e.canvas).height(), 400);
  EXPECT_TRUE(allWhite(wholePicture(e.canvas)));
}

}  // namespace
}  // namespace sorine::test

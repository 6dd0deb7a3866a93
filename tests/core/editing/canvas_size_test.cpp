/*
 * Checks what the size dialog does to a fresh editor, whose image measures 321 by 321 while its
 * surface is still 0 by 0. Texts go into Edit1 (width) and Edit2 (height), RadioGroup1Click may
 * overwrite them with a preset, and SizeButton1Click then applies them, refuses with a message or
 * throws. A failed conversion can leave image and surface out of step, so both are checked.
 */
#include <gtest/gtest.h>

#include "model/Error.h"
#include "support/EditorScript.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::ScriptedEditor;

struct SizeCase {
  const char* name;
  int item;  // selected after the texts are typed (-1: leave the selection alone)
  const char* width;
  const char* height;
  // Also tells whether a surface is made: with false the test expects it to stay 0 by 0 and the
  // image window to stay hidden.
  bool closes;
  int expectWidth, expectHeight;  // image and surface afterwards
  const char* message;            // of the refusal, or nullptr
};

class CanvasSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CanvasSize, AppliesOrRefuses) {
  const SizeCase& c = GetParam();
  ScriptedEditor s;
  s.e.controls.Form3.Edit1 = c.width;
  s.e.controls.Form3.Edit2 = c.height;
  // Has to come after the texts: preset 2 must replace the typed 1 by 1 with 640 by 480, while
  // item 4 must keep the typed 1024 by 768.
  if (c.item >= 0) RadioGroup1Click(s.e.controls.Form3, c.item);
  const Outcome outcome = SizeButton1Click(s.e);
  EXPECT_EQ(outcome.isDone(), c.closes);
  EXPECT_EQ(outcome.message(), c.message ? c.message : "");
  EXPECT_EQ(s.e.canvas.imageWidth(), c.expectWidth);
  EXPECT_EQ(s.e.canvas.imageHeight(), c.expectHeight);
  EXPECT_EQ(s.e.canvas.DrawBitmap().width(), c.closes ? c.expectWidth : 0);
  EXPECT_EQ(s.e.canvas.DrawBitmap().height(), c.closes ? c.expectHeight : 0);
  EXPECT_EQ(s.host.imageVisible, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    SizeDialog, CanvasSize,
    ::testing::Values(SizeCase{"Preset640x480", 2, "1", "1", true, 640, 480, nullptr},
                      SizeCase{"CustomKeepsTexts", 4, "1024", "768", true, 1024, 768, nullptr},
                      // Typing while a preset stays selected applies the typed text.
                      SizeCase{"TypedUnderPreset", -1, "500", "320", true, 500, 320, nullptr},
                      SizeCase{"CustomEmptyHeight", 4, "100", "", false, 321, 321,
                               kNeedSizeMessage},
                      SizeCase{"CustomEmptyWidth", 4, "", "100", false, 321, 321, kNeedSizeMessage},
                      SizeCase{"Zero", -1, "0", "100", false, 321, 321, kSizeRangeMessage},
                      SizeCase{"Negative", -1, "100", "-5", false, 321, 321, kSizeRangeMessage},
                      SizeCase{"TooLarge", -1, "10001", "100", false, 321, 321, kSizeRangeMessage},
                      SizeCase{"Largest", -1, "10000", "1", true, 10000, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The width is converted before anything is stored, so "12a" throws with both sizes still at 321.
TEST(CanvasSize, NonIntegerWidthChangesNothing) {
  ScriptedEditor s;
  s.e.controls.Form3.Edit1 = "12a";
  s.e.controls.Form3.Edit2 = "x";
  EXPECT_THROW(SizeButton1Click(s.e), Error);
  EXPECT_EQ(s.e.canvas.imageWidth(), 321);
  EXPECT_EQ(s.e.canvas.imageHeight(), 321);
}

// The width is already applied when the height fails to convert, so the image ends at 200 by 321
// and no surface is made.
TEST(CanvasSize, NonIntegerHeightLeavesTheNewWidth) {
  ScriptedEditor s;
  s.e.controls.Form3.Edit1 = "200";
  s.e.controls.Form3.Edit2 = "";  // empty under a preset: a failed conversion
  EXPECT_THROW(SizeButton1Click(s.e), Error);
  EXPECT_EQ(s.e.canvas.imageWidth(), 200);
  EXPECT_EQ(s.e.canvas.imageHeight(), 321);
  EXPECT_EQ(s.e.canvas.DrawBitmap().width(), 0);
  // The clear of the image-sized sequences then covers more than the surface, harmlessly.
  s.run("add; click 1 1; no");
  EXPECT_EQ(s.e.canvas.DrawBitmap().width(), 0);
}

TEST(CanvasSize, SelectingThePresetAgainKeepsEditedTexts) {
  ScriptedEditor s;
  RadioGroup1Click(s.e.controls.Form3, 1);
  s.e.controls.Form3.Edit1 = "123";
  RadioGroup1Click(s.e.controls.Form3, kCustomSizeItem);
  EXPECT_EQ(s.e.controls.Form3.Edit1, "123");
  EXPECT_EQ(s.e.controls.Form3.Edit2, "400");
}

TEST(CanvasSize, NewCanvasIsWhiteAndKeepsTheShapes) {
  ScriptedEditor s;
  s.run("size 100 100; add; click 10 10; click 50 50; ok; size 640 400");
  EXPECT_EQ(s.e.canvas.DrawBitmap(), Surface(640, 400));
  EXPECT_EQ(s.e.controls.ListBox1.count(), 1);
  EXPECT_EQ(s.e.controls.ListBox1.ItemIndex(), 0);
  Button8Click(s.e);
  // (30, 30) is halfway between the nodes (10, 10) and (50, 50), so black there shows that
  // Button8Click draws the stored shape on the new canvas.
  EXPECT_EQ(wholePicture(s.e.canvas).pixel(30, 30), kBlack);
}

}  // namespace
}  // namespace sorine

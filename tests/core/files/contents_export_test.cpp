// The export made straight from a drawing file's contents (sorine-export's, a bit a pixel) gives
// the very bytes the editor's export gives for the drawing opened, in every format.

#include <gtest/gtest.h>

#include <random>

#include "filecommands/DrawingCommands.h"
#include "filecommands/PictureExport.h"
#include "files/FilesFixture.h"
#include "files/PictureRows.h"

namespace sorine::test {
namespace {

struct Case {
  const char* name;
  int32_t width, height;
  SmallDrawing drawing;
};

// `shapes` shapes of up to 50 nodes; every coordinate within `reach` of the canvas, or anywhere
// in the int32 range when reach is 0.
SmallDrawing randomDrawing(unsigned seed, int shapes, int32_t width, int32_t height,
                           int64_t reach) {
  std::mt19937 random(seed);
  const auto coordinate = [&](int32_t size) {
    if (reach == 0) return static_cast<int32_t>(random());
    return static_cast<int32_t>(
        std::uniform_int_distribution<int64_t>(-reach, size + reach)(random));
  };
  SmallDrawing d;
  for (int i = 0; i < shapes; ++i) {
    const int count = static_cast<int>(random() % 51);
    d.heads.push_back({count, i});
    NodeArray nodes{};
    for (int k = 0; k < count; ++k) {
      TBItem& n = nodes[k];
      n.X = coordinate(width), n.Y = coordinate(height);
      n.H0X = coordinate(width), n.H0Y = coordinate(height);
      n.H1X = coordinate(width), n.H1Y = coordinate(height);
    }
    d.slots.push_back(nodes);
  }
  return d;
}

// One shape whose segments cover every pixel of a 3 x 1 canvas: the picture has no white.
SmallDrawing allBlack() {
  SmallDrawing d;
  d.heads.push_back({2, 0});
  NodeArray nodes{};
  nodes[0].X = nodes[0].H0X = nodes[0].H1X = -5;
  nodes[1].X = nodes[1].H0X = nodes[1].H1X = 9;
  d.slots.push_back(nodes);
  return d;
}

std::vector<Case> cases() {
  return {
      {"sample shapes", 320, 320, drawingOf({5, 1, 0, 7})},
      {"odd canvas", 123, 77, drawingOf({5, 1, 0, 7})},
      {"no node", 65, 3, drawingOf({0})},
      {"no pixel white", 3, 1, allBlack()},
      {"one pixel", 1, 1, randomDrawing(1, 5, 1, 1, 3)},
      {"one column", 1, 300, randomDrawing(2, 20, 1, 300, 50)},
      {"one row", 300, 1, randomDrawing(3, 20, 300, 1, 50)},
      {"rows not of whole words", 67, 45, randomDrawing(4, 40, 67, 45, 30)},
      {"many shapes, two threads", 700, 1300, randomDrawing(5, 200, 700, 1300, 200)},
      {"points anywhere", 513, 259, randomDrawing(6, 30, 513, 259, 0)},
  };
}

TEST(ContentsExport, GivesTheBytesOfTheEditorsExport) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = encode(c.drawing, c.width, c.height);
    const auto contents = decodeDrawing(file, "in.srn");
    ASSERT_TRUE(contents) << contents.outcome().message();
    const auto e = Editor::create();
    e->canvas.withoutImageControl();
    ASSERT_TRUE(loadDrawingBytes(*e, file, "in.srn"));
    for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Svg}) {
      SCOPED_TRACE(extensionOf(format));
      std::vector<uint8_t> bytes;
      exportContents(contents.value(), format, [&bytes](std::span<const uint8_t> b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
      });
      EXPECT_EQ(bytes, exportedBytes(e->editing(), format));
    }
  }
}

// The picture shows what the store covers: black where a segment passes, white elsewhere.
TEST(ContentsExport, ThePictureIsBlackWhereTheShapesPass) {
  const TwoColourPicture none = exportedPicture(Drawing(), 10, 10);
  EXPECT_FALSE(none.showsOn());
  EXPECT_TRUE(none.showsOff());
  const SmallDrawing black = allBlack();
  Drawing drawing;
  DrawingContents d{3, 1, black.heads, black.slots};
  storeContents(d, drawing);
  const TwoColourPicture full = exportedPicture(drawing, 3, 1);
  EXPECT_TRUE(full.showsOn());
  EXPECT_FALSE(full.showsOff());
  PictureRows rows(full);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(rows.row(0)[x], 0xFF000000u);
}

}  // namespace
}  // namespace sorine::test

// The SVG writer: the curves of a drawing as paths of cubic segments, with the control points
// the curve drawing samples, moved to the centres of their pixels.

#include "files/SvgFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

std::string pathsOf(const std::string& svg) {
  const size_t from = svg.find("<path"), to = svg.find("</g>");
  return from == std::string::npos ? std::string() : svg.substr(from, to - from);
}

TEST(SvgFile, CanvasBackgroundAndStrokeSettings) {
  const auto drawing = std::make_unique<Drawing>();
  EXPECT_EQ(encodeSvg(640, 400, *drawing, 0),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" "
            "height=\"400\" viewBox=\"0 0 640 400\">\n"
            "<rect width=\"640\" height=\"400\" fill=\"#fff\"/>\n"
            "<g fill=\"none\" stroke=\"#000\" stroke-width=\"1\">\n"
            "</g>\n"
            "</svg>\n");
}

// Segment j runs from node j's anchor through node j's outgoing handle (H1) and node j + 1's
// incoming handle (H0) to node j + 1's anchor; node 0's H0 and the last node's H1 shape nothing.
TEST(SvgFile, SegmentsTakeTheOutgoingThenTheIncomingHandle) {
  const auto drawing = std::make_unique<Drawing>();
  drawing->setShape(0, std::vector{node(10, 20, 1, 2, 30, 5),   //
                                   node(60, 70, 40, 90, 3, 4),  //
                                   node(100, 20, 80, 0, 7, 8)});
  EXPECT_EQ(pathsOf(encodeSvg(120, 100, *drawing, 1)),
            "<path id=\"Bezie1\" d=\"M10.5 20.5 C30.5 5.5 40.5 90.5 60.5 70.5 "
            "C3.5 4.5 80.5 0.5 100.5 20.5\"/>\n");
}

// One path per shape list entry, named after it, in slot order; a shape without segments keeps
// its name; coordinates keep their sign; shapes beyond the ones listed are left out.
TEST(SvgFile, OnePathPerListedShape) {
  const auto drawing = std::make_unique<Drawing>();
  drawing->setShape(0, std::vector{cornerNode(-3, -1), cornerNode(5, 0)});
  drawing->setShape(1, std::vector{cornerNode(7, 8)});
  drawing->setShape(2, std::vector<TBItem>{});
  drawing->setShape(3, std::vector{cornerNode(1, 1), cornerNode(2, 2)});
  EXPECT_EQ(pathsOf(encodeSvg(10, 10, *drawing, 3)),
            "<path id=\"Bezie1\" d=\"M-2.5 -0.5 C-2.5 -0.5 5.5 0.5 5.5 0.5\"/>\n"
            "<path id=\"Bezie2\" d=\"M7.5 8.5\"/>\n"
            "<path id=\"Bezie3\" d=\"\"/>\n");
}

// The curve drawing takes each coordinate as a 32-bit float; so does the file, so that both
// describe the same curve for coordinates that a float cannot hold exactly.
TEST(SvgFile, CoordinatesAreTheCurveDrawingsFloats) {
  const auto drawing = std::make_unique<Drawing>();
  drawing->setShape(
      0, std::vector{node(16777217, INT32_MIN, 0, 0, INT32_MAX, -16777219), cornerNode(0, 0)});
  EXPECT_EQ(pathsOf(encodeSvg(10, 10, *drawing, 1)),
            "<path id=\"Bezie1\" d=\"M16777216.5 -2147483647.5 C2147483648.5 -16777219.5 0.5 "
            "0.5 0.5 0.5\"/>\n");
}

TEST(SvgFile, AFullStoreNamesAThousandPaths) {
  const auto drawing = std::make_unique<Drawing>();
  for (int i = 0; i < kMaxShapes; ++i) drawing->commit(std::vector{cornerNode(i, i)});
  const std::string svg = encodeSvg(10, 10, *drawing, kMaxShapes + 5);
  size_t paths = 0;
  for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
    ++paths;
  EXPECT_EQ(paths, size_t{kMaxShapes});
  EXPECT_NE(svg.find("<path id=\"Bezie1000\" d=\"M999.5 999.5\"/>"), std::string::npos);
}

}  // namespace
}  // namespace sorine::test

// A shape's clipboard forms: our own records bit for bit, path data read back as nodes (every
// command a shape can hold, absolute and relative), and the refusal of everything a shape cannot
// hold, each with the reason.

#include "files/ShapeClipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/PathDataReader.h"
#include "files/SvgFile.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// A smooth node as the add path lays it: the incoming handle mirrors the outgoing one.
TBItem smooth(int32_t x, int32_t y, int32_t h1x, int32_t h1y) {
  // Mirroring is h0 = 2 * anchor - h1 on each axis: smooth(10, 20, 30, 5) has its incoming handle
  // at (-10, 35). The doubling is done in int32_t, so an anchor must stay well inside the range
  // for 2 * x - h1x not to overflow.
  return node(x, y, 2 * x - h1x, 2 * y - h1y, h1x, h1y, nkBoth, 0);
}
// A corner as a click lays it: both handles on the anchor.
TBItem corner(int32_t x, int32_t y) {
  // The last argument is 1 here and 0 for a smooth node. Nodes are compared whole, so a reader
  // that got the points right but this flag or the handle kind wrong would still fail.
  return node(x, y, x, y, x, y, nkNone, 1);
}
// A node whose handles move apart.
TBItem apart(int32_t x, int32_t y, int32_t h0x, int32_t h0y, int32_t h1x, int32_t h1y) {
  // It shares nkBoth with a smooth node and the last argument 1 with a corner; that pairing marks
  // two handles that do not mirror each other.
  return node(x, y, h0x, h0y, h1x, h1y, nkBoth, 1);
}

// The sizes run from an empty shape to the largest allowed, and each record must come back equal
// in both its head and its nodes.
TEST(ShapeRecords, CarryTheDirectoryEntryAndEveryByteOfTheNodes) {
  for (const int count : {0, 1, 3, kMaxNodes}) {
    std::vector<TBItem> nodes;
    // The seeds step by 7 (1, 8, 15 and so on), so each node is built from a different one.
    for (int k = 0; k < count; ++k) nodes.push_back(markedNode(k * 7 + 1));
    // A large negative second field shows that its sign and its high bytes survive the trip.
    const TShapeHead head{count, -123456789};
    const std::string bytes = encodeShapeRecords(head, nodes);
    // The head takes 16 bytes and each node 32, so three nodes make 112. Checking the length by
    // itself catches a layout change that encoder and decoder would agree on.
    EXPECT_EQ(bytes.size(), 16u + 32u * static_cast<size_t>(count));
    const auto back = decodeShapeRecords(bytes);
    // The assertion leaves the test here, so value() is not read from a failed result.
    ASSERT_TRUE(back) << back.outcome().message();
    EXPECT_EQ(back.value(), (ClipboardShape{head, nodes})) << count;
  }
}

// Coordinates are rounded down, not towards zero: -19.5 becomes -20 and -2.5 becomes -3. A smooth
// segment's first control point is the last one mirrored in the current point: after a curve with
// control point (-20, 109) ending at (60, 70) it is (140, 31).
TEST(PathData, ReadsEveryCommandAShapeHolds) {
  const struct {
    const char* data;
    // Path data says nothing of the first node's incoming handle or the last node's outgoing one.
    // The expected nodes fill each in by mirroring the handle that is known: a last curve ending
    // at (100, 70) with control point (90, 90) gives an outgoing handle of (110, 50).
    std::vector<TBItem> nodes;
  } cases[] = {
      // What svgPathData writes: pixel centres, consecutive segments sharing their anchors.
      {"M10.5 20.5 C30.5 5.5 -19.5 109.5 60.5 70.5 C140.5 31.5 90.5 90.5 90.5 90.5",
       {smooth(10, 20, 30, 5), smooth(60, 70, 140, 31), corner(90, 90)}},
      {"M10 20", {corner(10, 20)}},
      // Relative, and smooth segments reflecting the last control point.
      {"m10 20 c20 -15 -30 89 50 50 s30 20 40 0",
       {smooth(10, 20, 30, 5), smooth(60, 70, 140, 31), smooth(100, 70, 110, 50)}},
      {"M10 20 C30 5 -20 109 60 70 S140 31 100 70 s-10 20 10 0",
       {smooth(10, 20, 30, 5), smooth(60, 70, 140, 31), smooth(100, 70, 60, 109),
        smooth(110, 70, 130, 50)}},
      // A smooth segment after a line starts on the current point.
      {"M0 0 L10 0 S20 10 30 0", {corner(0, 0), corner(10, 0), smooth(30, 0, 40, -10)}},
      // A node between a line and a curve keeps its handles apart.
      {"M0 0 L10 0 C20 10 30 10 30 0",
       {corner(0, 0), apart(10, 0, 10, 0, 20, 10), smooth(30, 0, 30, -10)}},
      // Lines are straight segments with their handles on the anchors.
      {"M1 2 L3 4 l10 0 H0 h5 V9 v-1 Z",
       {corner(1, 2), corner(3, 4), corner(13, 4), corner(0, 4), corner(5, 4), corner(5, 9),
        corner(5, 8), corner(1, 2)}},
      // Implicit commands repeat; a moveto's further pairs are lines, relative after "m".
      {"m1 1 2 2 3 3", {corner(1, 1), corner(3, 3), corner(6, 6)}},
      {"M1 1 L2 2 3 3", {corner(1, 1), corner(2, 2), corner(3, 3)}},
      // SVG's number forms: signs, fractions without digits before the point, exponents,
      // numbers run together, commas; points lie in the pixel they fall in.
      {"M.5.5,1e1-2.5E0", {corner(0, 0), corner(10, -3)}},
      {" \n\tM +1.9 , -0.1 L 1e-400 2 ", {corner(1, -1), corner(0, 2)}},
      // A closed path whose end is already its start adds no node.
      {"M5 5 L9 5 L5 5 z", {corner(5, 5), corner(9, 5), corner(5, 5)}},
      // The ends of the coordinates.
      {"M-2147483648 2147483647.9", {corner(INT32_MIN, INT32_MAX)}},
  };
  for (const auto& c : cases) {
    const auto nodes = readPathData(c.data);
    // A case that cannot be read ends the whole test, so the cases after it do not run; a mere
    // difference in the nodes below lets the loop go on.
    ASSERT_TRUE(nodes) << c.data << ": " << nodes.outcome().message();
    EXPECT_EQ(nodes.value(), c.nodes) << c.data;
  }
}

TEST(PathData, ReadsBackWhatTheSvgWriterWrites) {
  // All nodes are corners or smooth, because an end node whose handles stand apart would lose the
  // handle that no segment writes. The fourth has its incoming handle at (-16000003, 16000003),
  // more digits than a number printed with six significant ones would keep.
  const std::vector<TBItem> nodes = {corner(0, 0), smooth(5, -7, 100, 3), corner(9999, 9999),
                                     smooth(-8000000, 8000000, 3, -3), corner(4, 4)};
  // Growing the shape one node at a time puts each node in the last place once, where its outgoing
  // handle has to be rebuilt by the reader.
  for (size_t n = 1; n <= nodes.size(); ++n) {
    const std::span<const TBItem> shape(nodes.data(), n);
    const auto back = readPathData(svgPathData(shape));
    ASSERT_TRUE(back) << n << ": " << back.outcome().message();
    EXPECT_EQ(back.value(), std::vector<TBItem>(shape.begin(), shape.end())) << n;
  }
}

// These three helpers fill one form and leave the others unset, so a refusal can come from that
// form alone. A form that is set but holds nothing readable, such as white space, is refused for
// its content and not as an empty clipboard.
ClipboardForms asText(std::string text) {
  ClipboardForms forms;
  forms.text = std::move(text);
  return forms;
}
ClipboardForms asSvg(std::string svg) {
  ClipboardForms forms;
  forms.svg = std::move(svg);
  return forms;
}
ClipboardForms asRecords(std::string bytes) {
  ClipboardForms forms;
  forms.shape = std::move(bytes);
  return forms;
}

// The attributes are pasted straight after the namespace's closing quote, so they must bring their
// own leading space. Nothing is escaped, which lets the cases pass broken markup through.
std::string svgWithPaths(const std::string& paths, const std::string& attributes = "") {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"" + attributes + ">" +
         paths + "</svg>";
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Sums are made in a type wider than int32 before the range check, so the message can quote the
// true result: the mirrored handle 2 * 2147483000 + 2147483000 is reported as 6442449000. A number
// too large even for a double is quoted as it was written.
TEST(ShapeFromClipboard, RefusesWhatAShapeCannotHoldSayingWhy) {
  const std::string cannot = kCannotPasteText;
  const std::string tooMany = "一つの形状に入るポイントは50個までです。";
  // The moveto gives one node and the 50 lines one each: 51, one past the limit.
  const std::string fiftyOne = "M0 0" + repeated(" L1 1", 50);
  // The head's count agrees with the nodes that follow, so the limit is the one thing wrong. The
  // encoder does not enforce it; the refusal has to come on reading.
  std::string nodes51 = encodeShapeRecords({51, 0}, std::vector<TBItem>(51));
  const struct {
    const char* what;
    ClipboardForms forms;
    // The full text is compared, so any change of wording in the reader has to be made here too.
    // The empty clipboard is the one case without the common opening.
    std::string message;
  } cases[] = {
      {"nothing", {}, "クリップボードに形状がありません。"},
      {"empty text", asText(""), cannot + "パスデータがありません。"},
      {"white space", asText(" \n "), cannot + "パスデータがありません。"},
      {"a sentence", asText("hello"), cannot + "パスデータが移動（M）で始まっていません。"},
      {"Japanese text", asText("形状"), cannot + "パスデータが移動（M）で始まっていません。"},
      {"a number short", asText("M 10"), cannot + "パスデータの途中で数値が足りなくなっています。"},
      {"a letter for a number", asText("M 10 20 C 1 2 x"),
       cannot + "パスデータとして読めません（「x」の所）。"},
      {"an unknown command", asText("M 10 20 K 1 2"),
       cannot + "パスデータとして読めません（「K」の所）。"},
      {"a number after Z", asText("M 0 0 L 1 1 Z 3"),
       cannot + "パスデータとして読めません（「3」の所）。"},
      {"a control character", asText(std::string("M 0 0\x01")),
       cannot + "パスデータとして読めない文字があります。"},
      {"a lone exponent", asText("M 1e 2"), cannot + "パスデータとして読めません（「e」の所）。"},
      {"a lone sign", asText("M - 2"), cannot + "パスデータとして読めません（「-」の所）。"},
      {"two pieces", asText("M0 0 L1 1 M5 5 L6 6"),
       cannot + "形状は一続きの線です。パスデータに移動（M）が二つ以上あります。"},
      {"a quadratic curve", asText("M0 0 Q1 1 2 2"),
       cannot + "2次ベジェ曲線（Q）は形状にできません。形状は3次ベジェ曲線と直線でできています。"},
      {"a smooth quadratic", asText("M0 0 t2 2"),
       cannot + "2次ベジェ曲線（t）は形状にできません。形状は3次ベジェ曲線と直線でできています。"},
      {"an arc", asText("M0 0 A5 5 0 0 1 10 10"),
       cannot + "円弧（A）は形状にできません。形状は3次ベジェ曲線と直線でできています。"},
      {"51 nodes", asText(fiftyOne), cannot + "ポイントが 51 個あります。" + tooMany},
      {"51 records", asRecords(nodes51), cannot + "ポイントが 51 個あります。" + tooMany},
      {"past int32", asText("M 2147483648 0"),
       cannot + "座標 2147483648 は -2147483648～2147483647 の範囲外です。"},
      {"below int32", asText("M 0 -2147483648.5"),
       cannot + "座標 -2147483648.5 は -2147483648～2147483647 の範囲外です。"},
      {"relative past int32", asText("M 2147483000 0 l 1000 0"),
       cannot + "座標 2147484000 は -2147483648～2147483647 の範囲外です。"},
      {"a smooth handle past int32", asText("M 0 0 C 0 0 -2147483000 0 2147483000 0 S 1 1 2 2"),
       cannot + "座標 6442449000 は -2147483648～2147483647 の範囲外です。"},
      {"a number past double", asText("M 1e400 0"),
       cannot + "座標 1e400 は -2147483648～2147483647 の範囲外です。"},
      {"cut records", asRecords(encodeShapeRecords({2, 0}, std::vector<TBItem>(2)).substr(0, 70)),
       cannot + "ソリネの形状データが壊れています。"},
      {"records of another kind", asRecords("SRNSHAPX" + std::string(8, '\0')),
       cannot + "ソリネの形状データが壊れています。"},
      {"a negative count", asRecords(encodeShapeRecords({-1, 0}, {})),
       cannot + "ソリネの形状データが壊れています。"},
      {"no records", asRecords(""), cannot + "ソリネの形状データが壊れています。"},
      {"markup that is no SVG", asSvg("<html><path d=\"M0 0\"/></html>"),
       cannot + "SVG として読めません。"},
      {"SVG without a path", asSvg(svgWithPaths("<rect width=\"5\" height=\"5\"/>")),
       cannot + "SVG に形状（path）がありません。"},
      {"SVG of two paths", asSvg(svgWithPaths("<path d=\"M0 0\"/><path d=\"M1 1\"/>")),
       cannot + "SVG に形状（path）が 2 個あります。一度に張り付けられるのは一つです。"},
      {"SVG moving its paths",
       asSvg(svgWithPaths("<g transform=\"scale(2)\"><path d=\"M0 0\"/></g>")),
       cannot + "移動や拡大（transform）を含む SVG は張り付けられません。"},
      {"SVG cut short", asSvg(svgWithPaths("<path d=\"M0 0")),
       cannot + "SVG の書き方が壊れています。"},
      {"SVG with an unknown entity", asSvg(svgWithPaths("<path d=\"M0&nbsp;0\"/>")),
       cannot + "SVG の書き方が壊れています。"},
      {"SVG path with an arc", asSvg(svgWithPaths("<path d=\"M0 0 a1 1 0 0 0 2 2\"/>")),
       cannot + "円弧（a）は形状にできません。形状は3次ベジェ曲線と直線でできています。"},
      {"SVG as text, two paths", asText(svgWithPaths("<path d=\"M0 0\"/><path d=\"M1 1\"/>")),
       cannot + "SVG に形状（path）が 2 個あります。一度に張り付けられるのは一つです。"},
  };
  for (const auto& c : cases) {
    const auto shape = shapeFromClipboard(c.forms);
    EXPECT_FALSE(shape) << c.what;
    EXPECT_EQ(shape.outcome().message(), c.message) << c.what;
  }
}

// Records come before SVG, and SVG before text. The three forms hold two, three and one nodes, so
// the result shows which was read; each step then removes the richest one left.
TEST(ShapeFromClipboard, TakesTheRichestFormItHolds) {
  const std::vector<TBItem> records = {markedNode(3), markedNode(9)};
  ClipboardForms all;
  all.shape = encodeShapeRecords({2, 77}, records);
  all.svg = svgWithPaths("<path d=\"M1 1 L2 2 L3 3\"/>");
  all.text = "M5 5";
  EXPECT_EQ(shapeFromClipboard(all).value(), (ClipboardShape{{2, 77}, records}));
  all.shape.reset();
  EXPECT_EQ(shapeFromClipboard(all).value().nodes,
            (std::vector<TBItem>{corner(1, 1), corner(2, 2), corner(3, 3)}));
  all.svg.reset();
  // Path data has no second head field, so the head is made up from the node count and 0.
  EXPECT_EQ(shapeFromClipboard(all).value(), (ClipboardShape{{1, 0}, {corner(5, 5)}}));
}

TEST(ShapeFromClipboard, ReadsThePathOfAnSvgPicture) {
  const std::vector<TBItem> nodes = {corner(1, 1), corner(2, 2)};
  // The path inside the XML comment must not count, or the picture would be refused for having
  // two. The real one has a namespace prefix, single quotes and character references: &#x20; is a
  // space and &#10; a line feed, so the data reads M1 1, a new line, then L2,2.
  const std::string svg = svgWithPaths(
      "<!-- <path d=\"M9 9\"/> --><title>a &lt;title&gt;</title>"
      "<svg:path id='x' d='M1&#x20;1&#10;L2,2'/>",
      " xmlns:svg=\"http://www.w3.org/2000/svg\"");
  const auto fromSvg = shapeFromClipboard(asSvg(svg));
  ASSERT_TRUE(fromSvg) << fromSvg.outcome().message();
  EXPECT_EQ(fromSvg.value().nodes, nodes);
  // Text is recognised as SVG by its content, even with a line feed before the XML declaration,
  // where strict XML allows nothing.
  const auto fromText = shapeFromClipboard(asText("\n" + svg));
  ASSERT_TRUE(fromText) << fromText.outcome().message();
  EXPECT_EQ(fromText.value().nodes, nodes);
}

TEST(ShapeForms, HoldTheRecordsTheExportersPictureAndThePathData) {
  auto drawing = std::make_unique<Drawing>();
  const std::vector<TBItem> nodes = {markedNode(1), markedNode(2)};
  // A second shape in the drawing shows that the forms carry just the one asked for, index 1.
  drawing->setShape(0, std::vector<TBItem>{corner(0, 0)});
  drawing->setShape(1, nodes, 42);
  const ClipboardForms forms = shapeForms(320, 200, *drawing, 1);
  EXPECT_EQ(forms.shape, encodeShapeRecords({2, 42}, nodes));
  EXPECT_EQ(forms.text, svgPathData(nodes));
  // The exporter's picture of the drawing, with the other shape's path left out.
  std::string expected = encodeSvg(320, 200, *drawing, 2);
  // Ids count from 1, so Bezie1 is the shape at index 0. The erase runs from its tag through the
  // line's end and relies on the exporter writing each path on one line; if the id were not found,
  // erase would throw std::out_of_range and the test would fail.
  const size_t other = expected.find("<path id=\"Bezie1\"");
  expected.erase(other, expected.find('\n', other) + 1 - other);
  EXPECT_EQ(forms.svg, expected);
}

}  // namespace
}  // namespace sorine::test

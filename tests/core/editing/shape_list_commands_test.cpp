// The shape list's commands: delete, cut, copy and paste, on the store, the list and its
// selection, the node selector, the clipboard and the picture, which must be what a full repaint
// of the new state shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/ModeCommands.h"
#include "editing/ShapeListCommands.h"
#include "filecommands/PictureExport.h"
#include "files/ShapeClipboard.h"
#include "support/EditorScript.h"
#include "support/WholePicture.h"

namespace sorine {
namespace {

using test::node;
using test::ScriptedEditor;

// Must equal the number of shapes that SetUp stores. Slots count from 0, so it is also the slot
// where a paste after them lands.
constexpr int kShapes = 4;

// Shape i: a curve across row 20 + 20 i, of i + 2 nodes, with the reserved word 100 + i.
std::vector<TBItem> nodesOf(int i) {
  // Shape 0 has anchors (10, 20) and (50, 20); shape 3 has five on row 80, the last at x = 10 + 40
  // * 4 = 170, so they fit the canvas. No two of the shapes share a row or a node count, which
  // lets a mix-up show in the nodes, the node selector's length and the picture.
  std::vector<TBItem> nodes;
  for (int k = 0; k < i + 2; ++k) {
    const int x = 10 + 40 * k, y = 20 + 20 * i;
    nodes.push_back(node(x, y, x - 5, y + 8, x + 5, y - 8));
  }
  return nodes;
}

// The same shapes on a 200 x 100 canvas, as "Ok" stores them, each with its reserved word.
void storeShapes(ScriptedEditor& s, const std::vector<int>& shapes) {
  s.run("size 200 100");
  for (const int i : shapes) {
    s.storeShape(nodesOf(i));
    // storeShape takes nodes only, so the shape is written a second time to add its reserved word.
    // The slot comes from the selection, which must therefore be on the shape just stored.
    s.e.drawing.setShape(s.e.controls.selectedShape(), nodesOf(i), 100 + i);
  }
}

// What a full repaint shows for the shapes `shapes` with entry `selected` picked.
Surface repaintOf(const std::vector<int>& shapes, int selected) {
  ScriptedEditor fresh;
  fresh.forgetBetweenFrames();
  storeShapes(fresh, shapes);
  if (selected >= 0) fresh.run("select " + std::to_string(selected));
  if (selected < 0) fresh.run("no");  // every shape black on white; with none, white
  return wholePicture(fresh.e.canvas);
}

std::vector<std::string> names(int n) {
  std::vector<std::string> out;
  // Entry names count from 1 and follow the slot, not the shape: after Bezie2 of four is deleted,
  // the list must read Bezie1 to Bezie3 without a gap.
  for (int i = 1; i <= n; ++i) out.push_back("Bezie" + std::to_string(i));
  return out;
}

// The shapes left, by their original numbers, are in slots 0, 1, ... with their entries.
void expectShapes(const ScriptedEditor& s, const std::vector<int>& left) {
  EXPECT_EQ(s.e.controls.ListBox1.items(), names(static_cast<int>(left.size())));
  EXPECT_EQ(s.e.drawing.shapeCount(), static_cast<int>(left.size()));
  for (size_t slot = 0; slot < left.size(); ++slot) {
    const auto nodes = s.e.drawing.nodes(static_cast<int>(slot));
    EXPECT_EQ(std::vector<TBItem>(nodes.begin(), nodes.end()), nodesOf(left[slot])) << slot;
    EXPECT_EQ(s.e.drawing.head(static_cast<int>(slot)).Reserved, 100 + left[slot]) << slot;
  }
  // The slot after the last shape must hold an empty head. With {0, 2, 3} left that is slot 3,
  // where shape 3 lay before it moved up.
  EXPECT_EQ(s.e.drawing.head(static_cast<int>(left.size())), TShapeHead{});
}

struct ShapeListCommandsTest : ::testing::Test {
  ScriptedEditor s;
  void SetUp() override { storeShapes(s, {0, 1, 2, 3}); }
  void expectShapes(const std::vector<int>& left) { sorine::expectShapes(s, left); }
};

TEST(ShapeListDelete, MovesTheLaterShapesUpAndSelectsTheOneInItsPlace) {
  // `selectedAfter` is a slot after the move: deleting 1 leaves slot 1 picked, now holding shape
  // 2, while deleting the last, 3, has no successor and falls back to slot 2.
  const struct {
    int selected;
    std::vector<int> left;
    int selectedAfter;
  } cases[] = {{1, {0, 2, 3}, 1}, {0, {1, 2, 3}, 0}, {3, {0, 1, 2}, 2}};
  for (const auto& c : cases) {
    ScriptedEditor s;
    storeShapes(s, {0, 1, 2, 3});
    // The press has no matching up, so the delete arrives with the button held and a node chosen.
    s.run("select " + std::to_string(c.selected) + "; node 1; down 10 20");
    s.run("delete");
    SCOPED_TRACE("Bezie" + std::to_string(c.selected + 1) + " deleted");
    sorine::expectShapes(s, c.left);
    EXPECT_EQ(s.e.controls.selectedShape(), c.selectedAfter);
    EXPECT_EQ(s.e.controls.Choice.items().size(), nodesOf(c.left[c.selectedAfter]).size());
    EXPECT_FALSE(s.e.pointer.pressed()) << "the drag has ended";
    EXPECT_EQ(wholePicture(s.e.canvas), repaintOf(c.left, c.selectedAfter));
    EXPECT_TRUE(s.host.clipboard == ClipboardForms{}) << "a delete copies nothing";
  }
}

TEST_F(ShapeListCommandsTest, DeletingEveryShapeLeavesAWhiteCanvas) {
  // Each delete needs a selected shape: the first has the one SetUp stored last, the later ones
  // the shape picked by the delete before.
  for (int n = kShapes; n > 0; --n) s.run("delete");
  expectShapes({});
  EXPECT_EQ(s.e.controls.selectedShape(), -1);
  EXPECT_TRUE(s.e.controls.Choice.items().empty());
  EXPECT_TRUE(test::allWhite(wholePicture(s.e.canvas)));
  // The next "Ok" stores its curve as Bezie1 again.
  s.run("add; click 5 5; click 50 50; ok");
  EXPECT_EQ(s.e.controls.ListBox1.items(), names(1));
  EXPECT_EQ(s.e.drawing.count(0), 2);
}

TEST_F(ShapeListCommandsTest, WithoutASelectedShapeDeleteCutAndCopyDoNothing) {
  s.e.controls.ListBox1.select(-1);
  const auto before = std::make_unique<EditorParts>(s.e);
  const int presentations = s.host.presentations;
  s.run("delete; cut; copy");
  EXPECT_TRUE(static_cast<const EditorParts&>(s.e) == *before);
  EXPECT_EQ(s.host.presentations, presentations);
  EXPECT_TRUE(s.host.clipboard == ClipboardForms{});
}

TEST_F(ShapeListCommandsTest, CopyPutsTheShapesThreeFormsAndChangesNothing) {
  s.run("select 2");
  const auto before = std::make_unique<EditorParts>(s.e);
  s.run("copy");
  EXPECT_TRUE(static_cast<const EditorParts&>(s.e) == *before);
  EXPECT_TRUE(s.host.clipboard == shapeForms(200, 100, s.e.drawing, 2));
  // Shape 2 has 2 + 2 = 4 nodes and the reserved word 100 + 2 = 102.
  EXPECT_EQ(s.host.clipboard.shape, encodeShapeRecords({4, 102}, nodesOf(2)));
}

TEST_F(ShapeListCommandsTest, CutCopiesThenDeletes) {
  s.run("select 1");
  // Taken before the cut, because afterwards slot 1 holds shape 2.
  const ClipboardForms copied = shapeForms(200, 100, s.e.drawing, 1);
  s.run("cut");
  EXPECT_TRUE(s.host.clipboard == copied);
  expectShapes({0, 2, 3});
  EXPECT_EQ(wholePicture(s.e.canvas), repaintOf({0, 2, 3}, 1));
}

TEST_F(ShapeListCommandsTest, PasteOfACopyFromAnotherEditorStoresItBitForBit) {
  ScriptedEditor other;
  // The canvas differs from the 200 x 100 one pasted into, yet the nodes must come through
  // unscaled.
  other.run("size 50 50");
  std::vector<TBItem> marked;
  for (int k = 0; k < kMaxNodes; ++k) marked.push_back(test::markedNode(k * 3 + 1));
  // The one-node shape only creates and selects the entry; setShape then overwrites slot 0 with a
  // full shape and a negative reserved word.
  other.storeShape(std::vector<TBItem>(1));
  other.e.drawing.setShape(0, marked, -7);
  other.run("copy");

  s.host.clipboard = other.host.clipboard;
  s.run("paste");
  EXPECT_TRUE(s.refusals.empty());
  EXPECT_EQ(s.e.controls.ListBox1.items(), names(kShapes + 1));
  EXPECT_EQ(s.e.controls.selectedShape(), kShapes);
  EXPECT_EQ(s.e.drawing.shapeCount(), kShapes + 1);
  EXPECT_EQ(s.e.drawing.head(kShapes), (TShapeHead{kMaxNodes, -7}));
  const auto pasted = s.e.drawing.nodes(kShapes);
  EXPECT_EQ(std::vector<TBItem>(pasted.begin(), pasted.end()), marked);
  EXPECT_EQ(s.e.controls.Choice.items().size(), static_cast<size_t>(kMaxNodes));
}

TEST_F(ShapeListCommandsTest, PastedShapeIsDrawnAsAStoredOne) {
  // Delete leaves shapes 0, 1 and 2 with slot 2 picked. The paste goes to the end, slot 3, which
  // the delete had just vacated, and brings the reserved word 101 along.
  s.run("select 1; copy; select 3; delete; paste");
  expectShapes({0, 1, 2, 1});
  EXPECT_EQ(s.e.controls.selectedShape(), 3);
  EXPECT_EQ(wholePicture(s.e.canvas), repaintOf({0, 1, 2, 1}, 3));
}

TEST_F(ShapeListCommandsTest, RefusedPastesChangeNothing) {
  s.run("select 1; copy");
  const ClipboardForms good = s.host.clipboard;
  ClipboardForms garbage;
  garbage.text = "M 0 0 Q 1 1 2 2";
  const struct {
    const char* what;
    ClipboardForms clipboard;
    bool full;
    std::string message;
  } cases[] = {
      {"an empty clipboard", {}, false, kNothingToPasteMessage},
      {"a quadratic curve", garbage, false,
       std::string(kCannotPasteText) +
           "2次ベジェ曲線（Q）は形状にできません。形状は3次ベジェ曲線と直線でできています。"},
      {"a full store", good, true, kStoreFullMessage},
  };
  for (const auto& c : cases) {
    // This case must stay last: it fills the editor that the cases share and nothing empties it
    // again. Its clipboard is good, so the refusal has to come from the full store.
    if (c.full) {
      s.e.controls.ListBox1.fill(kMaxShapes);
      s.e.controls.ListBox1.select(1);
      s.e.drawing.setShapeCount(kMaxShapes - 1);
    }
    s.host.clipboard = c.clipboard;
    s.refusals.clear();
    const auto before = std::make_unique<EditorParts>(s.e);
    const int presentations = s.host.presentations;
    s.run("paste");
    EXPECT_EQ(s.refusals, std::vector<std::string>{c.message}) << c.what;
    EXPECT_TRUE(static_cast<const EditorParts&>(s.e) == *before) << c.what;
    EXPECT_EQ(s.host.presentations, presentations) << c.what;
  }
}

// Curves laid with the pointer, exported as SVG; each shape's path, pasted alone, gives back the
// very nodes the add path laid.
TEST(ShapeListPaste, TheExportersSvgGivesBackTheSameNodesShapeByShape) {
  ScriptedEditor drawn;
  // The four curves have 3, 2, 1 and 4 nodes; the third is a single click and the last has points
  // outside the canvas, such as (-50, -40) and (700, 500).
  drawn.run(
      "size 640 400; add; drag 10 10 60 5; click 100 100; drag 300 200 250 380; ok;"
      "add; click 600 20; click 620 390; ok; add; click 320 200; ok;"
      "add; drag -50 -40 700 500; drag 639 399 0 0; click 5 390; drag 400 -3 401 -90; ok");
  ASSERT_EQ(drawn.e.drawing.shapeCount(), 4);
  const std::vector<uint8_t> bytes = exportedBytes(drawn.e.editing(), PictureFormat::Svg);
  const std::string svg(bytes.begin(), bytes.end());

  ScriptedEditor pasted;
  pasted.run("size 640 400");
  for (int i = 0; i < 4; ++i) {
    // The exporter's picture with only the path of shape i.
    std::string one = svg;
    for (int other = 3; other >= 0; --other) {
      if (other == i) continue;
      // The closing quote keeps one name from matching the start of a longer one. The erase takes
      // the path up to and including its newline, so each path needs a line to itself; if the name
      // is not found, erase throws std::out_of_range.
      const size_t at = one.find("<path id=\"Bezie" + std::to_string(other + 1) + "\"");
      one.erase(at, one.find('\n', at) + 1 - at);
    }
    // With the other forms empty, the paste has only the SVG to read.
    pasted.host.clipboard = ClipboardForms{};
    pasted.host.clipboard.svg = one;
    pasted.run("paste");
    const auto original = drawn.e.drawing.nodes(i), copy = pasted.e.drawing.nodes(i);
    EXPECT_EQ(std::vector<TBItem>(copy.begin(), copy.end()),
              std::vector<TBItem>(original.begin(), original.end()))
        << "Bezie" << i + 1;
  }
  EXPECT_TRUE(pasted.refusals.empty());
}

}  // namespace
}  // namespace sorine

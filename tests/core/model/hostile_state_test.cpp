// Counters, indices and coordinates the editor never produces itself but a drawing file, a typed
// node number or a caller can bring. The mutators keep the store's and the buffer's counters and
// the selection inside their ranges whatever they are given; every routine then stays inside the
// store, the directory and the buffer (the sanitizer build checks every subscript), changes only
// what it owns, and finishes quickly.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/HandleGeometry.h"
#include "editing/HitTest.h"
#include "editing/ModeCommands.h"
#include "editing/NodeTemplates.h"
#include "editor/Frames.h"
#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/Markers.h"
#include "support/BufferHandles.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// --- The mutators keep the invariants ----------------------------------------------------------

TEST(Mutators, ClampCountersAndSelectionIntoTheirRanges) {
  const struct {
    int32_t given;
    int shapeCount;  // after setShapeCount(given): 0 .. 999
    int nodeCount;   // after setNodeCount(given): 0 .. 50
    int selected;    // after select(given) on a list of 3 entries: -1 .. 2
  } cases[] = {
      {INT32_MIN, 0, 0, -1}, {-5, 0, 0, -1},      {-1, 0, 0, -1},           {0, 0, 0, 0},
      {2, 2, 2, 2},          {3, 3, 3, -1},       {50, 50, 50, -1},         {51, 51, 50, -1},
      {999, 999, 50, -1},    {1000, 999, 50, -1}, {INT32_MAX, 999, 50, -1},
  };
  auto drawing = std::make_unique<Drawing>();
  EditBuffer buffer;
  ShapeList list;
  list.fill(3);
  for (const auto& c : cases) {
    drawing->setShapeCount(c.given);
    buffer.setNodeCount(c.given);
    list.select(c.given);
    EXPECT_EQ(drawing->shapeCount(), c.shapeCount) << c.given;
    EXPECT_EQ(buffer.nodeCount(), c.nodeCount) << c.given;
    EXPECT_EQ(list.ItemIndex(), c.selected) << c.given;
  }
}

TEST(Mutators, ShapeHoldsAtMostFiftyNodesAndOnlyInsideTheStore) {
  const struct {
    size_t given;
    int count;
  } cases[] = {{0, 0}, {1, 1}, {50, 50}, {51, 50}, {60, 50}};
  auto drawing = std::make_unique<Drawing>();
  for (const auto& c : cases) {
    std::vector<TBItem> nodes;
    for (size_t i = 0; i < c.given; ++i) nodes.push_back(markedNode(static_cast<int>(i) + 1));
    for (int slot : {0, kMaxShapes - 1}) {
      drawing->setShape(slot, nodes);
      EXPECT_EQ(drawing->count(slot), c.count) << c.given << " nodes, slot " << slot;
      EXPECT_EQ(drawing->nodes(slot).size(), static_cast<size_t>(c.count));
    }
  }
  for (int slot : {-1, kMaxShapes, INT32_MAX}) {
    drawing->setShape(slot, std::vector<TBItem>(3, markedNode(1)));
    EXPECT_EQ(drawing->count(slot), 0) << slot;
    EXPECT_TRUE(drawing->nodes(slot).empty()) << slot;
  }
}

TEST(Mutators, ShapeListHoldsAtMostAThousandEntries) {
  const struct {
    int given, count;
  } cases[] = {{INT32_MIN, 0}, {-1, 0},      {0, 0},           {999, 999},
               {1000, 1000},   {1001, 1000}, {INT32_MAX, 1000}};
  ShapeList list;
  for (const auto& c : cases) {
    list.fill(c.given);
    EXPECT_EQ(list.count(), c.count) << c.given;
  }
  list.append();
  EXPECT_EQ(list.count(), 1000) << "a full list takes no more entries";
  list.select(999);
  EXPECT_EQ(list.ItemIndex(), 999);
  list.select(1000);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(Mutators, CurrentNodeIsABufferIndexOrMinusOne) {
  const struct {
    const char* label1;
    int node;
  } cases[] = {{"0", 0},   {"49", 49}, {"50", -1}, {"-1", -1}, {"999999", -1},
               {"1x", -1}, {"x", -1},  {"", -1},   {" 1", -1}, {"2147483648", -1}};
  Controls controls;
  for (const auto& c : cases) {
    controls.Label1 = c.label1;
    EXPECT_EQ(controls.currentNode(), c.node) << '"' << c.label1 << '"';
  }
}

// --- Hostile values through the mutators ------------------------------------------------------

struct HostileState {
  const char* name;
  int32_t shapeCount;  // given to setShapeCount, and as many entries listed
  int32_t nodeCount;   // given to setNodeCount
  size_t nodes;        // nodes given to setShape for slots 0, 1, 998, 999 and the selected one
  int32_t selection;   // given to the shape list's select
  const char* label1;
  int32_t selPoint;
};

void PrintTo(const HostileState& h, std::ostream* os) {
  *os << h.name;
}

const HostileState kHostileStates[] = {
    {"plain", 3, 3, 3, 0, "1", 1},
    {"ShapeCount -5", -5, 3, 3, 0, "1", 1},
    {"ShapeCount INT32_MIN", INT32_MIN, 3, 3, 0, "1", 1},
    {"ShapeCount 0", 0, 3, 3, 0, "1", 1},
    {"ShapeCount 999", 999, 3, 3, 998, "1", 1},
    {"ShapeCount 1000", 1000, 3, 3, 999, "1", 1},
    {"ShapeCount INT32_MAX", INT32_MAX, 3, 3, 0, "1", 1},
    {"BCount -1", 3, -1, 3, 0, "1", 1},
    {"BCount INT32_MIN", 3, INT32_MIN, 3, 0, "1", 1},
    {"BCount 49", 3, 49, 3, 0, "1", 1},
    {"BCount 50", 3, 50, 3, 0, "1", 1},
    {"BCount 51", 3, 51, 3, 0, "1", 1},
    {"BCount INT32_MAX", 3, INT32_MAX, 3, 0, "1", 1},
    {"no nodes", 3, 3, 0, 0, "1", 1},
    {"50 nodes", 3, 3, 50, 0, "49", 49},
    {"51 nodes", 3, 3, 51, 0, "1", 1},
    {"60 nodes", 3, 3, 60, 0, "49", 49},
    {"no selection", 3, 3, 3, -1, "1", 1},
    {"selection 1000", 3, 3, 3, 1000, "1", 1},
    {"Label1 -1", 3, 3, 3, 0, "-1", -1},
    {"Label1 50", 3, 3, 3, 0, "50", 50},
    {"Label1 999999", 3, 3, 3, 0, "999999", INT32_MAX},
    {"Label1 not a number", 3, 3, 3, 0, "1x", INT32_MIN},
    {"everything at once", INT32_MAX, INT32_MAX, 60, 1000, "999999", INT32_MAX},
    {"everything negative", INT32_MIN, INT32_MIN, 0, -1, "-1", -1},
};

// The data the routines must not disturb beyond what they own.
struct Model {
  explicit Model(const Editor& e)
      : Store(e.drawing),
        BItem(e.buffer.BItem),
        BCount(e.buffer.nodeCount()),
        List(e.controls.ListBox1.items()),
        ListIndex(e.controls.ListBox1.ItemIndex()),
        Label1(e.controls.Label1) {}
  Drawing Store;
  NodeArray BItem;
  int BCount;
  std::vector<std::string> List;
  int ListIndex;
  std::string Label1;
  bool operator==(const Model&) const = default;
};
std::unique_ptr<Model> snapshot(const Editor& e) {
  return std::make_unique<Model>(e);
}

// Every frame the editor shows.
const Frame kEveryFrame[] = {frames::kSelection,
                             frames::kSelectedNode,
                             frames::kReshaping,
                             frames::kLaying,
                             frames::kCornerLaid,
                             frames::kCommitted,
                             frames::allBlack(Frame::Clear::Surface),
                             frames::allBlack(Frame::Clear::ImageArea)};

class HostileStateTest : public EditorTest, public ::testing::WithParamInterface<HostileState> {
 protected:
  void SetUp() override {
    const HostileState& h = GetParam();
    sizeCanvas(64, 48);
    std::vector<TBItem> nodes;
    for (int i = 0; i < kMaxNodes || nodes.size() < h.nodes; ++i) {
      const int x = 4 + i, y = 4 + (i * 7) % 40;
      if (i < kMaxNodes) e.buffer.BItem[i] = node(x, y, x - 3, y + 2, x + 3, y - 2);
      if (nodes.size() < h.nodes) nodes.push_back(node(y, x % 40, y, x, y + 5, x - 1));
    }
    e.drawing.setShapeCount(h.shapeCount);
    e.buffer.setNodeCount(h.nodeCount);
    listShapes(h.shapeCount, h.selection);
    for (int slot : {0, 1, 998, 999, e.controls.selectedShape()}) e.drawing.setShape(slot, nodes);
    e.controls.Label1 = h.label1;
    e.pointer.selectPoint(h.selPoint);
  }
  Surface& surface() { return drawnOn; }
  Surface drawnOn{64, 48};
};

TEST_P(HostileStateTest, DrawingAndHitTestsChangeNoData) {
  const auto before = snapshot(e);
  const int s = GetParam().selection;  // given as it is to the routines that take a slot
  Bezies(surface(), e.buffer);
  Puts(surface(), e.buffer);
  Bezie2(surface(), e.drawing, s);
  Bezie3(surface(), e.buffer, e.drawing, s);
  AllBeziePut(surface(), e.drawing);
  AllBezieG(surface(), e.drawing);
  for (const Frame& frame : kEveryFrame) showFrame(e.frameView(), e.screen(), frame);
  PickHandle(e.buffer, e.controls.currentNode(), 10, 10);
  EXPECT_TRUE(*snapshot(e) == *before);

  // PickPoint1 at the anchor of node 2 of the slots: it hits node 2 of a selected shape that
  // has one.
  const TBItem& anchor = e.drawing.records(0)[2];
  const int hit = PickPoint1(e.drawing, e.controls.selectedShape(), anchor.X, anchor.Y);
  EXPECT_EQ(hit, e.drawing.count(e.controls.selectedShape()) > 2 ? 2 : -1);
  EXPECT_TRUE(*snapshot(e) == *before);
}

TEST_P(HostileStateTest, HandleSwingsTouchOnlyTheCurrentBufferNode) {
  const int n = e.controls.currentNode();
  auto expected = snapshot(e);
  h0h1(e.buffer, n, 30, 20);
  h1h0(e.buffer, n, 25, 35);
  if (isNodeIndex(n)) {
    expected->BItem[n] = e.buffer.BItem[n];
    EXPECT_EQ(e.buffer.BItem[n].H1X, 25) << "the dragged handle follows the pointer";
  }
  EXPECT_TRUE(*snapshot(e) == *expected);
}

TEST_P(HostileStateTest, PopAndPushStayWithTheSelectedSlotAndTheBuffer) {
  const int s = e.controls.selectedShape();
  auto before = snapshot(e);
  BItemPops(e.drawing, s, e.buffer);
  auto afterPop = snapshot(e);
  EXPECT_TRUE(afterPop->Store == before->Store);
  EXPECT_EQ(afterPop->BCount, before->BCount);

  for (auto& n : e.buffer.BItem) n.Split = 0xEE;  // something for the push to carry back
  before = snapshot(e);
  BItemPushs(e.drawing, s, e.buffer);
  auto afterPush = snapshot(e);
  EXPECT_TRUE(afterPush->BItem == before->BItem);
  EXPECT_EQ(afterPush->Store.shapeCount(), before->Store.shapeCount());
  EXPECT_TRUE(afterPush->Store.head(s) == before->Store.head(s)) << "the push keeps the Count";
  for (int slot = 0; slot < kMaxShapes; ++slot) {
    if (slot != s) {
      ASSERT_TRUE(afterPush->Store.head(slot) == before->Store.head(slot)) << slot;
      ASSERT_TRUE(afterPush->Store.records(slot) == before->Store.records(slot)) << slot;
    }
  }
}

TEST_P(HostileStateTest, CommitKeepsCountersAndListInsideTheStore) {
  const auto before = snapshot(e);
  const bool full = before->List.size() >= 1000u;
  const Outcome outcome = BItemSets(e.editing());
  const bool stored = GetParam().nodeCount > 0 && !full;
  EXPECT_EQ(outcome.isDone(), !(GetParam().nodeCount > 0 && full)) << outcome.message();
  if (!stored) {
    EXPECT_TRUE(*snapshot(e) == *before);
    return;
  }
  EXPECT_GE(e.drawing.shapeCount(), 0);
  EXPECT_LE(e.drawing.shapeCount(), 999);
  EXPECT_LE(e.controls.ListBox1.count(), 1000);
  EXPECT_TRUE(isShapeIndex(e.controls.ListBox1.ItemIndex()));
  EXPECT_EQ(e.controls.ListBox1.items().back(), ShapeList::nameOf(e.controls.ListBox1.ItemIndex()));
  const int32_t count = e.drawing.count(e.controls.ListBox1.ItemIndex());
  EXPECT_GE(count, 1);
  EXPECT_LE(count, kMaxNodes);
  EXPECT_EQ(static_cast<int>(e.controls.Choice.items().size()), count);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileStateTest, ::testing::ValuesIn(kHostileStates),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// --- Coordinates at the ends of int32 ----------------------------------------------------------

constexpr int32_t kExtremes[] = {INT32_MIN, INT32_MIN + 1, -3, 0, 300, INT32_MAX - 1, INT32_MAX};
constexpr int kExtremeCount = sizeof kExtremes / sizeof kExtremes[0];

TBItem extremeNode(int i) {
  auto v = [&](int stride) { return kExtremes[(i * stride + stride) % kExtremeCount]; };
  return node(v(1), v(2), v(3), v(4), v(5), v(6));
}

class ExtremeCoordinateTest : public EditorTest {};

// A full buffer and four full slots of far-flung nodes through every routine: nothing may
// overflow, and the clipped lines keep the work proportional to the raster, not to the lines.
TEST_F(ExtremeCoordinateTest, EveryRoutineFinishesQuickly) {
  sizeCanvas(800, 600);
  for (int i = 0; i < kMaxNodes; ++i) e.buffer.BItem[i] = extremeNode(i);
  for (int slot = 0; slot < 4; ++slot) {
    std::vector<TBItem> nodes;
    for (int i = 0; i < kMaxNodes; ++i) nodes.push_back(extremeNode(i + slot));
    e.drawing.setShape(slot, nodes);
  }
  e.drawing.setShapeCount(3);
  listShapes(3, 1);
  e.buffer.setNodeCount(49);
  e.controls.Label1 = "2";
  e.pointer.selectPoint(2);
  const int32_t pressX = INT32_MAX, pressY = INT32_MIN;
  Surface s(800, 600);

  const auto start = std::chrono::steady_clock::now();
  Bezies(s, e.buffer);
  Bezie2(s, e.drawing, 1);
  Bezie3(s, e.buffer, e.drawing, 1);
  AllBeziePut(s, e.drawing);
  AllBezieG(s, e.drawing);
  DrawHandle2(s, e.buffer.BItem[2]);
  for (int32_t x : kExtremes) {
    for (int32_t y : kExtremes) {
      DrawHandle1(s, dragNode(pressX, pressY, mirrored(pressX, x), mirrored(pressY, y), x, y));
      drawHandleCircles(s, e.buffer.BItem[2], true, false);
      PickHandle(e.buffer, e.controls.currentNode(), x, y);
      PickPoint1(e.drawing, e.controls.selectedShape(), x, y);
      e.controls.Label1 = "2";
      h0h1(e.buffer, e.controls.currentNode(), x, y);
      EXPECT_EQ(e.buffer.BItem[2].H0X, x);
      EXPECT_EQ(e.buffer.BItem[2].H0Y, y);
      h1h0(e.buffer, e.controls.currentNode(), x, y);
      EXPECT_EQ(e.buffer.BItem[2].H1X, x);
      EXPECT_EQ(e.buffer.BItem[2].H1Y, y);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0) << "drawing must not walk lines outside the raster";
}

// A segment from one end of int32 to the other crosses the whole raster along its row. (The
// handles lie one pixel off the row so that the samples in between truncate onto it.)
TEST_F(ExtremeCoordinateTest, SegmentsSpanningInt32CrossTheWholeRaster) {
  sizeCanvas(80, 60);
  storeShape(0,
             {node(INT32_MIN, 30, 0, 0, INT32_MIN, 31), node(INT32_MAX, 30, INT32_MAX, 31, 0, 0)});
  storeShape(1,
             {node(40, INT32_MAX, 0, 0, 41, INT32_MAX), node(40, INT32_MIN, 41, INT32_MIN, 0, 0)});
  e.drawing.setShapeCount(1);
  Surface s(80, 60);

  AllBeziePut(s, e.drawing);

  for (int x = 0; x < 80; ++x) EXPECT_EQ(s.pixel(x, 30), kBlack) << x;
  for (int y = 0; y < 60; ++y) EXPECT_EQ(s.pixel(40, y), kBlack) << y;
  EXPECT_EQ(countPixels(s, kBlack), 80 + 60 - 1);
}

TEST_F(ExtremeCoordinateTest, AnchorsAtTheInt32EndsCanBeHit) {
  storeShape(0, {cornerNode(INT32_MAX, INT32_MIN), cornerNode(INT32_MIN, INT32_MAX)});
  listShapes(1, 0);
  EXPECT_EQ(PickPoint1(e.drawing, 0, INT32_MAX - 2, INT32_MIN + 2), 0);
  EXPECT_EQ(PickPoint1(e.drawing, 0, INT32_MIN + 2, INT32_MAX), 1);
  EXPECT_EQ(PickPoint1(e.drawing, 0, INT32_MAX - 3, INT32_MIN), -1);
  EXPECT_EQ(PickPoint1(e.drawing, 0, INT32_MIN, INT32_MAX - 3), -1);
}

}  // namespace
}  // namespace sorine::test

// Counters, indices and coordinates the editor never produces itself but a drawing file or a typed
// node number can bring: every routine stays inside the store, the directory and the buffer
// (the sanitizer build checks every subscript), changes only what it owns, and finishes quickly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/HitTest.h"
#include "editing/Markers.h"
#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/HandleGeometry.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

struct HostileState {
  const char* name;
  int32_t shapeCount;
  int32_t bCount;
  int32_t count;  // the Count of slots 0, 998, 999 and the selected one
  int32_t selection;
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
    {"ShapeCount 999", 999, 3, 3, 999, "1", 1},
    {"ShapeCount 1000", 1000, 3, 3, 999, "1", 1},
    {"ShapeCount INT32_MAX", INT32_MAX, 3, 3, 0, "1", 1},
    {"BCount -1", 3, -1, 3, 0, "1", 1},
    {"BCount INT32_MIN", 3, INT32_MIN, 3, 0, "1", 1},
    {"BCount 49", 3, 49, 3, 0, "1", 1},
    {"BCount 50", 3, 50, 3, 0, "1", 1},
    {"BCount 51", 3, 51, 3, 0, "1", 1},
    {"BCount INT32_MAX", 3, INT32_MAX, 3, 0, "1", 1},
    {"Count -1", 3, 3, -1, 0, "1", 1},
    {"Count 50", 3, 3, 50, 0, "49", 49},
    {"Count 51", 3, 3, 51, 0, "1", 1},
    {"Count INT32_MIN", 3, 3, INT32_MIN, 0, "1", 1},
    {"Count INT32_MAX", 3, 3, INT32_MAX, 0, "1", 1},
    {"no selection", 3, 3, 3, -1, "1", 1},
    {"selection 1000", 3, 3, 3, 1000, "1", 1},
    {"Label1 -1", 3, 3, 3, 0, "-1", -1},
    {"Label1 50", 3, 3, 3, 0, "50", 50},
    {"Label1 999999", 3, 3, 3, 0, "999999", INT32_MAX},
    {"Label1 not a number", 3, 3, 3, 0, "1x", INT32_MIN},
    {"everything at once", INT32_MAX, INT32_MAX, INT32_MAX, 1000, "999999", INT32_MAX},
    {"everything negative", INT32_MIN, INT32_MIN, INT32_MIN, -1, "-1", -1},
};

// The data the routines must not disturb beyond what they own.
struct Model {
  explicit Model(const Editor& e)
      : Shapes(e.Shapes),
        ShapeHead(e.ShapeHead),
        BItem(e.BItem),
        ShapeCount(e.ShapeCount),
        BCount(e.BCount),
        List(e.ListBox1.Items),
        ListIndex(e.ListBox1.ItemIndex),
        Label1(e.Label1) {}
  decltype(Editor::Shapes) Shapes;
  decltype(Editor::ShapeHead) ShapeHead;
  decltype(Editor::BItem) BItem;
  int32_t ShapeCount, BCount;
  std::vector<std::string> List;
  int ListIndex;
  std::string Label1;
  bool operator==(const Model&) const = default;
};
std::unique_ptr<Model> snapshot(const Editor& e) {
  return std::make_unique<Model>(e);
}

class HostileStateTest : public EditorTest, public ::testing::WithParamInterface<HostileState> {
 protected:
  void SetUp() override {
    const HostileState& h = GetParam();
    sizeCanvas(64, 48);
    for (int i = 0; i < kMaxNodes; ++i) {
      const int x = 4 + i, y = 4 + (i * 7) % 40;
      e.BItem[i] = node(x, y, x - 3, y + 2, x + 3, y - 2);
      for (int slot : {0, 1, 998, 999}) e.Shapes[slot][i] = node(y, x % 40, y, x, y + 5, x - 1);
    }
    for (int slot : {0, 998, 999}) e.ShapeHead[slot].Count = h.count;
    if (isShapeIndex(h.selection)) e.ShapeHead[h.selection].Count = h.count;
    e.ShapeCount = h.shapeCount;
    e.BCount = h.bCount;
    e.ListBox1.ItemIndex = h.selection;
    for (int k = 0; k < std::min(kMaxShapes, std::max(0, h.shapeCount)); ++k)
      e.ListBox1.Items.push_back(ShapeList::nameOf(k));
    e.Label1 = h.label1;
    e.SelPoint = h.selPoint;
  }
};

TEST_P(HostileStateTest, DrawingAndHitTestsChangeNoData) {
  const auto before = snapshot(e);
  const int s = GetParam().selection;
  Bezies(e);
  Puts(e);
  Bezie2(e, s);
  Bezie3(e);
  AllBeziePut(e);
  AllBezieG(e);
  DrawHandle2(e);
  PickHandle(e, 10, 10);
  EXPECT_TRUE(*snapshot(e) == *before);

  // PickPoint1 at the anchor of node 2 of the slots: only Label1 may change, to the hit index.
  const int hit = PickPoint1(e, e.Shapes[0][2].X, e.Shapes[0][2].Y);
  EXPECT_GE(hit, -1);
  EXPECT_LT(hit, kMaxNodes);
  auto expected = snapshot(e);
  expected->Label1 = hit >= 0 ? std::to_string(hit) : before->Label1;
  EXPECT_TRUE(*snapshot(e) == *expected);
}

TEST_P(HostileStateTest, HandleSwingsTouchOnlyTheCurrentBufferNode) {
  const int n = e.currentNode();
  auto expected = snapshot(e);
  h0h1(e, 30, 20);
  h1h0(e, 25, 35);
  if (isNodeIndex(n)) {
    expected->BItem[n] = e.BItem[n];
    EXPECT_EQ(e.BItem[n].H1X, 25) << "the dragged handle follows the pointer";
  }
  EXPECT_TRUE(*snapshot(e) == *expected);
}

TEST_P(HostileStateTest, PopAndPushStayWithTheSelectedSlotAndTheBuffer) {
  const int s = GetParam().selection;
  auto before = snapshot(e);
  BItemPops(e);
  auto afterPop = snapshot(e);
  EXPECT_TRUE(afterPop->Shapes == before->Shapes);
  EXPECT_TRUE(afterPop->ShapeHead == before->ShapeHead);
  EXPECT_EQ(afterPop->BCount, before->BCount);

  for (auto& n : e.BItem) n.Split = 0xEE;  // something for the push to carry back
  before = snapshot(e);
  BItemPushs(e);
  auto afterPush = snapshot(e);
  EXPECT_TRUE(afterPush->BItem == before->BItem);
  EXPECT_TRUE(afterPush->ShapeHead == before->ShapeHead);
  for (int slot = 0; slot < kMaxShapes; ++slot) {
    if (slot != s) {
      ASSERT_TRUE(afterPush->Shapes[slot] == before->Shapes[slot]) << slot;
    }
  }
}

TEST_P(HostileStateTest, CommitKeepsCountersAndListInsideTheStore) {
  const auto before = snapshot(e);
  const bool stored = BItemSets(e);
  EXPECT_EQ(stored, GetParam().bCount > 0 && before->List.size() < 1000u);
  if (!stored) {
    EXPECT_TRUE(*snapshot(e) == *before);
    return;
  }
  EXPECT_GE(e.ShapeCount, 0);
  EXPECT_LE(e.ShapeCount, 999);
  EXPECT_LE(e.ListBox1.count(), 1000);
  EXPECT_TRUE(isShapeIndex(e.ListBox1.ItemIndex));
  EXPECT_EQ(e.ListBox1.Items.back(), ShapeList::nameOf(e.ListBox1.ItemIndex));
  const int32_t count = e.ShapeHead[e.ListBox1.ItemIndex].Count;
  EXPECT_GE(count, 1);
  EXPECT_LE(count, kMaxNodes);
  EXPECT_EQ(static_cast<int>(e.Choice.Items.size()), count);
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
  for (int i = 0; i < kMaxNodes; ++i) {
    e.BItem[i] = extremeNode(i);
    for (int slot = 0; slot < 4; ++slot) e.Shapes[slot][i] = extremeNode(i + slot);
  }
  for (int slot = 0; slot < 4; ++slot) e.ShapeHead[slot].Count = kMaxNodes;
  e.ShapeCount = 3;
  e.ListBox1.Items = {"Bezie1", "Bezie2", "Bezie3"};
  e.ListBox1.ItemIndex = 1;
  e.BCount = 49;
  e.Label1 = "2";
  e.SelPoint = 2;
  e.PressX = INT32_MAX;
  e.PressY = INT32_MIN;

  const auto start = std::chrono::steady_clock::now();
  Bezies(e);
  Bezie2(e, 1);
  Bezie3(e);
  AllBeziePut(e);
  AllBezieG(e);
  DrawHandle2(e);
  for (int32_t x : kExtremes) {
    for (int32_t y : kExtremes) {
      DrawHandle1(e, x, y);
      PickHandle(e, x, y);
      PickPoint1(e, x, y);
      e.Label1 = "2";
      h0h1(e, x, y);
      EXPECT_EQ(e.BItem[2].H0X, x);
      EXPECT_EQ(e.BItem[2].H0Y, y);
      h1h0(e, x, y);
      EXPECT_EQ(e.BItem[2].H1X, x);
      EXPECT_EQ(e.BItem[2].H1Y, y);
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
  e.ShapeCount = 1;

  AllBeziePut(e);

  for (int x = 0; x < 80; ++x) EXPECT_EQ(e.DrawBitmap.pixel(x, 30), kBlack) << x;
  for (int y = 0; y < 60; ++y) EXPECT_EQ(e.DrawBitmap.pixel(40, y), kBlack) << y;
  EXPECT_EQ(countPixels(e.DrawBitmap, kBlack), 80 + 60 - 1);
}

TEST_F(ExtremeCoordinateTest, AnchorsAtTheInt32EndsCanBeHit) {
  storeShape(0, {cornerNode(INT32_MAX, INT32_MIN), cornerNode(INT32_MIN, INT32_MAX)});
  e.ListBox1.Items = {"Bezie1"};
  e.ListBox1.ItemIndex = 0;
  EXPECT_EQ(PickPoint1(e, INT32_MAX - 2, INT32_MIN + 2), 0);
  EXPECT_EQ(PickPoint1(e, INT32_MIN + 2, INT32_MAX), 1);
  EXPECT_EQ(PickPoint1(e, INT32_MAX - 3, INT32_MIN), -1);
  EXPECT_EQ(PickPoint1(e, INT32_MIN, INT32_MAX - 3), -1);
}

}  // namespace
}  // namespace sorine::test

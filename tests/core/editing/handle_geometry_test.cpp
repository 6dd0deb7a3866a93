// The partner handle of a smooth node swings opposite the dragged one, through an angle in
// degrees with two approximations of pi and the rounding of angle and length.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "editing/HandleGeometry.h"
#include "support/BufferHandles.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

TEST(HandleGeometry, LengthRaisesFractionsAboveOneHalfOnly) {
  const struct {
    double dx, dy, length;
  } cases[] = {
      {3, 4, 5},
      {2, 2, 3},  // 2.828 raised
      {1, 1, 1.4142135623730951},
      {5, 5, 7.0710678118654755},
      {-3, -4, 5},
      {0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(lngs(c.dx, c.dy), c.length) << c.dx << ", " << c.dy;
}

TEST(HandleGeometry, DirectionInDegreesWithTheProgramsPi) {
  const struct {
    double dx, dy, degrees;
  } cases[] = {
      {30, 0, 0},
      {0, 30, 90},
      {0, -30, 270},
      {0, 0, 270},
      {30, 30, 45.000009361986116},    // degrees per radian slightly above 180/pi; fraction kept
      {20, 10, 27},                    // 26.565 raised
      {-30, 0, 180},                   // the half turn gives 179.99988540841713, raised
      {30, -30, -45.000009361986116},  // negative: never raised
      {-30, -30, 225},                 // 224.99989477 raised
  };
  for (const auto& c : cases) EXPECT_EQ(degs(c.dx, c.dy), c.degrees) << c.dx << ", " << c.dy;
}

struct SwingCase {
  const char* name;
  int ax, ay;              // anchor
  int partnerX, partnerY;  // the other handle before the move
  int x, y;                // pointer, where the dragged handle goes
  int wantX, wantY;        // the other handle after the move
};

void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.name;
}

const SwingCase kSwingCases[] = {
    {"pointer right of the anchor", 100, 100, 100, 60, 130, 100, 60, 100},
    // 270 degrees times 3.141592/180 falls short of 3 pi / 2: x sum 99.99996.
    {"pointer below the anchor", 100, 100, 100, 60, 100, 130, 99, 60},
    // y sum 139.99999999999787.
    {"pointer above the anchor", 100, 100, 100, 60, 100, 70, 100, 139},
    // 224.99989477 degrees, raised to 225.
    {"pointer down right", 100, 100, 140, 100, 130, 130, 71, 71},
    // 26.565 degrees raised to 27.
    {"pointer up left", 100, 100, 60, 100, 80, 90, 135, 118},
    // -45.000009361986116 degrees, not raised, plus 360.
    {"pointer down left", 100, 100, 60, 100, 70, 130, 128, 71},
    // Direction 270: the partner points up.
    {"pointer on the anchor", 100, 100, 140, 100, 100, 100, 99, 60},
    {"partner on the anchor", 100, 100, 100, 100, 130, 117, 100, 100},
    // The partner left truncated by an earlier move: length 40.0125 (fraction kept), 180 degrees.
    {"partner off by a pixel", 100, 100, 99, 60, 130, 100, 59, 100},
};

class HandleSwing : public testing::TestWithParam<SwingCase> {
 protected:
  static constexpr int kNode = 7;
  HandleSwing() {
    for (int i = 0; i < kMaxNodes; ++i) buffer.BItem[i] = markedNode(i);
  }
  // Node kNode with the anchor of the case and both handles at the case's partner position.
  TBItem caseNode() const {
    const SwingCase& c = GetParam();
    TBItem n = markedNode(kNode);
    n.X = c.ax, n.Y = c.ay;
    n.H0X = n.H1X = c.partnerX;
    n.H0Y = n.H1Y = c.partnerY;
    return n;
  }
  void expectOnlyNodeChangedTo(const TBItem& want) {
    for (int i = 0; i < kMaxNodes; ++i)
      EXPECT_EQ(buffer.BItem[i], i == kNode ? want : markedNode(i)) << "node " << i;
  }

  EditBuffer buffer;
};

TEST_P(HandleSwing, DraggedIncomingHandleSwingsTheOutgoing) {
  const SwingCase& c = GetParam();
  buffer.BItem[kNode] = caseNode();
  h0h1(buffer, kNode, c.x, c.y);
  TBItem want = caseNode();
  want.H0X = c.x, want.H0Y = c.y;
  want.H1X = c.wantX, want.H1Y = c.wantY;
  expectOnlyNodeChangedTo(want);
}

TEST_P(HandleSwing, DraggedOutgoingHandleSwingsTheIncoming) {
  const SwingCase& c = GetParam();
  buffer.BItem[kNode] = caseNode();
  h1h0(buffer, kNode, c.x, c.y);
  TBItem want = caseNode();
  want.H1X = c.x, want.H1Y = c.y;
  want.H0X = c.wantX, want.H0Y = c.wantY;
  expectOnlyNodeChangedTo(want);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandleSwing, testing::ValuesIn(kSwingCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += *c == ' ' ? '_' : *c;
  return name;
});

// The partner handle by the steps of the swing, on its own: the angle through degs, plus 360
// when negative, times radians per degree (3.141592/180); cos and sin in extended precision;
// each sum rounded to a 64-bit float and truncated. The radian angle r is rounded to a 64-bit
// float, or with `rInExtended` kept in 80 bits.
struct Partner {
  int32_t x, y;
  friend bool operator==(const Partner&, const Partner&) = default;
};

Partner partnerBySteps(int ax, int ay, int partnerX, int partnerY, double x, double y,
                       bool rInExtended) {
  const double length =
      lngs(static_cast<double>(partnerX) - ax, static_cast<double>(partnerY) - ay);
  double theta = degs(ax - x, ay - y);
  if (theta < 0) theta += 360;
  long double r = theta * (3.141592L / 180.0L);
  if (!rInExtended) r = static_cast<double>(r);
  return {static_cast<int32_t>(std::trunc(static_cast<double>(ax + std::cos(r) * length))),
          static_cast<int32_t>(std::trunc(static_cast<double>(ay + std::sin(r) * length)))};
}

// Random drags, found by search: where holding r in 80 bits would put the partner on another
// pixel, the swing gives the 64-bit result. Such drags are rare (about two in a million drags
// at random); they gather where the partner's new place lies exactly on a whole pixel: a
// pointer along one of the eight mirror images of the partner's own offset, whose length it
// shares. Half the drags are drawn from those, half anywhere.
TEST(HandleSwingPrecision, RadianAngleIsRoundedToA64BitFloat) {
  std::mt19937 random(20240517);
  const auto draw = [&random](int low, int high) {
    return low + static_cast<int>(random() % static_cast<uint32_t>(high - low + 1));
  };
  int differing = 0;
  EditBuffer buffer;
  for (int drag = 0; drag < 60000; ++drag) {
    const int ax = draw(0, 800), ay = draw(0, 800);
    const int u = draw(-40, 40), v = draw(-40, 40);  // the partner's offset from the anchor
    double x, y;                                     // the pointer
    if (drag % 2 == 0) {
      const int mirror = draw(0, 7), reach = draw(1, 4);
      int w = mirror & 1 ? v : u, z = mirror & 1 ? u : v;
      if (mirror & 2) w = -w;
      if (mirror & 4) z = -z;
      x = ax - reach * w, y = ay - reach * z;
    } else {
      x = ax + draw(-60, 60), y = ay + draw(-60, 60);
    }
    const Partner by64 = partnerBySteps(ax, ay, ax + u, ay + v, x, y, false);
    const Partner by80 = partnerBySteps(ax, ay, ax + u, ay + v, x, y, true);

    // Either handle dragged, the other one swinging: the same geometry.
    const bool incoming = drag % 4 < 2;
    buffer.BItem[3] = node(ax, ay, ax + u, ay + v, ax + u, ay + v);
    if (incoming)
      h0h1(buffer, 3, x, y);
    else
      h1h0(buffer, 3, x, y);
    const TBItem& n = buffer.BItem[3];
    const Partner swung = incoming ? Partner{n.H1X, n.H1Y} : Partner{n.H0X, n.H0Y};
    ASSERT_EQ(swung, by64) << "anchor " << ax << "," << ay << " partner offset " << u << "," << v
                           << " pointer " << x << "," << y;
    if (by80 != by64) {
      ++differing;
      EXPECT_NE(swung, by80);
    }
  }
  // The search must have found such drags, or it proved nothing.
  EXPECT_GE(differing, 3);
  RecordProperty("drags_where_an_80_bit_angle_moves_the_partner", differing);
}

TEST(HandleSwingIndex, NodeIndexOutsideTheBufferChangesNothing) {
  EditBuffer buffer;
  for (int i = 0; i < kMaxNodes; ++i) buffer.BItem[i] = node(100, 100, 100, 60, 100, 140);
  const auto before = buffer.BItem;
  for (int index : {-1, 50, 999999, INT32_MIN, INT32_MAX}) {
    h0h1(buffer, index, 130, 100);
    h1h0(buffer, index, 130, 100);
    EXPECT_TRUE(buffer.BItem == before) << index;
  }
}

}  // namespace
}  // namespace sorine::test

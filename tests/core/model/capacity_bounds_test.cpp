// The bounds of the store and the edit buffer, and the texts made from them at compile time.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/Capacity.h"
#include "model/ConstantText.h"
#include "model/EditBuffer.h"

namespace sorine {
namespace {

TEST(CapacityBounds, CountsFromAnywhereStayInsideTheStore) {
  struct Case {
    long long count;
    int nodes, shapes;
  };
  const Case cases[] = {
      {LLONG_MIN, 0, 0}, {-1, 0, 0},       {0, 0, 0},           {1, 1, 1},
      {49, 49, 49},      {50, 50, 50},     {51, 50, 51},        {999, 50, 999},
      {1000, 50, 1000},  {1001, 50, 1000}, {INT_MAX, 50, 1000}, {LLONG_MAX, 50, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(clampNodeCount(c.count), c.nodes);
    EXPECT_EQ(clampShapeCount(c.count), c.shapes);
    EditBuffer buffer;
    buffer.setNodeCount(c.count);
    EXPECT_EQ(buffer.nodeCount(), c.nodes) << "the buffer keeps the same bound";
  }
}

TEST(ConstantText, JoinsLiteralsAndNumbers) {
  static constexpr auto kZero = decimal<0>();
  static constexpr auto kOne = decimal<1>();
  static constexpr auto kTen = decimal<10>();
  static constexpr auto kBig = decimal<LLONG_MAX>();
  static constexpr auto kJoined =
      ConstantText("幅") + decimal<kMinCanvasSide>() + "～" + decimal<kMaxCanvasSide>() + "。";
  static constexpr auto kEmpty = ConstantText("") + "";
  EXPECT_STREQ(kZero.c_str(), "0");
  EXPECT_STREQ(kOne.c_str(), "1");
  EXPECT_STREQ(kTen.c_str(), "10");
  EXPECT_STREQ(kBig.c_str(), std::to_string(LLONG_MAX).c_str());
  EXPECT_STREQ(kJoined.c_str(), "幅1～10000。");
  EXPECT_EQ(sizeof kJoined.chars, std::string("幅1～10000。").size() + 1) << "one final zero";
  EXPECT_STREQ(kEmpty.c_str(), "");
}

}  // namespace
}  // namespace sorine

// The messages that name a bound of the store or the canvas, made from Capacity.h, read as they
// always have.

#include <gtest/gtest.h>

#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"

namespace sorine {
namespace {

TEST(BoundMessages, NameTheBoundsOfCapacity) {
  EXPECT_STREQ(kSizeRangeMessage, "幅と高さは1から10000までの整数で入力して下さい。");
  EXPECT_STREQ(kStoreFullMessage, "これ以上形状を追加できません。（最大1000個）");
}

}  // namespace
}  // namespace sorine

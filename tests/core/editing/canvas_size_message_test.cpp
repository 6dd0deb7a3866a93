// The size dialog's range message, made from the canvas bounds, reads as it always has.

#include <gtest/gtest.h>

#include "editing/CanvasSizeDialog.h"

namespace sorine {
namespace {

TEST(CanvasSizeMessage, NamesTheCanvasBounds) {
  EXPECT_STREQ(kSizeRangeMessage, "幅と高さは1から10000までの整数で入力して下さい。");
}

}  // namespace
}  // namespace sorine

// The write revisions that tell a kept picture of "every shape but slot s" whether it is still
// current.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/Drawing.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

struct Write {
  const char* name;
  std::function<void(Drawing&)> apply;
  bool changesOutsideSlot3;  // whether a picture of every slot but 3 goes stale
};

TEST(DrawingRevision, OnlyWritesOutsideASlotChangeTheRevisionOutsideIt) {
  const std::vector<TBItem> nodes = {node(1, 2, 3, 4, 5, 6), node(7, 8, 9, 10, 11, 12)};
  NodeArray buffer{};
  const Write writes[] = {
      {"write-back of slot 3", [&](Drawing& d) { d.writeBack(3, buffer); }, false},
      {"shape set in slot 3", [&](Drawing& d) { d.setShape(3, nodes); }, false},
      {"write-back of slot 4", [&](Drawing& d) { d.writeBack(4, buffer); }, true},
      {"shape set in slot 0", [&](Drawing& d) { d.setShape(0, nodes); }, true},
      {"commit", [&](Drawing& d) { d.commit(nodes); }, true},
      {"ShapeCount set", [&](Drawing& d) { d.setShapeCount(7); }, true},
      {"cleared", [&](Drawing& d) { d.clear(); }, true},
      {"shape removed after slot 3", [&](Drawing& d) { d.removeShape(5, 8); }, true},
      {"write outside the store", [&](Drawing& d) { d.setShape(1000, nodes); }, false},
  };
  for (const Write& w : writes) {
    // Every history of writes before: none, one to slot 3, one elsewhere, one to all slots.
    for (int before : {-1, 3, 5, 1000}) {
      const auto d = std::make_unique<Drawing>();
      if (before == 1000) d->clear();
      if (before >= 0 && before < 1000) d->writeBack(before, buffer);
      const uint64_t outside3 = d->revisionOutside(3);
      const uint64_t outside6 = d->revisionOutside(6);
      w.apply(*d);
      EXPECT_EQ(d->revisionOutside(3) != outside3, w.changesOutsideSlot3)
          << w.name << ", " << before;
      // Any write to a store slot other than 6 makes a picture of every slot but 6 stale.
      if (std::string(w.name) != "write outside the store") {
        EXPECT_NE(d->revisionOutside(6), outside6) << w.name << ", " << before;
      }
    }
  }
}

TEST(DrawingRevision, TakingOverAnotherDrawingIsNewerThanAnyEarlierWrite) {
  const auto a = std::make_unique<Drawing>(), b = std::make_unique<Drawing>();
  for (int i = 0; i < 5; ++i) b->setShape(i, std::vector<TBItem>{node(i, i, i, i, i, i)});
  a->setShape(2, std::vector<TBItem>{node(9, 9, 9, 9, 9, 9)});
  const uint64_t seen = a->revisionOutside(3);
  *a = *b;
  EXPECT_TRUE(*a == *b);
  EXPECT_GT(a->revisionOutside(3), seen);
  EXPECT_GT(a->revisionOutside(3), b->revisionOutside(3));
}

}  // namespace
}  // namespace sorine::test

// Removing a shape from the store: the later shapes move up one slot with their directory
// entries, the last stored slot is emptied, and ShapeCount follows; a slot outside the stored
// shapes changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/Drawing.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// `shapes` shapes, slot i holding i % 5 + 1 marked nodes and the reserved word 100 + i.
std::unique_ptr<Drawing> numberedShapes(int shapes) {
  auto d = std::make_unique<Drawing>();
  for (int i = 0; i < shapes; ++i) {
    std::vector<TBItem> nodes;
    for (int k = 0; k <= i % 5; ++k) nodes.push_back(markedNode(i * 100 + k));
    d->setShape(i, nodes, 100 + i);
  }
  d->setShapeCount(shapes);
  return d;
}

TEST(RemoveShape, LaterShapesMoveUpAndTheLastSlotEmpties) {
  const struct {
    int shapes, slot;
  } cases[] = {{1, 0}, {3, 0}, {3, 1}, {3, 2}, {kMaxShapes, 0}, {kMaxShapes, kMaxShapes - 1}};
  for (const auto& c : cases) {
    const auto before = numberedShapes(c.shapes);
    auto after = std::make_unique<Drawing>(*before);
    after->removeShape(c.slot, c.shapes);
    for (int i = 0; i < c.shapes - 1; ++i) {
      const int from = i < c.slot ? i : i + 1;
      EXPECT_EQ(after->head(i), before->head(from)) << c.shapes << "/" << c.slot << ": slot " << i;
      EXPECT_EQ(after->records(i), before->records(from)) << c.shapes << "/" << c.slot;
    }
    EXPECT_EQ(after->head(c.shapes - 1), TShapeHead{}) << c.shapes << "/" << c.slot;
    EXPECT_EQ(after->records(c.shapes - 1), NodeArray{}) << c.shapes << "/" << c.slot;
    EXPECT_EQ(after->shapeCount(), c.shapes - 1) << c.shapes << "/" << c.slot;
  }
}

TEST(RemoveShape, SlotsOutsideTheStoredShapesChangeNothing) {
  const auto before = numberedShapes(4);
  for (int slot : {-1, 4, 5, kMaxShapes, INT32_MAX}) {
    auto after = std::make_unique<Drawing>(*before);
    after->removeShape(slot, 4);
    EXPECT_TRUE(*after == *before) << slot;
  }
  auto after = std::make_unique<Drawing>(*before);
  after->removeShape(0, 0);
  EXPECT_TRUE(*after == *before) << "no shapes stored";
}

}  // namespace
}  // namespace sorine::test

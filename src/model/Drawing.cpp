#include "model/Drawing.h"

#include <algorithm>

namespace sorine {

namespace {
const TShapeHead kNoHead{};
const NodeArray kNoRecords{};
}  // namespace

const TShapeHead& Drawing::head(int slot) const {
  return isShapeIndex(slot) ? ShapeHead[slot] : kNoHead;
}

std::span<const TBItem> Drawing::nodes(int slot) const {
  if (!isShapeIndex(slot)) return {};
  return std::span(Shapes[slot]).first(static_cast<size_t>(ShapeHead[slot].Count));
}

const NodeArray& Drawing::records(int slot) const {
  return isShapeIndex(slot) ? Shapes[slot] : kNoRecords;
}

int Drawing::commit(std::span<const TBItem> nodes) {
  const int slot = ShapeCount;
  const size_t n = std::min(nodes.size(), static_cast<size_t>(kMaxNodes));
  std::copy_n(nodes.begin(), n, Shapes[slot].begin());
  ShapeHead[slot].Count = static_cast<int32_t>(n);
  ShapeCount = std::min(slot + 1, kMaxShapes - 1);
  wrote(kAllSlots);
  slotWrites_[slot] = revision_;
  return slot;
}

void Drawing::writeBack(int slot, const NodeArray& buffer) {
  if (!isShapeIndex(slot)) return;
  std::copy_n(buffer.begin(), ShapeHead[slot].Count, Shapes[slot].begin());
  wrote(slot);
  slotWrites_[slot] = revision_;
}

void Drawing::setShape(int slot, std::span<const TBItem> nodes, int32_t reserved) {
  if (!isShapeIndex(slot)) return;
  const size_t n = std::min(nodes.size(), static_cast<size_t>(kMaxNodes));
  Shapes[slot] = NodeArray{};
  std::copy_n(nodes.begin(), n, Shapes[slot].begin());
  ShapeHead[slot] = {static_cast<int32_t>(n), reserved};
  wrote(slot);
  slotWrites_[slot] = revision_;
}

void Drawing::restoreSlot(int slot, const TShapeHead& head, const NodeArray& records) {
  if (!isShapeIndex(slot)) return;
  Shapes[slot] = records;
  ShapeHead[slot] = {clampNodeCount(head.Count), head.Reserved};
  wrote(slot);
  slotWrites_[slot] = revision_;
}

void Drawing::removeShape(int slot, int shapes) {
  const int n = clampShapeCount(shapes);
  if (slot < 0 || slot >= n) return;
  std::copy(Shapes.begin() + slot + 1, Shapes.begin() + n, Shapes.begin() + slot);
  std::copy(ShapeHead.begin() + slot + 1, ShapeHead.begin() + n, ShapeHead.begin() + slot);
  Shapes[n - 1] = NodeArray{};
  ShapeHead[n - 1] = TShapeHead{};
  ShapeCount = n - 1;
  wrote(kAllSlots);
  std::fill(slotWrites_.begin() + slot, slotWrites_.begin() + n, revision_);
}

void Drawing::clear() {
  Shapes.fill(NodeArray{});
  ShapeHead.fill(TShapeHead{});
  ShapeCount = 0;
  wrote(kAllSlots);
  slotWrites_.fill(revision_);
}

void Drawing::setShapeCount(int64_t n) {
  ShapeCount = static_cast<int32_t>(std::clamp<int64_t>(n, 0, kMaxShapes - 1));
  wrote(kAllSlots);
}

Drawing& Drawing::operator=(const Drawing& other) {
  if (this == &other) return *this;
  const uint64_t newest = std::max(revision_, other.revision_);
  Shapes = other.Shapes;
  ShapeHead = other.ShapeHead;
  ShapeCount = other.ShapeCount;
  revision_ = newest;
  wrote(kAllSlots);
  slotWrites_.fill(revision_);
  return *this;
}

void Drawing::wrote(int slot) {
  const Write now{slot, ++revision_};
  if (slot == kAllSlots) {
    latest_ = second_ = now;
  } else if (slot == latest_.slot) {
    latest_ = now;
  } else {
    second_ = latest_;
    latest_ = now;
  }
}

}  // namespace sorine

#pragma once
// The drawing: the shape store `Shapes`, its directory `ShapeHead` and `ShapeCount`, the slot the
// next commit fills. Only the mutators below write them, and they keep the invariants every
// reader relies on: 0 <= ShapeCount <= kMaxShapes - 1 and 0 <= Count <= kMaxNodes for every slot.
//
// Each write is counted per slot, so a kept picture of "every shape but slot s" can tell whether
// anything it shows has changed since it was drawn (revisionOutside).

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "model/Capacity.h"
#include "model/Node.h"

namespace sorine {

class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = default;
  // Taking over another drawing counts as a write to every slot, newer than any write either
  // has seen, so no picture kept of this drawing's earlier contents can pass for current.
  Drawing& operator=(const Drawing& other);
  // Takes over a drawing copied from this one and written since, revisions and all: they are
  // newer than any this one has seen, so a picture kept of `newer` stays current for this one.
  void takeNewer(const Drawing& newer) noexcept {
    Shapes = newer.Shapes;
    ShapeHead = newer.ShapeHead;
    ShapeCount = newer.ShapeCount;
    latest_ = newer.latest_;
    second_ = newer.second_;
    slotWrites_ = newer.slotWrites_;
    revision_ = std::max(revision_, newer.revision_);
  }
  // The same store, directory and ShapeCount; how each came about does not matter.
  friend bool operator==(const Drawing& a, const Drawing& b) {
    return a.ShapeCount == b.ShapeCount && a.ShapeHead == b.ShapeHead && a.Shapes == b.Shapes;
  }

  int shapeCount() const { return ShapeCount; }
  // The directory entry and the nodes of a slot; an empty entry and no nodes outside the store.
  const TShapeHead& head(int slot) const;
  int count(int slot) const { return head(slot).Count; }
  std::span<const TBItem> nodes(int slot) const;
  // All kMaxNodes records of a slot, counted or not.
  const NodeArray& records(int slot) const;

  // Stores `nodes` (at most kMaxNodes of them) as a new shape in slot ShapeCount and moves
  // ShapeCount on, never past the last slot. Returns the slot written.
  int commit(std::span<const TBItem> nodes);
  // Copies the first Count records of `buffer` into `slot`; the slot's Count stays.
  void writeBack(int slot, const NodeArray& buffer);
  // Slot `slot` holds `nodes` (at most kMaxNodes) with the directory's reserved word; the
  // records after them are zeroed.
  void setShape(int slot, std::span<const TBItem> nodes, int32_t reserved = 0);
  // Slot `slot` holds exactly these records and directory entry (its Count clamped), as an
  // earlier state of the drawing had them.
  void restoreSlot(int slot, const TShapeHead& head, const NodeArray& records);
  // Removes the shape in `slot` of the `shapes` stored in slots 0 .. shapes - 1 (clamped to the
  // store): the later ones move up one slot with their directory entries, slot shapes - 1 is
  // emptied and ShapeCount becomes shapes - 1. Nothing for a slot outside them.
  void removeShape(int slot, int shapes);
  // Every slot emptied, ShapeCount 0.
  void clear();
  // Clamped into 0 .. kMaxShapes - 1.
  void setShapeCount(int64_t n);

  // Grows with every write to any slot.
  uint64_t revision() const { return revision_; }
  // Grows with every write to a slot other than `slot` (a change of ShapeCount counts as a write
  // to every slot).
  uint64_t revisionOutside(int slot) const {
    return slot == latest_.slot ? second_.revision : latest_.revision;
  }
  // The revision of the last write to the records or the entry of `slot` (a change of
  // ShapeCount alone writes neither): a slot whose revision has not moved holds what it held.
  uint64_t slotRevision(int slot) const { return isShapeIndex(slot) ? slotWrites_[slot] : 0; }

 private:
  void wrote(int slot);                 // kAllSlots: every slot
  static constexpr int kAllSlots = -2;  // never a slot, nor "no selection"
  struct Write {
    int slot = kAllSlots;
    uint64_t revision = 0;
  };

  std::array<NodeArray, kMaxShapes> Shapes{};
  std::array<TShapeHead, kMaxShapes> ShapeHead{};
  int32_t ShapeCount = 0;
  // The latest write and the latest one to another slot.
  Write latest_, second_;
  std::array<uint64_t, kMaxShapes> slotWrites_{};
  uint64_t revision_ = 0;
};

}  // namespace sorine

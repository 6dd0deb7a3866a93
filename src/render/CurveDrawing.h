#pragma once
// The curve drawing routines, on plain node data. Each draws with the painter it is given only:
// frames clear the surface before and present it after. Every routine but Puts sets the pen
// colour when it starts and leaves it so; none sets the brush, so end squares are filled with
// the brush in force.

#include <span>
#include <vector>

#include "model/Drawing.h"
#include "model/EditBuffer.h"
#include "render/Surface.h"
#include "render/TwoColourPicture.h"

namespace sorine {

// One segment as a polyline of its samples, with the squares at its two anchors first when
// `endSquares` is set.
void drawSegment(Painter& painter, const TBItem& from, const TBItem& to, bool endSquares);
// Segments 0 .. n - 2 of the chain of nodes.
void drawChain(Painter& painter, std::span<const TBItem> nodes, bool endSquares);

// Every stored slot from 0 to ShapeCount except `skipSlot`, without squares, in the target's
// pen colour. Large stores are drawn by two threads, each on its own half of the rows.
void drawStoredShapes(Surface& target, const Drawing& drawing, int skipSlot);
// Sets in `covered` (resized to a bit a pixel of a width x height surface) the bit of every
// pixel those slots cover, drawing on two threads, each on its half of the rows.
void coveredPixels(int width, int height, const Drawing& drawing, int skipSlot,
                   std::vector<uint64_t, LargeAllocator<uint64_t>>& covered);

// What drawStoredShapes paints with the pen `on` on a width x height surface cleared to `off`,
// as a bit a pixel: the whole picture in a thirty-second of the surface's memory.
TwoColourPicture storedShapesPicture(int width, int height, const Drawing& drawing, Rgb on,
                                     Rgb off);

// The edit buffer's chain up to the node in slot BCount (the one being dragged), black, squares.
void Bezies(Painter& painter, const EditBuffer& buffer);
// Bezies when BCount > 0, otherwise nothing.
void Puts(Painter& painter, const EditBuffer& buffer);
// Stored shape i in black with squares; nothing for an index outside the store.
void Bezie2(Painter& painter, const Drawing& drawing, int i);
// The edit buffer with the node count of stored shape `slot`, black, squares.
void Bezie3(Painter& painter, const EditBuffer& buffer, const Drawing& drawing, int slot);
// Every slot from 0 to ShapeCount inclusive, without squares: black, and silver.
void AllBeziePut(Surface& surface, const Drawing& drawing);
void AllBezieG(Surface& surface, const Drawing& drawing);

}  // namespace sorine

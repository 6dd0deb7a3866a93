#pragma once
// The curve drawing routines. Each paints on the editor's drawing surface only: callers clear the
// surface before and present it after. Every routine but Puts sets the pen colour when it starts
// and leaves it so; none sets the brush, so end squares are filled with the brush in force.

#include "model/Editor.h"

namespace sorine {

class Surface;

// One segment as a polyline of its samples, with the squares at its two anchors first when
// `endSquares` is set.
void drawSegment(Surface& surface, const TBItem& from, const TBItem& to, bool endSquares);

// Stored slot `slot` without squares, in the pen colour in force.
void drawStoredShape(Surface& surface, const Editor& e, int slot);

// Every stored slot from 0 to ShapeCount except `skipSlot`, without squares, in the target's
// pen colour. Large stores are drawn by two threads, the second one on `scratch`.
void drawStoredShapes(Surface& target, const Editor& e, int skipSlot, Surface& scratch);

// The edit buffer's chain up to the node in slot BCount (the one being dragged), black, squares.
void Bezies(Editor& e);
// Bezies when BCount > 0, otherwise nothing.
void Puts(Editor& e);
// Stored shape i in black with squares; nothing for an index outside the store.
void Bezie2(Editor& e, int i);
// The edit buffer with the node count of the selected stored shape, black, squares.
void Bezie3(Editor& e);
// Every slot from 0 to ShapeCount inclusive, without squares: black, and silver.
void AllBeziePut(Editor& e);
void AllBezieG(Editor& e);

}  // namespace sorine

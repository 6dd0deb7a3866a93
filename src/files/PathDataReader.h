#pragma once
// SVG path data read back as the nodes of one shape: the reverse of svgPathData, for a path that
// the clipboard brings as text or inside an SVG picture.
//
// A shape is one open chain of cubic segments, so the data must be one piece: a moveto, then
// cubic curves (C, c and the smooth S, s) and lines (L, l, H, h, V, v, and Z, z back to the
// start), absolute or relative as SVG reads them. A line becomes a straight cubic with its
// handles on its two anchors, as clicked nodes have them. A point (x, y) lies in canvas pixel
// (floor x, floor y), so the pixel centres svgPathData writes come back as the pixels themselves.
//
// The two handles the data cannot carry (before the first anchor and after the last) mirror the
// node's other handle through its anchor, or lie on the anchor where that one does. A node
// whose handles mirror each other becomes smooth (nkBoth, Split 0), one with both on its anchor
// a corner as a click lays it (nkNone, Split 1), any other one a node whose handles move apart
// (nkBoth, Split 1).

#include <string>
#include <string_view>
#include <vector>

#include "model/Node.h"
#include "model/Result.h"

namespace sorine {

// The nodes, or a refusal whose message says why the data makes no shape (a Japanese sentence,
// without naming the clipboard): no data, garbage, several pieces, quadratic curves or arcs,
// more than kMaxNodes nodes, a point outside the int32 coordinates.
Result<std::vector<TBItem>> readPathData(std::string_view data);

// The reason a shape of `count` nodes, more than kMaxNodes, cannot be held.
std::string tooManyNodesReason(long long count);

}  // namespace sorine

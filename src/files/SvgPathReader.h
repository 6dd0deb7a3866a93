#pragma once
// The path data of the one shape an SVG picture holds: what a vector program, or another copy of
// this program, puts on the clipboard as image/svg+xml.
//
// Only <path> elements are shapes; other elements (the background <rect> of our own pictures,
// groups, texts) are passed over. A picture that moves or scales anything (a transform
// attribute) is refused rather than pasted where it is not shown.

#include <string>
#include <string_view>

#include "model/Result.h"

namespace sorine {

// The d attribute of the picture's one <path>, with its character references resolved; or a
// refusal whose message says why (no SVG, no path or several, a transform, broken markup).
Result<std::string> svgPathOf(std::string_view svg);

}  // namespace sorine

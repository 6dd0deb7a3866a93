#pragma once
// A small copy of a picture for file managers' thumbnails.

#include "render/Surface.h"

namespace sorine {

// The picture scaled down to fit in size x size, keeping its proportions (the longer side
// becomes `size`, the shorter at least 1 pixel); a picture that already fits is copied as it
// is, never enlarged. Each pixel averages the block of the picture it covers, with the
// block's ink (its distance from white) weighted by the reduction, so that a one-pixel stroke
// stays about one pixel dark in the thumbnail instead of fading to a faint grey. Precondition:
// size >= 1.
Surface thumbnailOf(const Surface& picture, int size);

}  // namespace sorine

#pragma once
// A small copy of a picture for file managers' thumbnails.

#include "model/Drawing.h"
#include "render/Surface.h"

namespace sorine {

// The picture scaled down to fit in size x size, keeping its proportions (the longer side
// becomes `size`, the shorter at least 1 pixel); a picture that already fits is copied as it
// is, never enlarged. Each pixel averages the block of the picture it covers, with the
// block's ink (its distance from white) weighted by the reduction, so that a one-pixel stroke
// stays about one pixel dark in the thumbnail instead of fading to a faint grey. Precondition:
// size >= 1.
Surface thumbnailOf(const Surface& picture, int size);

// The longer side of the grid drawingThumbnail draws on, unless the thumbnail is larger: each
// thumbnail pixel is a block of kThumbnailGridSide / size grid pixels (at least one), so that a
// stroke that only crosses the corner of a block turns it grey rather than black, as in
// thumbnailOf of the whole picture.
inline constexpr int kThumbnailGridSide = 512;

// thumbnailOf the exported picture of a width x height canvas (every stored slot 0 ..
// ShapeCount in black on white), drawn without the canvas: each segment is sampled as on the
// canvas and its samples are scaled to the grid and joined there. Time and memory follow the
// grid and the segments, not the canvas. A canvas no larger than the grid is drawn as it is,
// which gives exactly thumbnailOf of the exported picture. Precondition: size >= 1.
Surface drawingThumbnail(const Drawing& drawing, int width, int height, int size);

}  // namespace sorine

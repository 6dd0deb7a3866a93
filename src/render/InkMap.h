#pragma once
// The ink of a whole picture at a glance: the ink class of every run of 16 pixels of a row (one
// 64-byte line of memory), half a byte a run, 3.1 MB for 10000 x 10000. It does not depend on
// any view, so a zoomed-out view at any zoom reads the runs it covers rather than the pixels
// (render/ReducedPicture.h), and a presentation keeps it true from the pixels it changed.
//
// The runs are kept by tiles of 16 x 16 pixels: a tile's 16 runs, one a row, make one 64-bit
// word, and a band of 16 rows is a row of tiles. A device pixel that covers a block of canvas
// pixels then reads a few words, not a byte of every row, and a line drawn down the canvas
// changes a word every 16 rows.
//
// The classes are the colours the editor paints, in the ink rule's order (render/ZoomView.h):
// white, silver, black, the markers' fuchsia; a run that holds any other colour is of class
// kOtherInk, above them all, and only its pixels tell what it shows.

#include <cstdint>
#include <functional>
#include <vector>

#include "render/PixelSet.h"

namespace sorine {

// Reads row y of the picture (its whole width): a row of its own, or one put together in
// `scratch`, valid until the next call with the same scratch. Called from two threads at once,
// each with a scratch of its own.
using PictureRowReader = std::function<const uint32_t*(int y, std::vector<uint32_t>& scratch)>;

class InkMap {
 public:
  static constexpr int kRunShift = 4;
  static constexpr int kRunWidth = 1 << kRunShift;
  static constexpr uint8_t kWhiteInk = 0, kOtherInk = 4;

  // The pixel word of an ink class below kOtherInk, and its class (kOtherInk for any other).
  static uint32_t wordOf(uint8_t ink);
  static uint8_t inkOf(uint32_t word);

  // Whether the map holds a width x height picture's ink, as it stands.
  bool knows(int width, int height) const { return known_ && width == width_ && height == height_; }
  bool known() const { return known_; }
  // The picture was made anew or changed as a whole: the map is made again when next needed.
  void forget() noexcept { known_ = false; }
  static_assert(PixelSet::kTileSide == kRunWidth, "a pixel set's tile is a tile of the map");
  // Makes the map of a width x height picture from all its rows, on two threads when large.
  void build(int width, int height, const PictureRowReader& rows);
  // Makes the map true for a width x height picture: made whole if it does not know it, its
  // tiles marked as changed read again otherwise.
  void makeCurrent(int width, int height, const PictureRowReader& rows);
  // The picture changed at `pixels` (its own, whole ones), and nothing reads the map for now:
  // their tiles are only marked, to be read again when it is next made current. This costs the
  // tiles' marks, not the pixels.
  void tilesChanged(const PixelSet& pixels);

  // Pixel (x, y) of the picture changed to `word`: its run's class follows. A pixel at least as
  // inky as its run sets the run's class without reading more; one less inky may have taken the
  // run's ink away, and the run is read again from `rows`, unless it was read last since its
  // pixels changed (`reread` names the last run read again, as y * runsPerRow + run; -1 before
  // the first of a presentation's pixels). Whether the run shows otherwise now: its class
  // changed, or it holds a colour of its own, whose pixels tell.
  bool pixelChanged(int x, int y, uint32_t word, const PictureRowReader& rows,
                    std::vector<uint32_t>& scratch, int64_t& reread);

  int width() const { return width_; }
  int height() const { return height_; }
  int runsPerRow() const { return runsPerRow_; }
  uint8_t at(int y, int run) const {
    return static_cast<uint8_t>((tile(y, run) >> shiftOf(y)) & 0xF);
  }
  // The inkiest class of runs [first, end) of rows [top, bottom).
  uint8_t inkiest(int top, int bottom, int first, int end) const;

 private:
  static constexpr int kBandShift = 4;  // 16 rows a band
  static int shiftOf(int y) { return (y & ((1 << kBandShift) - 1)) * 4; }
  const uint64_t& tile(int y, int run) const {
    return tiles_[static_cast<size_t>(y >> kBandShift) * static_cast<size_t>(runsPerRow_) +
                  static_cast<size_t>(run)];
  }
  uint64_t& tile(int y, int run) {
    return tiles_[static_cast<size_t>(y >> kBandShift) * static_cast<size_t>(runsPerRow_) +
                  static_cast<size_t>(run)];
  }
  void set(int y, int run, uint8_t ink) {
    uint64_t& t = tile(y, run);
    t = (t & ~(uint64_t{0xF} << shiftOf(y))) | (uint64_t{ink} << shiftOf(y));
  }
  // The class of the run that starts at x of `row`.
  uint8_t runInk(const uint32_t* row, int x) const;
  // Makes bands [from, to) of the map.
  void buildBands(int from, int to, const PictureRowReader& rows, std::vector<uint32_t>& scratch);
  // Reads the tiles marked as changed again.
  void renewChangedTiles(const PictureRowReader& rows);
  size_t wordsPerBand() const { return (static_cast<size_t>(runsPerRow_) + 63) / 64; }

  int width_ = 0, height_ = 0;
  int runsPerRow_ = 0;
  bool known_ = false;
  // Band after band, a word a tile; a run's class in the tile's half-byte of its row, the first
  // row's in the lowest.
  std::vector<uint64_t> tiles_;
  // A bit a tile, band after band, wordsPerBand() words each: the tiles changed since the map
  // was last read (49 KB at 10000 x 10000); how many words have a bit.
  std::vector<uint64_t> changed_;
  size_t changedWords_ = 0;
};

}  // namespace sorine

#pragma once
// The ink of a whole picture at a glance: the ink class of every run of 16 pixels of a row (one
// 64-byte line of memory), half a byte a run, 3.1 MB for 10000 x 10000. It does not depend on
// any view, so a zoomed-out view at any zoom reads the runs it covers rather than the pixels
// (render/ReducedPicture.h), and a presentation keeps it true from the pixels it changed.
//
// The classes are the colours the editor paints, in the ink rule's order (render/ZoomView.h):
// white, silver, black, the markers' fuchsia; a run that holds any other colour is of class
// kOtherInk, above them all, and only its pixels tell what it shows.

#include <cstdint>
#include <functional>
#include <vector>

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
  // Makes the map of a width x height picture from all its rows, on two threads when large.
  void build(int width, int height, const PictureRowReader& rows);

  // Pixel x of `row`, row y of the picture, changed: its run's class follows. A pixel at least as
  // inky as its run sets the run's class without reading more; one less inky may have taken the
  // run's ink away, and the run is read again, unless `row`'s run was read since its pixels
  // last changed (`reread` names the last run read again, as y * runsPerRow + run).
  void pixelChanged(int x, int y, const uint32_t* row, int64_t& reread);

  int runsPerRow() const { return runsPerRow_; }
  uint8_t at(int y, int run) const {
    const uint8_t byte = row(y)[run >> 1];
    return (run & 1) ? byte >> 4 : byte & 0xF;
  }
  // The inkiest class of runs [first, end) of rows [top, bottom).
  uint8_t inkiest(int top, int bottom, int first, int end) const;

 private:
  const uint8_t* row(int y) const { return runs_.data() + static_cast<size_t>(y) * bytesPerRow_; }
  uint8_t* row(int y) { return runs_.data() + static_cast<size_t>(y) * bytesPerRow_; }
  void set(int y, int run, uint8_t ink) {
    uint8_t& byte = row(y)[run >> 1];
    byte = (run & 1) ? static_cast<uint8_t>((byte & 0x0F) | (ink << 4))
                     : static_cast<uint8_t>((byte & 0xF0) | ink);
  }
  // The class of the run that starts at x of `row`.
  uint8_t runInk(const uint32_t* row, int x) const;
  void buildRows(int from, int to, const PictureRowReader& rows, std::vector<uint32_t>& scratch);

  int width_ = 0, height_ = 0;
  int runsPerRow_ = 0;
  size_t bytesPerRow_ = 0;
  bool known_ = false;
  std::vector<uint8_t> runs_;  // two runs a byte, the first in the low half
};

}  // namespace sorine

/*
 * Keeps a 4-bit ink class for each 16-pixel run of a picture, so that the inkiest class of a block
 * is found without reading its pixels. build fills the map from all the rows. Later changes arrive
 * in two ways: tilesChanged only marks tiles, which makeCurrent reads again, while pixelChanged
 * updates one run at once. Marks stay pending until makeCurrent runs, so it must come before at or
 * inkiest once tiles have been marked.
 */
#include "render/InkMap.h"

#include <algorithm>
#include <array>
#include <bit>

#include "render/Color.h"
#include "render/InTwoHalves.h"

namespace sorine {

namespace {

// The index is the ink class. inkiestOf and runInk write classes 1, 2 and 3 as literals, so a
// change of order here must be made there too.
constexpr uint32_t kInkWords[] = {pixelWord(kWhite), pixelWord(kSilver), pixelWord(kBlack),
                                  pixelWord(kFuchsia)};

// The inkiest class of the runs a tile's word holds: kOtherInk is the only class with its bit 2
// set, fuchsia (3) the only one with bits 0 and 1 set.
inline uint8_t inkiestOf(uint64_t tile) {
  // Tests all 16 half-bytes at once. The class 3 test pairs bits of the same half-byte: runs of
  // classes 1 and 2 side by side, 0x21, give 0x21 & 0x10 = 0, and the answer is 2, not 3.
  constexpr uint64_t kBit0 = 0x1111111111111111, kBit1 = kBit0 << 1, kBit2 = kBit0 << 2;
  if (tile == 0) return InkMap::kWhiteInk;
  if (tile & kBit2) return InkMap::kOtherInk;
  if (tile & (tile >> 1) & kBit0) return 3;
  if (tile & kBit1) return 2;
  return 1;
}

}  // namespace

uint32_t InkMap::wordOf(uint8_t ink) {
  return kInkWords[ink];
}

uint8_t InkMap::inkOf(uint32_t word) {
  for (uint8_t ink = 0; ink < kOtherInk; ++ink)
    if (kInkWords[ink] == word) return ink;
  return kOtherInk;
}

uint8_t InkMap::runInk(const uint32_t* row, int x) const {
  const uint32_t* p = row + x;
  // The last run of a row is shorter when the width is no multiple of 16.
  const int n = std::min(kRunWidth, width_ - x);
  // Which classes the run holds, without a branch a pixel.
  uint32_t silver = 0, black = 0, fuchsia = 0, other = 0;
  for (int i = 0; i < n; ++i) {
    const uint32_t w = p[i];
    const uint32_t s = w == kInkWords[1], b = w == kInkWords[2], f = w == kInkWords[3];
    silver |= s, black |= b, fuchsia |= f;
    other |= static_cast<uint32_t>(w != kInkWords[0]) & ~(s | b | f) & 1;
  }
  return other ? kOtherInk : fuchsia ? 3 : black ? 2 : silver ? 1 : kWhiteInk;
}

void InkMap::build(int width, int height, const PictureRowReader& rows) {
  width_ = std::max(width, 0), height_ = std::max(height, 0);
  runsPerRow_ = (width_ + kRunWidth - 1) >> kRunShift;
  const int bands = (height_ + (1 << kBandShift) - 1) >> kBandShift;
  tiles_.assign(static_cast<size_t>(bands) * static_cast<size_t>(runsPerRow_), 0);
  changed_.assign(static_cast<size_t>(bands) * wordsPerBand(), 0);
  changedWords_ = 0;
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::vector<uint32_t> scratch[2];
  // Each half writes whole bands of its own.
  inTwoHalves(static_cast<size_t>(bands), worthTwoThreads(pixels), [&](size_t from, size_t to) {
    // Only the lower half starts at band 0, so two threads never share a scratch row.
    buildBands(static_cast<int>(from), static_cast<int>(to), rows, scratch[from == 0 ? 0 : 1]);
  });
  known_ = true;
}

void InkMap::buildBands(int from, int to, const PictureRowReader& rows,
                        std::vector<uint32_t>& scratch) {
  const int end = std::min(to << kBandShift, height_);
  for (int y = from << kBandShift; y < end; ++y) {
    const uint32_t* line = rows(y, scratch);
    // Classes are merged in with |=, which is right only because build has just zeroed the tiles.
    uint64_t* band = &tile(y, 0);
    const int shift = shiftOf(y);
    for (int run = 0; run < runsPerRow_; ++run)
      band[run] |= uint64_t{runInk(line, run << kRunShift)} << shift;
  }
}

void InkMap::makeCurrent(int width, int height, const PictureRowReader& rows) {
  if (!knows(width, height))
    build(width, height, rows);
  else if (changedWords_ > 0)
    renewChangedTiles(rows);
}

void InkMap::tilesChanged(const PixelSet& pixels) {
  if (!known_) return;
  if (pixels.all()) return forget();
  const int bands = static_cast<int>(tiles_.size() / std::max<size_t>(runsPerRow_, 1));
  const size_t words = wordsPerBand();
  pixels.forEachTileWord([&](int band, int firstRun, uint64_t bits) {
    if (band >= bands || firstRun >= runsPerRow_) return;  // beyond the picture
    const int past = runsPerRow_ - firstRun;
    // Drops bits past the last run, which renewChangedTiles would otherwise write into the next
    // band's tiles. With 70 runs a row and firstRun 64, past is 6 and the mask 0x3F. From 64 on no
    // mask is needed, and the shift would be undefined.
    if (past < 64) bits &= (uint64_t{1} << past) - 1;
    uint64_t& word =
        changed_[static_cast<size_t>(band) * words + static_cast<size_t>(firstRun / 64)];
    if (!word && bits) ++changedWords_;
    word |= bits;
  });
}

void InkMap::renewChangedTiles(const PictureRowReader& rows) {
  // Many changed tiles cost about as much as the whole map, which two threads read faster.
  if (changedWords_ * 8 > changed_.size()) return build(width_, height_, rows);
  const size_t words = wordsPerBand();
  std::vector<uint32_t> scratch;
  for (size_t w = 0; w < changed_.size(); ++w) {
    if (!changed_[w]) continue;
    const int band = static_cast<int>(w / words), firstRun = static_cast<int>(w % words) * 64;
    const int top = band << kBandShift, bottom = std::min(top + (1 << kBandShift), height_);
    for (int y = top; y < bottom; ++y) {
      const uint32_t* line = rows(y, scratch);
      for (uint64_t bits = changed_[w]; bits; bits &= bits - 1) {
        const int run = firstRun + std::countr_zero(bits);
        set(y, run, runInk(line, run << kRunShift));
      }
    }
    changed_[w] = 0;
  }
  changedWords_ = 0;
}

bool InkMap::pixelChanged(int x, int y, uint32_t word, const PictureRowReader& rows,
                          std::vector<uint32_t>& scratch, int64_t& reread) {
  const int run = x >> kRunShift;
  const int64_t id = int64_t{y} * runsPerRow_ + run;
  // This holds only if `rows` already shows every pixel change of the presentation.
  if (id == reread) return false;  // read since, with this pixel as it is now
  const uint8_t known = at(y, run);
  const uint8_t now = inkOf(word);
  if (now >= known) {
    if (now != known) set(y, run, now);
    return now != known || now == kOtherInk;
  }
  // A black run given a white pixel stays black, and counts as unchanged, if another black pixel
  // remains.
  const uint8_t ink = runInk(rows(y, scratch), run << kRunShift);
  set(y, run, ink);
  reread = id;
  return ink != known || ink == kOtherInk;
}

uint8_t InkMap::inkiest(int top, int bottom, int first, int end) const {
  uint8_t most = kWhiteInk;
  if (first >= end) return most;
  for (int y = top; y < bottom && most != kOtherInk;) {
    // The rows of the band from y on, up to bottom.
    const int bandEnd = std::min(bottom, ((y >> kBandShift) + 1) << kBandShift);
    const int rowsIn = bandEnd - y;
    // Four bits for each row wanted: rows 18 to 20 give 0xFFF << 8. A full band is handled apart
    // because shifting a 64-bit word by 64 is undefined.
    const uint64_t rowMask =
        (rowsIn == (1 << kBandShift) ? ~uint64_t{0} : (uint64_t{1} << (rowsIn * 4)) - 1)
        << shiftOf(y);
    const uint64_t* band = &tile(y, 0);
    for (int run = first; run < end && most != kOtherInk; ++run)
      most = std::max(most, inkiestOf(band[run] & rowMask));
    y = bandEnd;
  }
  return most;
}

}  // namespace sorine

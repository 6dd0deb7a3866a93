#include "render/InkMap.h"

#include <algorithm>
#include <array>

#include "render/Color.h"
#include "render/InTwoHalves.h"

namespace sorine {

namespace {

constexpr uint32_t kInkWords[] = {pixelWord(kWhite), pixelWord(kSilver), pixelWord(kBlack),
                                  pixelWord(kFuchsia)};

// The inkier of the two runs a byte holds.
constexpr std::array<uint8_t, 256> kInkierOfPair = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    t[static_cast<size_t>(b)] = static_cast<uint8_t>(std::max(b & 15, b >> 4));
  return t;
}();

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
  const int n = std::min(kRunWidth, width_ - x);
  if (n == kRunWidth) {
    // Only white has every bit of its word set: most runs of a drawing are white.
    uint32_t all = ~uint32_t{0};
    for (int i = 0; i < kRunWidth; ++i) all &= p[i];
    if (all == kInkWords[kWhiteInk]) return kWhiteInk;
  }
  uint8_t ink = kWhiteInk;
  for (int i = 0; i < n && ink != kOtherInk; ++i) ink = std::max(ink, inkOf(p[i]));
  return ink;
}

void InkMap::build(int width, int height, const PictureRowReader& rows) {
  width_ = std::max(width, 0), height_ = std::max(height, 0);
  runsPerRow_ = (width_ + kRunWidth - 1) >> kRunShift;
  bytesPerRow_ = static_cast<size_t>(runsPerRow_ + 1) / 2;
  runs_.assign(bytesPerRow_ * static_cast<size_t>(height_), 0);
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::vector<uint32_t> scratch[2];
  // Each half writes whole rows of its own.
  inTwoHalves(static_cast<size_t>(height_), worthTwoThreads(pixels), [&](size_t from, size_t to) {
    buildRows(static_cast<int>(from), static_cast<int>(to), rows, scratch[from == 0 ? 0 : 1]);
  });
  known_ = true;
}

void InkMap::buildRows(int from, int to, const PictureRowReader& rows,
                       std::vector<uint32_t>& scratch) {
  for (int y = from; y < to; ++y) {
    const uint32_t* line = rows(y, scratch);
    uint8_t* out = row(y);
    for (int run = 0; run < runsPerRow_; run += 2) {
      const uint8_t low = runInk(line, run << kRunShift);
      const uint8_t high = run + 1 < runsPerRow_ ? runInk(line, (run + 1) << kRunShift) : 0;
      out[run >> 1] = static_cast<uint8_t>(low | (high << 4));
    }
  }
}

void InkMap::pixelChanged(int x, int y, const uint32_t* line, int64_t& reread) {
  const int run = x >> kRunShift;
  const int64_t id = int64_t{y} * runsPerRow_ + run;
  if (id == reread) return;  // read since, with this pixel as it is now
  const uint8_t known = at(y, run);
  const uint8_t now = inkOf(line[x]);
  if (now >= known) {
    if (now != known) set(y, run, now);
    return;
  }
  set(y, run, runInk(line, run << kRunShift));
  reread = id;
}

uint8_t InkMap::inkiest(int top, int bottom, int first, int end) const {
  uint8_t most = kWhiteInk;
  if (first >= end) return most;
  for (int y = top; y < bottom && most != kOtherInk; ++y) {
    const uint8_t* line = row(y);
    int run = first;
    if (run & 1) most = std::max(most, static_cast<uint8_t>(line[run++ >> 1] >> 4));
    for (; run + 1 < end; run += 2) most = std::max(most, kInkierOfPair[line[run >> 1]]);
    if (run < end) most = std::max(most, static_cast<uint8_t>(line[run >> 1] & 15));
  }
  return most;
}

}  // namespace sorine

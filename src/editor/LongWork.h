#pragma once
// Marks work that may take longer than a moment, so that the windows show the busy pointer
// while it runs: whole-canvas work on a canvas of a million pixels or more (about a tenth of a
// second for a full store).

#include <cstdint>

#include "editor/EditorHost.h"

namespace sorine {

inline constexpr int64_t kLongWorkArea = 1'000'000;

inline bool isLargeArea(int64_t width, int64_t height) {
  return width * height >= kLongWorkArea;
}

class LongWork {
 public:
  // Long work when `isLong`; otherwise nothing.
  LongWork(EditorHost& host, bool isLong) : host_(isLong ? &host : nullptr) {
    if (host_) host_->longWorkStarts();
  }
  ~LongWork() {
    if (host_) host_->longWorkEnds();
  }
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

 private:
  EditorHost* host_;
};

}  // namespace sorine

#include "render/Compositor.h"

#include <algorithm>

#include "render/FigureReplay.h"
#include "render/PixelMask.h"

namespace sorine {

Compositor::Compositor() {
  pendingRects_.reserve(kMaxChangedRects);
  changed_.reserve(kMaxChangedRects);
}

void Compositor::forgetAll() {
  layer_ = ShapeLayer();
  drawn_.forget();
  next_.forget();
  recorder_ = FrameRecorder();
  samples_.forget();
  freshBackground_ = false;
  pending_ = PixelSet();
  pendingRects_.clear();
  changed_.clear();
  presentedFigures_ = 0;
  scratch_.clear();
}

Compositor::Room Compositor::roomFor(int width, int height) {
  Room room;
  room.pending.resize(width, height);
  room.mask = ShapeLayer::maskFor(width, height);
  return room;
}

void Compositor::takeRoom(Room&& room) noexcept {
  pending_ = std::move(room.pending);
  layer_.takeMask(std::move(room.mask));
  drawn_.forget();
}

Compositor::Plan Compositor::plan(const Surface& surface, const Drawing& drawing, int selected,
                                  bool storedInSilver, Start start) const {
  const bool keptFits = layer_.matches(surface, drawing, selected);
  Route route = Route::Whole;
  if (storedInSilver && start == Start::Cleared) route = Route::KeptCleared;
  if (storedInSilver && start == Start::AsItStands && keptFits) route = Route::KeptInPlace;
  return {route, route != Route::Whole && keptFits && drawn_.known()};
}

void Compositor::addPendingRect(const PixelRect& r) {
  if (r.empty()) return;
  if (pendingRects_.size() < kMaxChangedRects) {
    pendingRects_.push_back(r);
    return;
  }
  PixelRect& all = pendingRects_.back();
  all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
         std::max(all.bottom, r.bottom)};
}

void Compositor::markPending(const SurfaceLog& log, size_t from, size_t to) {
  markFigures(log, from, to, pending_);
  for (size_t i = from; i < to; ++i) addPendingRect(log.figure(i).bounds);
}

Painter& Compositor::beginFrame(Surface& surface, Painter& pen, const Drawing& drawing,
                                int selected) {
  pending_.resize(surface.width(), surface.height());
  freshBackground_ = false;
  if (!layer_.matches(surface, drawing, selected)) {
    // The pen and brush as clearing to white and drawing the others in silver leave them.
    layer_.renew(surface, drawing, selected);
    pen.setBrushColor(kWhite);
    pen.setPenColor(kSilver);
    freshBackground_ = true;
  } else if (!drawn_.known()) {
    layer_.paintBackground(surface);
    freshBackground_ = true;
  }
  if (freshBackground_) {
    drawn_.startFromBackground();
    pending_.setAll();
  }
  next_.startFromBackground();
  recorder_.bind(FigureRecording(next_, surface.width(), surface.height()), samples_);
  recorder_.takePenFrom(pen);
  return recorder_;
}

void Compositor::markChangedFigures() {
  // The pixels to compose again: those of every figure that differs between the two frames,
  // and those of figures drawn since the last presentation (the picture lacks them).
  const size_t common = std::min(drawn_.size(), next_.size());
  if (presentedFigures_ < common) markPending(drawn_, presentedFigures_, common);
  for (size_t i = 0; i < common && !pending_.all(); ++i) {
    if (drawn_.sameFigure(i, next_, i)) continue;
    if (drawn_.samePolylineKind(i, next_, i)) {
      // A curve that moved only in part: only its lines that moved change pixels.
      addPendingRect(markChangedLines(drawn_, i, next_, i, pending_));
      addPendingRect(markChangedLines(next_, i, drawn_, i, pending_));
      continue;
    }
    markPending(drawn_, i, i + 1);
    markPending(next_, i, i + 1);
  }
  markPending(drawn_, common, drawn_.size());
  markPending(next_, common, next_.size());
}

void Compositor::finishFrame(Surface& surface, Painter& pen) {
  pen.takePenFrom(recorder_);
  markChangedFigures();
  if (!freshBackground_) layer_.paintBackground(surface, pending_);
  repaintWithin(surface, next_, pending_, layer_.silverMask());
  drawn_.swap(next_);
  presentedFigures_ = drawn_.size();
}

void Compositor::paintKeptOver(Surface& surface) {
  if (drawn_.known()) {
    // Pixels no figure touched still show the kept picture; each figure is painted again in
    // silver over it, and recorded so.
    return paintKeptOverFigures(surface, drawn_, layer_.silverMask(), ShapeLayer::kSilverWord,
                                scratch_);
  }
  const size_t n = static_cast<size_t>(surface.width()) * surface.height();
  uint32_t* px = surface.bits();
  for (size_t i = 0; i < n; ++i)
    px[i] = maskPixel(layer_.silverMask(), i, ShapeLayer::kSilverWord, px[i]);
}

const PixelSet& Compositor::pending(const Surface& surface, bool whole) {
  pending_.resize(surface.width(), surface.height());
  if (whole || !drawn_.known() || presentedFigures_ > drawn_.size()) {
    pending_.setAll();
  } else {
    markPending(drawn_, presentedFigures_, drawn_.size());
  }
  return pending_;
}

std::span<const PixelRect> Compositor::presented(const PixelRect& everything) {
  if (pending_.all()) pendingRects_.assign(1, everything);
  presentedFigures_ = drawn_.size();
  pending_.clear();
  changed_.swap(pendingRects_);
  pendingRects_.clear();
  return changed_;
}

}  // namespace sorine

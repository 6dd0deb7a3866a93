#pragma once
// The painters that keep a record of what they draw (see SurfaceLog): one paints on the surface
// as well, for drawing outside frames; the other only records, for the figures of a frame that
// the compositor paints afterwards where they change the previous frame.

#include <cstdint>

#include "render/Painter.h"
#include "render/SampleCache.h"
#include "render/Surface.h"
#include "render/SurfaceLog.h"

namespace sorine {

// Adds each figure drawn on a width x height surface to a record, with the pixels it may touch,
// and returns those pixels.
class FigureRecording {
 public:
  FigureRecording() = default;
  FigureRecording(SurfaceLog& log, int width, int height)
      : log_(&log), width_(width), height_(height) {}

  PixelRect line(const LineFigure& l, uint32_t pen) const;
  PixelRect polyline(const int32_t* xs, const int32_t* ys, int count, const PolylineFacts* facts,
                     uint32_t pen) const;
  PixelRect box(const BoxFigure& b, uint32_t pen) const;
  PixelRect fill(const FillFigure& f, uint32_t brush) const;

 private:
  SurfaceLog* log_ = nullptr;
  int width_ = 0, height_ = 0;
};

// Told the pixels a figure may touch just before they are painted.
class PaintWatcher {
 public:
  virtual void beforePaint(const PixelRect& bounds) = 0;

 protected:
  ~PaintWatcher() = default;
};

// Paints on a surface and records every figure in the surface's record.
class RecordedPainter final : public Painter {
 public:
  // Valid while all live; given again before each use, as the canvas holding them may move.
  void bind(Surface& surface, SurfaceLog& record, PaintWatcher* watcher = nullptr) {
    surface_ = &surface;
    recording_ = FigureRecording(record, surface.width(), surface.height());
    watcher_ = watcher;
  }

 private:
  void watch(const PixelRect& bounds) {
    if (watcher_) watcher_->beforePaint(bounds);
  }
  void drawLine(const LineFigure& l, uint32_t pen) override {
    watch(recording_.line(l, pen));
    surface_->paint(l, pen);
  }
  void drawPolyline(const int32_t* xs, const int32_t* ys, int count, const PolylineFacts* facts,
                    uint32_t pen) override {
    watch(recording_.polyline(xs, ys, count, facts, pen));
    surface_->paintPolyline(xs, ys, count, pen);
  }
  void drawBox(const BoxFigure& b, uint32_t pen) override {
    watch(recording_.box(b, pen));
    surface_->paint(b, pen);
  }
  void drawFill(const FillFigure& f, uint32_t brush) override {
    watch(recording_.fill(f, brush));
    surface_->paint(f, brush);
  }

  Surface* surface_ = nullptr;
  FigureRecording recording_;
  PaintWatcher* watcher_ = nullptr;
};

// Records a frame's figures without painting them; its segments take their samples from a cache
// that keeps those of the frames before.
class FrameRecorder final : public Painter {
 public:
  void bind(const FigureRecording& recording, SampleCache& samples) {
    recording_ = recording;
    samples_ = &samples;
  }
  SampleCache* sampleCache() override { return samples_; }

 private:
  void drawLine(const LineFigure& l, uint32_t pen) override { recording_.line(l, pen); }
  void drawPolyline(const int32_t* xs, const int32_t* ys, int count, const PolylineFacts* facts,
                    uint32_t pen) override {
    recording_.polyline(xs, ys, count, facts, pen);
  }
  void drawBox(const BoxFigure& b, uint32_t pen) override { recording_.box(b, pen); }
  void drawFill(const FillFigure& f, uint32_t brush) override { recording_.fill(f, brush); }

  FigureRecording recording_;
  SampleCache* samples_ = nullptr;
};

}  // namespace sorine

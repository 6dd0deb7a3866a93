#pragma once
// The side file of a recovery copy: what the screen showed that a drawing file cannot hold (the
// curve being laid, the mode, the selected shape and node), and which drawing file it goes with.
//
// Layout, little-endian: "SRNSTATE", the format number (2), then the int32 fields of
// RecoveryState in the order declared, the node selector's text as a uint32 length and its bytes,
// the 50 buffer records as a drawing file holds node records, and last the digest as two uint32
// halves (low first): drawingDigest of the drawing file's bytes followed by every byte of the side
// file before it. It ties the side file to the drawing written with it and finds a changed byte of
// either. It comes from outside the program like any file: the reader checks every field against
// the ranges the editor keeps and against the drawing, as the editor's own state fits its drawing
// (fitsDrawing).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/DrawingFile.h"
#include "model/Node.h"
#include "model/Result.h"

namespace sorine {

inline constexpr size_t kMaxChoiceTextBytes = 255;

struct RecoveryState {
  int32_t Shapes = 0;                 // shapes in the drawing file beside it; 0: there is none
  int32_t Width = 321, Height = 321;  // the image control's size
  int32_t Mode = 0;                   // 0 edit mode, 1 add mode
  int32_t Adding = 0;                 // an add operation is armed
  int32_t Selected = -1;              // the shape list's selection, -1 or 0 .. Shapes - 1
  int32_t SelPoint = -1;         // the node whose markers show: -1 or a node of the selected shape
  int32_t CurrentNode = 0;       // the current node index the shape manager shows, -1 or 0 .. 49
  int32_t ChoiceCount = 0;       // entries "0" .. ChoiceCount - 1: the selected shape's nodes
  int32_t ChoiceIndex = -1;      // its selected entry, -1 or 0 .. ChoiceCount - 1
  int32_t LaidCount = -1;        // the node count shown for the curve being laid; -1: none
  int32_t BCount = 0;            // nodes laid in the buffer, 0 .. 50
  std::string ChoiceText = "0";  // the node selector's text, at most kMaxChoiceTextBytes
  NodeArray BItem{};             // the whole edit buffer

  friend bool operator==(const RecoveryState&, const RecoveryState&) = default;
};

inline constexpr uint64_t kNoDrawingDigest = 0xcbf29ce484222325ull;  // FNV-1a of nothing

// FNV-1a, 64 bits, of `bytes`, or of the bytes digested into `from` followed by `bytes`.
uint64_t drawingDigest(std::span<const uint8_t> bytes, uint64_t from = kNoDrawingDigest);

// The side file of `state`, written with the drawing file whose bytes have `drawingDigest`
// (kNoDrawingDigest when there is none).
std::vector<uint8_t> encodeRecoveryState(const RecoveryState& state, uint64_t drawingDigest);
// Refuses, naming `fileName` and the reason, anything but an exact file of this format, written
// with the drawing file `drawing` (nullptr: none) whose bytes have `drawingDigest`, with every
// field within its range and fitting that drawing.
Result<RecoveryState> decodeRecoveryState(std::span<const uint8_t> bytes,
                                          const DrawingContents* drawing, uint64_t drawingDigest,
                                          const std::string& fileName);

// Why `state` does not fit the drawing it goes with (nullptr: none), as the editor's own state
// always does: the shape count and the canvas size are the drawing's; the node selector lists the
// selected shape's nodes (none without a selection); the node whose markers show is one of the
// selected shape's, and the buffer holds it as the drawing does, so its markers lie on the curve.
// Empty when it fits. Its fields are within their ranges.
std::string misfit(const RecoveryState& state, const DrawingContents* drawing);

}  // namespace sorine

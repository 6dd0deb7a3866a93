#pragma once
// The side file of a recovery copy: what the screen showed that a drawing file cannot hold (the
// curve being laid, the mode, the selected shape and node), and which drawing file it goes with.
//
// Layout, little-endian: "SRNSTATE", the format number (1), then the int32 fields of
// RecoveryState in the order declared, the digest as two uint32 halves (low first) after Shapes,
// the node selector's text as a uint32 length and its bytes, and the 50 buffer records as a
// drawing file holds node records. It comes from outside the program like any file: the reader
// checks every field against the ranges the editor keeps.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/Node.h"
#include "model/Result.h"

namespace sorine {

inline constexpr size_t kMaxChoiceTextBytes = 255;

struct RecoveryState {
  int32_t Shapes = 0;                 // shapes in the drawing file beside it; 0: there is none
  uint64_t DrawingDigest = 0;         // drawingDigest() of that file's bytes
  int32_t Width = 321, Height = 321;  // the image control's size
  int32_t Mode = 0;                   // 0 edit mode, 1 add mode
  int32_t Adding = 0;                 // an add operation is armed
  int32_t Selected = -1;              // the shape list's selection, -1 or 0 .. Shapes - 1
  int32_t SelPoint = -1;              // the node whose markers show, -1 or a node index
  int32_t CurrentNode = 0;       // the current node index the shape manager shows, -1 or 0 .. 49
  int32_t ChoiceCount = 0;       // entries "0" .. ChoiceCount - 1 of the node selector
  int32_t ChoiceIndex = -1;      // its selected entry, -1 or 0 .. ChoiceCount - 1
  int32_t LaidCount = -1;        // the node count shown for the curve being laid; -1: none
  int32_t BCount = 0;            // nodes laid in the buffer, 0 .. 50
  std::string ChoiceText = "0";  // the node selector's text, at most kMaxChoiceTextBytes
  NodeArray BItem{};             // the whole edit buffer

  friend bool operator==(const RecoveryState&, const RecoveryState&) = default;
};

std::vector<uint8_t> encodeRecoveryState(const RecoveryState& state);
// Refuses, naming `fileName` and the reason, anything but an exact file of this format with every
// field within its range.
Result<RecoveryState> decodeRecoveryState(std::span<const uint8_t> bytes,
                                          const std::string& fileName);

// FNV-1a, 64 bits: ties a side file to the drawing file written with it.
uint64_t drawingDigest(std::span<const uint8_t> bytes);

}  // namespace sorine

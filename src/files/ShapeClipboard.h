#pragma once
// A shape on the system clipboard, in three forms of one thing, the richest first:
//   application/x-sorine-shape  the shape's directory entry and node records, bit for bit, so
//                               that another copy of this program pastes exactly what was copied;
//   image/svg+xml               the shape alone as the SVG export writes it, for vector programs;
//   text/plain                  its path data.
// A paste takes the richest form the clipboard holds.
//
// Our own form: "SRNSHAPE", the directory entry (Count, Reserved) as two int32, then Count node
// records of 32 bytes as the drawing file writes them, all little-endian.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Drawing.h"
#include "model/Node.h"
#include "model/Result.h"

namespace sorine {

inline constexpr const char* kShapeMimeType = "application/x-sorine-shape";
inline constexpr const char* kSvgMimeType = "image/svg+xml";

// What the clipboard holds in each form the program knows; a form it does not hold is absent.
struct ClipboardForms {
  std::optional<std::string> shape;  // our own form's bytes
  std::optional<std::string> svg;    // UTF-8
  std::optional<std::string> text;   // UTF-8

  friend bool operator==(const ClipboardForms&, const ClipboardForms&) = default;
};

// A shape as the clipboard brings it.
struct ClipboardShape {
  TShapeHead head;
  std::vector<TBItem> nodes;  // head.Count of them

  friend bool operator==(const ClipboardShape&, const ClipboardShape&) = default;
};

inline constexpr const char* kNothingToPasteMessage = "クリップボードに形状がありません。";
inline constexpr const char* kCannotPasteText = "クリップボードの内容を張り付けられません。";

// The three forms of the shape in `slot`, on a width x height canvas.
ClipboardForms shapeForms(int32_t width, int32_t height, const Drawing& drawing, int slot);

// Our own form's bytes, and back. A refusal gives the reason alone.
std::string encodeShapeRecords(const TShapeHead& head, std::span<const TBItem> nodes);
Result<ClipboardShape> decodeShapeRecords(std::string_view bytes);

// The shape in the richest form the clipboard holds (our own, then SVG, then text, which may
// also hold an SVG picture). A refusal's message names the clipboard and says why no shape
// could be made: kNothingToPasteMessage when none of the forms is there.
Result<ClipboardShape> shapeFromClipboard(const ClipboardForms& forms);

}  // namespace sorine

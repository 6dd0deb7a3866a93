#pragma once
// The exported picture of a drawing in the formats sorine-export writes: the bitmap export's
// BMP, the same pixels as PNG, the curves themselves as SVG, and a PNG thumbnail.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Editor.h"
#include "files/BmpFile.h"
#include "files/DrawingFile.h"
#include "model/Result.h"
#include "render/TwoColourPicture.h"

namespace sorine {

enum class PictureFormat { Bmp, Png, Svg };

// "bmp", "png" or "svg": the format's name and its files' extension.
const char* extensionOf(PictureFormat format);
// The format of that name, in any case; nothing for another name.
std::optional<PictureFormat> formatNamed(std::string_view name);
// The format the extension of the path's last component names (".bmp", ".png", ".svg", in any
// case); BMP for a name without an extension; nothing for any other extension (".jpg", "."),
// which names no format that can be written.
std::optional<PictureFormat> formatOfPath(const std::string& path);

// The file's bytes. BMP and PNG hold the picture the bitmap export renders (showExportPicture):
// every shape in black on white over the image control's area. SVG holds the shapes the shape
// list names, on a canvas of the image control's size.
std::vector<uint8_t> exportedBytes(const EditingParts& e, PictureFormat format);
// Writes the exported picture to `path`; a BMP exactly as exportBitmap writes it. Throws Error
// when the file cannot be written.
void exportPicture(const EditingParts& e, const std::string& path, PictureFormat format);

// The same files made from a drawing file's contents, without an editor or a canvas: the
// picture is held as a bit a pixel and written a block of rows at a time, so a 10000 x 10000
// drawing needs about 15 MB. The bytes are those the editor's export gives for the drawing
// opened.
// The contents of the drawing file `name`, read with the checks and messages of the editor's
// open (a name without an extension that does not exist gets ".srn"). Throws Error when the file
// cannot be read.
Result<DrawingContents> readDrawingNamed(const std::string& name);
TwoColourPicture exportedPicture(const Drawing& drawing, int32_t width, int32_t height);
void exportContents(const DrawingContents& d, PictureFormat format, const ByteSink& sink);
void exportContents(const DrawingContents& d, const std::string& path, PictureFormat format);
// The PNG of the exported picture of the drawing file `name` scaled to fit in size x size
// (thumbnailOf), drawn at the thumbnail's own size (drawingThumbnail): the canvas is neither
// painted nor needed. Precondition: size >= 1. The file is read with the checks and messages of the
// editor's open (a name without an extension that does not exist gets ".srn"), without making its
// canvas: any drawing, on any canvas, takes about the same time and memory. A refused file comes
// back refused; a file that cannot be read throws Error.
Result<std::vector<uint8_t>> thumbnailOfFile(const std::string& name, int size);
// The same for the bytes of the drawing file `name` (the name its messages give).
Result<std::vector<uint8_t>> thumbnailOfBytes(std::span<const uint8_t> bytes,
                                              const std::string& name, int size);

}  // namespace sorine

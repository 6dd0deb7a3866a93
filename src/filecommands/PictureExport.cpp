#include "filecommands/PictureExport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "filecommands/BitmapExport.h"
#include "files/BmpFile.h"
#include "files/DrawingFile.h"
#include "files/FileNames.h"
#include "files/PngFile.h"
#include "files/SafeFile.h"
#include "files/SvgFile.h"
#include "model/Capacity.h"
#include "render/Thumbnail.h"

namespace sorine {

namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

const char* extensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return "png";
    case PictureFormat::Svg:
      return "svg";
    case PictureFormat::Bmp:
      break;
  }
  return "bmp";
}

std::optional<PictureFormat> formatNamed(std::string_view name) {
  const std::string lower = lowerCase(name);
  for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Svg})
    if (lower == extensionOf(format)) return format;
  return std::nullopt;
}

std::optional<PictureFormat> formatOfPath(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return PictureFormat::Bmp;
  return formatNamed(std::string_view(extension).substr(1));
}

std::vector<uint8_t> exportedBytes(Editor& e, PictureFormat format) {
  if (format == PictureFormat::Svg) {
    const std::string text = encodeSvg(e.canvas.imageWidth(), e.canvas.imageHeight(), e.drawing,
                                       clampShapeCount(e.controls.ListBox1.count()));
    return {text.begin(), text.end()};
  }
  showExportPicture(e);
  return format == PictureFormat::Png ? encodePng(e.canvas.picture())
                                      : encodeBmp(e.canvas.picture());
}

void exportPicture(Editor& e, const std::string& path, PictureFormat format) {
  if (format == PictureFormat::Bmp)
    exportBitmap(e, path);
  else
    writeFileSafely(path, exportedBytes(e, format));
}

std::vector<uint8_t> thumbnailBytes(const Editor& e, int size) {
  return encodePng(
      drawingThumbnail(e.drawing, e.canvas.imageWidth(), e.canvas.imageHeight(), size));
}

Result<std::vector<uint8_t>> thumbnailOfFile(const std::string& name, int size) {
  const std::string path = openNameWithDefaultExtension(name, "srn");
  return thumbnailOfBytes(readFileStart(path, kMaxDrawingFileBytes), path, size);
}

Result<std::vector<uint8_t>> thumbnailOfBytes(std::span<const uint8_t> bytes,
                                              const std::string& name, int size) {
  const auto contents = decodeDrawing(bytes, name);
  if (!contents) return Result<std::vector<uint8_t>>::refused(contents.outcome().message());
  const DrawingContents& d = contents.value();
  const auto drawing = std::make_unique<Drawing>();  // 1.6 MB: not on the stack
  storeContents(d, *drawing);
  return encodePng(drawingThumbnail(*drawing, d.Width, d.Height, size));
}

}  // namespace sorine

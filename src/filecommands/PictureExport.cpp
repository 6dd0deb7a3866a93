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
#include "render/CurveDrawing.h"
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

std::vector<uint8_t> exportedBytes(const EditingParts& e, PictureFormat format) {
  const Canvas& canvas = e.screen.canvas;
  if (format == PictureFormat::Svg) {
    const std::string text = encodeSvg(canvas.imageWidth(), canvas.imageHeight(), e.drawing,
                                       clampShapeCount(e.controls.ListBox1.count()));
    return {text.begin(), text.end()};
  }
  showExportPicture(e.view(), e.screen);
  return format == PictureFormat::Png ? encodePng(canvas.pictureRows())
                                      : encodeBmp(canvas.pictureRows());
}

void exportPicture(const EditingParts& e, const std::string& path, PictureFormat format) {
  if (format == PictureFormat::Bmp)
    exportBitmap(e.view(), e.screen, path);
  else
    writeFileSafely(path, exportedBytes(e, format));
}

namespace {

// The store of the contents, on the heap: 1.6 MB.
std::unique_ptr<Drawing> drawingOf(const DrawingContents& d) {
  auto drawing = std::make_unique<Drawing>();
  storeContents(d, *drawing);
  return drawing;
}

// The SVG of the contents: every shape the shape list names once they are opened.
std::string svgOf(const DrawingContents& d, const Drawing& drawing) {
  return encodeSvg(d.Width, d.Height, drawing,
                   std::min(static_cast<int>(d.Heads.size()), kMaxShapes));
}

std::vector<uint8_t> thumbnailPng(const DrawingContents& d, int size) {
  return encodePng(drawingThumbnail(*drawingOf(d), d.Width, d.Height, size));
}

}  // namespace

Result<DrawingContents> readDrawingNamed(const std::string& name) {
  const std::string path = openNameWithDefaultExtension(name, "srn");
  return decodeDrawing(readFileStart(path, kMaxDrawingFileBytes), path);
}

TwoColourPicture exportedPicture(const Drawing& drawing, int32_t width, int32_t height) {
  // Every shape in black on the image control's area cleared to white.
  return storedShapesPicture(width, height, drawing, kBlack, kWhite);
}

void exportContents(const DrawingContents& d, PictureFormat format, const ByteSink& sink) {
  const auto drawing = drawingOf(d);
  if (format == PictureFormat::Svg) {
    const std::string text = svgOf(d, *drawing);
    sink(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return;
  }
  const TwoColourPicture picture = exportedPicture(*drawing, d.Width, d.Height);
  if (format == PictureFormat::Bmp)
    encodeBmp(picture, sink);
  else
    sink(encodePng(picture));
}

void exportContents(const DrawingContents& d, const std::string& path, PictureFormat format) {
  SafeFileWriter file(path);
  exportContents(d, format, [&file](std::span<const uint8_t> bytes) { file.write(bytes); });
  file.commit();
}

Result<std::vector<uint8_t>> thumbnailOfFile(const std::string& name, int size) {
  const auto contents = readDrawingNamed(name);
  if (!contents) return Result<std::vector<uint8_t>>::refused(contents.outcome().message());
  return thumbnailPng(contents.value(), size);
}

Result<std::vector<uint8_t>> thumbnailOfBytes(std::span<const uint8_t> bytes,
                                              const std::string& name, int size) {
  const auto contents = decodeDrawing(bytes, name);
  if (!contents) return Result<std::vector<uint8_t>>::refused(contents.outcome().message());
  return thumbnailPng(contents.value(), size);
}

}  // namespace sorine

/*
 * Writes shapes as SVG text, either a whole drawing, one shape in a document of its own, or bare
 * path data. All three go through appendPathData, so a shape has the same coordinates in each. The
 * documents also share their opening and closing text, which must stay matched because the opening
 * leaves the svg and g elements open.
 */
#include "files/SvgFile.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "render/CurveSampling.h"

namespace sorine {

namespace {

// A sampled coordinate (a float, as the curve drawing takes it) at its pixel's centre, in the
// shortest decimal form that reads back as the same value.
void appendCoordinate(std::string& out, float v) {
  char text[32];
  // Widened to double before the half is added, so that float rounding cannot swallow it: 10
  // becomes "10.5". The shortest form of a double takes at most 24 characters, so the buffer is
  // large enough.
  const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(v) + 0.5).ptr;
  out.append(text, end);
}

void appendPoint(std::string& out, float x, float y) {
  appendCoordinate(out, x);
  out += ' ';
  appendCoordinate(out, y);
}

// "M P0 C P1 P2 P3 C ..." for segments 0 .. n - 2; consecutive segments share their anchor.
void appendPathData(std::string& out, std::span<const TBItem> nodes) {
  if (nodes.empty()) return;
  // The node is paired with itself only to get its anchor, as a single node has no segment. Such a
  // shape gives just "M x y".
  const SegmentPoints first = SegmentPoints::between(nodes[0], nodes[0]);
  out += 'M';
  appendPoint(out, first.x0, first.y0);
  // Three nodes give two curves; the last is not joined back to the first.
  for (size_t j = 0; j + 1 < nodes.size(); ++j) {
    const SegmentPoints p = SegmentPoints::between(nodes[j], nodes[j + 1]);
    out += " C";
    appendPoint(out, p.x1, p.y1);
    out += ' ';
    appendPoint(out, p.x2, p.y2);
    out += ' ';
    appendPoint(out, p.x3, p.y3);
  }
}

}  // namespace

namespace {

std::string documentStart(int32_t width, int32_t height) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" +
         h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
  out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#fff\"/>\n";
  // Without fill="none" a viewer would fill the curves black.
  out += "<g fill=\"none\" stroke=\"#000\" stroke-width=\"1\">\n";
  return out;
}

constexpr const char* kDocumentEnd = "</g>\n</svg>\n";

void appendPath(std::string& out, std::span<const TBItem> nodes, int slot) {
  // Ids count from 1: slot 0 is "Bezie1". An empty shape still gets its element, with an empty d.
  out += "<path id=\"Bezie" + std::to_string(slot + 1) + "\" d=\"";
  appendPathData(out, nodes);
  out += "\"/>\n";
}

}  // namespace

std::string encodeSvg(int32_t width, int32_t height, const Drawing& drawing, int shapes) {
  std::string out = documentStart(width, height);
  const int n = clampShapeCount(shapes);
  for (int i = 0; i < n; ++i) appendPath(out, drawing.nodes(i), i);
  return out += kDocumentEnd;
}

std::string encodeShapeSvg(int32_t width, int32_t height, std::span<const TBItem> nodes, int slot) {
  std::string out = documentStart(width, height);
  appendPath(out, nodes, slot);
  return out += kDocumentEnd;
}

std::string svgPathData(std::span<const TBItem> nodes) {
  std::string out;
  appendPathData(out, nodes);
  return out;
}

}  // namespace sorine

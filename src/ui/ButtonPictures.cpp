#include "ui/ButtonPictures.h"

#include <QPixmap>
#include <array>
#include <string_view>

namespace sorine::ui {

namespace {

constexpr int kSide = 16;
using CharMap = std::array<std::string_view, kSide>;

// One character per pixel; '.' is transparent.
constexpr QRgb colorOf(char c) {
  switch (c) {
    case 'k':
      return 0xFF000000;  // black
    case 'w':
      return 0xFFFFFFFF;  // white
    case 's':
      return 0xFFC0C0C0;  // silver
    case 'g':
      return 0xFF808080;  // grey
    case 'y':
      return 0xFFFFFF00;  // yellow
    case 'Y':
      return 0xFFE8A000;  // gold
    case 'o':
      return 0xFFC8A000;  // dark yellow
    case 'n':
      return 0xFF000080;  // navy
    case 'c':
      return 0xFF80C8FF;  // sky
    case 'G':
      return 0xFF008000;  // green
    case 'r':
      return 0xFFFF0000;  // red
    case 'm':
      return 0xFF800000;  // maroon
    case 'B':
      return 0xFFA05A20;  // wood
    case 'f':
      return 0xFFFF00FF;  // fuchsia
    default:
      return 0x00000000;  // transparent
  }
}

constexpr bool wellFormed(const CharMap& map) {
  for (std::string_view row : map) {
    if (row.size() != kSide) return false;
    for (char c : row)
      if (c != '.' && colorOf(c) == 0) return false;
  }
  return true;
}

constexpr CharMap kNewPage = {
    "............Y...",  //
    "..........Y.Y.Y.",  //
    "...........YYY..",  //
    "..kkkkkkkYYYYYYY",  //
    "..kwwwwwwwkYYY..",  //
    "..kwwwwwwwY.Y.Y.",  //
    "..kwwwwwwwk.Y...",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kwwwwwwwk.....",  //
    "..kkkkkkkkk.....",  //
};

constexpr CharMap kOpenFolder = {
    "..........kk....",  //
    ".........k..k...",  //
    "........k....k..",  //
    "........k..kkkkk",  //
    ".kkkk.......kkk.",  //
    "kooook.......k..",  //
    "koooookkkkkkk...",  //
    "kooooooooooook..",  //
    "kookkkkkkkkkkkkk",  //
    "kookyyyyyyyyyyk.",  //
    "kokyyyyyyyyyyk..",  //
    "kokyyyyyyyyyyk..",  //
    "kkyyyyyyyyyyk...",  //
    "kkyyyyyyyyyyk...",  //
    "kkkkkkkkkkkkk...",  //
    "................",  //
};

constexpr CharMap kFloppyDisk = {
    "................",  //
    ".kkkkkkkkkkkkkk.",  //
    ".knwwwwwwwwwwnk.",  //
    ".knwwwwwwwwwwnk.",  //
    ".knwggggggggwnk.",  //
    ".knwwwwwwwwwwnk.",  //
    ".knwggggggggwnk.",  //
    ".knwwwwwwwwwwnk.",  //
    ".knnnnnnnnnnnnk.",  //
    ".knnnnnnnnnnnnk.",  //
    ".knnssssssssnnk.",  //
    ".knnssnnssssnnk.",  //
    ".knnssnnssssnnk.",  //
    ".knnssssssssnnk.",  //
    ".kkkkkkkkkkkkkk.",  //
    "................",  //
};

constexpr CharMap kPaintedFrame = {
    "..............BB",  //
    ".............BB.",  //
    "............BB..",  //
    "mmmmmmmmmmmBB...",  //
    "mmmmmmmmmmBBm...",  //
    "mmcccccccssmm...",  //
    "mmccccccsscmm...",  //
    "mmccccckkccmm...",  //
    "mmcccckkcccmm...",  //
    "mmcccrcccccmm...",  //
    "mmGGcccGGGGmm...",  //
    "mmGGGGGGGGGmm...",  //
    "mmGGGGGGGGGmm...",  //
    "mmmmmmmmmmmmm...",  //
    "mmmmmmmmmmmmm...",  //
    "................",  //
};

constexpr CharMap kArrowPointer = {
    "....k...........",  //
    "....kk..........",  //
    "....kwk.........",  //
    "....kwwk........",  //
    "....kwwwk.......",  //
    "....kwwwwk......",  //
    "....kwwwwwk.....",  //
    "....kwwwwwwk....",  //
    "....kwwwwwwwk...",  //
    "....kwwwwkkkkk..",  //
    "....kwwkwwk.....",  //
    "....kwk.kwwk....",  //
    "....kk..kwwk....",  //
    "....k....kwwk...",  //
    ".........kwwk...",  //
    "..........kk....",  //
};

constexpr CharMap kWavyCurve = {
    "................",  //
    "................",  //
    "................",  //
    "...kk...........",  //
    "..k..k..........",  //
    "..k...k.........",  //
    ".k....k........k",  //
    ".k.....k.......k",  //
    "k......k......k.",  //
    "........k.....k.",  //
    "........k....k..",  //
    ".........k...k..",  //
    ".........k..k...",  //
    "..........kk....",  //
    "................",  //
    "................",  //
};

// The drawing of the larger sizes (desktop/sorine-icon.svg) at 16 pixels: the curve from the
// lower anchor to the upper one, each anchor's handle ending in a diamond, in a rounded frame.
constexpr CharMap kApplication = {
    ".gggggggggggggg.",  //
    "gwwwwwwwwwwwwwwg",  //
    "gwwwwwwwwwwwwwwg",  //
    "gwwwwfwwwwwkkwwg",  //
    "gwwwfffwwwwkkwwg",  //
    "gwwwwfwwwwwkwwwg",  //
    "gwwwwfwwwwwkwwwg",  //
    "gwwwwfkkwwkwwwwg",  //
    "gwwwwkwwkkfwwwwg",  //
    "gwwwkwwwwwfwwwwg",  //
    "gwwwkwwwwwfwwwwg",  //
    "gwwkkwwwwfffwwwg",  //
    "gwwkkwwwwwfwwwwg",  //
    "gwwwwwwwwwwwwwwg",  //
    "gwwwwwwwwwwwwwwg",  //
    ".gggggggggggggg.",  //
};

static_assert(wellFormed(kNewPage) && wellFormed(kOpenFolder) && wellFormed(kFloppyDisk));
static_assert(wellFormed(kPaintedFrame) && wellFormed(kArrowPointer) && wellFormed(kWavyCurve));
static_assert(wellFormed(kApplication));

const CharMap& mapOf(ButtonPicture picture) {
  switch (picture) {
    case ButtonPicture::NewPage:
      return kNewPage;
    case ButtonPicture::OpenFolder:
      return kOpenFolder;
    case ButtonPicture::FloppyDisk:
      return kFloppyDisk;
    case ButtonPicture::PaintedFrame:
      return kPaintedFrame;
    case ButtonPicture::ArrowPointer:
      return kArrowPointer;
    case ButtonPicture::WavyCurve:
      return kWavyCurve;
    case ButtonPicture::Application:
      break;
  }
  return kApplication;
}

}  // namespace

QImage buttonPictureImage(ButtonPicture picture) {
  const CharMap& map = mapOf(picture);
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) image.setPixel(x, y, colorOf(map[y][x]));
  return image;
}

QIcon buttonPictureIcon(ButtonPicture picture) {
  return QIcon(QPixmap::fromImage(buttonPictureImage(picture)));
}

}  // namespace sorine::ui

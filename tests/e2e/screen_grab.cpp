// The end-to-end tests' screenshots and what they read off them. A grab is the screen (or one
// window) as the X server holds it, written as a binary PPM file; reading colours off it needs
// no decoding. ImageMagick took a process to write a PNG of the whole screen and another to
// decode all of it again for every area a test looked at, several a second while it waited for
// a repaint.
//
// Usage: screen_grab COMMAND ARG...
//   grab FILE [WINDOW]      writes the screen (or the window, its pixel (0, 0) first) to FILE
//   colours FILE X Y W H    the distinct colours of that area of the grab, one
//                           "COUNT: (R,G,B) #RRGGBB" a line, as ImageMagick's histogram writes
//                           them
//   pixels FILE X Y W H     every pixel of that area, row by row: "X,Y: #RRGGBB" a line
// Exit status: 0 done; 1 the window or the area is not there; 2 a wrong command, no display or
// a file that cannot be read or written.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes a pixel

  uint32_t at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
};

struct Area {
  int x, y, width, height;
  bool inside(const Picture& picture) const {
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= picture.width &&
           y + height <= picture.height;
  }
};

int usage() {
  std::fprintf(stderr,
               "usage: screen_grab grab FILE [WINDOW] | colours FILE X Y W H | "
               "pixels FILE X Y W H\n");
  return 2;
}

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply) {
  return {reply, &std::free};
}

// The window's picture from the server: 24-bit colour, four bytes a pixel, as Xvfb and every
// current X server keep it; anything else is refused.
bool capture(xcb_connection_t* connection, xcb_window_t window, Picture& picture) {
  auto geometry =
      own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) return false;
  auto image = own(xcb_get_image_reply(connection,
                                       xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                     0, 0, geometry->width, geometry->height, ~0u),
                                       nullptr));
  const size_t pixels = size_t{geometry->width} * geometry->height;
  if (!image || (image->depth != 24 && image->depth != 32) ||
      static_cast<size_t>(xcb_get_image_data_length(image.get())) != pixels * 4 ||
      xcb_get_setup(connection)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
    return false;
  const uint8_t* bgrx = xcb_get_image_data(image.get());
  picture.width = geometry->width;
  picture.height = geometry->height;
  picture.rgb.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    picture.rgb[i * 3] = bgrx[i * 4 + 2];
    picture.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
    picture.rgb[i * 3 + 2] = bgrx[i * 4];
  }
  return true;
}

bool write(const std::string& file, const Picture& picture) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
  return out.good();
}

int grab(const std::string& file, const char* windowText) {
  auto connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(connection.get())) {
    std::fprintf(stderr, "screen_grab: cannot open the display\n");
    return 2;
  }
  const xcb_window_t window =
      windowText ? static_cast<xcb_window_t>(std::strtoul(windowText, nullptr, 0))
                 : xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
  Picture picture;
  if (!capture(connection.get(), window, picture)) return 1;
  return write(file, picture) ? 0 : 2;
}

// Reads a grab: "P6", width, height, 255, one whitespace, then the pixels.
bool read(const std::string& file, Picture& picture) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  if (!in || magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0 ||
      picture.width > 1 << 15 || picture.height > 1 << 15)
    return false;
  picture.rgb.resize(size_t{3} * picture.width * picture.height);
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(in);
}

void printColours(const Picture& picture, const Area& area) {
  std::map<uint32_t, long> counts;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) ++counts[picture.at(x, y)];
  for (const auto& [colour, count] : counts) {
    std::printf("%ld: (%u,%u,%u) #%06X\n", count, colour >> 16, colour >> 8 & 0xff, colour & 0xff,
                colour);
  }
}

void printPixels(const Picture& picture, const Area& area) {
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      std::printf("%d,%d: #%06X\n", x - area.x, y - area.y, picture.at(x, y));
}

bool parseInt(const char* text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  value = static_cast<int>(parsed);
  return end != text && *end == '\0' && parsed == value;
}

// colours and pixels.
int readArea(int argc, char** argv, bool colours) {
  Area area{};
  if (argc != 7 || !parseInt(argv[3], area.x) || !parseInt(argv[4], area.y) ||
      !parseInt(argv[5], area.width) || !parseInt(argv[6], area.height))
    return usage();
  Picture picture;
  if (!read(argv[2], picture)) {
    std::fprintf(stderr, "screen_grab: %s is not a grab\n", argv[2]);
    return 2;
  }
  if (!area.inside(picture)) return 1;
  if (colours)
    printColours(picture, area);
  else
    printPixels(picture, area);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "grab" && argc <= 4) return grab(argv[2], argc == 4 ? argv[3] : nullptr);
  if (command == "colours") return readArea(argc, argv, true);
  if (command == "pixels") return readArea(argc, argv, false);
  return usage();
}

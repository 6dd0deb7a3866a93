#pragma once
// Helpers shared by the core tests: an editor fixture with a recording host, node builders, an
// ASCII view of a surface so pixel expectations read as pictures, a scratch directory, and the
// checks of file errors.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <functional>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "model/Error.h"
#include "render/Surface.h"

namespace sorine {

// Readable failure messages for node records.
inline void PrintTo(const TBItem& n, std::ostream* os) {
  *os << "{anchor (" << n.X << ", " << n.Y << "), H0 (" << n.H0X << ", " << n.H0Y << "), H1 ("
      << n.H1X << ", " << n.H1Y << "), Kind " << n.Kind << ", Split " << int{n.Split}
      << ", reserved " << int{n.Reserved[0]} << " " << int{n.Reserved[1]} << " "
      << int{n.Reserved[2]} << "}";
}

}  // namespace sorine

namespace sorine::test {

// Records what the core asks of the windows and answers file dialogs with fixed names
// (nothing = cancel).
class RecordingHost : public EditorHost {
 public:
  void presentNow(std::span<const PixelRect>) override {
    ++presentations;
    if (longWorkDepth > 0) ++presentationsInLongWork;
    if (afterPresentation) afterPresentation();
  }
  void longWorkStarts() override {
    ++longWorks;
    ++longWorkDepth;
  }
  void longWorkEnds() override { --longWorkDepth; }
  bool imageWindowVisible() const override { return imageVisible; }
  void showImageWindow() override {
    ++imageWindowShows;
    imageVisible = true;
  }
  std::optional<std::string> askSaveFileName(const FileDialogSettings& s) override {
    saveDialogs.push_back(s);
    return saveAnswer;
  }
  std::optional<std::string> askOpenFileName(const FileDialogSettings& s) override {
    openDialogs.push_back(s);
    return openAnswer;
  }

  // A clipboard of the host's own: what the last copy put there, or what a test put.
  void putOnClipboard(const ClipboardForms& forms) override { clipboard = forms; }
  ClipboardForms clipboardForms() override { return clipboard; }

  std::optional<std::string> openAnswer, saveAnswer;
  ClipboardForms clipboard;
  bool imageVisible = false;
  int presentations = 0;
  std::function<void()> afterPresentation;  // called at the end of each presentation
  int longWorks = 0, longWorkDepth = 0, presentationsInLongWork = 0;
  int imageWindowShows = 0;
  std::vector<FileDialogSettings> openDialogs, saveDialogs;
};

// A fresh editor with the recording host attached.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest() { e.attachedHost = &host; }

  // Gives the drawing surface and the image control the same size, as a completed canvas size
  // change does.
  void sizeCanvas(int w, int h) {
    e.canvas.takeSurface(Surface(w, h));
    e.canvas.setImage1Width(w);
    e.canvas.setImage1Height(h);
  }

  // Puts `nodes` into slot `slot` with their count.
  void storeShape(int slot, std::initializer_list<TBItem> nodes) {
    e.drawing.setShape(slot, std::vector<TBItem>(nodes));
  }

  void fillBuffer(std::initializer_list<TBItem> nodes) {
    int i = 0;
    for (const TBItem& n : nodes) e.buffer.BItem[i++] = n;
  }

  // Lists `shapes` entries in the shape list and selects entry `selected` (-1: none).
  void listShapes(int shapes, int selected) {
    e.controls.ListBox1.fill(shapes);
    e.controls.ListBox1.select(selected);
  }

  RecordingHost host;
  std::unique_ptr<Editor> editor = Editor::create();
  Editor& e = *editor;
};

// A node with its anchor and both handles given.
inline TBItem node(int32_t x, int32_t y, int32_t h0x, int32_t h0y, int32_t h1x, int32_t h1y,
                   int32_t kind = nkBoth, uint8_t split = 0) {
  TBItem n;
  n.X = x, n.Y = y, n.H0X = h0x, n.H0Y = h0y, n.H1X = h1x, n.H1Y = h1y;
  n.Kind = kind;
  n.Split = split;
  return n;
}

// A node with both handles on the anchor (a corner laid by a click).
inline TBItem cornerNode(int32_t x, int32_t y) {
  return node(x, y, x, y, x, y);
}

// A node whose every field, reserved bytes included, derives from `seed`: tells copies apart.
inline TBItem markedNode(int seed) {
  TBItem n = node(seed, seed + 1, seed + 2, seed + 3, seed + 4, seed + 5);
  n.Kind = seed % 4;
  n.Split = static_cast<uint8_t>(seed);
  n.Reserved[0] = static_cast<uint8_t>(seed + 1);
  n.Reserved[1] = static_cast<uint8_t>(seed + 2);
  n.Reserved[2] = static_cast<uint8_t>(seed + 3);
  return n;
}

// One character per pixel: '.' white, '#' black, 's' silver, 'f' fuchsia, '?' anything else.
inline char pixelChar(Rgb c) {
  switch (c) {
    case kWhite:
      return '.';
    case kBlack:
      return '#';
    case kSilver:
      return 's';
    case kFuchsia:
      return 'f';
    default:
      return '?';
  }
}

// Rows y0 .. y0 + h - 1, columns x0 .. x0 + w - 1, one line per row, each ending in '\n'.
inline std::string ascii(const Surface& s, int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) out += pixelChar(s.pixel(x, y));
    out += '\n';
  }
  return out;
}
inline std::string ascii(const Surface& s) {
  return ascii(s, 0, 0, s.width(), s.height());
}

// Joins picture rows, each given without its line end.
inline std::string rows(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) (out += line) += '\n';
  return out;
}

inline int countPixels(const Surface& s, Rgb c) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == c;
  return n;
}

inline bool allWhite(const Surface& s) {
  return countPixels(s, kWhite) == s.width() * s.height();
}

// Paints one pixel through the public drawing operations; leaves the brush as `c`.
inline void paintPixel(Painter& s, int x, int y, Rgb c) {
  s.setBrushColor(c);
  s.fillRect(x, y, x + 1, y + 1);
}

// A directory of its own under the system's temporary folder, removed with its content (made
// writable first, for tests that take the write permission away).
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorine-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Names of the entries in the directory.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Runs `call`, expecting an Error with exactly `message`.
template <class Call>
void expectError(const std::string& message, Call call) {
  try {
    call();
    ADD_FAILURE() << "no error; expected " << message;
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), message);
  }
}

// Runs `call`, expecting an Error whose message names `path`.
template <class Call>
void expectErrorNaming(const std::string& path, Call call) {
  try {
    call();
    ADD_FAILURE() << "no error for " << path;
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

// Lowers the file size limit for the test's duration; writes beyond it fail with EFBIG even as
// root, which permission bits would not stop.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

}  // namespace sorine::test

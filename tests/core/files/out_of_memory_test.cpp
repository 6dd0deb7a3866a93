// Commands that need memory of the canvas's or the file's size, in a process whose address space
// is capped (setrlimit RLIMIT_AS) just above what it uses: opening a large drawing and the size
// dialog report the lack of memory, naming what could not be done, and leave the drawing, the
// canvas and the windows exactly as they were; the export and the presentation need no memory of
// the canvas's size at all and give the same pictures as without the cap.
//
// Each case runs in a child process (fork), so that the cap reaches no other test.

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "editing/CanvasSizeDialog.h"
#include "editor/Frames.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "files/FilesFixture.h"
#include "files/PngFile.h"
#include "model/Error.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// Set before the tests allocate: blocks of 64 KiB and more are mapped afresh and unmapped when
// freed, never kept in the heap for later, so that a child's cap counts every one of them
// however the tests before it used the heap.
const bool kLargeBlocksMapped = ::mallopt(M_MMAP_THRESHOLD, 64 * 1024) == 1;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // the sanitizers reserve terabytes of address space
#else
constexpr bool kSanitized = false;
#endif

size_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `work` in a child process whose address space may grow by `headroom` bytes at most, and
// expects every check it makes to pass. What the child works on is made before, in this process.
void withHeadroom(size_t headroom, const std::function<void()>& work) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    EXPECT_TRUE(kLargeBlocksMapped);
    const rlimit cap{addressSpaceInUse() + headroom, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(2);
    work();
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a check in the capped child failed (see above)";
}

// An editor as a user leaves it: a 320 x 320 canvas with four shapes, the third selected and
// shown, a node picked.
struct Scene {
  Scene() {
    e.attachedHost = &host;
    host.imageVisible = true;
    e.canvas.resize(320, 320);
    for (int slot = 0; slot < 4; ++slot) putShape(e, slot, 5 + slot);
    e.controls.ListBox1.select(2);
    BItemPops(e.drawing, 2, e.buffer);
    e.pointer.selectPoint(1);
    e.controls.Form3 = {kCustomSizeItem, "10000", "10000"};
    showFrame(e.frameView(), e.screen(), frames::kSelectedNode);
  }
  RecordingHost host;
  std::unique_ptr<Editor> editor = Editor::create();
  Editor& e = *editor;
};

// A valid drawing file of three small shapes on a width x height canvas.
std::string drawingFile(const TempDir& dir, const std::string& name, int width, int height) {
  const std::string path = dir.file(name);
  writeBytes(path, encode(drawingOf({4, 3, 6}), width, height));
  return path;
}

TEST(OutOfMemory, AnOpenTooLargeForTheMemoryChangesNothing) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than any cap allows";
  TempDir dir;
  const std::string huge = drawingFile(dir, "huge.srn", 10000, 10000);  // 800 MB of pixels
  const std::string fits = drawingFile(dir, "fits.srn", 1500, 1000);    // 12 MB of pixels
  Scene before, opened, s;
  ASSERT_TRUE(openDrawing(opened.e, opened.e.host(), fits));  // the same open without the cap
  withHeadroom(200 * kMiB, [&] {
    const int shows = s.host.imageWindowShows, presentations = s.host.presentations;
    expectError("「" + huge + "」を開くにはメモリーが足りません。",
                [&] { (void)openDrawing(s.e, s.e.host(), huge); });
    expectSameEditor(s.e, before.e);
    EXPECT_EQ(s.host.imageWindowShows, shows) << "the windows are left as they were";
    EXPECT_EQ(s.host.presentations, presentations);
    EXPECT_EQ(s.host.longWorkDepth, 0);
    // The editor goes on as before: a drag-like frame gives the picture a full repaint gives.
    showFrame(s.e.frameView(), s.e.screen(), frames::kSelection);
    showFrame(before.e.frameView(), before.e.screen(), frames::kSelection);
    expectSameEditor(s.e, before.e);
    // The same cap leaves room for a drawing of a usual size.
    const int framesBefore = s.host.presentations;
    EXPECT_TRUE(openDrawing(s.e, s.e.host(), fits));
    expectSameEditor(s.e, opened.e);
    EXPECT_EQ(s.host.presentations, framesBefore + 1);
    EXPECT_EQ(s.host.imageWindowShows, shows + 1);
  });
}

TEST(OutOfMemory, ASizeTooLargeForTheMemoryChangesNothing) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than any cap allows";
  Scene before, s;
  withHeadroom(200 * kMiB, [&] {
    const int shows = s.host.imageWindowShows;
    expectError("キャンバスを 10000 × 10000 にするにはメモリーが足りません。",
                [&] { (void)SizeButton1Click(s.e); });
    expectSameEditor(s.e, before.e);
    EXPECT_EQ(s.host.imageWindowShows, shows);
    // A size that fits is applied as always.
    s.e.controls.Form3 = {kCustomSizeItem, "2000", "1500"};
    ASSERT_TRUE(SizeButton1Click(s.e));
    EXPECT_EQ(s.e.canvas.imageWidth(), 2000);
    EXPECT_EQ(s.e.canvas.DrawBitmap().height(), 1500);
    EXPECT_TRUE(allWhite(s.e.canvas.DrawBitmap()));
    EXPECT_TRUE(allWhite(wholePicture(s.e.canvas)));
  });
  // A height that is no number applies the width alone; without the memory for a picture that
  // wide (240 MB), not even that.
  Scene tallBefore, tall;
  for (Scene* scene : {&tallBefore, &tall}) {
    scene->e.canvas.resize(320, 6000);
    scene->e.controls.Form3 = {kCustomSizeItem, "10000", "abc"};
  }
  withHeadroom(100 * kMiB, [&] {
    expectError("キャンバスを 10000 × 6000 にするにはメモリーが足りません。",
                [&] { (void)SizeButton1Click(tall.e); });
    expectSameEditor(tall.e, tallBefore.e);
  });
}

// The export and the frames after it draw on buffers the canvas already has; the renderer's
// spare buffers (a second surface, a bit a pixel, a second thread) fall back to drawing on one
// thread without them. Pictures and files come out as without the cap.
TEST(OutOfMemory, ExportAndPresentationNeedNoMemoryOfTheCanvassSize) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than any cap allows";
  TempDir dir;
  struct Case {
    int width, height;  // under 4 million pixels the second thread needs a second surface
  };
  for (const Case c : {Case{1000, 900}, Case{2500, 2000}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    auto sceneOn = [&](Scene& s) {
      s.e.canvas.resize(c.width, c.height);
      for (int slot = 0; slot < 100; ++slot) putShape(s.e, slot, 6);  // two threads' worth
      showFrame(s.e.frameView(), s.e.screen(), frames::kSelection);
    };
    Scene reference, s;
    sceneOn(reference);
    sceneOn(s);
    exportBitmap(reference.e.frameView(), reference.e.screen(), dir.file("free.bmp"));
    // Room for writing the file (a block of rows of about 1 MB), not for a second surface
    // (3.6 MB at the smaller size), a bit a pixel in bands (625 KB at the larger size, where
    // the two threads' bands fall back too) or a second thread's stack (8 MB).
    withHeadroom(2 * kMiB, [&] {
      exportBitmap(s.e.frameView(), s.e.screen(), dir.file("capped.bmp"));
      expectSameEditor(s.e, reference.e);
      showFrame(s.e.frameView(), s.e.screen(), frames::kSelectedNode);
      showFrame(reference.e.frameView(), reference.e.screen(), frames::kSelectedNode);
      expectSameEditor(s.e, reference.e);
    });
    EXPECT_EQ(readBytes(dir.file("capped.bmp")), readBytes(dir.file("free.bmp")));
  }
}

// Encodes `picture` with room for `headroom` more bytes of address space and ends the process:
// status 0 when memory ran out as std::bad_alloc, 1 (with what happened) otherwise.
[[noreturn]] void encodePngCapped(const Surface& picture, size_t headroom) {
  const rlimit cap{addressSpaceInUse() + headroom, RLIM_INFINITY};
  if (!kLargeBlocksMapped || ::setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(2);
  try {
    encodePng(picture);
    std::fputs("written without the memory it needs\n", stderr);
  } catch (const std::bad_alloc&) {
    std::_Exit(0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  std::_Exit(1);
}

// Memory that runs out while a PNG is made, for the file's bytes or for libpng's own state, is
// std::bad_alloc, which the callers report by name as for every other picture ("「x.png」を
// 書き出すにはメモリーが足りません。"), never as a failure of libpng's with its English text.
TEST(OutOfMemory, APngThatDoesNotFitIsAMemoryFailure) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than any cap allows";
  // Each case in a fresh run of this test alone: the threads of earlier tests leave malloc
  // arenas whose reserved room a capped process still grows into, past any cap.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Noise in every colour: the file hardly compresses, about 3 MB.
  Surface noise(1000, 1000);
  uint32_t state = 1;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      paintPixel(noise, x, y, state >> 8);
    }
  struct Case {
    const char* name;
    size_t headroom;
  };
  // libpng and zlib take about 300 KB; the file grows past 2 MB.
  for (const Case c : {Case{"room for libpng, not for the file", 2 * kMiB},
                       Case{"no room for libpng's compressor", 64 * 1024}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(encodePngCapped(noise, c.headroom), ::testing::ExitedWithCode(0), "");
  }
  EXPECT_GT(encodePng(noise).size(), 2 * kMiB) << "without the cap the picture is written";
}

}  // namespace
}  // namespace sorine::test

// Whole-canvas work on a large canvas is announced, so the windows can show the busy pointer;
// the cheap steps of a drag are not.

#include <gtest/gtest.h>

#include "filecommands/BitmapExport.h"
#include "support/EditorScript.h"

namespace sorine {
namespace {

using test::ScriptedEditor;

// Scripted editors create, drag on, save, open and export a canvas, and the host's longWorks
// counter is checked around those steps. Both tests lay the shape below, on 1.2 million pixels in
// one and 480,000 in the other, and expect announcements only on the larger canvas.
constexpr const char* kShape =
    "add; down 100 100; up 100 100; down 900 700; up 950 650; ok; select 0";

TEST(LongWork, WholeCanvasWorkOnALargeCanvasIsAnnouncedAndEnds) {
  ScriptedEditor s;
  s.run("size 1200 1000");  // 1.2 million pixels
  EXPECT_GE(s.host.longWorks, 1) << "a new large canvas";
  s.run(kShape);
  s.run("down 100 100");
  // Read after the press, so anything the press announces is left out; the three moves and the
  // release must add nothing.
  const int beforeDrag = s.host.longWorks;
  s.run("move 120 110; move 140 120; move 160 130; up 160 130");
  EXPECT_EQ(s.host.longWorks, beforeDrag) << "drag steps repaint only what changed";

  test::TempDir dir;
  s.run("save " + dir.file("large.srn"));
  ScriptedEditor opened;
  opened.run("open " + dir.file("large.srn"));
  EXPECT_TRUE(opened.refusals.empty());
  EXPECT_GE(opened.host.longWorks, 1) << "opening a large drawing";
  EXPECT_GE(opened.host.presentationsInLongWork, 1) << "its first picture comes while busy";

  // Opening has already raised the counter, so the export needs its own baseline.
  const int beforeExport = opened.host.longWorks;
  exportBitmap(opened.e.frameView(), opened.e.screen(), dir.file("large.bmp"));
  EXPECT_GT(opened.host.longWorks, beforeExport) << "exporting a large picture";
  // A nonzero depth would mean a long work that began and never ended.
  for (const ScriptedEditor* e : {&s, &opened}) EXPECT_EQ(e->host.longWorkDepth, 0);
}

TEST(LongWork, SmallCanvasesAreNeverBusy) {
  ScriptedEditor s;
  s.run("size 800 600");
  s.run(kShape);
  s.run("down 100 100; move 120 110; up 120 110; add; down 10 10; up 10 10; no");
  EXPECT_EQ(s.host.longWorks, 0);
}

}  // namespace
}  // namespace sorine

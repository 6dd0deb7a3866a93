// The recovery copy of an editor: what counts as a change, what a copy gives back, how a copy
// that cannot be trusted is restored, a failing write, and the copy's life from start to end.

#include "recovery/RecoveryCopy.h"
#include "support/FillableDisk.h"
#include "support/OtherUser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeManagerHandlers.h"
#include "filecommands/DrawingCommands.h"
#include "files/DrawingFile.h"
#include "files/FilesFixture.h"
#include "files/RecoveryStateFile.h"
#include "recovery/RecoveryRestore.h"
#include "render/CurveDrawing.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

namespace fs = std::filesystem;

// A user's steps, through the same calls the windows make.
void newCanvas(Editor& e, int preset) {
  RadioGroup1Click(e.controls.Form3, preset);
  ASSERT_TRUE(SizeButton1Click(e));
}
void click(Editor& e, int x, int y) {
  Image1MouseDown(e, x, y);
  Image1MouseUp(e, x, y);
}
void drag(Editor& e, int x, int y, int toX, int toY) {
  Image1MouseDown(e, x, y);
  Image1MouseMove(e, (x + toX) / 2, (y + toY) / 2, false);
  Image1MouseMove(e, toX, toY, false);
  Image1MouseUp(e, toX, toY);
}
// Add mode, then a corner, a dragged node and a corner from (x, y) on.
void layCurve(Editor& e, int x, int y) {
  SpeedButton5Click(e);
  click(e, x, y);
  drag(e, x + 40, y + 30, x + 60, y + 50);
  click(e, x + 100, y - 10);
}

// The scenes a copy must give back, each left as the user left it.
struct Scene {
  const char* name;
  std::function<void(Editor&)> make;
};
std::vector<Scene> scenes() {
  return {
      {"the first curve half laid",
       [](Editor& e) {
         newCanvas(e, 1);  // 640 x 400
         layCurve(e, 50, 60);
       }},
      {"a curve laid over stored ones",
       [](Editor& e) {
         newCanvas(e, 3);  // 800 x 600
         layCurve(e, 50, 60);
         ASSERT_TRUE(SpeedButton9Click(e));
         layCurve(e, 300, 200);
         ASSERT_TRUE(SpeedButton9Click(e));
         layCurve(e, 400, 400);
       }},
      {"a node picked and its anchor moved",
       [](Editor& e) {
         newCanvas(e, 2);
         layCurve(e, 50, 60);
         ASSERT_TRUE(SpeedButton9Click(e));
         layCurve(e, 300, 200);
         ASSERT_TRUE(SpeedButton9Click(e));
         ListBox1Click(e, 0);
         ChoiceChange(e, 1, "1");
         drag(e, 90, 90, 120, 130);  // the anchor of node 1
       }},
      {"a node number typed",
       [](Editor& e) {
         newCanvas(e, 0);
         layCurve(e, 50, 60);
         ASSERT_TRUE(SpeedButton9Click(e));
         ChoiceChange(e, -1, "x2");
       }},
      {"adding armed from the menu in edit mode",
       [](Editor& e) {
         newCanvas(e, 0);
         layCurve(e, 50, 60);
         ASSERT_TRUE(P1Click(e));
         B1Click(e);
         click(e, 20, 20);
       }},
  };
}

// Everything a copy keeps, compared by whole parts: what a copy does not keep is named here and
// set alike on both sides, so a field added to a part is compared unless it is named. The pointer
// is released after a restore.
void expectSameKeptState(const Editor& a, const Editor& b) {
  EXPECT_EQ(firstDifferentSlot(a.drawing, b.drawing), -1);
  EXPECT_TRUE(a.drawing == b.drawing) << "the drawing";
  EXPECT_EQ(a.canvas.imageWidth(), b.canvas.imageWidth());
  EXPECT_EQ(a.canvas.imageHeight(), b.canvas.imageHeight());
  EXPECT_EQ(a.canvas.DrawBitmap().width(), b.canvas.DrawBitmap().width());
  EXPECT_EQ(a.canvas.DrawBitmap().height(), b.canvas.DrawBitmap().height());
  EXPECT_TRUE(a.buffer == b.buffer) << "the edit buffer";

  EXPECT_FALSE(b.pointer.pressed());
  PointerState pa = a.pointer, pb = b.pointer;
  for (PointerState* p : {&pa, &pb}) {  // not kept: the press, its mirror and the pick
    p->pressAt(0, 0);
    p->release();
    p->setMirror(0, 0);
    p->pick(pkNone);
  }
  EXPECT_TRUE(pa == pb) << "the pointer state";

  Controls ca = a.controls, cb = b.controls;
  for (Controls* c : {&ca, &cb}) {  // not kept: the pointer's place and the dialogs' controls
    c->showPointerAt(0, 0);
    c->Form3 = {};
    c->Form5 = {};
  }
  EXPECT_TRUE(ca == cb) << "the controls";
}

class RecoveryCopyTest : public FilesTest {
 protected:
  std::string folder() const { return dir.file("state/sorine"); }

  // Counts the writes of the writing thread from now on.
  void countWrites(RecoveryCopy& copy) {
    copy.whenWritten([this] {
      const std::lock_guard guard(mutex_);
      ++writes_;
      written_.notify_all();
    });
  }
  // Waits until the writing thread has written `count` snapshots since countWrites.
  void waitForWrites(int count) {
    std::unique_lock lock(mutex_);
    ASSERT_TRUE(
        written_.wait_for(lock, std::chrono::seconds(20), [&] { return writes_ >= count; }));
  }

  std::mutex mutex_;
  std::condition_variable written_;
  int writes_ = 0;
};

// --- What counts as a change -------------------------------------------------------------------

TEST_F(RecoveryCopyTest, EveryChangeTheUserMakesCountsOnceTheButtonIsUp) {
  struct Case {
    const char* name;
    std::function<void(Editor&)> step;
    bool change;
  };
  const Case cases[] = {
      {"a node laid", [](Editor& e) { SpeedButton5Click(e), click(e, 10, 10); }, true},
      {"add mode armed", [](Editor& e) { SpeedButton5Click(e); }, true},
      {"a commit", [](Editor& e) { layCurve(e, 20, 20), (void)SpeedButton9Click(e); }, true},
      {"a cancel", [](Editor& e) { SpeedButton5Click(e), click(e, 10, 10), N5Click(e); }, true},
      {"a canvas size", [](Editor& e) { newCanvas(e, 2); }, true},
      {"a shape picked", [](Editor& e) { ListBox1Click(e, 0); }, true},
      {"a node picked", [](Editor& e) { ChoiceChange(e, 2, "2"); }, true},
      {"an anchor moved", [](Editor& e) { drag(e, 50, 60, 70, 90); }, true},
      {"the pointer moved over the image", [](Editor& e) { Image1MouseMove(e, 5, 6, false); },
       false},
      {"every shape shown in black", [](Editor& e) { Button8Click(e); }, false},
      {"a press beside every node: no node selected", [](Editor& e) { click(e, 300, 300); }, true},
      {"a press on the selected node", [](Editor& e) { click(e, 50, 60); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto editor = Editor::create();
    Editor& e = *editor;
    newCanvas(e, 0);
    layCurve(e, 50, 60);
    ASSERT_TRUE(SpeedButton9Click(e));
    ListBox1Click(e, 0);
    ChoiceChange(e, 0, "0");
    RecoveryCopy copy(e, folder());
    c.step(e);
    EXPECT_EQ(copy.changed(e), c.change);
  }
}

TEST_F(RecoveryCopyTest, ADragCountsAtItsReleaseNotAtItsSteps) {
  newCanvas(e, 0);
  layCurve(e, 50, 60);
  ASSERT_TRUE(SpeedButton9Click(e));
  ListBox1Click(e, 0);
  RecoveryCopy copy(e, folder());
  Image1MouseDown(e, 50, 60);
  for (int step = 1; step <= 5; ++step) {
    Image1MouseMove(e, 50 + step, 60 + step, false);
    EXPECT_FALSE(copy.changed(e)) << step;
  }
  Image1MouseUp(e, 55, 65);
  EXPECT_TRUE(copy.changed(e));
  copy.writeNow(e);
  EXPECT_FALSE(copy.changed(e));
}

TEST_F(RecoveryCopyTest, AnUnchangedDrawingIsNotCopiedAgain) {
  newCanvas(e, 0);
  layCurve(e, 50, 60);
  ASSERT_TRUE(SpeedButton9Click(e));
  RecoverySnapshots snapshots;
  const RecoverySnapshot first = snapshots.take(e);
  ChoiceChange(e, 1, "1");
  const RecoverySnapshot second = snapshots.take(e);
  EXPECT_EQ(second.drawing, first.drawing);
  EXPECT_NE(second.side, first.side);
  drag(e, 90, 90, 95, 95);
  const RecoverySnapshot third = snapshots.take(e);
  ASSERT_NE(third.drawing, first.drawing);
  EXPECT_NE(third.drawing->Slots[0][1], first.drawing->Slots[0][1]);
}

// --- What a copy gives back --------------------------------------------------------------------

TEST_F(RecoveryCopyTest, ARestoredCopyIsTheStateItWasWrittenFrom) {
  for (const Scene& scene : scenes()) {
    SCOPED_TRACE(scene.name);
    const auto source = Editor::create();
    scene.make(*source);
    RecoveryCopy copy(Editor::create().operator*(), folder());
    copy.writeNow(*source);

    const auto restored = Editor::create();
    RecordingHost restoring;
    restored->attachedHost = &restoring;
    ASSERT_TRUE(restoreCopy(*restored, copy.paths()));
    expectSameKeptState(*source, *restored);
    EXPECT_EQ(restoring.imageWindowShows, 1);
    EXPECT_GT(restoring.presentations, 0);
    copy.removeOwnCopy();
  }
}

TEST_F(RecoveryCopyTest, ARestoredCurveBeingLaidShowsItsNodesAndNoNodeBeingDragged) {
  const auto source = Editor::create();
  scenes()[0].make(*source);  // three nodes laid on a white 640 x 400 canvas
  RecoveryCopy copy(e, folder());
  copy.writeNow(*source);
  ASSERT_TRUE(restoreCopy(e, copy.paths()));

  Surface expected(640, 400);
  expected.setPenColor(kBlack);
  drawChain(expected, std::span(source->buffer.BItem).first(3), true);
  EXPECT_TRUE(wholePicture(e.canvas) == expected)
      << ascii(wholePicture(e.canvas), 0, 0, 12, 6);  // no line from a node at (0, 0)
}

TEST_F(RecoveryCopyTest, TheCopysDrawingOpensAsAnyDrawingFileAndSavesAsTheEditorSaves) {
  const auto source = Editor::create();
  scenes()[1].make(*source);
  RecoveryCopy copy(*source, folder());
  ASSERT_TRUE(SpeedButton9Click(*source));  // a change after the start
  copy.writeNow(*source);

  saveDrawing(*source, dir.file("saved.srn"));
  EXPECT_EQ(readBytes(copy.paths().drawing), readBytes(dir.file("saved.srn")));
  ASSERT_TRUE(openNamed(e, copy.paths().drawing));
  EXPECT_EQ(firstDifferentSlot(e.drawing, source->drawing), -1);
}

TEST_F(RecoveryCopyTest, ACopyWithoutATrustworthySideFileRestoresAsItsDrawingOpens) {
  const auto source = Editor::create();
  scenes()[2].make(*source);
  RecoveryCopy copy(e, folder());
  copy.writeNow(*source);
  const CopyPaths paths = copy.paths();
  const std::vector<uint8_t> side = readBytes(paths.state);

  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"no side file", [&] { fs::remove(paths.state); }},
      {"a refused side file",
       [&] {
         writeBytes(paths.state, {'S', 'R', 'N'});
       }},
      {"a side file of another drawing (the program ended between the writes)",
       [&] {
         std::vector<uint8_t> other = side;
         other[16] ^= 1;  // the digest
         writeBytes(paths.state, other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(paths.state, side);
    c.spoil();
    const auto restored = Editor::create(), opened = Editor::create();
    ASSERT_TRUE(restoreCopy(*restored, paths));
    ASSERT_TRUE(openDrawing(*opened, opened->host(), paths.drawing));
    expectSameKeptState(*opened, *restored);
    EXPECT_NE(restored->buffer.BItem, source->buffer.BItem);  // not the side file's buffer
  }
}

TEST_F(RecoveryCopyTest, ACopyThatCannotBeOpenedChangesNothing) {
  const auto source = Editor::create();
  scenes()[1].make(*source);
  RecoveryCopy copy(e, folder());
  copy.writeNow(*source);
  const CopyPaths paths = copy.paths();
  const std::vector<uint8_t> drawing = readBytes(paths.drawing);

  newCanvas(e, 0);
  layCurve(e, 20, 20);
  const auto before = Editor::create();
  newCanvas(*before, 0);
  layCurve(*before, 20, 20);

  // A drawing cut short is refused as opening it is.
  writeBytes(paths.drawing, std::vector<uint8_t>(drawing.begin(), drawing.begin() + 100));
  const Outcome cut = restoreCopy(e, paths);
  EXPECT_FALSE(cut);
  EXPECT_NE(cut.message().find("途中で終わっています"), std::string::npos) << cut.message();
  expectSameKeptState(*before, e);

  // A side file written with a drawing that is gone.
  fs::remove(paths.drawing);
  const Outcome missing = restoreCopy(e, paths);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.message(),
            "「" + paths.state + "」を開けません。回復用の情報が図面と合わないか、壊れています。");
  expectSameKeptState(*before, e);

  // Neither file.
  fs::remove(paths.state);
  EXPECT_FALSE(restoreCopy(e, paths));
  expectSameKeptState(*before, e);
}

// --- Released work only ------------------------------------------------------------------------

// A handle pressed and dragged within moments of a change: nothing is taken while the button is
// held, and the write owed is made at the release.
TEST_F(RecoveryCopyTest, NothingIsWrittenWhileAButtonIsHeld) {
  newCanvas(e, 0);
  layCurve(e, 50, 60);
  ASSERT_TRUE(SpeedButton9Click(e));
  ListBox1Click(e, 0);
  RecoveryCopy copy(*Editor::create(), folder());
  copy.writeNow(e);
  const std::vector<uint8_t> released = readBytes(copy.paths().drawing);
  countWrites(copy);

  click(e, 90, 90);  // the anchor of node 1: a change, whose write is due
  ASSERT_TRUE(copy.changed(e));
  const TBItem before = e.drawing.nodes(0)[1];
  Image1MouseDown(e, before.H1X, before.H1Y);  // its handle, held and moved
  Image1MouseMove(e, before.H1X + 30, before.H1Y + 20, false);
  ASSERT_NE(e.drawing.nodes(0)[1], before);
  EXPECT_FALSE(copy.changed(e));
  copy.writeSoon(e);  // the deadline comes while the button is held: nothing is taken
  copy.writeNow(e);   // nor by an end meanwhile: the last work released is written
  EXPECT_EQ(readBytes(copy.paths().drawing), released);
  const auto heldBack = Editor::create();
  ASSERT_TRUE(restoreCopy(*heldBack, copy.paths()));
  EXPECT_EQ(heldBack->drawing.nodes(0)[1], before);

  Image1MouseUp(e, before.H1X + 30, before.H1Y + 20);
  EXPECT_TRUE(copy.changed(e));  // the write owed
  copy.writeSoon(e);
  waitForWrites(1);
  const auto restored = Editor::create();
  ASSERT_TRUE(restoreCopy(*restored, copy.paths()));
  expectSameKeptState(e, *restored);
  EXPECT_EQ(writes_, 1);  // the held write was never posted
}

// Whatever the user did, the side file written fits its drawing: the reader's checks refuse
// nothing a program wrote. Sessions that leave a node picked on one shape and then pick another
// shape, or lay and discard a curve over the pick, keep the pick as none, since no frame would
// draw its markers.
TEST_F(RecoveryCopyTest, EverySideFileWrittenFitsItsDrawing) {
  struct Case {
    const char* name;
    std::function<void(Editor&)> make;
    bool keepsThePick;
  };
  const Case cases[] = {
      {"a node picked", [](Editor& e) { scenes()[2].make(e); }, true},
      {"a node picked, then another shape with as many nodes",
       [](Editor& e) {
         scenes()[2].make(e);
         ListBox1Click(e, 1);
       },
       true},
      {"a node picked, then a shape with fewer nodes",
       [](Editor& e) {
         scenes()[2].make(e);
         ChoiceChange(e, 2, "2");
         SpeedButton5Click(e);
         click(e, 10, 10);
         ASSERT_TRUE(SpeedButton9Click(e));  // one node
         ListBox1Click(e, 0);
         ChoiceChange(e, 2, "2");
         ListBox1Click(e, 2);
       },
       false},
      {"a node picked, then a curve laid and discarded",
       [](Editor& e) {
         scenes()[2].make(e);
         layCurve(e, 200, 200);
         N5Click(e);
       },
       false},
      {"a node picked, then a curve committed",
       [](Editor& e) {
         scenes()[2].make(e);
         ChoiceChange(e, 2, "2");
         SpeedButton5Click(e);
         click(e, 10, 10);
         ASSERT_TRUE(SpeedButton9Click(e));
       },
       false},
      {"a drawing opened", [](Editor& e) { scenes()[1].make(e); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto source = Editor::create();
    c.make(*source);
    RecoveryCopy copy(*Editor::create(), folder());
    copy.writeNow(*source);
    const std::vector<uint8_t> drawing = readBytes(copy.paths().drawing);
    const auto contents = decodeDrawing(drawing, "x.srn");
    ASSERT_TRUE(contents);
    const auto side = decodeRecoveryState(readBytes(copy.paths().state), &contents.value(),
                                          drawingDigest(drawing), "x.state");
    ASSERT_TRUE(side) << side.outcome().message();
    EXPECT_EQ(side.value().SelPoint, c.keepsThePick ? source->pointer.selPoint() : -1);
    copy.removeOwnCopy();
  }
}

// --- Copies only the user may read, in files of the program's own -------------------------------

// Restores umask as it was.
struct Umask {
  mode_t saved;
  explicit Umask(mode_t mask) : saved(::umask(mask)) {}
  ~Umask() { ::umask(saved); }
};

TEST_F(RecoveryCopyTest, CopiesAreWrittenForTheUserAlone) {
  const Umask open(0);  // a new file would be 0666
  const auto source = Editor::create();
  scenes()[1].make(*source);
  RecoveryCopy copy(e, folder());
  copy.writeNow(*source);
  const CopyPaths p = copy.paths();
  ::chmod(p.state.c_str(), 0644);  // an earlier copy made before copies were private
  copy.writeNow(*source);
  for (const std::string& file : {p.drawing, p.state, p.lock}) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
}

// A copy taken over whose name then holds what is not the program's own file: the files there are
// left as they are, never written through, and a new copy of the program's own takes the work.
TEST_F(RecoveryCopyTest, ANameThatIsNotTheProgramsOwnFileGetsANewCopy) {
  struct Case {
    const char* name;
    bool needsOtherUser;
    std::function<void(const std::string& state, const std::string& victim)> spoil;
  };
  const Case cases[] = {
      {"a FIFO", false,
       [](const std::string& state, const std::string&) {
         fs::remove(state);
         ::mkfifo(state.c_str(), 0600);
       }},
      {"a link to a file of the user's", false,
       [](const std::string& state, const std::string& victim) {
         fs::remove(state);
         fs::create_symlink(victim, state);
       }},
      {"another user's file", true,
       [](const std::string& state, const std::string&) { giveAway(state); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsOtherUser && !canGiveAway()) continue;
    TempDir state;
    const std::string folder = state.file("sorine"), victim = state.file("work.srn");
    writeBytes(victim, {'w', 'o', 'r', 'k'});
    const auto source = Editor::create();
    scenes()[0].make(*source);
    {
      RecoveryCopy ended(*Editor::create(), folder);
      ended.writeNow(*source);
    }
    const auto editor = Editor::create();
    RecoveryCopy copy(*editor, folder);
    ASSERT_TRUE(copy.findCopyToOffer());
    ASSERT_TRUE(copy.restoreOffered(*editor));
    const CopyPaths adopted = copy.paths();
    c.spoil(adopted.state, victim);

    click(*editor, 200, 200);  // another node laid
    copy.writeNow(*editor);
    EXPECT_FALSE(copy.failing());
    EXPECT_NE(copy.paths().state, adopted.state);
    EXPECT_EQ(readBytes(victim), (std::vector<uint8_t>{'w', 'o', 'r', 'k'}));
    const auto restored = Editor::create();
    ASSERT_TRUE(restoreCopy(*restored, copy.paths()));
    expectSameKeptState(*editor, *restored);
    copy.removeOwnCopy();
    EXPECT_TRUE(fs::exists(fs::symlink_status(adopted.state)));  // left as it was
  }
}

// A folder that is not the user's own private folder: nothing offered from it, nothing written
// to it, and the reason reported once.
TEST_F(RecoveryCopyTest, AFolderThatMayNotHoldCopiesIsReportedOnceAndNeverWritten) {
  TempDir elsewhere;
  fs::create_directories(dir.file("state"));
  fs::create_directory_symlink(elsewhere.path(), folder());
  newCanvas(e, 0);
  layCurve(e, 50, 60);
  RecoveryCopy copy(*Editor::create(), folder());
  EXPECT_FALSE(copy.findCopyToOffer());
  EXPECT_EQ(copy.failureToReport(),
            "「" + folder() + "」はシンボリックリンクなので、回復用のコピーを置きません。");
  EXPECT_EQ(copy.failureToReport(), std::nullopt);
  EXPECT_FALSE(copy.failing());  // nothing to try again
  EXPECT_FALSE(copy.changed(e));
  copy.writeNow(e);
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));

  // Found at the first write instead: the same.
  RecoveryCopy writing(*Editor::create(), folder());
  expectErrorNaming(folder(), [&] { writing.writeNow(e); });
  EXPECT_TRUE(writing.failureToReport());
  EXPECT_EQ(writing.failureToReport(), std::nullopt);
  EXPECT_FALSE(writing.changed(e));
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// --- A failing write ---------------------------------------------------------------------------

TEST_F(RecoveryCopyTest, AFailingWriteIsReportedOnceKeepsTheEarlierCopyAndIsTriedAgain) {
  FillableDisk disk;
  newCanvas(e, 0);
  layCurve(e, 50, 60);
  RecoveryCopy copy(Editor::create().operator*(), folder(), &disk);
  copy.writeNow(e);
  const CopyPaths paths = copy.paths();
  const std::vector<uint8_t> side = readBytes(paths.state);
  EXPECT_FALSE(copy.failing());
  EXPECT_EQ(copy.failureToReport(), std::nullopt);

  disk.full = true;
  click(e, 300, 300);
  const std::string expected = "回復用のコピーを書き込めません。「" + paths.state +
                               "」を保存できません（" + std::strerror(ENOSPC) +
                               "）。書き込めるようになるまで試し続けます。";
  expectErrorNaming(paths.state, [&] { copy.writeNow(e); });
  EXPECT_TRUE(copy.failing());
  EXPECT_EQ(copy.failureToReport(), expected);
  EXPECT_EQ(copy.failureToReport(), std::nullopt);  // once

  // Attempts on the writing thread fail too, and are not reported again.
  click(e, 310, 300);
  countWrites(copy);
  copy.writeSoon(e);
  waitForWrites(1);
  EXPECT_TRUE(copy.failing());
  EXPECT_EQ(copy.failureToReport(), std::nullopt);
  EXPECT_EQ(readBytes(paths.state), side);  // the earlier copy as it was, and nothing else
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{paths.lock, paths.state}));

  // Space again: the next attempt writes, and a later failure is reported again.
  disk.full = false;
  copy.writeSoon(e);
  waitForWrites(2);
  EXPECT_FALSE(copy.failing());
  const auto restored = Editor::create();
  ASSERT_TRUE(restoreCopy(*restored, paths));
  expectSameKeptState(e, *restored);
  disk.full = true;
  click(e, 320, 300);
  EXPECT_THROW(copy.writeNow(e), Error);
  EXPECT_EQ(copy.failureToReport(), expected);
}

TEST_F(RecoveryCopyTest, AFolderThatCannotBeMadeIsAFailedWrite) {
  std::ofstream(dir.file("file")) << "x";
  newCanvas(e, 0);
  layCurve(e, 50, 60);
  RecoveryCopy copy(*Editor::create(), dir.file("file/sorine"));
  countWrites(copy);
  copy.writeSoon(e);
  waitForWrites(1);
  EXPECT_TRUE(copy.failing());
  const auto report = copy.failureToReport();
  ASSERT_TRUE(report);
  EXPECT_NE(report->find(dir.file("file/sorine")), std::string::npos) << *report;
}

// --- From start to end -------------------------------------------------------------------------

TEST_F(RecoveryCopyTest, NothingIsKeptUntilThereIsSomethingToLose) {
  RecoveryCopy copy(e, folder());
  newCanvas(e, 0);
  copy.writeNow(e);  // a white canvas: nothing to lose
  EXPECT_FALSE(fs::exists(folder()));
  SpeedButton5Click(e);
  click(e, 10, 10);
  copy.writeNow(e);
  ASSERT_TRUE(fs::exists(copy.paths().state));
  EXPECT_FALSE(fs::exists(copy.paths().drawing));  // no shape stored: no drawing file
  N5Click(e);                                      // the node discarded: nothing to lose again
  copy.writeNow(e);
  EXPECT_FALSE(fs::exists(copy.paths().state));
}

TEST_F(RecoveryCopyTest, ACopyOfAProgramThatEndedIsOfferedRestoredAndTakenOver) {
  const auto source = Editor::create();
  scenes()[1].make(*source);
  std::string leftBehind;
  {
    RecoveryCopy ended(e, folder());
    ended.writeNow(*source);
    leftBehind = ended.paths().state;
    RecoveryCopy running(e, folder());
    EXPECT_FALSE(running.findCopyToOffer());  // its program still runs
  }                                           // ends without the exit dialog: the copy stays

  RecoveryCopy next(e, folder());
  ASSERT_TRUE(next.findCopyToOffer());
  RecoveryCopy another(e, folder());
  EXPECT_FALSE(another.findCopyToOffer());  // being offered by `next`
  ASSERT_TRUE(next.restoreOffered(e));
  expectSameKeptState(*source, e);

  // The restored copy is this program's own now: the next write replaces it.
  ASSERT_TRUE(SpeedButton9Click(e));
  next.writeNow(e);
  EXPECT_EQ(next.paths().state, leftBehind);
  const auto again = Editor::create();
  ASSERT_TRUE(restoreCopy(*again, next.paths()));
  expectSameKeptState(e, *again);

  next.removeOwnCopy();  // the end through the exit dialog
  EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(RecoveryCopyTest, ADeclinedCopyIsRemovedAndOthersWaitForTheirTurn) {
  const auto source = Editor::create();
  scenes()[0].make(*source);
  for (int i = 0; i < 2; ++i) {
    RecoveryCopy ended(e, folder());
    ended.writeNow(*source);
  }
  RecoveryCopy first(e, folder());
  ASSERT_TRUE(first.findCopyToOffer());
  first.declineOffered();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 2);
  RecoveryCopy second(e, folder());
  ASSERT_TRUE(second.findCopyToOffer());
  second.declineOffered();
  EXPECT_TRUE(fs::is_empty(folder()));
  EXPECT_FALSE(second.findCopyToOffer());
}

// A copy that cannot be restored now (a drawing refused, a file that cannot be read) stays on
// disk untouched, is not taken over by the work that follows, and is offered again at the next
// start.
TEST_F(RecoveryCopyTest, ACopyThatCannotBeRestoredNowIsKeptForLater) {
  struct Case {
    const char* name;
    std::function<void(const CopyPaths&)> spoil;
    bool throws;
  };
  const Case cases[] = {
      {"a drawing refused",
       [](const CopyPaths& p) {
         std::vector<uint8_t> bytes = readBytes(p.drawing);
         bytes.resize(100);
         writeBytes(p.drawing, bytes);
       },
       false},
      {"a drawing that cannot be read",
       [](const CopyPaths& p) {
         fs::rename(p.drawing, p.drawing + ".kept");
         ::mkfifo(p.drawing.c_str(), 0600);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir state;
    const std::string folder = state.file("sorine");
    const auto source = Editor::create();
    scenes()[1].make(*source);
    CopyPaths left;
    {
      RecoveryCopy ended(*Editor::create(), folder);
      ended.writeNow(*source);
      left = ended.paths();
    }
    const auto snapshot = [&] {
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string() + " " +
                        std::to_string(fs::status(entry.path()).type() == fs::file_type::fifo));
      std::sort(files.begin(), files.end());
      return files;
    };
    std::vector<std::string> before;
    const std::vector<uint8_t> side = readBytes(left.state);

    const auto editor = Editor::create();
    {
      RecoveryCopy copy(*editor, folder);
      ASSERT_TRUE(copy.findCopyToOffer());
      c.spoil(left);  // found whole, spoilt before the answer
      before = snapshot();
      if (c.throws)
        EXPECT_THROW(copy.restoreOffered(*editor), Error);
      else
        EXPECT_FALSE(copy.restoreOffered(*editor));
      newCanvas(*editor, 0);
      layCurve(*editor, 20, 20);  // new work, and an end by a signal
      copy.writeNow(*editor);
      EXPECT_NE(copy.paths().state, left.state);
      copy.removeOwnCopy();  // or the exit dialog's end
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(readBytes(left.state), side);
    if (c.throws) {  // readable again
      fs::remove(left.drawing);
      fs::rename(left.drawing + ".kept", left.drawing);
    }
    RecoveryCopy next(*Editor::create(), folder);
    ASSERT_TRUE(next.findCopyToOffer());
    next.declineOffered();
    EXPECT_FALSE(fs::exists(left.state));
  }
}

TEST_F(RecoveryCopyTest, AnOpenedFilesCopyMakesWayForTheRestoredOne) {
  const auto source = Editor::create();
  scenes()[2].make(*source);
  {
    RecoveryCopy ended(e, folder());
    ended.writeNow(*source);
  }
  RecoveryCopy copy(e, folder());
  newCanvas(e, 0);
  layCurve(e, 10, 10);
  copy.writeNow(e);  // the program's own copy, before the question is answered
  const std::string own = copy.paths().state;
  ASSERT_TRUE(copy.findCopyToOffer());
  ASSERT_TRUE(copy.restoreOffered(e));
  EXPECT_FALSE(fs::exists(own));
  EXPECT_NE(copy.paths().state, own);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 3);
}

}  // namespace
}  // namespace sorine::test

// Saving and opening drawings through the editor: dialogs, the load's steps, refusals that
// leave the editor untouched, and the save that keeps an earlier file when it fails.

#include "filecommands/DrawingCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "editing/ModeCommands.h"
#include "files/DrawingFile.h"
#include "files/FilesFixture.h"
#include "model/EditBuffer.h"
#include "model/Error.h"
#include "render/CurveDrawing.h"
#include "support/WholePicture.h"

namespace sorine::test {
namespace {

const FileDialogSettings kSaveSettings{"曲線データの保存", "srn", "NewFile.srn",
                                       "ソリネデータファイル（*.srn）|*.srn"};
const FileDialogSettings kOpenSettings{"曲線データを開く", "srn", "*.srn",
                                       "ソリネデータファイル（*.srn）|*.srn"};

class DrawingCommands : public FilesTest {
 protected:
  // Five shapes of 3, 0, 50, 1 and 49 nodes with distinct Reserved values on 640 x 400.
  static void makeDrawing(Editor& target) {
    sizeCanvasOf(target, 640, 400);
    const int counts[] = {3, 0, 50, 1, 49};
    for (int i = 0; i < 5; ++i) putShape(target, i, counts[i], 1000 + i);
  }

  // Saves `source` through the save dialog to `name` in the scratch directory and returns the
  // path.
  std::string saveAs(Editor& source, const std::string& name) {
    RecordingHost saver;
    saver.saveAnswer = dir.file(name);
    EditorHost* const attached = std::exchange(source.attachedHost, &saver);
    dsave(source, source.host());
    source.attachedHost = attached;
    return dir.file(name);
  }
};

TEST_F(DrawingCommands, SaveThenOpenGivesBackEverySlotTheCanvasAndTheList) {
  const auto source = Editor::create();
  makeDrawing(*source);
  const std::string path = saveAs(*source, "round.srn");

  // The editor being loaded into holds more shapes, another canvas and add-mode state.
  sizeCanvas(100, 80);
  for (int i = 0; i < 8; ++i) putShape(e, i, 4, 7);
  e.controls.mode = Mode::Add;
  e.pointer.setAdding(true);
  e.pointer.press();
  e.pointer.selectPoint(2);
  e.controls.Choice.choose(e.controls.Choice.itemIndex(), "2");  // typed into the box
  host.openAnswer = path;
  EXPECT_TRUE(dload(e));

  EXPECT_EQ(host.openDialogs, std::vector{kOpenSettings});
  EXPECT_EQ(host.imageWindowShows, 1);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e.drawing.head(i), source->drawing.head(i));
    for (int k = 0; k < e.drawing.count(i); ++k)
      EXPECT_EQ(e.drawing.records(i)[k], source->drawing.records(i)[k]);
  }
  for (int i = 5; i < kMaxShapes; ++i) {  // emptied, not left from the earlier drawing
    ASSERT_EQ(e.drawing.head(i), TShapeHead{}) << i;
    ASSERT_TRUE(e.drawing.records(i) == NodeArray{}) << i;
  }
  const Controls& c = e.controls;
  EXPECT_EQ(c.ListBox1.items(),
            (std::vector<std::string>{"Bezie1", "Bezie2", "Bezie3", "Bezie4", "Bezie5"}));
  EXPECT_EQ(c.ListBox1.ItemIndex(), 4);
  EXPECT_EQ(e.drawing.shapeCount(), 5);
  EXPECT_EQ(e.buffer.nodeCount(), 49);
  for (int k = 0; k < 49; ++k) EXPECT_EQ(e.buffer.BItem[k], source->drawing.records(4)[k]);
  EXPECT_EQ(c.Choice.items().size(), 49u);
  EXPECT_EQ(c.Choice.items().front(), "0");
  EXPECT_EQ(c.Choice.items().back(), "48");
  EXPECT_EQ(c.Choice.text(), "2");  // the box keeps its text
  EXPECT_EQ(c.mode, Mode::Edit);
  EXPECT_FALSE(e.pointer.adding());
  EXPECT_FALSE(e.pointer.pressed());
  EXPECT_EQ(e.pointer.selPoint(), -1);
  EXPECT_EQ(e.canvas.imageWidth(), 640);
  EXPECT_EQ(e.canvas.imageHeight(), 400);
  EXPECT_EQ(e.canvas.DrawBitmap().width(), 640);
  EXPECT_EQ(e.canvas.DrawBitmap().height(), 400);

  // Saving the loaded drawing writes the same bytes again.
  EXPECT_EQ(readBytes(saveAs(e, "again.srn")), readBytes(path));
}

// saveDrawing and openDrawing take the path as given: no dialog, no added extension. They do
// what dsave and dload do with that path.
TEST_F(DrawingCommands, PathOperationsDoWhatTheDialogCommandsDo) {
  const auto source = Editor::create();
  makeDrawing(*source);
  source->pointer.selectPoint(3);  // state a save must leave alone
  source->controls.mode = Mode::Add;
  const std::string viaDialog = saveAs(*source, "dialog.srn");
  const auto beforeSave = std::make_unique<Editor>(*source);
  saveDrawing(*source, dir.file("bare"));
  expectSameEditor(*source, *beforeSave);
  std::vector<std::string> written = dir.entries();
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"bare", "dialog.srn"}));
  EXPECT_EQ(readBytes(dir.file("bare")), readBytes(viaDialog));

  EXPECT_TRUE(openDrawing(e, e.host(), dir.file("bare")));
  EXPECT_TRUE(host.openDialogs.empty());
  EXPECT_EQ(host.imageWindowShows, 1);

  const auto viaDload = Editor::create();
  RecordingHost opener;
  opener.openAnswer = viaDialog;
  viaDload->attachedHost = &opener;
  EXPECT_TRUE(dload(*viaDload));
  expectSameEditor(e, *viaDload);
}

TEST_F(DrawingCommands, LoadRepaintsTheOthersInSilverAndTheLastShapeInBlack) {
  const auto source = Editor::create();
  sizeCanvasOf(*source, 320, 320);
  putShape(*source, 0, 3);
  putShape(*source, 1, 3);
  host.openAnswer = saveAs(*source, "two.srn");
  EXPECT_TRUE(dload(e));

  Surface expected(320, 320);
  AllBezieG(expected, source->drawing);
  Bezie2(expected, source->drawing, 1);
  EXPECT_TRUE(e.canvas.DrawBitmap() == expected);
  EXPECT_TRUE(wholePicture(e.canvas) == expected);
  EXPECT_GE(host.presentations, 1);
}

TEST_F(DrawingCommands, DrawingSizeIsTheImageControlsAndTheSlotsThoseTheListNames) {
  sizeCanvas(320, 320);
  e.canvas.setImage1Width(500);  // a size change that stopped half-way: the surface stays 320
  for (int i = 0; i < kMaxShapes; ++i) putShape(e, i, 1);
  const auto saved = decodeDrawing(readBytes(saveAs(e, "full.srn")), "full.srn");
  ASSERT_TRUE(saved) << saved.outcome().message();
  EXPECT_EQ(saved.value().Width, 500);
  EXPECT_EQ(saved.value().Height, 320);
  EXPECT_EQ(saved.value().lastIndex(), kMaxShapes - 1);
}

TEST_F(DrawingCommands, AThousandShapeFileFillsTheStoreSoTheNextCommitIsRefused) {
  const auto source = Editor::create();
  sizeCanvasOf(*source, 320, 320);
  for (int i = 0; i < kMaxShapes; ++i) putShape(*source, i, 2);
  host.openAnswer = saveAs(*source, "thousand.srn");
  EXPECT_TRUE(dload(e));

  EXPECT_EQ(e.drawing.shapeCount(), 999);
  EXPECT_EQ(e.controls.ListBox1.count(), 1000);
  EXPECT_EQ(e.controls.ListBox1.items().back(), "Bezie1000");
  EXPECT_EQ(e.controls.ListBox1.ItemIndex(), 999);
  EXPECT_EQ(e.buffer.nodeCount(), 2);

  const auto before = std::make_unique<Editor>(e);
  const Outcome commit = BItemSets(e.editing());
  EXPECT_FALSE(commit);
  EXPECT_EQ(commit.message(), kStoreFullMessage);
  expectSameEditor(e, *before);
}

// A window shows part of the picture: a drawing opened in its place is held for that part too,
// not at the canvas's size, and the picture is its surface.
TEST_F(DrawingCommands, OpenedDrawingIsHeldForTheWindowsPart) {
  const auto source = Editor::create();
  sizeCanvasOf(*source, 2000, 1500);
  putShape(*source, 0, 5);
  host.openAnswer = saveAs(*source, "large.srn");
  sizeCanvas(320, 320);
  e.canvas.showPictureArea({10, 20, 330, 260});
  ASSERT_TRUE(dload(e));
  EXPECT_EQ(e.canvas.heldArea(), (PixelRect{8, 18, 332, 262})) << "two pixels around the part";
  const Surface& held = e.canvas.heldPicture();
  const Surface& surface = e.canvas.DrawBitmap();
  EXPECT_EQ(surface.width(), 2000);
  int differing = 0;
  for (int y = 0; y < held.height(); ++y)
    for (int x = 0; x < held.width(); ++x)
      differing += held.pixel(x, y) != surface.pixel(x + 8, y + 18);
  EXPECT_EQ(differing, 0);
  EXPECT_NE(countPixels(held, kBlack), 0) << "the opened shape shows in the part";
  EXPECT_TRUE(wholePicture(e.canvas) == surface);
}

TEST_F(DrawingCommands, LastShapeOfFiftyNodesFillsTheWholeBuffer) {
  const auto source = Editor::create();
  sizeCanvasOf(*source, 320, 320);
  putShape(*source, 0, 2);
  putShape(*source, 1, kMaxNodes);
  host.openAnswer = saveAs(*source, "fifty.srn");
  EXPECT_TRUE(dload(e));
  EXPECT_EQ(e.buffer.nodeCount(), 50);
  EXPECT_TRUE(e.buffer.BItem == source->drawing.records(1));

  // What a BCount of 50 feeds: the buffer drawing and the commit of the edit-mode button. Both
  // stay inside the buffer (the sanitizer build checks every index).
  Puts(e.canvas.painter(), e.buffer);
  ASSERT_TRUE(BItemSets(e.editing()));
  EXPECT_EQ(e.drawing.count(2), 50);
  EXPECT_TRUE(e.drawing.records(2) == source->drawing.records(1));
}

// A refused file comes back refused, naming the file and the reason; a file that cannot be read
// throws an Error naming it. Opened through the dialog or by path, neither changes anything.
TEST_F(DrawingCommands, RefusedOrUnreadableFilesChangeNothing) {
  sizeCanvas(320, 320);
  putShape(e, 0, 3);
  putShape(e, 1, 5);
  BItemPops(e.drawing, e.controls.selectedShape(), e.buffer);
  e.buffer.setNodeCount(5);
  e.pointer.selectPoint(2);
  e.controls.mode = Mode::Add;
  e.canvas.drawUnrecorded([&](Surface& s) { AllBezieG(s, e.drawing); });
  e.canvas.copySurfaceToPicture();
  const auto before = std::make_unique<Editor>(e);

  struct Case {
    std::string name, path;
    const char* reason;  // in the refusal's message; nullptr: unreadable, an Error
  };
  std::vector<Case> cases;
  for (const Malformed& m : malformedFiles()) {
    const std::string path = dir.file(std::string(m.name) + ".srn");
    writeBytes(path, m.bytes);
    cases.push_back({m.name, path, m.reason});
  }
  cases.push_back({"missing", dir.file("missing.srn"), nullptr});
  cases.push_back({"a directory", dir.path().string(), nullptr});
  ASSERT_EQ(::mkfifo(dir.file("fifo.srn").c_str(), 0644), 0);  // would block a plain open
  cases.push_back({"a FIFO", dir.file("fifo.srn"), nullptr});
  std::filesystem::create_symlink("loop2.srn", dir.file("loop1.srn"));
  std::filesystem::create_symlink("loop1.srn", dir.file("loop2.srn"));
  cases.push_back({"a link loop", dir.file("loop1.srn"), nullptr});

  const std::pair<const char*, std::function<Outcome(const std::string&)>> ways[] = {
      {"dload",
       [&](const std::string& path) {
         host.openAnswer = path;
         return dload(e);
       }},
      {"openDrawing", [&](const std::string& path) { return openDrawing(e, e.host(), path); }},
  };
  for (const auto& [way, open] : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way) + ": " + c.name);
      if (c.reason) {
        const Outcome outcome = open(c.path);
        EXPECT_FALSE(outcome) << "accepted";
        EXPECT_NE(outcome.message().find(c.path), std::string::npos) << outcome.message();
        EXPECT_NE(outcome.message().find(c.reason), std::string::npos) << outcome.message();
      } else {
        expectErrorNaming(c.path, [&] { (void)open(c.path); });
      }
      expectSameEditor(e, *before);
    }
  }
  EXPECT_EQ(host.imageWindowShows, 0);
  EXPECT_EQ(host.presentations, 0);
}

TEST_F(DrawingCommands, SaveCommandRefusesAnEmptyDrawingWithoutADialog) {
  host.saveAnswer = dir.file("never.srn");
  const Outcome refused = saveCommand(e);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.message(), kNothingToSaveMessage);
  EXPECT_TRUE(host.saveDialogs.empty());

  putShape(e, 0, 3);
  EXPECT_TRUE(saveCommand(e));
  EXPECT_EQ(host.saveDialogs, std::vector{kSaveSettings});
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"never.srn"});
}

TEST_F(DrawingCommands, CancelledDialogsWriteAndChangeNothing) {
  sizeCanvas(320, 320);
  putShape(e, 0, 3);
  const auto before = std::make_unique<Editor>(e);
  dsave(e, e.host());
  EXPECT_TRUE(dload(e));
  EXPECT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_EQ(host.openDialogs.size(), 1u);
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_EQ(host.imageWindowShows, 0);
  EXPECT_EQ(host.presentations, 0);
  expectSameEditor(e, *before);
}

TEST_F(DrawingCommands, NamesWithoutAnExtensionGetSrn) {
  sizeCanvas(320, 320);
  putShape(e, 0, 3);
  const std::vector<uint8_t> saved = readBytes(saveAs(e, "plain"));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plain.srn"});
  EXPECT_EQ(readBytes(dir.file("plain.srn")).size(), 144u);
  EXPECT_TRUE(saved.empty());  // nothing under the bare name

  host.openAnswer = dir.file("plain");  // missing as typed: the .srn file is opened
  EXPECT_TRUE(dload(e));
  EXPECT_EQ(host.imageWindowShows, 1);

  // An existing file without an extension opens as named.
  writeBytes(dir.file("noext"), readBytes(dir.file("plain.srn")));
  host.openAnswer = dir.file("noext");
  EXPECT_TRUE(dload(e));
  EXPECT_EQ(host.imageWindowShows, 2);
}

// Through the dialog or by path.
TEST_F(DrawingCommands, AFailedSaveKeepsTheEarlierFileAndLeavesNoTemporary) {
  sizeCanvas(320, 320);
  putShape(e, 0, 3);
  const std::string path = saveAs(e, "kept.srn");
  const std::vector<uint8_t> earlier = readBytes(path);
  putShape(e, 1, 40);  // now far more than the limit below
  host.saveAnswer = path;
  const std::pair<const char*, std::function<void()>> saves[] = {
      {"dsave", [&] { dsave(e, e.host()); }},
      {"saveDrawing", [&] { saveDrawing(e, path); }},
  };
  for (const auto& [name, save] : saves) {
    SCOPED_TRACE(name);
    {
      FileSizeLimit limit(1000);
      expectErrorNaming(path, save);
    }
    EXPECT_EQ(readBytes(path), earlier);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"kept.srn"});
  }
}

}  // namespace
}  // namespace sorine::test

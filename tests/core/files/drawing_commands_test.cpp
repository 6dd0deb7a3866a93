// Saving and opening drawings through the editor: dialogs, the load's steps, refusals that
// leave the editor untouched, and the save that keeps an earlier file when it fails.

#include "files/DrawingCommands.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <utility>

#include "files/DrawingFile.h"
#include "files/FilesFixture.h"
#include "model/EditBuffer.h"
#include "model/Error.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

using testing::expectSameEditor;
using testing::putShape;
using testing::readBytes;
using testing::RecordingHost;
using testing::sizeCanvas;
using testing::TempDir;
using testing::writeBytes;

const FileDialogSettings kSaveSettings{"曲線データの保存", "srn", "NewFile.srn",
                                       "ソリネデータファイル（*.srn）|*.srn"};
const FileDialogSettings kOpenSettings{"曲線データを開く", "srn", "*.srn",
                                       "ソリネデータファイル（*.srn）|*.srn"};

class DrawingCommands : public ::testing::Test {
 protected:
  DrawingCommands() { e->attachedHost = &host; }

  // Five shapes of 3, 0, 50, 1 and 49 nodes with distinct Reserved values on 640 x 400.
  void makeDrawing(Editor& target) {
    sizeCanvas(target, 640, 400);
    const int counts[] = {3, 0, 50, 1, 49};
    for (int i = 0; i < 5; ++i) putShape(target, i, counts[i], 1000 + i);
  }

  // Saves `source` to `name` in the scratch directory and returns the path.
  std::string saveAs(Editor& source, const std::string& name) {
    RecordingHost saver;
    saver.saveAnswer = dir.file(name);
    EditorHost* const attached = std::exchange(source.attachedHost, &saver);
    dsave(source);
    source.attachedHost = attached;
    return dir.file(name);
  }

  TempDir dir;
  RecordingHost host;
  std::unique_ptr<Editor> e = Editor::create();
};

TEST_F(DrawingCommands, SaveThenOpenGivesBackEverySlotTheCanvasAndTheList) {
  const auto source = Editor::create();
  makeDrawing(*source);
  const std::string path = saveAs(*source, "round.srn");

  // The editor being loaded into holds more shapes, another canvas and add-mode state.
  sizeCanvas(*e, 100, 80);
  for (int i = 0; i < 8; ++i) putShape(*e, i, 4, 7);
  e->mode = Mode::Add;
  e->Adding = e->Pressed = 1;
  e->SelPoint = 2;
  e->Choice.Text = "2";
  host.openAnswer = path;
  dload(*e);

  EXPECT_EQ(host.openDialogs, std::vector{kOpenSettings});
  EXPECT_EQ(host.imageWindowShows, 1);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e->ShapeHead[i], source->ShapeHead[i]);
    for (int k = 0; k < e->ShapeHead[i].Count; ++k)
      EXPECT_EQ(e->Shapes[i][k], source->Shapes[i][k]);
  }
  for (int i = 5; i < kMaxShapes; ++i) {  // emptied, not left from the earlier drawing
    ASSERT_EQ(e->ShapeHead[i], TShapeHead{}) << i;
    ASSERT_TRUE(e->Shapes[i] == NodeArray{}) << i;
  }
  EXPECT_EQ(e->ListBox1.Items,
            (std::vector<std::string>{"Bezie1", "Bezie2", "Bezie3", "Bezie4", "Bezie5"}));
  EXPECT_EQ(e->ListBox1.ItemIndex, 4);
  EXPECT_EQ(e->ShapeCount, 5);
  EXPECT_EQ(e->BCount, 49);
  for (int k = 0; k < 49; ++k) EXPECT_EQ(e->BItem[k], source->Shapes[4][k]);
  EXPECT_EQ(e->Choice.Items.size(), 49u);
  EXPECT_EQ(e->Choice.Items.front(), "0");
  EXPECT_EQ(e->Choice.Items.back(), "48");
  EXPECT_EQ(e->Choice.Text, "2");  // the box keeps its text
  EXPECT_EQ(e->mode, Mode::Edit);
  EXPECT_EQ(e->Adding, 0);
  EXPECT_EQ(e->Pressed, 0);
  EXPECT_EQ(e->SelPoint, -1);
  EXPECT_EQ(e->Image1Width, 640);
  EXPECT_EQ(e->Image1Height, 400);
  EXPECT_EQ(e->DrawBitmap.width(), 640);
  EXPECT_EQ(e->DrawBitmap.height(), 400);

  // Saving the loaded drawing writes the same bytes again.
  EXPECT_EQ(readBytes(saveAs(*e, "again.srn")), readBytes(path));
}

TEST_F(DrawingCommands, LoadRepaintsTheOthersInSilverAndTheLastShapeInBlack) {
  const auto source = Editor::create();
  sizeCanvas(*source, 320, 320);
  putShape(*source, 0, 3);
  putShape(*source, 1, 3);
  host.openAnswer = saveAs(*source, "two.srn");
  dload(*e);

  Surface expected(320, 320);
  std::swap(expected, source->DrawBitmap);
  source->ListBox1.ItemIndex = 1;
  AllBezieG(*source);
  Bezie2(*source, 1);
  std::swap(expected, source->DrawBitmap);
  EXPECT_TRUE(e->DrawBitmap == expected);
  EXPECT_TRUE(e->Picture == expected);
  EXPECT_GE(host.presentations, 1);
}

TEST_F(DrawingCommands, DrawingSizeIsTheImageControlsAndTheSlotsThoseTheListNames) {
  sizeCanvas(*e, 320, 320);
  e->setImage1Width(500);  // a size change that stopped half-way: the surface stays 320
  for (int i = 0; i < kMaxShapes; ++i) putShape(*e, i, 1);
  e->ListBox1.Items.push_back("Bezie1000");  // an entry beyond the store names no slot
  const DrawingContents saved = decodeDrawing(readBytes(saveAs(*e, "full.srn")), "full.srn");
  EXPECT_EQ(saved.Width, 500);
  EXPECT_EQ(saved.Height, 320);
  EXPECT_EQ(saved.lastIndex(), kMaxShapes - 1);
}

TEST_F(DrawingCommands, AThousandShapeFileFillsTheStoreSoTheNextCommitIsRefused) {
  const auto source = Editor::create();
  sizeCanvas(*source, 320, 320);
  for (int i = 0; i < kMaxShapes; ++i) putShape(*source, i, 2);
  host.openAnswer = saveAs(*source, "thousand.srn");
  dload(*e);

  EXPECT_EQ(e->ShapeCount, 999);
  EXPECT_EQ(e->ListBox1.count(), 1000);
  EXPECT_EQ(e->ListBox1.Items.back(), "Bezie1000");
  EXPECT_EQ(e->ListBox1.ItemIndex, 999);
  EXPECT_EQ(e->BCount, 2);

  const auto before = std::make_unique<Editor>(*e);
  EXPECT_FALSE(BItemSets(*e));
  EXPECT_EQ(host.messages, std::vector<std::string>{kStoreFullMessage});
  expectSameEditor(*e, *before);
}

TEST_F(DrawingCommands, LastShapeOfFiftyNodesFillsTheWholeBuffer) {
  const auto source = Editor::create();
  sizeCanvas(*source, 320, 320);
  putShape(*source, 0, 2);
  putShape(*source, 1, kMaxNodes);
  host.openAnswer = saveAs(*source, "fifty.srn");
  dload(*e);
  EXPECT_EQ(e->BCount, 50);
  EXPECT_TRUE(e->BItem == source->Shapes[1]);

  // What a BCount of 50 feeds: the buffer drawing and the commit of the edit-mode button. Both
  // stay inside the buffer (the sanitizer build checks every index).
  Puts(*e);
  ASSERT_TRUE(BItemSets(*e));
  EXPECT_EQ(e->ShapeHead[2].Count, 50);
  EXPECT_TRUE(e->Shapes[2] == source->Shapes[1]);
}

TEST_F(DrawingCommands, RefusedOrUnreadableFilesChangeNothing) {
  sizeCanvas(*e, 320, 320);
  putShape(*e, 0, 3);
  putShape(*e, 1, 5);
  BItemPops(*e);
  e->BCount = 5;
  e->SelPoint = 2;
  e->mode = Mode::Add;
  AllBezieG(*e);
  e->Picture.copyFrom(e->DrawBitmap, 320, 320);
  const auto before = std::make_unique<Editor>(*e);

  std::vector<std::pair<std::string, std::string>> cases;  // name, path
  for (const auto& m : testing::malformedFiles()) {
    const std::string path = dir.file(std::string(m.name) + ".srn");
    writeBytes(path, m.bytes);
    cases.emplace_back(m.name, path);
  }
  cases.emplace_back("missing", dir.file("missing.srn"));
  cases.emplace_back("a directory", dir.path().string());

  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    host.openAnswer = path;
    try {
      dload(*e);
      ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    expectSameEditor(*e, *before);
  }
  EXPECT_EQ(host.imageWindowShows, 0);
  EXPECT_EQ(host.presentations, 0);
}

TEST_F(DrawingCommands, SaveCommandRefusesAnEmptyDrawingWithoutADialog) {
  host.saveAnswer = dir.file("never.srn");
  saveCommand(*e);
  EXPECT_EQ(host.messages, std::vector<std::string>{kNothingToSaveMessage});
  EXPECT_TRUE(host.saveDialogs.empty());

  putShape(*e, 0, 3);
  saveCommand(*e);
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.saveDialogs, std::vector{kSaveSettings});
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"never.srn"});
}

TEST_F(DrawingCommands, CancelledDialogsWriteAndChangeNothing) {
  sizeCanvas(*e, 320, 320);
  putShape(*e, 0, 3);
  const auto before = std::make_unique<Editor>(*e);
  dsave(*e);
  dload(*e);
  EXPECT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_EQ(host.openDialogs.size(), 1u);
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_EQ(host.imageWindowShows, 0);
  EXPECT_EQ(host.presentations, 0);
  expectSameEditor(*e, *before);
}

TEST_F(DrawingCommands, NamesWithoutAnExtensionGetSrn) {
  sizeCanvas(*e, 320, 320);
  putShape(*e, 0, 3);
  const std::vector<uint8_t> saved = readBytes(saveAs(*e, "plain"));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plain.srn"});
  EXPECT_EQ(readBytes(dir.file("plain.srn")).size(), 144u);
  EXPECT_TRUE(saved.empty());  // nothing under the bare name

  host.openAnswer = dir.file("plain");  // missing as typed: the .srn file is opened
  dload(*e);
  EXPECT_EQ(host.imageWindowShows, 1);

  // An existing file without an extension opens as named.
  writeBytes(dir.file("noext"), readBytes(dir.file("plain.srn")));
  host.openAnswer = dir.file("noext");
  dload(*e);
  EXPECT_EQ(host.imageWindowShows, 2);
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

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(DrawingCommands, AFailedSaveKeepsTheEarlierFileAndLeavesNoTemporary) {
  sizeCanvas(*e, 320, 320);
  putShape(*e, 0, 3);
  const std::string path = saveAs(*e, "kept.srn");
  const std::vector<uint8_t> earlier = readBytes(path);
  putShape(*e, 1, 40);  // now far more than the limit below
  host.saveAnswer = path;
  {
    FileSizeLimit limit(1000);
    try {
      dsave(*e);
      ADD_FAILURE() << "the write did not fail";
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(readBytes(path), earlier);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"kept.srn"});
}

}  // namespace
}  // namespace sorine

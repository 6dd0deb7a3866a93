// A paint that needs more memory than the process may have: the image control, asked to show
// the whole of a large canvas while the address space is capped, paints the part it holds,
// shows the out-of-memory message once after the paint and goes on; with the cap lifted, the
// same paint takes the whole picture. A separate program, since it caps its own memory.

#include <sys/resource.h>

#include <QImage>
#include <QRegion>
#include <QtTest>
#include <fstream>
#include <string>
#include <vector>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

// The process's address space now, in bytes (the VmSize line of /proc/self/status).
rlim_t addressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  for (rlim_t kb = 0; status >> key;) {
    if (key == "VmSize:" && status >> kb) return kb * 1024;
    status.ignore(4096, '\n');
  }
  qFatal("no VmSize in /proc/self/status");
}

// Caps the address space `headroom` bytes above what is in use, for as long as it lives.
class AddressSpaceCap {
 public:
  explicit AddressSpaceCap(rlim_t headroom) {
    getrlimit(RLIMIT_AS, &before_);
    const rlimit capped{addressSpaceInUse() + headroom, before_.rlim_max};
    if (setrlimit(RLIMIT_AS, &capped) != 0) qFatal("setrlimit failed");
  }
  ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &before_); }
  AddressSpaceCap(const AddressSpaceCap&) = delete;
  AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

 private:
  rlimit before_{};
};

// Whether `corner` shows the top left of the canvas's picture.
bool cornerShowsThePicture(const QImage& corner, const Canvas& canvas) {
  std::vector<uint32_t> scratch;
  for (int y = 0; y < corner.height(); ++y) {
    const uint32_t* row = canvas.pictureRow(y, scratch);
    for (int x = 0; x < corner.width(); ++x)
      if ((corner.pixel(x, y) & 0xffffffu) != (row[x] & 0xffffffu)) return false;
  }
  return true;
}

}  // namespace

class TestPaintMemory : public QObject {
  Q_OBJECT

 private slots:
  void aPaintWithoutTheMemoryForItsPartPaintsWhatIsHeldAndSaysSoOnce();
};

void TestPaintMemory::aPaintWithoutTheMemoryForItsPartPaintsWhatIsHeldAndSaysSoOnce() {
  RunningProgram p;
  // 9000 x 9000: the whole picture is 324 MB; the window has shown its top left corner.
  const auto newCanvas = [](const char* side) {
    return [side](Editor& e) {
      RadioGroup1Click(e.controls.Form3, kCustomSizeItem);
      e.controls.Form3.Edit1 = e.controls.Form3.Edit2 = side;
      mustBeDone(SizeButton1Click(e));
    };
  };
  p.core([&newCanvas](Editor& e) {
    newCanvas("9000")(e);
    SpeedButton5Click(e);
    Image1MouseDown(e, 40, 40);
    Image1MouseUp(e, 40, 40);
  });
  QWidget& image1 = child<QWidget>(p.program.form2(), "Image1");
  QImage corner(64, 64, QImage::Format_RGB32);
  image1.render(&corner, QPoint(), QRegion(0, 0, 64, 64));
  const PixelRect heldBefore = p.e().canvas.heldArea();
  QVERIFY(heldBefore.right >= 64 && heldBefore.bottom >= 64);
  QVERIFY(heldBefore.right < 9000 || heldBefore.bottom < 9000);

  QStringList seen;
  whenModal([&seen](QWidget& w) {
    seen << w.objectName() + ": " + qobject_cast<QMessageBox*>(&w)->text();
    w.close();
  });
  // Rendering the whole control into a small image paints with the whole control exposed: the
  // core is asked to hold all 324 MB, with 256 MB to spare.
  const QRegion whole(0, 0, 9000, 9000);
  corner.fill(Qt::red);
  {
    const AddressSpaceCap cap(256u << 20);
    image1.render(&corner, QPoint(), whole);
  }
  QCOMPARE(p.e().canvas.heldArea(), heldBefore);
  QVERIFY(cornerShowsThePicture(corner, p.e().canvas));
  QTRY_COMPARE(seen,
               QStringList{"ErrorBox: メモリーが足りないので、操作を最後まで行えませんでした。"});
  // A new canvas holds the part the window shows, not the whole.
  p.core(newCanvas("8999"));
  QCOMPARE(p.e().canvas.heldArea(), heldBefore);
  p.core(newCanvas("9000"));

  // Without the cap the same paint holds the whole picture.
  corner.fill(Qt::red);
  image1.render(&corner, QPoint(), whole);
  QCOMPARE(p.e().canvas.heldArea(), (PixelRect{0, 0, 9000, 9000}));
  QVERIFY(cornerShowsThePicture(corner, p.e().canvas));
  QCOMPARE(seen.size(), 1);
}

SORINE_UI_TEST_MAIN(TestPaintMemory)
#include "paint_memory_test.moc"

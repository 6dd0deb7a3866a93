// A drag step allocates no memory: every buffer it uses exists before the drag starts.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/EditorScript.h"

namespace {
// Counts every allocation made through operator new in this test program.
std::atomic<long> allocations{0};
}  // namespace

// These replace the global allocation functions, so malloc and free are their true pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace sorine {
namespace {

using test::node;
using test::ScriptedEditor;

// Allocations made by one pointer move of the drag in progress.
long allocationsOfMove(Editor& e, int x, int y) {
  const long before = allocations;
  Image1MouseMove(e, x, y, false);
  return allocations - before;
}

TEST(DragSteps, AllocateNothing) {
  ScriptedEditor s;
  s.run("size 320 240");
  for (int i = 0; i < 20; ++i)
    s.storeShape({node(10 + i, 10, 0, 0, 60, 20), node(150, 100 + i, 120, 90, 180, 110),
                  node(300, 200, 280, 190, 310, 230)});
  s.run("select 5; down 150 105; move 151 106");
  EXPECT_EQ(allocationsOfMove(s.e, 160, 110), 0) << "anchor drag";
  s.run("up 160 110; node 1; down 190 115; move 191 116");
  ASSERT_EQ(s.e.pointer.pickKind(), pkH1);
  EXPECT_EQ(allocationsOfMove(s.e, 190, 130), 0) << "handle drag";
  s.run("up 190 130; add; click 20 20; down 50 50; move 55 55");
  EXPECT_EQ(allocationsOfMove(s.e, 60, 60), 0) << "add-mode drag";
}

}  // namespace
}  // namespace sorine

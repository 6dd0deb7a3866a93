#include "editing/ModeCommands.h"

#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"

namespace sorine {

namespace {

void arm(Editor& e) {
  if (e.Adding != 0) return;  // already armed: the buffer keeps its nodes
  e.Adding = 1;
  e.BCount = 0;
}

void reset(Editor& e) {
  e.Adding = 0;
  e.BCount = 0;
  e.Pressed = 0;
}

void commit(Editor& e) {
  BItemSets(e);
  e.mode = Mode::Edit;
  reset(e);
  e.PickKind = pkNone;
}

// The buffer's records stay; they are only no longer counted.
void discard(Editor& e, void (*clear)(Editor&)) {
  e.BCount = 0;
  e.Label9.clear();
  clear(e);
  AllBeziePut(e);
  scflash(e);
  e.mode = Mode::Edit;
  reset(e);
  e.PickKind = pkNone;
}

}  // namespace

void SpeedButton5Click(Editor& e) {
  e.mode = Mode::Add;
  arm(e);
}

void B1Click(Editor& e) {
  arm(e);
}

void SpeedButton9Click(Editor& e) {
  commit(e);
}

void O1Click(Editor& e) {
  commit(e);
}

void SpeedButton11Click(Editor& e) {
  discard(e, clearToImageSize);
}

void N5Click(Editor& e) {
  discard(e, clearSurface);
}

void SpeedButton4Click(Editor& e) {
  e.mode = Mode::Edit;
  P1Click(e);
}

void P1Click(Editor& e) {
  BItemSets(e);
  reset(e);
}

}  // namespace sorine

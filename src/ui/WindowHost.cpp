#include "ui/WindowHost.h"

#include <QGuiApplication>

#include "ui/DialogPlacement.h"
#include "ui/FileDialogs.h"
#include "ui/Unit2.h"

namespace sorine::ui {

void WindowHost::presentNow(std::span<const PixelRect> changed) {
  imageWindow_.presentNow(changed);
}

void WindowHost::longWorkStarts() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowHost::longWorkEnds() {
  QGuiApplication::restoreOverrideCursor();
}

bool WindowHost::imageWindowVisible() const {
  return imageWindow_.isVisible();
}

void WindowHost::showImageWindow() {
  imageWindow_.showAndRaise();
}

std::optional<std::string> WindowHost::askSaveFileName(const FileDialogSettings& settings) {
  return askFileName(dialogParent(), FileDialogKind::Save, settings);
}

std::optional<std::string> WindowHost::askOpenFileName(const FileDialogSettings& settings) {
  return askFileName(dialogParent(), FileDialogKind::Open, settings);
}

}  // namespace sorine::ui

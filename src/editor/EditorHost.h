#pragma once
// What the core asks of the windows around it. The windows implement this; tests record it.

#include <optional>
#include <span>
#include <string>

#include "files/ShapeClipboard.h"
#include "render/PixelRect.h"

namespace sorine {

// The settings a file dialog is given before each showing.
struct FileDialogSettings {
  std::string Title;
  std::string DefaultExt;  // without the dot
  std::string FileName;    // proposed name
  std::string Filter;      // "description|pattern"
  friend bool operator==(const FileDialogSettings&, const FileDialogSettings&) = default;
};

class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // The picture of the image control changed within `changed` (picture pixels): repaint that
  // now, not at the next idle moment.
  virtual void presentNow(std::span<const PixelRect> /*changed*/) {}
  // Work that may take longer than a moment (whole-canvas work on a large canvas) starts and
  // ends: the windows show the busy pointer meanwhile. Calls nest.
  virtual void longWorkStarts() {}
  virtual void longWorkEnds() {}
  virtual bool imageWindowVisible() const { return false; }
  virtual void showImageWindow() {}
  // A file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> askSaveFileName(const FileDialogSettings&) { return {}; }
  virtual std::optional<std::string> askOpenFileName(const FileDialogSettings&) { return {}; }
  // The system clipboard: a copy replaces what it holds with one thing in several forms; a
  // paste reads the forms it holds (none when it is empty or holds something else).
  virtual void putOnClipboard(const ClipboardForms& /*forms*/) {}
  virtual ClipboardForms clipboardForms() { return {}; }
};

}  // namespace sorine

// sorine-export IN.srn OUT.bmp: opens a drawing with the editor's own load and writes the
// picture its bitmap export writes: every shape in black on white at the drawing's canvas size.

#include <exception>
#include <iostream>
#include <string>

#include "editor/Editor.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "files/FileNames.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sorine-export IN.srn OUT.bmp\n"
                 "Writes the drawing IN as a 24-bit BMP picture OUT, every shape in black on\n"
                 "white. Names without an extension get .srn and .bmp, as in the editor.\n";
    return 2;
  }
  try {
    const auto editor = sorine::Editor::create();
    editor->canvas.withoutImageControl();
    const auto opened = sorine::loadDrawing(
        *editor,
        sorine::openNameWithDefaultExtension(argv[1], sorine::drawingOpenDialog().DefaultExt));
    if (!opened) {
      std::cerr << "sorine-export: " << opened.message() << '\n';
      return 1;
    }
    sorine::exportBitmap(
        *editor, sorine::withDefaultExtension(argv[2], sorine::bitmapSaveDialog().DefaultExt));
  } catch (const std::exception& ex) {
    std::cerr << "sorine-export: " << ex.what() << '\n';
    return 1;
  }
  return 0;
}

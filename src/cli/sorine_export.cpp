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
    std::cerr << "使い方: sorine-export 入力.srn 出力.bmp\n"
                 "ソリネデータファイル「入力」を、すべての形状を白地に黒で描いた 24 ビットの\n"
                 "BMP 画像「出力」に書き出します。拡張子のない名前には、エディターと同じく\n"
                 ".srn と .bmp を付けます。\n";
    return 2;
  }
  try {
    const auto editor = sorine::Editor::create();
    const auto opened = sorine::openDrawing(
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

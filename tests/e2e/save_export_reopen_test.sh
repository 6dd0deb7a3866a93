#!/usr/bin/env bash
# End to end: two curves laid on a 320 x 320 canvas are saved and exported as a bitmap through
# the menu; "終了(&X)" and "キャンセル" in the exit dialog end the program and leave the placement
# file beside the executable. A second run opens the drawing and exports it again through the
# exit dialog. Both bitmaps, and the one the command-line exporter makes from the saved drawing,
# must be the same file: every shape black on white at the canvas size. The file dialogs leave
# nothing in the user's configuration folder.
#
# Usage: save_export_reopen_test.sh PROGRAM EXPORTER
set -euo pipefail
program=$1
exporter=$2

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin convert identify

out=$work/out
mkdir -p "$out"

# --- First run: draw, save, export, quit without the exit dialog's save.
start_program "$program"
new_canvas Return  # "決定" with the preset "320x320"
tool_button 114    # add mode
image_press 60 200
image_move 90 170
image_release
image_click 160 120
image_press 260 200
image_move 290 230
image_release
tool_button 134  # "Ok": Bezie1
tool_button 114
image_click 40 280
image_press 280 280
image_move 300 260
image_release
tool_button 134  # "Ok": Bezie2

menu f s  # "保存(&S)"; a name without extension gets ".srn"
answer_file_dialog '^曲線データの保存$' "$out/drawing"
poll 5 test -s "$out/drawing.srn" || fail "no drawing.srn was written"

menu f b  # "Bitmap形式で保存(&B)"; a name without extension gets ".bmp"
answer_file_dialog '^bitmap形式で保存$' "$out/first"
poll 5 test -s "$out/first.bmp" || fail "no first.bmp was written"

quit_with Escape  # "終了(&X)", then "キャンセル" in the exit dialog
wait_program_end 10

# The placement file lies beside the executable and holds the windows' unmoved positions:
# main window, image window and shape manager, top before left.
le32 107 200 187 199 187 536 >"$work/expected.cfg"
same_bytes "$work/bin/bezies0.cfg" "$work/expected.cfg" "the placement file"
[[ ! -e $work/config/sorine/bezies0.cfg ]] || fail "the placement file went to the user folder"
[[ $(ls "$out") == $'drawing.srn\nfirst.bmp' ]] ||
  fail "other files than the two asked for: $(ls "$out")"

{
  srn_header 320 320 1
  le32 3 0 2 0  # the directory: Bezie1 with 3 nodes, Bezie2 with 2
  srn_node 60 200 30 230 90 170 0 0
  srn_node 160 120 160 120 160 120 3 1
  srn_node 260 200 230 170 290 230 0 0
  srn_node 40 280 40 280 40 280 3 1
  srn_node 280 280 260 300 300 260 0 0
} >"$work/expected.srn"
# Byte for byte, so also its size: 40 + 2 x 8 + 5 x 32.
same_bytes "$out/drawing.srn" "$work/expected.srn" "the saved drawing"

# The bitmap read by ImageMagick: the canvas size, black curves on white and nothing else.
[[ $(identify -format '%m %w %h' "$out/first.bmp") =~ ^BMP[0-9]?' 320 320'$ ]] ||
  fail "first.bmp is not a 320 x 320 BMP: $(identify "$out/first.bmp")"
histogram=$(convert "$out/first.bmp" -format %c histogram:info:-)
echo "first.bmp: $histogram"
[[ $(grep -c . <<<"$histogram") -eq 2 && $histogram == *"#000000"* &&
  $histogram == *"#FFFFFF"* ]] || fail "first.bmp is not black curves on white"

# --- Second run: open the drawing and export it through the exit dialog.
start_program "$program"
lacks_window "$images_title" || fail "the image window is visible at start"
menu f o  # "開く(&O)"
answer_file_dialog '^曲線データを開く$' "$out/drawing.srn"
wait_window images "$images_title" "the image window"
image_origin

# The opened drawing shows Bezie1 in silver and the selected Bezie2 in black over it.
poll_screen 5 opened shows_opened_drawing 320 320 ||
  fail "the opened drawing does not show in silver and black"

# In the exit dialog Tab, Tab reach the selected item, Down selects "出力結果をBitMap画像に保存",
# Enter runs "実行".
quit_with Tab Tab Down Return
answer_file_dialog '^bitmap形式で保存$' "$out/second.bmp"
wait_program_end 10

cmp "$out/first.bmp" "$out/second.bmp" || fail "the bitmap of the opened drawing differs"
# Two runs used the file dialogs; they kept no state of their own (Qt's QtProject.conf) in the
# user's configuration folder, nor anything else.
[[ -z $(find "$work/config" -mindepth 1) ]] ||
  fail "files in the user configuration folder: $(find "$work/config" -mindepth 1)"
"$exporter" "$out/drawing.srn" "$out/third.bmp" || fail "the exporter failed"
cmp "$out/first.bmp" "$out/third.bmp" || fail "the exporter's bitmap differs from the editor's"

echo "PASS: saved, exported, reopened and exported again to the same bitmap"

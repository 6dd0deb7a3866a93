#!/usr/bin/env bash
# End to end: `sorine FILE.srn`, as the desktop entry runs it for a double-clicked drawing. The
# program starts as always and then opens the file: the drawing shows, and exported through the
# menu it is the bitmap the command-line exporter makes of the file. A file the open command
# refuses shows its message box, after which the program is as at a normal start: no image
# window, no shapes (the save command refuses for want of any). After "--" a file may be named like
# one of Qt's own options.
#
# Usage: start_with_file_test.sh PROGRAM EXPORTER DRAWING
set -euo pipefail
program=$1
exporter=$2
drawing=$3

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin

box_title='^ソリネ\[試作版\]$'

# --- A drawing, named relative to the working directory as a file manager may pass it.
cp "$drawing" "$work/drawing.srn"
start_program "$program" drawing.srn
wait_window images "$images_title" "the image window with the opened drawing"
image_origin
# The last shape selected in black, the others in silver, as after "開く(&O)".
poll_screen 5 opened shows_opened_drawing 240 160 ||
  fail "the opened drawing does not show in silver and black"

menu f b  # "Bitmap形式で保存(&B)"
answer_file_dialog '^bitmap形式で保存$' "$work/shown.bmp"
poll 5 test -s "$work/shown.bmp" || fail "no shown.bmp was written"
quit_with Escape
wait_program_end 10
"$exporter" "$work/drawing.srn" "$work/expected.bmp" || fail "the exporter failed"
cmp "$work/shown.bmp" "$work/expected.bmp" || fail "the opened drawing's bitmap differs"

# --- A drawing named like one of Qt's options, after "--": it is the file, not the option (which
# would lay the windows out right to left and open nothing).
cp "$drawing" "$work/-reverse"
start_program "$program" -- -reverse
wait_window images "$images_title" "the image window with the drawing named -reverse"
image_origin
poll_screen 5 reverse shows_opened_drawing 240 160 ||
  fail "the drawing named -reverse does not show in silver and black"
quit_with Escape
wait_program_end 10

# --- A refused file: too short to hold a drawing.
printf '\x03SRN' >"$work/short.srn"
start_program "$program" short.srn
wait_window box "$box_title" "the message box for the refused file"
screenshot refused
focus "$box"
keys Return
window_gone 5 "$box_title" || fail "the message box did not close"

lacks_window "$images_title" || fail "the image window shows after the refused file"
menu f s  # "保存(&S)" with no shape refuses with its message box instead of a dialog
wait_window box "$box_title" "the save command's message box"
lacks_window '^曲線データの保存$' || fail "the save dialog opened: the refused file left shapes"
focus "$box"
keys Return
window_gone 5 "$box_title" || fail "the save command's message box did not close"
quit_with Escape
wait_program_end 10

echo "PASS: a drawing named at start-up opens, also one named like a Qt option; a refused one shows the message and changes nothing"

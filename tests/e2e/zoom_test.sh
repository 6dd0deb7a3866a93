#!/usr/bin/env bash
# End to end: the image window zoomed. The program opens a 200 x 200 drawing of a line along
# canvas row 40 and one down canvas column 40. Ctrl+- four times zooms out to 25 %: a screenshot
# must show the one-pixel lines as one device pixel each, and clicks lay corners on the first of
# the 4 x 4 canvas pixels the device pixel under the pointer covers. Ctrl+0, then Ctrl+wheel with
# the pointer on the canvas's first pixel, zooms in to 400 %: the screenshot must show each
# canvas pixel as a 4 x 4 square, and clicks on the edges of those squares lay corners on the
# canvas pixels shown. Ctrl+wheel over canvas pixel (70, 70) then zooms to 600 % about it: a click
# at the same place lays a corner on (70, 70). The saved drawing must hold exactly those corners.
#
# Usage: zoom_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin

corner() { srn_node "$1" "$2" "$1" "$2" "$1" "$2" 3 1; }
{
  srn_header 200 200 1
  le32 2 0 2 0
  corner 10 40
  corner 190 40
  corner 40 10
  corner 40 190
} >"$work/lines.srn"

# The main window in the corner, the image window below it, the shape manager to the right.
mkdir -p "$work/bin"
cp "$program" "$work/bin/sorine"
le32 0 0 80 0 0 340 >"$work/bin/bezies0.cfg"

start_program "$program" "$work/lines.srn"
wait_window images "$images_title" "the image window"
image_origin

# ink_at SHOT X Y: whether the screen pixel (X, Y) is not white.
ink_at() { [[ $(colours "$1" "$2" "$3" 1 1) != *"#FFFFFF"* ]]; }
# white_at SHOT X Y
white_at() { [[ $(colours "$1" "$2" "$3" 1 1) == *"#FFFFFF"* ]]; }

# shows_at_400 SHOT: canvas row 40 is device rows 160 to 163 from Image1's top, and canvas
# column 40 device columns 160 to 163, each a square of the pixel's colour; beside them white.
shows_at_400() {
  local shot=$1 d
  for d in 160 161 162 163; do
    ink_at "$shot" $((img_x + 240)) $((img_y + d)) || return 1
    ink_at "$shot" $((img_x + d)) $((img_y + 240)) || return 1
  done
  white_at "$shot" $((img_x + 240)) $((img_y + 159)) && white_at "$shot" $((img_x + 240)) $((img_y + 164)) &&
    white_at "$shot" $((img_x + 159)) $((img_y + 240)) && white_at "$shot" $((img_x + 164)) $((img_y + 240))
}

# shows_at_25 SHOT: each device pixel covers 4 x 4 canvas pixels: the lines are device row 10 and
# device column 10, one pixel wide, from the first device pixel of their ends on.
shows_at_25() {
  local shot=$1
  ink_at "$shot" $((img_x + 3)) $((img_y + 10)) && ink_at "$shot" $((img_x + 47)) $((img_y + 10)) &&
    ink_at "$shot" $((img_x + 10)) $((img_y + 3)) && ink_at "$shot" $((img_x + 10)) $((img_y + 47)) &&
    white_at "$shot" $((img_x + 30)) $((img_y + 9)) && white_at "$shot" $((img_x + 30)) $((img_y + 11)) &&
    white_at "$shot" $((img_x + 9)) $((img_y + 30)) && white_at "$shot" $((img_x + 11)) $((img_y + 30)) &&
    white_at "$shot" $((img_x + 48)) $((img_y + 10)) && white_at "$shot" $((img_x + 10)) $((img_y + 48))
}

# Add mode: the tool button at left 114.
tool_button 114
expected=$work/expected
: >"$expected"
# click_device X Y CANVAS-X CANVAS-Y: a click on the device pixel (X, Y) from Image1's corner,
# which must lay a corner on canvas pixel (CANVAS-X, CANVAS-Y).
click_device() {
  xdotool mousemove --sync $((img_x + $1)) $((img_y + $2)) click 1
  corner "$3" "$4" >>"$expected"
}

# Ctrl+- four times in the image window: 75, 50, 37.5, 25 %. The canvas fits: nothing scrolls.
focus "$images"
keys ctrl+minus ctrl+minus ctrl+minus ctrl+minus
window_shown 5 '^Images \(25%\)$' || fail "Ctrl+- did not zoom out to 25 %"
poll_screen 5 zoomed-25 shows_at_25 || fail "at 25 % the lines do not show one device pixel wide"
# Device pixel (12, 7) covers canvas columns 48 .. 51 and rows 28 .. 31: the first is laid.
click_device 12 7 48 28
# On the line's device column: canvas (40, 100).
click_device 10 25 40 100

# Ctrl+0: 100 % again. Then Ctrl+wheel up four notches over Image1's first pixel: 150, 200,
# 300, 400 %, the first pixel staying under the pointer.
focus "$images"
keys ctrl+0
window_shown 5 "$images_title" || fail "Ctrl+0 did not return to 100 %"
xdotool mousemove --sync "$img_x" "$img_y" keydown ctrl click 4 click 4 click 4 click 4 keyup ctrl
window_shown 5 '^Images \(400%\)$' || fail "Ctrl+wheel did not zoom to 400 %"
poll_screen 5 zoomed-400 shows_at_400 || fail "at 400 % the canvas pixels are not 4 x 4 squares"
# The last device pixel of canvas pixel 25 and the first of 26; of 59 and 60.
click_device $((4 * 25 + 3)) $((4 * 59 + 3)) 25 59
click_device $((4 * 26)) $((4 * 60)) 26 60
click_device $((4 * 59 + 3)) $((4 * 25)) 59 25

# Ctrl+wheel one notch over canvas pixel (70, 70), device pixel 282 of 280 .. 283: 600 %, the
# view scrolled so that (70, 70) stays under the pointer, where a click lays it.
xdotool mousemove --sync $((img_x + 282)) $((img_y + 282)) keydown ctrl click 4 keyup ctrl
window_shown 5 '^Images \(600%\)$' || fail "Ctrl+wheel did not zoom to 600 %"
# The pointer is there already: a move with --sync to where it is would wait for a motion that
# never comes.
xdotool click 1
corner 70 70 >>"$expected"

menu e o  # "形状を追加(&O)"
menu f s  # "保存(&S)"
answer_file_dialog '^曲線データの保存$' "$work/saved.srn"
poll 5 test -s "$work/saved.srn" || fail "no drawing was saved"
quit_with Escape
wait_program_end 10

tail -c "$(stat -c %s "$expected")" "$work/saved.srn" >"$work/laid"
same_bytes "$work/laid" "$expected" "the nodes laid at 400 %, 600 % and 25 %"

echo "PASS: zoomed in and out, clicks land on the canvas pixels shown, Ctrl+wheel keeps the pixel"

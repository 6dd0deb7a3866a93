#!/usr/bin/env bash
# End to end: the real program on a private X server. "新規作成(&N)" is opened through the menu
# keys, "640x480" chosen with the keyboard and confirmed; the image window must then show a white
# canvas of exactly 640 x 480 pixels.
#
# Usage: new_canvas_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin convert

start_program "$program"
lacks_window "$images_title" || fail "the image window is visible at start"

# Focus starts on "決定"; Tab, Tab reach the selected size, Down, Down select "640x480", Enter
# confirms.
new_canvas Tab Tab Down Down Return

# Widen the image window so the whole canvas shows, then look at it.
xdotool windowmove "$images" 10 10 windowsize "$images" 700 560
wide() { xdotool getwindowgeometry "$images" | grep -q 'Geometry: 700x560'; }
poll 5 wide || fail "the image window did not take its new size"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$images")"  # X, Y of the client area
screenshot screen

left=$((X + image_inset))
top=$((Y + image_inset))
canvas=$(colours "$work/screen.png" "$left" "$top" 640 480)
echo "canvas: $canvas"
[[ $(wc -l <<<"$canvas") -eq 1 && $canvas == *"307200:"*"#FFFFFF"* ]] ||
  fail "the 640 x 480 canvas is not all white"
# Just right of and just below the canvas the scroll box shows its own background.
right=$(colours "$work/screen.png" $((left + 640)) "$top" 1 480)
below=$(colours "$work/screen.png" "$left" $((top + 480)) 640 1)
[[ $right != *"#FFFFFF"* ]] || fail "white right of the canvas: it is wider than 640 ($right)"
[[ $below != *"#FFFFFF"* ]] || fail "white below the canvas: it is taller than 480 ($below)"

if program_ended; then fail "the program ended"; fi
echo "PASS: the image window shows a white 640 x 480 canvas"

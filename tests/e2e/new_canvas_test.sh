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
e2e_begin

start_program "$program"
lacks_window "$images_title" || fail "the image window is visible at start"

# Focus starts on "決定"; Tab, Tab reach the selected size, Down, Down select "640x480", Enter
# confirms.
new_canvas Tab Tab Down Down Return

# Widen the image window so the whole canvas shows, then look at it.
xdotool windowmove "$images" 10 10 windowsize "$images" 700 560
wide() { [[ $("$probe" size "$images") == "700 560" ]]; }
poll 5 wide || fail "the image window did not take its new size"
image_origin
left=$img_x
top=$img_y

# all_white, none_right, none_below: the 640 x 480 canvas is all white; just right of and just
# below it the scroll box shows its own background. canvas_shows SHOT: all three, on that
# screenshot (polled until the resized window has repainted; the last one's colours stay set).
all_white() { [[ $(wc -l <<<"$canvas") -eq 1 && $canvas == *"307200:"*"#FFFFFF"* ]]; }
none_right() { [[ $right != *"#FFFFFF"* ]]; }
none_below() { [[ $below != *"#FFFFFF"* ]]; }
canvas_shows() {
  canvas=$(colours "$1" "$left" "$top" 640 480)
  right=$(colours "$1" $((left + 640)) "$top" 1 480)
  below=$(colours "$1" "$left" $((top + 480)) 640 1)
  all_white && none_right && none_below
}
canvas="" right="" below=""
poll_screen 5 screen canvas_shows || true
echo "canvas: $canvas"
all_white || fail "the 640 x 480 canvas is not all white"
none_right || fail "white right of the canvas: it is wider than 640 ($right)"
none_below || fail "white below the canvas: it is taller than 480 ($below)"

if program_ended; then fail "the program ended"; fi
echo "PASS: the image window shows a white 640 x 480 canvas"

#!/usr/bin/env bash
# End to end: the real program on a private X server. "新規作成(&N)" is opened through the menu
# keys, "640x480" chosen with the keyboard and confirmed; the image window must then show a white
# canvas of exactly 640 x 480 pixels.
#
# Usage: new_canvas_test.sh PROGRAM
set -euo pipefail
program=$1

for tool in Xvfb xdotool xdpyinfo import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/sorine-e2e.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
  set +e
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [[ -f $work/app.log ]] && sed 's/^/  program: /' "$work/app.log"
  exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS.
poll() {
  local tries=$(($1 * 20))
  shift
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    sleep 0.05
  done
}

# A private X server on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
poll 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
poll 10 xdpyinfo || fail "display $DISPLAY does not answer"

export QT_QPA_PLATFORM=xcb
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

# window NAME-REGEX: the id of the visible window with that title.
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [[ -n $(window "$1") ]]; }
lacks_window() { [[ -z $(window "$1") ]]; }

main_title='^ソリネ\[試作版\] Ver0\.1$'
poll 10 has_window "$main_title" || fail "the main window did not appear"
main=$(window "$main_title")
lacks_window '^Images$' || fail "the image window is visible at start"

# "ファイル(&F)" > "新規作成(&N)" from the keyboard.
xdotool windowfocus --sync "$main"
sleep 0.2
xdotool key alt+f
sleep 0.3
xdotool key n
poll 5 has_window '^SizeSet$' || fail "the size dialog did not open"
dialog=$(window '^SizeSet$')
xdotool windowfocus --sync "$dialog"
sleep 0.2

# Focus starts on "決定"; Tab, Tab reach the selected size, Down, Down select "640x480", Enter
# confirms.
for key in Tab Tab Down Down Return; do
  xdotool key "$key"
  sleep 0.1
done
poll 5 lacks_window '^SizeSet$' || fail "the size dialog did not close"
poll 5 has_window '^Images$' || fail "the image window did not appear"
images=$(window '^Images$')

# Widen the image window so the whole canvas shows, wherever a placement file put it, then
# look at it.
xdotool windowmove "$images" 10 10 windowsize "$images" 700 560
wide() { xdotool getwindowgeometry "$images" | grep -q 'Geometry: 700x560'; }
poll 5 wide || fail "the image window did not take its new size"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$images")"  # X, Y of the client area
import -window root "$work/screen.png"

# colours X Y W H: the distinct colours of that screen area, one "count: (r,g,b) ..." per line.
colours() { convert "$work/screen.png" -crop "$3x$4+$1+$2" +repage -format %c histogram:info:-; }

# Image1 starts 2 pixels into the scroll box, which fills the window.
left=$((X + 2))
top=$((Y + 2))
canvas=$(colours "$left" "$top" 640 480)
echo "canvas: $canvas"
[[ $(wc -l <<<"$canvas") -eq 1 && $canvas == *"307200:"*"#FFFFFF"* ]] ||
  fail "the 640 x 480 canvas is not all white"
# Just right of and just below the canvas the scroll box shows its own background.
right=$(colours $((left + 640)) "$top" 1 480)
below=$(colours "$left" $((top + 480)) 640 1)
[[ $right != *"#FFFFFF"* ]] || fail "white right of the canvas: it is wider than 640 ($right)"
[[ $below != *"#FFFFFF"* ]] || fail "white below the canvas: it is taller than 480 ($below)"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS: the image window shows a white 640 x 480 canvas"

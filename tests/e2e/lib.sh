# shellcheck shell=bash
# Helpers for the end-to-end tests: the real program on a private X server, driven by xdotool.
# Sourced by each test script after `set -euo pipefail`:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#   e2e_begin convert identify   # the tools this test needs beyond the common ones
#   start_program "$program"
#
# Every run gets a private temporary folder ($work), its own X server and its own copy of the
# program, so the placement file written beside the executable is never shared between runs.
# Questions about the windows (which shows, where, which has the focus, whether a menu is open)
# and the waits for them go to display_probe, one process each; input goes through xdotool.
# Screenshots are taken and read by screen_grab. SORINE_DISPLAY_PROBE and SORINE_SCREEN_GRAB
# name the two (ctest sets them), else the ones in build/ are used.
# Set SORINE_E2E_SHOTS to a folder to keep the screenshots a test takes. With SORINE_E2E_WM=openbox
# the X server also runs openbox, a reparenting window manager: windows get frames, title bars and
# caption buttons, the manager places and focuses them, and it takes Alt with the pointer.
#
# No step sleeps for a fixed time. The X server hands the program its input in the order it was
# sent, so keys and pointer steps follow each other at once; wherever the program's reaction
# must have happened before the test goes on (a window shown or gone, a menu opened or closed,
# the focus taken, pixels on the screen, a file written, the program ended), the test polls for
# it and fails with a message saying what did not happen.

main_title='^ソリネ\[試作版\] Ver0\.1$'
images_title='^Images$'
# Image1 lies inside the scroll box's sunken frame, 2 pixels from the image window's corner.
image_inset=2

work=""
xvfb_pid=""
wm_pid=""
app_pid=""
helper_pid=""  # a helper program of the test's own (the session manager), ended at cleanup
main=""    # the main window's id, set by start_program
images=""  # the image window's id, set by new_canvas or wait_window

# --- Running -------------------------------------------------------------------------------

fail() {
  echo "FAIL: $*"
  [[ -n $work && -f $work/app.log ]] && sed 's/^/  program: /' "$work/app.log"
  [[ -n $work && -f $work/xvfb.log ]] && sed 's/^/  Xvfb: /' "$work/xvfb.log"
  [[ -n $work && -f $work/wm.log ]] && sed 's/^/  window manager: /' "$work/wm.log"
  exit 1
}

# pause SECONDS: waits that long without starting a process: a read of a pipe that nobody
# writes to times out (the pipe is made once per test, by e2e_begin).
pause_pipe=""
pause() { read -r -t "$1" -u "$pause_pipe" _ || true; }

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS.
poll() {
  local tries=$(($1 * 20))
  shift
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    pause 0.05
  done
}

e2e_cleanup() {
  set +e
  for pid in $app_pid $helper_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  [[ -n $work ]] && rm -rf "$work"
}

# e2e_begin [TOOL...]: skips the test (exit 77) when a tool is missing, then makes $work, sets
# the cleanup trap and starts a private X server on a display number it picks itself. The server
# does not reset when its last client goes (xdpyinfo, xdotool, a program that ended): a program
# that connects during a reset may find no display. The screen is 1280 x 1024 unless the test
# sets e2e_screen (WIDTHxHEIGHTxDEPTH) first.
e2e_begin() {
  local tool wm=${SORINE_E2E_WM:-}
  for tool in Xvfb xdotool xdpyinfo $wm "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  local built
  built=$(dirname "${BASH_SOURCE[0]}")/../../build/tests/e2e
  probe=${SORINE_DISPLAY_PROBE:-$built/display_probe}
  grab=${SORINE_SCREEN_GRAB:-$built/screen_grab}
  for tool in "$probe" "$grab"; do
    [[ -x $tool ]] || { echo "SKIP: $tool is not built"; exit 77; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/sorine-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  mkfifo "$work/pause"
  exec {pause_pipe}<>"$work/pause"
  # ImageMagick's threads only spin on pictures of a screen's size: one thread takes half the
  # processor time for the same screenshot, and the tests run beside each other.
  export MAGICK_THREAD_LIMIT=1
  start_display "$wm"
}

# start_display [WINDOW-MANAGER]: a new private X server (and the manager) for the programs
# started from now on; sets DISPLAY.
start_display() {
  : >"$work/display"  # emptied here: the server's own redirection may come after the poll
  Xvfb -displayfd 3 -screen 0 "${e2e_screen:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  poll 10 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  poll 10 xdpyinfo || fail "display $DISPLAY does not answer"
  export QT_QPA_PLATFORM=xcb
  [[ -n ${1:-} ]] && start_window_manager "$1"
  return 0
}

# start_window_manager NAME: runs the window manager on the display and waits until it manages
# windows: it names its check window on the root window, and that window names the manager.
start_window_manager() {
  # Its configuration is the system's; what it writes stays in $work.
  XDG_CONFIG_HOME="$work/wm-config" XDG_CACHE_HOME="$work/wm-cache" "$1" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  "$probe" wait-wm 10 "$1" || fail "the window manager $1 did not start"
}

# under_window_manager: whether this run has a window manager.
under_window_manager() { [[ -n $wm_pid ]]; }

# start_program PROGRAM [ARG...]: runs a copy of PROGRAM kept in $work/bin with the arguments,
# from $work, with the user configuration and state folders (where recovery copies are kept)
# inside $work and the environment changed as
# `env` takes the words of the array program_env (VAR=VALUE, -u VAR); waits for the main window
# and sets $main to its id.
program_env=()
start_program() {
  mkdir -p "$work/bin" "$work/config"
  [[ -x $work/bin/sorine ]] || cp "$1" "$work/bin/sorine"
  (cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" exec env "${program_env[@]}" "$work/bin/sorine" \
    "${@:2}") >>"$work/app.log" 2>&1 &
  app_pid=$!
  wait_window main "$main_title" "the main window" 10
}

# program_ended: the program is gone or a zombie (its name, the second field, has no spaces).
program_ended() {
  local _pid _name state
  { read -r _pid _name state _ <"/proc/$app_pid/stat"; } 2>/dev/null || return 0
  [[ $state == Z ]]
}

# wait_program_end SECONDS: waits for the program to end and fails unless it ended with status 0.
wait_program_end() {
  poll "$1" program_ended || fail "the program did not end"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  ((status == 0)) || fail "the program ended with status $status"
}

# --- Windows -------------------------------------------------------------------------------

# window NAME-REGEX: the id of the visible window with that title (a regular expression, case
# ignored).
window() { "$probe" window "$1"; }
lacks_window() { ! window "$1" >/dev/null; }

# window_shown SECONDS NAME-REGEX / window_gone SECONDS NAME-REGEX: waits until a window with
# that title shows, or none does; fails after SECONDS.
window_shown() { "$probe" wait-window "$1" "$2" >/dev/null; }
window_gone() { "$probe" wait-no-window "$1" "$2"; }

# wait_window VAR NAME-REGEX WHAT [SECONDS]: waits until the window shows and sets VAR to its id.
wait_window() {
  local id
  id=$("$probe" wait-window "${4:-5}" "$2") || fail "$3 did not appear"
  printf -v "$1" %s "$id"
}

# focus WINDOW: gives WINDOW the keyboard focus.
focus() { "$probe" focus 5 "$1" || fail "window $1 did not take the focus"; }

# --- Commands ------------------------------------------------------------------------------

# menu_opens SECONDS / menu_closes SECONDS: waits until a drop-down menu of the program shows
# (a visible override-redirect window of it), or until none does. (So are tool tips; tool_button
# moves the pointer away so that none shows.)
menu_opens() { "$probe" wait-menu "$1" "$app_pid" open; }
menu_closes() { "$probe" wait-menu "$1" "$app_pid" closed; }

# menu MENU-LETTER ITEM-LETTER: an item of the main window's menu bar through its mnemonics;
# returns once the menu has closed, which it does just before the item runs.
menu() {
  focus "$main"
  xdotool key "alt+$1"
  menu_opens 5 || fail "the menu alt+$1 did not open"
  xdotool key "$2"
  menu_closes 5 || fail "the menu alt+$1 did not close on the item $2"
}

# tool_button LEFT: clicks the tool button whose left edge is LEFT. The buttons are 20 x 20 at
# top 4 of the 26-pixel client area below the menu bar.
tool_button() {
  local _width height
  read -r _width height < <("$probe" size "$main")
  xdotool mousemove --sync --window "$main" $(($1 + 10)) $((height - 26 + 4 + 10)) click 1 \
    mousemove --sync 0 0
}

# keys KEY...: one key after the other, as a user types them.
keys() { xdotool key "$@"; }

# new_canvas KEY...: "新規作成(&N)", the size dialog answered with KEY... (focus starts on
# "決定"); waits for the image window and sets $images to its id.
new_canvas() {
  local dialog
  menu f n
  wait_window dialog '^SizeSet$' "the size dialog"
  focus "$dialog"
  keys "$@"
  window_gone 5 '^SizeSet$' || fail "the size dialog did not close"
  wait_window images "$images_title" "the image window"
}

# quit_with KEY...: "終了(&X)", then the exit dialog answered with KEY... (focus starts on "実行").
quit_with() {
  local dialog
  menu f x
  wait_window dialog '^saveinfo$' "the exit dialog"
  focus "$dialog"
  keys "$@"
}

# answer_file_dialog TITLE-REGEX PATH: types PATH into Qt's file dialog with that title, which
# opens with its file name field focused, and accepts it.
answer_file_dialog() {
  local dialog
  wait_window dialog "$1" "the file dialog $1"
  focus "$dialog"
  xdotool key ctrl+a
  xdotool type "$2"
  xdotool key Return
  window_gone 5 "$1" || fail "the file dialog $1 did not close"
}

# --- The pointer on Image1, in image coordinates ($images must be set) ---------------------

# --sync: each returns once the X server has the pointer there.
image_press() {
  xdotool mousemove --sync --window "$images" $(($1 + image_inset)) $(($2 + image_inset)) \
    mousedown 1
}
image_move() {
  xdotool mousemove --sync --window "$images" $(($1 + image_inset)) $(($2 + image_inset))
}
image_release() { xdotool mouseup 1; }
image_click() { image_press "$1" "$2"; image_release; }

# --- Screenshots ---------------------------------------------------------------------------

# Screenshots are grabs of the screen by screen_grab, which also reads colours off them; those
# kept in $SORINE_E2E_SHOTS are PNG files.

# screenshot NAME: the whole screen as the grab $work/NAME.ppm, also kept in $SORINE_E2E_SHOTS if
# set.
screenshot() {
  "$grab" grab "$work/$1.ppm"
  if [[ -n ${SORINE_E2E_SHOTS:-} ]]; then
    mkdir -p "$SORINE_E2E_SHOTS"
    convert "$work/$1.ppm" "$SORINE_E2E_SHOTS/$(basename "$0" .sh)-$1.png"
  fi
}

# poll_screen SECONDS NAME COMMAND ARG...: takes the screenshot NAME until COMMAND SHOT ARG...
# succeeds on it (a repaint may still be on its way); fails after SECONDS.
poll_screen() {
  local seconds=$1 name=$2
  shift 2
  local tries=$((seconds * 5))
  until screenshot "$name" && "$1" "$work/$name.ppm" "${@:2}" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    pause 0.2
  done
}

# colours SHOT X Y W H: the distinct colours of that area, one "count: (r,g,b) #RRGGBB" a line.
colours() { "$grab" colours "$@"; }

# client_origin WINDOW: sets client_x, client_y to the screen position of the window's client
# area. (Under a reparenting window manager `xdotool getwindowgeometry` adds the frame's offset
# twice.)
client_origin() {
  read -r client_x client_y < <("$probe" origin "$1") || fail "window $1 is gone"
}

# image_origin: sets img_x, img_y to the screen position of Image1's pixel (0, 0).
image_origin() {
  client_origin "$images"
  img_x=$((client_x + image_inset))
  img_y=$((client_y + image_inset))
}

# image_colours SHOT X Y W H: colours SHOT for that area of Image1 (image_origin must have run).
image_colours() { colours "$1" $((img_x + $2)) $((img_y + $3)) "$4" "$5"; }

# shows_opened_drawing SHOT W H: whether the W x H corner of Image1 shows black and silver, as an
# opened drawing does (the last shape selected in black, the others in silver).
shows_opened_drawing() {
  local found
  found=$(image_colours "$1" 0 0 "$2" "$3")
  [[ $found == *"#000000"* && $found == *"#C0C0C0"* ]]
}

# --- Drawing files -------------------------------------------------------------------------

# le32, srn_header and srn_node write drawing file bytes.
# shellcheck source=../fixtures/drawing-bytes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../fixtures/drawing-bytes.sh"

# same_bytes ACTUAL EXPECTED WHAT: fails with both dumps unless the files are equal.
same_bytes() {
  cmp -s "$1" "$2" && return
  echo "expected $3:"
  od -A d -t d4 -v "$2"
  echo "written:"
  od -A d -t d4 -v "$1"
  fail "$3 differs from what was expected"
}

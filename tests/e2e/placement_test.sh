#!/usr/bin/env bash
# End to end: the windows' places. Start-and-quit cycles that move nothing write back exactly the
# placement record they read, with the image window hidden, shown, or shown and closed, and in a
# Wayland session's environment; a window moved (by its title bar, under a window manager) is
# remembered exactly and opens there next time; a record that would put a title bar off the
# screen opens the window on it; at scale factor 2 the record counts logical pixels, as the
# windows' sizes do, and the designed places keep the windows apart. Under a
# window manager every window also shows the caption buttons it was designed with, and the exit
# dialog closed by the manager acts as "キャンセル".
#
# Usage: placement_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin xprop

mkdir -p "$work/bin"
cp "$program" "$work/bin/sorine"
record=$work/bin/bezies0.cfg
shapes_title='^形状管理$'

# write_record TOP LEFT TOP LEFT TOP LEFT: the main window, the image window, the shape manager.
write_record() { le32 "$@" >"$record"; }
# record_is TOP LEFT TOP LEFT TOP LEFT WHAT: the placement file holds exactly these values.
record_is() {
  le32 "${@:1:6}" >"$work/expected.cfg"
  same_bytes "$record" "$work/expected.cfg" "$7"
}

# framed WINDOW: the manager has put its frame around the window (always so without one).
framed() { ! under_window_manager || [[ $(xprop -id "$1" _NET_FRAME_EXTENTS) == *=* ]]; }

# frame_origin WINDOW: sets frame_x, frame_y to the screen position of the window's frame: its
# client area less the frame's left and top extents.
frame_origin() {
  local left=0 top=0 extents
  poll 5 framed "$1" || fail "window $1 got no frame"
  if under_window_manager; then
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    IFS=', ' read -r left _ top _ <<<"${extents#*= }"
  fi
  client_origin "$1"
  frame_x=$((client_x - left))
  frame_y=$((client_y - top))
}

# frame_at WINDOW LEFT TOP: the window's frame sits there (polled: the manager may still move it).
frame_is() {
  frame_origin "$1"
  ((frame_x == $2 && frame_y == $3))
}
frame_at() {
  poll 5 frame_is "$@" || {
    frame_origin "$1"
    fail "window $1 has its frame at $frame_x,$frame_y, not at $2,$3"
  }
}

show_images() {
  menu v i  # "イメージウインドゥを表示(&I)"
  wait_window images "$images_title" "the image window"
}

# quit: "終了(&X)" and "キャンセル"; the program ends.
quit() {
  quit_with Escape
  wait_program_end 10
}

# --- Start-and-quit cycles that move nothing -----------------------------------------------

write_record 100 150 400 100 300 700

start_program "$program"
wait_window shapes "$shapes_title" "the shape manager"
frame_at "$main" 150 100
frame_at "$shapes" 700 300
quit
record_is 100 150 400 100 300 700 "the record after a cycle with the image window hidden"

start_program "$program"
show_images
frame_at "$images" 100 400
screenshot cycle
quit
record_is 100 150 400 100 300 700 "the record after a cycle with the image window shown"

# A Wayland session's environment: the program still runs on X11 and keeps its places.
program_env=(-u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-sorine-none XDG_SESSION_TYPE=wayland)
start_program "$program"
program_env=()
frame_at "$main" 150 100
show_images
if under_window_manager; then
  # The image window's close button hides it; the manager's close key does the same.
  focus "$images"
  keys alt+F4
  window_gone 5 "$images_title" || fail "the image window did not close"
fi
quit
record_is 100 150 400 100 300 700 "the record after a cycle in a Wayland session's environment"
# Qt was not even asked for its Wayland platform (here it would say it has none and go on).
! grep -i wayland "$work/app.log" || fail "the program asked Qt for Wayland"

# --- Moved windows are remembered exactly --------------------------------------------------

# move_window WINDOW DX DY: by its title bar under a window manager, else as a program moves it.
move_window() {
  frame_origin "$1"
  local x=$frame_x y=$frame_y
  if under_window_manager; then
    local grab_x=$((x + 120)) grab_y=$((y + 8))  # in the title bar, clear of its buttons
    local to_x=$((grab_x + $2)) to_y=$((grab_y + $3))
    xdotool mousemove --sync "$grab_x" "$grab_y" mousedown 1 \
      mousemove --sync $((grab_x + $2 / 2)) $((grab_y + $3 / 2)) mousemove --sync "$to_x" "$to_y"
    # The manager moves the frame while the button is held; until it has, the pointer moves on
    # the spot again (the manager starts a drag on motion after the press).
    dragged() {
      frame_is "$1" $((x + $2)) $((y + $3)) && return
      xdotool mousemove --sync $((to_x + 1)) "$to_y" mousemove --sync "$to_x" "$to_y"
      return 1
    }
    poll 5 dragged "$@" || {
      xdotool mouseup 1
      fail "window $1 did not follow its title bar"
    }
    xdotool mouseup 1
  else
    xdotool windowmove "$1" $((x + $2)) $((y + $3))
  fi
  frame_at "$1" $((x + $2)) $((y + $3))
}

start_program "$program"
wait_window shapes "$shapes_title" "the shape manager"
show_images
move_window "$main" 37 23
move_window "$images" 41 29
move_window "$shapes" -43 31
screenshot moved

if under_window_manager; then
  # Caption buttons: asked for with the window flags (the Motif hints' functions: 8 minimise,
  # 16 maximise, 32 close) and what the manager allows. openbox keeps minimise and close on
  # every window whatever the hints ask; it takes maximise and resizing from fixed-size windows.
  # functions WINDOW: the functions the window asks for, as a number.
  functions() {
    local hints
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS)
    IFS=', ' read -r _ functions _ <<<"${hints#*= }"
    echo $((functions))
  }
  # buttons WINDOW WHAT MINIMISE MAXIMISE CLOSE RESIZABLE (1 or 0 each)
  buttons() {
    local f actions
    f=$(functions "$1")
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    (((f >> 3 & 1) == $3 && (f >> 4 & 1) == $4 && (f >> 5 & 1) == $5)) ||
      fail "$2 asks for the functions $f"
    has_action() { [[ $actions == *"_NET_WM_ACTION_$1"* ]]; }
    if (($4)); then has_action MAXIMIZE_HORZ && has_action MAXIMIZE_VERT; else
      ! has_action MAXIMIZE_; fi || fail "$2: maximise is not as designed: $actions"
    if (($6)); then has_action RESIZE; else ! has_action RESIZE; fi ||
      fail "$2: resizing is not as designed: $actions"
    if (($5)); then has_action CLOSE || fail "$2 cannot be closed: $actions"; fi
    if (($3)); then has_action MINIMIZE || fail "$2 cannot be minimised: $actions"; fi
  }
  buttons "$main" "the main window" 1 0 1 0
  buttons "$images" "the image window" 1 1 1 1
  buttons "$shapes" "the shape manager" 1 0 1 0
  # The application icon in the caption: the three lasting windows carry it, dialogs do not
  # (openbox gives a window without an icon its own).
  icon() { xprop -notype -id "$1" 32c _NET_WM_ICON | sed 's/^[^=]*= *//'; }
  app_icon=$(icon "$main")
  [[ $app_icon == "16, 16, "* ]] || fail "the main window shows no 16 x 16 icon: $app_icon"
  has_icon() { [[ $(icon "$1") == "$app_icon" ]]; }
  for w in "$images" "$shapes"; do has_icon "$w" || fail "window $w shows no application icon"; done

  menu f n  # "新規作成(&N)"
  wait_window dialog '^SizeSet$' "the size dialog"
  poll 5 framed "$dialog" || fail "the size dialog got no frame"
  buttons "$dialog" "the size dialog" 0 0 1 0
  ! has_icon "$dialog" || fail "the size dialog shows the application icon"
  screenshot size-dialog
  focus "$dialog"
  keys Return  # "決定" with the preset "320x320"
  window_gone 5 '^SizeSet$' || fail "the size dialog did not close"
  # A shape, so that the exit dialog's "実行" would open a save dialog.
  tool_button 114
  image_click 20 20
  image_click 80 60
  tool_button 134

  # The exit dialog asks for no caption button; closed by the manager it acts as "キャンセル":
  # no save dialog opens, the record is written and the program ends.
  menu f x
  wait_window dialog '^saveinfo$' "the exit dialog"
  poll 5 framed "$dialog" || fail "the exit dialog got no frame"
  buttons "$dialog" "the exit dialog" 0 0 0 0
  [[ $(xprop -id "$dialog" WM_TRANSIENT_FOR) == *"# $(printf '0x%x' "$main")" ]] ||
    fail "the exit dialog is not a dialog of the main window: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
  # openbox keeps minimise on a dialog too, but minimises a dialog with the window it belongs
  # to, and brings both back together: the modal dialog is never left hidden on its own.
  window_state() { xprop -id "$1" WM_STATE | grep -q "window state: $2"; }
  xdotool windowminimize "$dialog"
  poll 5 window_state "$main" Iconic || fail "the main window stayed when its exit dialog hid"
  xdotool windowactivate "$main"
  poll 5 window_state "$dialog" Normal || fail "the exit dialog did not come back with the main window"
  ! has_icon "$dialog" || fail "the exit dialog shows the application icon"
  screenshot exit-dialog
  focus "$dialog"
  keys alt+F4
  wait_program_end 10
else
  quit
fi
record_is 123 187 429 141 331 657 "the record after the moves"

start_program "$program"
wait_window shapes "$shapes_title" "the shape manager"
show_images
frame_at "$main" 187 123
frame_at "$images" 141 429
frame_at "$shapes" 657 331
quit
record_is 123 187 429 141 331 657 "the record of the moved windows after a cycle"

# --- A title bar off the screen --------------------------------------------------------------

# The main window crept above the top, the shape manager lies right of the 1280-pixel screen.
write_record -500 199 400 100 300 5000
start_program "$program"
wait_window shapes "$shapes_title" "the shape manager"
frame_at "$main" 199 0
frame_origin "$shapes"
((frame_x + 40 <= 1280 && frame_y == 300)) ||
  fail "the shape manager's title bar is not on the screen: its frame is at $frame_x,$frame_y"
quit
shapes_left=$frame_x
record_is 0 199 400 100 300 "$shapes_left" "the record of the windows moved onto the screen"

# --- Scale factor 2: the record is in logical pixels, like the windows' sizes ----------------

# frame_area WINDOW: sets frame_x, frame_y, frame_w, frame_h to the screen area of its frame.
frame_area() {
  local left=0 right=0 top=0 bottom=0 extents
  frame_origin "$1"
  if under_window_manager; then
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  fi
  read -r frame_w frame_h < <("$probe" size "$1")
  frame_w=$((frame_w + left + right))
  frame_h=$((frame_h + top + bottom))
}
# apart WINDOW WINDOW WHAT: the two frames share no pixel.
apart() {
  local ax ay aw ah
  frame_area "$1"
  ax=$frame_x ay=$frame_y aw=$frame_w ah=$frame_h
  frame_area "$2"
  ((ax + aw <= frame_x || frame_x + frame_w <= ax || ay + ah <= frame_y || frame_y + frame_h <= ay)) ||
    fail "$3 overlap: ${aw}x$ah+$ax+$ay and ${frame_w}x$frame_h+$frame_x+$frame_y"
}

# No record: the designed places, which at scale 2 lie twice as far from the screen's corner as
# the windows are twice as large, so that none covers another, as at scale 1.
rm "$record"
program_env=(QT_SCALE_FACTOR=2)
start_program "$program"
program_env=()
wait_window shapes "$shapes_title" "the shape manager"
show_images
frame_at "$main" 400 214
frame_at "$images" 398 374
frame_at "$shapes" 1072 374
apart "$main" "$images" "the main window and the image window"
apart "$main" "$shapes" "the main window and the shape manager"
apart "$images" "$shapes" "the image window and the shape manager"
screenshot scaled
quit
record_is 107 200 187 199 187 536 "the record after a cycle at scale factor 2"

# A record written at scale 1, read at scale 2: the same logical places.
write_record 100 150 200 100 150 400
program_env=(QT_SCALE_FACTOR=2)
start_program "$program"
program_env=()
wait_window shapes "$shapes_title" "the shape manager"
frame_at "$main" 300 200
frame_at "$shapes" 800 300
quit
record_is 100 150 200 100 150 400 "the record of a cycle at scale factor 2"

echo "PASS: the windows keep their places, move onto the screen and keep their caption buttons"

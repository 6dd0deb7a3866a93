#!/usr/bin/env bash
# End to end: on a screen with a scale factor the pointer lays nodes on the canvas pixel shown
# under it. At each of the scale factors 1, 1.25, 1.5, 1.75, 2 and 3 the program opens a drawing
# of one-pixel lines on every second row and every second column; a screenshot tells which
# canvas row and column each device pixel shows. Then clicks on given device pixels (every
# device row and column of three canvas pixels, their edges included), a drag in add mode and a
# drag of an anchor in edit mode lay and move nodes, and the saved drawing must hold exactly the
# canvas pixels the screenshot showed at those device pixels.
#
# Usage: scaled_pointer_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# Room for the windows at scale 3.
e2e_screen=2560x1600x24
e2e_begin awk

# The drawing: on a 200 x 200 canvas, lines at rows 20, 22, ..., 58 across columns 100 to 139
# and lines at columns 20, 22, ..., 58 down rows 100 to 139; 40 shapes of two corners each.
corner() { srn_node "$1" "$2" "$1" "$2" "$1" "$2" 3 1; }
{
  srn_header 200 200 39
  for _ in $(seq 40); do le32 2 0; done
  for at in $(seq 20 2 58); do corner 100 "$at"; corner 140 "$at"; done
  for at in $(seq 20 2 58); do corner "$at" 100; corner "$at" 140; done
} >"$work/lines.srn"

# The windows, in logical pixels: the main window in the corner, the image window below it, the
# shape manager to the right.
mkdir -p "$work/bin"
cp "$program" "$work/bin/sorine"
le32 0 0 80 0 0 340 >"$work/bin/bezies0.cfg"

# scaled EXPR: EXPR (in terms of $scale) as a whole number, rounded to nearest.
scaled() { awk -v s="$scale" "BEGIN { printf \"%d\", ($1) + 0.5 }"; }

# shown_pixels SHOT X Y W H: the canvas pixels that the device pixels of a one-pixel-wide or
# one-pixel-high strip of the screenshot show, as "DEVICE CANVAS" lines (DEVICE absolute), read
# from the lines: the first run of non-white pixels is canvas pixel 20, and each run after it,
# white or not, the next canvas pixel, up to the last line at 58.
shown_pixels() {
  local along=$3
  (($4 > 1)) && along=$2
  "$grab" pixels "$@" | awk -v start="$along" '
    {
      ink = ($0 !~ /#FFFFFF/)
      if (canvas == "" && !ink) { i++; next }
      if (canvas == "") canvas = 20
      else if (ink != last) canvas++
      last = ink
      if (canvas > 58) exit
      print start + i, canvas
      i++
    }'
}

# first_device N / last_device N (in a map file): the first and last device pixel showing N.
first_device() { awk -v c="$2" '$2 == c { print $1; exit }' "$1"; }
last_device() { awk -v c="$2" '$2 == c { d = $1 } END { print d }' "$1"; }
canvas_at() { awk -v d="$2" '$1 == d { print $2 }' "$1"; }

# press_at X Y / release: the pointer at device pixel (X, Y) of the screen.
press_at() { xdotool mousemove --sync "$1" "$2" mousedown 1; }
move_to() { xdotool mousemove --sync "$1" "$2"; }
release() { xdotool mouseup 1; }

for scale in 1 1.25 1.5 1.75 2 3; do
  program_env=("QT_SCALE_FACTOR=$scale")
  start_program "$program" "$work/lines.srn"
  wait_window images "$images_title" "the image window at scale $scale"
  client_origin "$images"
  # Image1 starts about 2 logical pixels inside the image window; the strips cross the lines
  # at canvas column and row 120, from canvas pixel 10 to 70.
  inset=$(scaled "2 * s")
  strip_x=$((client_x + inset + $(scaled "120 * s")))
  strip_y=$((client_y + inset + $(scaled "120 * s")))
  from_x=$((client_x + inset + $(scaled "10 * s")))
  from_y=$((client_y + inset + $(scaled "10 * s")))
  length=$(scaled "60 * s")
  # The image window alone, whose pixel (0, 0) is the screen's (client_x, client_y).
  rows_shown() {
    "$grab" grab "$work/lines.ppm" "$images"
    shown_pixels "$work/lines.ppm" $((strip_x - client_x)) $((from_y - client_y)) 1 "$length" |
      awk -v y="$client_y" '{ print $1 + y, $2 }' >"$work/rows"
    shown_pixels "$work/lines.ppm" $((from_x - client_x)) $((strip_y - client_y)) "$length" 1 |
      awk -v x="$client_x" '{ print $1 + x, $2 }' >"$work/columns"
    [[ $(canvas_at "$work/rows" "$(last_device "$work/rows" 58)") == 58 &&
      $(canvas_at "$work/columns" "$(last_device "$work/columns" 58)") == 58 ]]
  }
  poll 5 rows_shown || fail "the lines do not show at scale $scale"
  # Each canvas pixel takes ceil or floor of the scale's device pixels.
  awk -v s="$scale" '{ n[$2]++ } END {
      for (c in n) if (n[c] < int(s) || n[c] > int(s) + 1 || (s == int(s) && n[c] != s)) exit 1 }' \
    "$work/rows" || fail "at scale $scale the canvas rows do not take $scale device rows each"

  # Add mode: the tool button 20 x 20 at left 114, top 4 of the client area under the menu bar.
  read -r _ main_height < <("$probe" size "$main")
  xdotool mousemove --sync --window "$main" "$(scaled "124 * s")" \
    $((main_height - $(scaled "12 * s"))) click 1

  expected=$work/expected-$scale
  : >"$expected"
  # Clicks on every device row of canvas rows 38 to 40 in the last device column of canvas
  # column 45, then on every device column of canvas columns 38 to 40 in the last device row of
  # canvas row 45: each lays a corner at the pixel shown there.
  x=$(last_device "$work/columns" 45)
  while read -r row canvas; do
    press_at "$x" "$row"
    release
    corner 45 "$canvas" >>"$expected"
  done < <(awk '$2 >= 38 && $2 <= 40' "$work/rows")
  y=$(last_device "$work/rows" 45)
  while read -r column canvas; do
    press_at "$column" "$y"
    release
    corner "$canvas" 45 >>"$expected"
  done < <(awk '$2 >= 38 && $2 <= 40' "$work/columns")
  # A drag from the first device column and last device row of canvas pixel (30, 31) to the last
  # column and first row of (50, 52): anchor at the press, outgoing handle at the release.
  press_at "$(first_device "$work/columns" 30)" "$(last_device "$work/rows" 31)"
  move_to "$(first_device "$work/columns" 40)" "$(first_device "$work/rows" 40)"
  move_to "$(last_device "$work/columns" 50)" "$(first_device "$work/rows" 52)"
  release
  menu e o  # "形状を追加(&O)": the curve is stored and selected, the editor in edit mode

  # Edit mode: that anchor dragged to the last device column and row of canvas pixel (26, 27);
  # its handles go with it.
  press_at "$(last_device "$work/columns" 30)" "$(first_device "$work/rows" 31)"
  move_to "$(first_device "$work/columns" 28)" "$(first_device "$work/rows" 29)"
  move_to "$(last_device "$work/columns" 26)" "$(last_device "$work/rows" 27)"
  release
  srn_node 26 27 $((10 - 4)) $((10 - 4)) $((50 - 4)) $((52 - 4)) 0 0 >>"$expected"
  [[ -n ${SORINE_E2E_SHOTS:-} ]] && screenshot "laid-$scale"

  menu f s  # "保存(&S)"
  answer_file_dialog '^曲線データの保存$' "$work/saved-$scale.srn"
  poll 5 test -s "$work/saved-$scale.srn" || fail "no drawing was saved at scale $scale"
  quit_with Escape
  wait_program_end 10

  # The new shape's nodes end the file.
  tail -c "$(stat -c %s "$expected")" "$work/saved-$scale.srn" >"$work/laid-$scale"
  same_bytes "$work/laid-$scale" "$expected" "the nodes laid at scale $scale"
done

echo "PASS: at every scale factor the pointer lays nodes on the canvas pixel shown under it"

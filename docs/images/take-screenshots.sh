#!/usr/bin/env bash
# Takes the README tour's screenshots with the real program on a private X server under openbox:
# drawing.png, a second curve being laid over a stored one, reshaping.png, a handle of a smooth
# node being dragged, and zoomed.png, the same at 300 %. Each is cropped to the three windows.
#
# Usage: docs/images/take-screenshots.sh PROGRAM   (e.g. build/sorine)
set -euo pipefail
program=$(realpath "$1")
images_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export SORINE_E2E_WM=openbox LC_ALL=C.UTF-8
# shellcheck source=../../tests/e2e/lib.sh
source "$images_dir/../../tests/e2e/lib.sh"
e2e_begin convert import xprop

start_program "$program"
wait_window shapes '^形状管理$' "the shape manager"
new_canvas Return  # "決定" with the preset "320x320"

# lay X Y DX DY: one node, pressed at (X, Y) and dragged by (DX, DY) in small steps.
lay() {
  image_press "$1" "$2"
  for step in 1 2 3 4; do image_move $(($1 + $3 * step / 4)) $(($2 + $4 * step / 4)); done
}

# frame WINDOW: "LEFT TOP RIGHT BOTTOM" of the window with its frame, on the screen.
frame() {
  local left top right bottom W H
  IFS=', ' read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/^[^=]*= *//')"
  client_origin "$1"
  read -r W H < <("$probe" size "$1")
  echo $((client_x - left)) $((client_y - top)) $((client_x + W + right)) $((client_y + H + bottom))
}

# shot NAME: the three windows as the screen shows them, on a light background in place of the
# bare screen around them, as docs/images/NAME.png.
shot() {
  local x0=100000 y0=100000 x1=0 y1=0 l t r b w layers=()
  for w in "$main" "$images" "$shapes"; do
    read -r l t r b <<<"$(frame "$w")"
    ((l < x0)) && x0=$l
    ((t < y0)) && y0=$t
    ((r > x1)) && x1=$r
    ((b > y1)) && y1=$b
    layers+=("(" "$work/full.png" -crop "$((r - l))x$((b - t))+$l+$t" ")" -geometry "+$l+$t"
      -composite)
  done
  sleep 0.5  # the last repaint on the screen
  import -window root "$work/full.png"
  convert -size 1280x1024 xc:'#e4e4e4' "${layers[@]}" \
    -crop "$((x1 - x0 + 16))x$((y1 - y0 + 16))+$((x0 - 8))+$((y0 - 8))" +repage \
    -strip PNG8:"$images_dir/$1.png"
  echo "wrote $images_dir/$1.png"
}

# A first curve, stored as Bezie1.
tool_button 114  # "ベジェ曲線追加"
lay 40 70 50 -30
image_release
lay 160 80 40 40
image_release
lay 280 60 20 -30
image_release
tool_button 134  # "Ok"

# A second one, its third node still being dragged.
tool_button 114
lay 40 270 40 -40
image_release
lay 150 200 40 -30
image_release
lay 270 250 30 -30
shot drawing
image_release
tool_button 134

# Reshaping Bezie2: its middle anchor picked, then its outgoing handle dragged; the incoming one
# swings opposite.
image_click 150 200
lay 190 170 30 -40
shot reshaping
image_release

# Zoomed in to 300 % with Ctrl+wheel over the middle node, which stays under the pointer.
image_origin
xdotool mousemove --sync $((img_x + 150)) $((img_y + 200)) keydown ctrl click 4 click 4 click 4 \
  keyup ctrl
wait_window images '^Images \(300%\)$' "the image window at 300 %"
shot zoomed

quit_with Escape
wait_program_end 10

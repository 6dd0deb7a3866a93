#!/usr/bin/env bash
# End to end: undo and redo from the keyboard in the real windows. A curve of two corners is
# laid and kept; a drag of its first anchor is taken back with Ctrl+Z in the image window and
# brought back with Ctrl+Shift+Z; the shape deleted with the Delete key in the shape list comes
# back with Ctrl+Z there. Each state is read back from the drawing saved with Ctrl+S.
#
# Usage: undo_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin

start_program "$program"
new_canvas Return  # "決定" with the preset "320x320"
image_origin

tool_button 114  # add mode
image_click 60 200
image_click 260 120
tool_button 134  # "Ok": Bezie1, selected, in edit mode

wait_window list '^形状管理$' "the shape manager"

# save_as NAME: Ctrl+S in the shape manager, answered with a new file in the work folder.
save_as() {
  focus "$list"
  keys ctrl+s
  answer_file_dialog '^曲線データの保存$' "$work/$1"
  poll 5 test -s "$work/$1" || fail "no drawing file was written to $1"
}
# drawing_with ANCHOR-X ANCHOR-Y: the saved bytes of the curve with its first corner there.
drawing_with() {
  srn_header 320 320 0
  le32 2 0
  srn_node "$1" "$2" "$1" "$2" "$1" "$2" 3 1
  srn_node 260 120 260 120 260 120 3 1
}

image_press 60 200
image_move 70 210
image_move 80 220
image_release
save_as dragged.srn
drawing_with 80 220 >"$work/expected-dragged.srn"
same_bytes "$work/dragged.srn" "$work/expected-dragged.srn" "the dragged drawing"

focus "$images"
keys ctrl+z
save_as undone.srn
drawing_with 60 200 >"$work/expected-undone.srn"
same_bytes "$work/undone.srn" "$work/expected-undone.srn" "the drawing after the undo"

focus "$images"
keys ctrl+shift+z
save_as redone.srn
same_bytes "$work/redone.srn" "$work/expected-dragged.srn" "the drawing after the redo"

# white_canvas SHOT: Image1 shows nothing but white.
white_canvas() { [[ $(image_colours "$1" 0 0 320 320 | grep -c '#') == 1 ]] && [[ $(image_colours "$1" 0 0 320 320) == *"#FFFFFF"* ]]; }

focus "$list"
keys Delete
poll_screen 5 deleted white_canvas || fail "the deleted shape still shows"
keys ctrl+z
save_as restored.srn
same_bytes "$work/restored.srn" "$work/expected-dragged.srn" "the drawing after undoing the delete"

echo "PASS: a drag undone and redone, and a delete undone, from the keyboard"

#!/usr/bin/env bash
# End to end: a curve laid with the pointer on a 320 x 320 canvas, reshaped by dragging an
# anchor, and saved through the menu and Qt's file dialog. The saved drawing must hold exactly
# the nodes that the presses, drags and releases made.
#
# Usage: draw_and_reshape_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin

start_program "$program"
new_canvas Return  # "決定" with the preset "320x320"
image_origin

# only_colours SHOT X Y W H COLOUR...: that area of Image1 holds exactly these colours.
only_colours() {
  local found
  found=$(image_colours "$1" "$2" "$3" "$4" "$5" | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')
  shift 5
  [[ $found == "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]]
}
# anchor_square SHOT X Y: the solid black square of the picked anchor at (X, Y) shows.
anchor_square() { only_colours "$1" $(($2 - 2)) $(($3 - 2)) 4 4 '#000000'; }

# Add mode; three nodes: a drag, a click (corner) and a drag.
tool_button 114
image_press 60 200
image_move 75 185
image_move 90 170
# While the first node is dragged only its fuchsia markers show: no curve yet.
poll_screen 5 adding only_colours 0 0 320 320 '#FFFFFF' '#FF00FF' ||
  fail "the first node's drag does not show its fuchsia markers alone"
image_release
image_click 160 120
image_press 260 200
image_move 275 215
image_move 290 230
image_release
tool_button 134  # "Ok": the curve becomes Bezie1, selected, and the editor is in edit mode
screenshot committed

# Edit mode: drag the middle anchor from (160, 120) to (170, 140), looking on the way. The
# picked anchor shows as a solid black square wherever the pointer has taken it.
image_press 160 120
image_move 163 126
image_move 166 132
poll_screen 5 reshaping anchor_square 166 132 || fail "the anchor does not follow the drag"
image_move 170 140
image_release
poll_screen 5 reshaped anchor_square 170 140 || fail "the anchor did not end at the release"

menu f s  # "保存(&S)"
answer_file_dialog '^曲線データの保存$' "$work/drawing.srn"
poll 5 test -s "$work/drawing.srn" || fail "no drawing file was written"

{
  srn_header 320 320 0
  le32 3 0  # shape 0: Count 3, Reserved 0
  # A drag node: outgoing handle at the release, incoming handle mirrored through the press.
  srn_node 60 200 30 230 90 170 0 0
  # The clicked corner node, moved by its anchor: both handles stay on the anchor.
  srn_node 170 140 170 140 170 140 3 1
  srn_node 260 200 230 170 290 230 0 0
} >"$work/expected.srn"
same_bytes "$work/drawing.srn" "$work/expected.srn" "the saved drawing"

echo "PASS: the laid and reshaped curve is saved node for node"

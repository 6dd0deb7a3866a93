#!/usr/bin/env bash
# End to end: a shape copied in one running program and pasted in another, through the real X
# clipboard, arrives bit for bit (directory word, kinds, split flags and reserved bytes
# included); a shape deleted with the Delete key leaves the drawing without it. The shape list
# is worked with its keys, and the file commands with theirs (Ctrl+N, Ctrl+S, Ctrl+Q).
#
# Usage: clipboard_test.sh PROGRAM
set -euo pipefail
program=$1

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin

# Two shapes whose every field says where it came from.
shape0() {
  srn_node 10 20 11 21 12 22 1 $((0x03020107))
  srn_node 100 120 90 110 110 130 0 0
  srn_node 200 50 201 51 202 52 2 $((0x0A0B0C01))
}
shape1() {
  srn_node 30 300 30 300 30 300 3 1
  srn_node 300 30 290 40 310 20 0 0
}
{
  srn_header 320 320 1
  le32 3 $((0x12345678)) 2 -5
  shape0
  shape1
} >"$work/two.srn"

# owned PID REGEX: the id of that program's visible window with that title.
owned() { "$probe" owned-window "$1" "$2"; }
has_owned() { owned "$@" >/dev/null; }
# wait_owned VAR PID REGEX WHAT: waits until the window shows and sets VAR to its id.
wait_owned() {
  poll 10 has_owned "$2" "$3" || fail "$4 did not appear"
  printf -v "$1" %s "$(owned "$2" "$3")"
}
# save_with_keys WINDOW PATH: Ctrl+S in that window of a program, answered with PATH.
save_with_keys() {
  focus "$1"
  keys ctrl+s
  answer_file_dialog '^曲線データの保存$' "$2"
  poll 5 test -s "$2" || fail "no drawing file was written to $2"
}
# quit_with_keys PID MAIN: Ctrl+Q in the program's main window, the exit dialog cancelled.
quit_with_keys() {
  local dialog
  app_pid=$1
  focus "$2"
  keys ctrl+q
  wait_window dialog '^saveinfo$' "the exit dialog"
  focus "$dialog"
  keys Escape
  wait_program_end 10
}

# The first program opens the drawing, whose last shape is selected; Up selects the first one
# in the shape list, and Ctrl+C copies it.
start_program "$program" "$work/two.srn"
first=$app_pid
first_main=$main
helper_pid=$first  # ended at the cleanup too, should the test fail
wait_owned first_list "$first" '^形状管理$' "the first program's shape manager"
focus "$first_list"
keys Up ctrl+c

# The second program: a canvas from Ctrl+N, the shape pasted into its list with Ctrl+V and the
# drawing saved with Ctrl+S.
(cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state-2" \
  exec "$work/bin/sorine") >>"$work/app.log" 2>&1 &
app_pid=$!
wait_owned second_main "$app_pid" "$main_title" "the second program's main window"
focus "$second_main"
keys ctrl+n
wait_window dialog '^SizeSet$' "the size dialog"
focus "$dialog"
keys Return  # "決定" with the preset "320x320"
window_gone 5 '^SizeSet$' || fail "the size dialog did not close"
wait_owned second_list "$app_pid" '^形状管理$' "the second program's shape manager"
focus "$second_list"
keys ctrl+v
save_with_keys "$second_list" "$work/pasted.srn"
{
  srn_header 320 320 0
  le32 3 $((0x12345678))
  shape0
} >"$work/expected-pasted.srn"
same_bytes "$work/pasted.srn" "$work/expected-pasted.srn" "the pasted drawing"
quit_with_keys "$app_pid" "$second_main"

# Delete in the first program's list removes the first shape; the second moves up to slot 0.
focus "$first_list"
keys Delete
save_with_keys "$first_list" "$work/deleted.srn"
{
  srn_header 320 320 0
  le32 2 -5
  shape1
} >"$work/expected-deleted.srn"
same_bytes "$work/deleted.srn" "$work/expected-deleted.srn" "the drawing after the delete"
helper_pid=""
quit_with_keys "$first" "$first_main"

echo "PASS: a shape pasted in another program arrives bit for bit, and a delete removes it"

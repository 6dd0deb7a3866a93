#!/usr/bin/env bash
# End to end: the work of a program that did not end through the exit dialog comes back. A
# program draws a scene (a stored curve, one of its anchors moved, and a second curve half laid
# in add mode) and is ended as END says; the next start asks whether to restore the copy, and
# "はい" restores it. "Ok" then commits the curve being laid and "保存(&S)" saves: the file must be
# byte for byte the one a program that was not ended saves after the same scene and "Ok". The
# restored program then ends through the exit dialog, which removes the copy.
#
# END: kill (SIGKILL once the copy holds the last change), term, hup, int (the signal right after the
# last change; the program ends as by that signal, after writing its placement record), display
# (the X server is killed right after the last change), decline (SIGKILL, then "いいえ": the copy
# is removed and the editor starts empty), session (the program runs under a session manager; once
# the copy of the last change is written, the manager asks it to save itself for a logout, which
# must write the copy anew, and the session then ends it with SIGKILL).
# END reference makes that reference: the scene in a program that is not ended, "Ok" and its
# save, into REFERENCE-DIR; the ends above compare with it. It is made once for the bare X server
# and once for each window manager, as a ctest fixture the others require.
#
# Usage: recovery_test.sh PROGRAM END REFERENCE-DIR [SESSION-MANAGER]
set -euo pipefail
program=$1
end=$2
reference="$3/reference${SORINE_E2E_WM:+.$SORINE_E2E_WM}.srn"
session_manager=${4:-}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin

question=""
app_title='^ソリネ\[試作版\]$'
copies="$work/state/sorine"

# The last node laid shows as its black square at (X, Y).
black_at() { [[ $(image_colours "$1" $(($2 - 1)) $(($3 - 1)) 3 3) == *"#000000"* ]]; }

scene() {
  new_canvas Return  # 320 x 320
  image_origin
  tool_button 114  # add mode: a corner, a drag, a corner; "Ok" stores them as Bezie1
  image_click 40 40
  image_press 80 100
  image_move 100 120
  image_release
  image_click 150 60
  tool_button 134
  image_press 150 60  # edit mode: the last anchor moved
  image_move 160 80
  image_release
  tool_button 114  # add mode again: a corner and a drag, not committed
  image_click 200 200
  image_press 250 220
  image_move 270 250
  image_release
  poll_screen 5 laid black_at 250 220 || fail "the last node laid does not show"
}

# commit_and_save FILE: "Ok", then "保存(&S)" into FILE.
commit_and_save() {
  tool_button 134
  menu f s
  answer_file_dialog '^曲線データの保存$' "$1"
  poll 5 test -s "$1" || fail "no drawing file was written"
}

# quit_normally: "終了(&X)" and "キャンセル"; the program ends with status 0.
quit_normally() {
  quit_with Escape
  wait_program_end 10
}

copy_kept() { compgen -G "$copies/copy-*.state" >/dev/null; }
# side_int FILE OFFSET: the little-endian int32 at OFFSET of a side file.
side_int() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
# last_change_kept: the copy on disk holds the scene's last change, as its side file shows: one
# stored shape (Shapes, at byte 12), add mode (Mode, at 24) and two nodes laid (BCount, at 56).
# Earlier states of the scene differ in one of them.
last_change_kept() {
  local state
  state=$(compgen -G "$copies/copy-*.state") || return 1
  [[ $(side_int "$state" 12) == 1 && $(side_int "$state" 24) == 1 && $(side_int "$state" 56) == 2 ]]
}
no_copy() { ! compgen -G "$copies/*" >/dev/null; }

if [[ $end == reference ]]; then
  rm -f "$reference"
  start_program "$program"
  scene
  commit_and_save "$work/reference.srn"
  quit_normally
  no_copy || fail "a normal end left a recovery copy: $(ls "$copies")"
  mkdir -p "$(dirname "$reference")"
  cp "$work/reference.srn" "$reference"
  echo "PASS: the reference drawing of the scene is saved, and a normal end keeps no copy"
  exit 0
fi
[[ -s $reference ]] || fail "no reference drawing $reference: e2e.recovery.reference makes it"

# The scene again, ended as END says.
if [[ $end == session ]]; then
  "$session_manager" "$work/session-address" >"$work/session.log" 2>&1 &
  helper_pid=$!
  poll 5 test -s "$work/session-address" || fail "the session manager did not start"
  program_env=("SESSION_MANAGER=$(cat "$work/session-address")")
fi
start_program "$program"
if [[ $end == session ]]; then
  poll 5 grep -q '^registered' "$work/session.log" ||
    fail "the program did not join the session: $(cat "$work/session.log")"
fi
scene
rm -f "$work/bin/bezies0.cfg"
expected_status=""
case $end in
  kill | decline)
    poll 5 last_change_kept || fail "the copy did not take the last change"
    kill -KILL "$app_pid"
    expected_status=137
    ;;
  term) kill -TERM "$app_pid"; expected_status=143 ;;
  hup) kill -HUP "$app_pid"; expected_status=129 ;;
  int) kill -INT "$app_pid"; expected_status=130 ;;
  session)
    poll 5 last_change_kept || fail "the copy did not take the last change"
    before=$(stat -c %i "$copies"/copy-*.state)
    kill -USR1 "$helper_pid"
    poll 10 grep -q '^save-yourself-done 1$' "$work/session.log" ||
      fail "the program did not save itself: $(cat "$work/session.log")"
    # A copy is written to a new file that then takes the name, so a new copy has a new inode.
    # (The drawing beside it is written only when it changed; the state is written every time.)
    [[ $(stat -c %i "$copies"/copy-*.state) != "$before" ]] ||
      fail "the save request did not write the copy anew"
    kill -KILL "$app_pid"
    expected_status=137
    kill "$helper_pid"
    wait "$helper_pid" 2>/dev/null || true
    helper_pid=""
    program_env=()
    ;;
  display)
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    ;;
  *) fail "unknown end $end" ;;
esac
poll 10 program_ended || fail "the program did not end"
status=0
wait "$app_pid" || status=$?
app_pid=""
if [[ -n $expected_status ]]; then
  ((status == expected_status)) || fail "the program ended with status $status, not $expected_status"
fi
case $end in
  term | hup | int)
    test -s "$work/bin/bezies0.cfg" || fail "the placement record was not written on SIG${end^^}"
    ;;
esac
copy_kept || fail "no recovery copy was kept"

if [[ $end == display ]]; then
  if [[ -n $wm_pid ]]; then  # the window manager has lost the display too
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
  fi
  start_display "${SORINE_E2E_WM:-}"
fi

# The next start offers the copy once the windows are up.
start_program "$program"
wait_window question "$app_title" "the question whether to restore the copy" 10
focus "$question"
if [[ $end == decline ]]; then
  keys Escape  # "いいえ"
  window_gone 5 "$app_title" || fail "the question did not close"
  poll 5 no_copy || fail "declining did not remove the copy: $(ls "$copies")"
  lacks_window "$images_title" || fail "the image window shows after declining"
  quit_normally
  echo "PASS: a declined copy is removed and the editor starts empty"
  exit 0
fi
keys Return  # "はい"
window_gone 5 "$app_title" || fail "the question did not close"
wait_window images "$images_title" "the image window of the restored drawing"
commit_and_save "$work/restored.srn"
same_bytes "$work/restored.srn" "$reference" "the restored drawing, saved"
quit_normally
no_copy || fail "the end through the exit dialog left the copy: $(ls "$copies")"

echo "PASS: after the end by $end the restored drawing saves byte for byte as the reference"

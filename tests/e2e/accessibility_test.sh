#!/usr/bin/env bash
# End to end: what a screen reader learns of the windows, read from outside the program through
# AT-SPI, the accessibility bus of Linux desktops. Every control has a name a person would
# speak: the tool buttons their hints, also Ok and No, whose captions stay as they are; the mode
# buttons are radio buttons (the one down checked), not check boxes; the canvas has a name and a
# description; the shape list is named; the node selector is named by its label and holds the
# number it shows as its value; the read-outs are named by what they show and labelled by their
# captions, which they do not repeat; the shape list's greyed-out "名称変更" says why; the size
# dialog's edit boxes are named by their labels; and the windows are windows. The program runs at
# scale factor 2, and
# the pointer read-out over the canvas names the canvas pixel under the pointer's device pixel,
# there and at 1.25, 1.5, 1.75 and 3.
#
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail
program=$1

# A session bus of its own, on which the accessibility bus is found, and a runtime directory of
# its own, where the accessibility bus puts its socket: two of these tests may run at once.
if [[ -z ${SORINE_E2E_SESSION_BUS:-} ]]; then
  command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/sorine-e2e-runtime.XXXXXX")
  status=0
  XDG_RUNTIME_DIR=$runtime SORINE_E2E_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@" \
    2> >(grep -v 'fd limit' >&2) || status=$?
  rm -rf "$runtime"
  exit "$status"
fi

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin dbus-send
# Debian's own Python, where python3-pyatspi installs.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
tree_script=$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py

# The accessibility bus starts on demand; the program looks for it as it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || fail "the accessibility bus did not start"

# tree: the program's accessible objects as $work/tree, one "ROLE | NAME | DESCRIPTION | STATES |
# LABELLED BY | TEXT" line each (see accessible_tree.py).
tree() { "$python" "$tree_script" sorine >"$work/tree" 2>"$work/tree.log"; }
# shows REGEX...: each extended regular expression matches a line of the tree.
shows() {
  local pattern
  for pattern; do grep -qE -- "$pattern" "$work/tree" || return 1; done
}
# expect WHAT REGEX...: the tree shows them all, else the test fails with the tree.
expect() {
  local what=$1
  shift
  tree || fail "no tree of the program: $(cat "$work/tree.log")"
  shows "$@" && return
  local pattern
  for pattern; do grep -qE -- "$pattern" "$work/tree" || echo "missing: $pattern"; done
  sed 's/^/  tree: /' "$work/tree"
  fail "$what is not as a screen reader should learn it"
}
# read_out_says X Y COLUMN ROW: with the pointer moved to device pixel (X, Y) of the image
# window, the read-outs labelled "X=" and "Y=" say COLUMN and ROW. Tried again for up to 10
# seconds, pointer move included: a window manager may still be placing the window.
pointer_reads() {
  # Through a neighbour: a pointer already there (the window placed under it) would not move.
  xdotool mousemove --sync --window "$images" $(($1 + 1)) "$2" \
    mousemove --sync --window "$images" "$1" "$2"
  tree && shows "^ *label \| $3 \| [^|]* \| [^|]* \| X= \|" "^ *label \| $4 \| [^|]* \| [^|]* \| Y= \|"
}
read_out_says() {
  local until=$((SECONDS + 10))
  until pointer_reads "$@"; do
    ((SECONDS < until)) ||
      fail "the read-out does not say $3, $4: $(grep -E '\| [XY]= \|' "$work/tree" | tr '\n' ' ')"
    sleep 0.2
  done
}
# named_controls: every control that shows has a name, or a label that names it.
named_controls() {
  local unnamed
  unnamed=$(awk -F' [|] ' '
    { sub(/^ */, "", $1) }
    $4 ~ /(^|,)showing(,|$)/ && $1 ~ /^(push button|radio button|check box|toggle button|text|combo box|list|canvas|label|frame|dialog|menu item|spin button)$/ && $2 == "" && $5 == ""
  ' "$work/tree")
  [[ -z $unnamed ]] || {
    sed 's/^/  tree: /' "$work/tree"
    fail "controls without a name: $unnamed"
  }
}

program_env=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR=2)
start_program "$program"
new_canvas Return  # "決定" with the preset "320x320"
# The pointer on the second device pixel of canvas pixel (45, 37), whose device pixels are 2 x 2
# from the image's corner 4 device pixels (2 logical) inside the image window.
read_out_says $((4 + 2 * 45 + 1)) $((4 + 2 * 37 + 1)) 45 37

expect "the main window" \
  '^  frame \| ソリネ\[試作版\] Ver0\.1 \|' \
  '^ *push button \| 新規作成・サイズ変更 \|' \
  '^ *push button \| 開く \|' \
  '^ *push button \| 保存する \|' \
  '^ *push button \| Bitmap形式エクスポート \|' \
  '^ *radio button \| 選択・編集モード \| [^|]* \| checked,' \
  '^ *radio button \| ベジェ曲線追加 \| [^|]* \| enabled,' \
  '^ *push button \| 追加決定 \|' \
  '^ *push button \| 追加キャンセル \|'
expect "the image window" \
  '^  frame \| Images \|' \
  '^ *canvas \| キャンバス \| 曲線を描く画像です。押した所に点を置き、ドラッグで曲線の向きを決めます。 \|'
expect "the shape manager" \
  '^  frame \| 形状管理 \|' \
  '^ *list \| 形状一覧 \|' \
  '^ *combo box \| 選択ポイント \| [^|]* \| [^|]* \| 選択ポイント \|' \
  '^ *text \| 選択ポイント \| [^|]* \| [^|]* \| [^|]* \| 0$' \
  '^ *label \| ポイント数 \| [^|]* \| [^|]* \|  \|' \
  '^ *label \|  \| [^|]* \| [^|]* \| ポイント数 \|' \
  '^ *label \| 選択ポイント \| [^|]* \| [^|]* \|  \|' \
  '^ *label \| 0 \| [^|]* \| [^|]* \| 選択ポイント \|' \
  '^ *label \| X= \| [^|]* \| [^|]* \|  \|' \
  '^ *label \| 45 \| [^|]* \| [^|]* \| X= \|' \
  '^ *label \| Y= \| [^|]* \| [^|]* \|  \|' \
  '^ *label \| 37 \| [^|]* \| [^|]* \| Y= \|'
! grep -E '^ *[a-z ]+ \| (ポイント数|選択ポイント|X=|Y=) ?[^ |]' "$work/tree" ||
  fail "a read-out repeats its caption"
! grep -E '^ *push button \| (Ok|No) \|' "$work/tree" || fail "Ok or No is named by its caption"
! grep -E '^ *check box \|' "$work/tree" || fail "a control shows as a check box"
! grep -E '^  [a-z]' "$work/tree" | grep -vE '^  (frame|dialog) \|' ||
  fail "a window shows as something else than a window"
named_controls

# The shape list's context menu, which a screen reader learns of as it shows (a popup is no child
# of the windows): "名称変更" is greyed out and says why.
"$python" "$(dirname "${BASH_SOURCE[0]}")/accessible_popup.py" sorine 10 >"$work/popup" \
  2>"$work/popup.log" &
listener=$!
poll 10 grep -q listening "$work/popup" || fail "no listener for popup menus"
xdotool mousemove --sync --window "$(window '^形状管理$')" 30 30 click 3
wait "$listener" || fail "the shape list's menu did not show to a screen reader: $(cat "$work/popup.log")"
rename=$(grep -E '^ *menu item \| 名称変更 \| 形状の名前は変えられません。[^|]+ \| ' "$work/popup") ||
  fail "名称変更 has no description: $(cat "$work/popup")"
[[ $(awk -F' [|] ' '{print $4}' <<<"$rename") != *enabled* ]] || fail "名称変更 is not greyed out"
keys Escape
menu_closes 5 || fail "the shape list's menu did not close"

# The edit menu's items, as a screen reader finds them in the menu bar: undo names the step it
# would take back (the new canvas), and redo, with nothing to bring back, is greyed out.
tree || fail "no tree of the program: $(cat "$work/tree.log")"
undo=$(grep -E '^ *menu item \| 元に戻す\(U\): 新規作成・サイズ変更 \|' "$work/tree") ||
  fail "undo does not name its step: $(grep 'menu item' "$work/tree")"
[[ $(awk -F' [|] ' '{print $4}' <<<"$undo") == *enabled* ]] || fail "undo is greyed out"
redo=$(grep -E '^ *menu item \| やり直し\(R\) \|' "$work/tree") ||
  fail "the edit menu has no redo item: $(grep 'menu item' "$work/tree")"
[[ $(awk -F' [|] ' '{print $4}' <<<"$redo") != *enabled* ]] || fail "redo is not greyed out"

menu f n  # "新規作成(&N)"
wait_window dialog '^SizeSet$' "the size dialog"
expect "the size dialog" \
  '^  dialog \| SizeSet \|' \
  '^ *text \| [^|]* \| [^|]* \| [^|]* \| Width: \|' \
  '^ *text \| [^|]* \| [^|]* \| [^|]* \| Height: \|' \
  '^ *radio button \| 320x320 \|' \
  '^ *push button \| 決定 \|'
named_controls
focus "$dialog"
keys Escape
window_gone 5 '^SizeSet$' || fail "the size dialog did not close"

menu f x  # "終了(&X)": the exit dialog
wait_window dialog '^saveinfo$' "the exit dialog"
expect "the exit dialog" \
  '^  dialog \| saveinfo \|' \
  '^ *label \| 終了する前にデータを保存しますか？ \|' \
  '^ *radio button \| ソリネ形式データーを保存 \| [^|]* \| checked,' \
  '^ *push button \| 実行 \|'
named_controls
focus "$dialog"
keys Escape
wait_program_end 10

# The read-out at the other scale factors, on the device pixels either side of a canvas pixel's
# edge: canvas pixel c starts at device pixel inset + ceil(c * scale) of the image window, the
# rule that e2e.scaled_pointer checks against the screen.
for scale in 1.25 1.5 1.75 3; do
  program_env=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "QT_SCALE_FACTOR=$scale")
  start_program "$program"
  new_canvas Return
  # first C: the image window's first device pixel showing canvas pixel C.
  first() { awk -v s="$scale" -v c="$1" 'BEGIN {
      inset = int(2 * s + 0.5); v = c * s; f = int(v); if (f < v) f++; print inset + f }'; }
  read_out_says $(($(first 45) - 1)) "$(first 37)" 44 37
  read_out_says "$(first 45)" $(($(first 37) - 1)) 45 36
  menu f x
  wait_window dialog '^saveinfo$' "the exit dialog"
  focus "$dialog"
  keys Escape
  wait_program_end 10
done

echo "PASS: a screen reader learns a spoken name for every control"

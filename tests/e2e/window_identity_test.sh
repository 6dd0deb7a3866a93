#!/usr/bin/env bash
# End to end: what a desktop learns about the running windows. The main window, the image window
# and the shape manager have the WM_CLASS class that the desktop entry's StartupWMClass names, so
# a dock matches them to the launcher, and they carry the application icon at 16, 32, 48, 64,
# 128 and 256 pixels, the large ones drawn at their size rather than the 16-pixel picture
# enlarged.
#
# Usage: window_identity_test.sh PROGRAM DESKTOP-ENTRY
set -euo pipefail
program=$1
entry=$2

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin xprop

wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wm_class ]] || fail "the desktop entry $entry names no StartupWMClass"

start_program "$program"
wait_window shapes '^形状管理$' "the shape manager"
menu v i  # "イメージウインドゥを表示(&I)"
wait_window images "$images_title" "the image window"

# icon_sizes WINDOW: the sizes of the pictures in the window's _NET_WM_ICON, "WxH" each, and
# for each the number of distinct colours it holds ("WxH:N").
icon_sizes() {
  xprop -notype -id "$1" 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' |
    awk 'left == 0 { if (w) printf "%dx%d:%d ", w, h, n; w = $1; getline h; left = w * h;
                     n = 0; delete seen; next }
         { if (!($1 in seen)) { seen[$1] = 1; n++ } left-- }
         END { if (w) printf "%dx%d:%d\n", w, h, n }'
}

for w in "$main" "$images" "$shapes"; do
  class=$(xprop -id "$w" WM_CLASS)
  [[ $class == "WM_CLASS(STRING) = \"sorine\", \"$wm_class\"" ]] ||
    fail "window $w has $class, not the class $wm_class of the desktop entry"

  # The larger sizes follow the 16-pixel picture once the program's event loop runs.
  listed() { sed 's/:[0-9]*//g' <<<"$(icon_sizes "$1")" | xargs -n1 | sort -n | xargs; }
  every_size() { [[ $(listed "$1") == "16x16 32x32 48x48 64x64 128x128 256x256" ]]; }
  poll 5 every_size "$w" || fail "window $w carries its icon at $(listed "$w")"
  sizes=$(icon_sizes "$w")
  echo "window $w: icon sizes and colours: $sizes"
  # The 16-pixel picture holds a few flat colours; drawn at 256 pixels, the edges of its curve
  # are smoothed into many shades, which an enlargement by whole pixels would not have.
  colours_256=$(grep -o '256x256:[0-9]*' <<<"$sizes")
  ((${colours_256#*:} > 40)) || fail "window $w: the 256-pixel icon has only ${colours_256#*:} colours"
done

quit_with Escape
wait_program_end 10
echo "PASS: the windows' class matches the desktop entry and they carry the icon at 16 to 256 px"

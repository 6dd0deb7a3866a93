#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install BUILD --prefix P` does for a
# user, and checks what the desktop finds there: both programs in P/bin, a desktop entry, the
# AppStream metadata and the MIME type that validate, the icon in every size of the icon theme,
# a MIME database that knows drawing files by name and by content, and a thumbnailer whose
# command, run as a file manager runs it, writes a PNG no larger than asked.
#
# Usage: install_test.sh BUILD-DIR DRAWING
set -euo pipefail
build=$1
drawing=$2

for tool in cmake desktop-file-validate appstreamcli update-mime-database gio identify compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

fail() {
  echo "FAIL: $*"
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/sorine-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install failed"
}

id=org.example.Sorine
share=$prefix/share
for program in sorine sorine-export; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not installed in bin"
  "$prefix/bin/$program" --version | grep -q "^$program [0-9]" ||
    fail "the installed $program does not run"
done

# --- The desktop entry: valid, starting the editor on the file, in both languages.
entry=$share/applications/$id.desktop
[[ -f $entry ]] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
# StartupWMClass is the class the windows carry in WM_CLASS (e2e.window_identity checks them).
for line in 'Exec=sorine %f' 'Name=Sorine' 'Name[ja]=ソリネ' "Icon=$id" 'StartupWMClass=sorine' \
  'MimeType=application/x-sorine-drawing;'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
grep -q '^Categories=.*\bGraphics;' "$entry" || fail "the desktop entry is not in Graphics"

# --- The AppStream metadata, alone and with the tree it describes.
metainfo=$share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the metadata does not validate"
appstreamcli validate-tree --no-net "$prefix" || fail "the installed tree does not validate"
# A release entry, for the version the programs report.
version=$("$prefix/bin/sorine" --version | cut -d' ' -f2)
grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" ||
  fail "the metadata has no release entry for version $version"

# --- The icon in every size, drawn square, and as the drawing it is rendered from. From 32
# pixels up it is that drawing rendered at the size, with smoothed edges: many more colours than
# the few of the 16-pixel picture, which an enlargement by whole pixels would keep.
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/$id.png
  [[ $(identify -format '%m %w %h' "$icon") == "PNG $size $size" ]] ||
    fail "the ${size}px icon is missing or not $size x $size"
  colours=$(identify -format '%k' "$icon")
  ((size == 16 || colours > 40)) || fail "the ${size}px icon has only $colours colours"
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
[[ -f $svg ]] || fail "no scalable icon"
command -v rsvg-convert >/dev/null || { echo "SKIP: rsvg-convert is not installed"; exit 77; }
rsvg-convert -w 256 -h 256 "$svg" -o "$work/from-svg.png" || fail "the scalable icon does not render"
[[ $(compare -metric AE "$work/from-svg.png" "$share/icons/hicolor/256x256/apps/$id.png" null: 2>&1) == 0 ]] ||
  fail "the 256px icon is not the scalable icon rendered"

# --- The MIME type: the database built from the package knows a drawing by its extension and,
# without one, by the identifier at its start.
update-mime-database "$share/mime" || fail "update-mime-database failed"
cp "$drawing" "$work/drawing.srn"
cp "$drawing" "$work/no-extension"
printf 'not a drawing' >"$work/text"
type_of() {
  XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$share:/usr/share gio info -a standard::content-type "$1" |
    sed -n 's/^ *standard::content-type: //p'
}
[[ $(type_of "$work/drawing.srn") == application/x-sorine-drawing ]] ||
  fail "drawing.srn is $(type_of "$work/drawing.srn")"
[[ $(type_of "$work/no-extension") == application/x-sorine-drawing ]] ||
  fail "a drawing without extension is $(type_of "$work/no-extension")"
[[ $(type_of "$work/text") != application/x-sorine-drawing ]] || fail "any file is a drawing"

# --- The thumbnailer: its command, with the size, input and output filled in as a file manager
# fills them, run with only the installed programs on the path.
thumbnailer=$share/thumbnailers/sorine.thumbnailer
grep -qx '\[Thumbnailer Entry\]' "$thumbnailer" || fail "no thumbnailer entry"
grep -qx 'MimeType=application/x-sorine-drawing;' "$thumbnailer" ||
  fail "the thumbnailer is not for drawings"
try_exec=$(sed -n 's/^TryExec=//p' "$thumbnailer")
[[ -x $prefix/bin/$try_exec ]] || fail "the thumbnailer's TryExec=$try_exec is not installed"
command=$(sed -n 's/^Exec=//p' "$thumbnailer")
for size in 16 128 1024; do
  out=$work/thumbnail-$size.png
  line=${command//%s/$size}
  line=${line//%i/$work/drawing.srn}
  line=${line//%o/$out}
  # shellcheck disable=SC2086  # the command line splits into words, as the file manager splits it
  env -i PATH="$prefix/bin" $line || fail "the thumbnailer's command failed: $line"
  read -r format w h <<<"$(identify -format '%m %w %h' "$out")"
  [[ $format == PNG ]] || fail "the thumbnail is $format, not PNG"
  ((w <= size && h <= size)) || fail "the thumbnail is $w x $h, larger than $size"
  echo "thumbnail at $size: $w x $h"
done

echo "PASS: installed into a prefix; entry, metadata, MIME type, icons and thumbnailer work"

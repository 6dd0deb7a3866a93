#!/usr/bin/env bash
# Where the window placement record goes. The program run from its build tree (here a copy of
# it, as every end-to-end test runs) keeps the record beside the executable. Installed with
# `cmake --install BUILD --prefix P`, it keeps the record in $XDG_CONFIG_HOME/sorine/ and writes
# nothing under P, and its next start reads it from there.
#
# Usage: placement_test.sh BUILD-DIR
set -euo pipefail
build=$1

# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
e2e_begin cmake

config=$work/config/sorine  # the user's folder, as start_program sets XDG_CONFIG_HOME
prefix=$work/prefix

# run_and_quit: starts the program in $work/bin, moves nothing, quits with "キャンセル".
run_and_quit() {
  start_program "$build/sorine"
  quit_with Escape
  wait_program_end 10
}

# --- From the build tree: beside the executable, nothing in the user's folder.
run_and_quit
[[ $(stat -c %s "$work/bin/bezies0.cfg" 2>/dev/null) == 24 ]] ||
  fail "the program run from its build tree wrote no record beside itself"
[[ ! -e $config ]] || fail "the program run from its build tree wrote into $config"

# --- Installed: $work/bin is the prefix's bin, so the program runs from the prefix.
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install failed"
}
rm -rf "${work:?}/bin"
ln -s "$prefix/bin" "$work/bin"
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$work/prefix-before"

run_and_quit
[[ $(stat -c %s "$config/bezies0.cfg" 2>/dev/null) == 24 ]] ||
  fail "the installed program wrote no record in $config"
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$work/prefix-after"
diff "$work/prefix-before" "$work/prefix-after" || fail "the installed program wrote under its prefix"

# The next start reads it there: a record of its own places the main window.
le32 100 150 400 100 300 700 >"$config/bezies0.cfg"
start_program "$build/sorine"
client_origin "$main"
under_window_manager || ((client_x == 150 && client_y == 100)) ||
  fail "the installed program put its main window at $client_x,$client_y, not at 150,100"
quit_with Escape
wait_program_end 10
le32 100 150 400 100 300 700 >"$work/expected.cfg"
same_bytes "$config/bezies0.cfg" "$work/expected.cfg" "the user's record after a cycle"
[[ ! -e $prefix/bin/bezies0.cfg ]] || fail "the installed program wrote a record into its bin"

echo "PASS: beside the executable from the build tree; in $config when installed, nothing in the prefix"

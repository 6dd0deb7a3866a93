#!/usr/bin/env bash
# The editor's command line: an option that neither Qt nor the editor knows is named before the
# usage, on standard error with status 2, and nothing else is written; control characters in it
# are shown as escapes.
#
# Usage: unknown_option_test.sh PROGRAM
set -uo pipefail
program=$1
usage='使い方: sorine [ファイル.srn]'

failed=0
# case ARGUMENTS... -- EXPECTED-STANDARD-ERROR
check() {
  local arguments=() expected errors status
  while [[ $1 != -- ]]; do arguments+=("$1"); shift; done
  expected=$2
  errors=$("$program" "${arguments[@]}" 2>&1 >/dev/null)
  status=$?
  if [[ $status != 2 || $errors != "$expected" ]]; then
    printf 'FAIL: sorine %q gave status %s and\n%s\ninstead of status 2 and\n%s\n' \
      "${arguments[*]}" "$status" "$errors" "$expected"
    failed=1
  fi
}

check --bogus -- "sorine: 「--bogus」というオプションはありません。
$usage"
check one.srn -x -- "sorine: 「-x」というオプションはありません。
$usage"
check --size=3 one.srn --other -- "sorine: 「--size=3」というオプションはありません。
$usage"
check $'--red\e[31m' -- "sorine: 「--red\\x1b[31m」というオプションはありません。
$usage"
# Two files: no option to name, the usage alone.
check one.srn two.srn -- "$usage"

((failed == 0)) && echo "PASS: an unknown option is named before the usage"
exit "$failed"

#!/usr/bin/env bash
# Checks that no function in src/ has a cyclomatic complexity above 15 (McCabe's count as pmccabe
# gives it, each case of a switch counted) unless the comment right above it says why, in a
# line of its own that starts with "// complexity:", e.g.
#
#   // complexity: one table of the file's fields, each checked in the order the file has them.
#   void parse(...) {
#
# Names every function above the limit without such a line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly kLimit=15

mapfile -t files < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# pmccabe does not know a few C++ words: after `noexcept`, `override`, `final`, an attribute
# (`[[noreturn]]`, `__attribute__((...))`) or `alignas(...)` it loses the file's braces and
# skips its functions.
# Each file is read through a copy without them; the lines stay where they are.
copy=$(mktemp -d "${TMPDIR:-/tmp}/sorine-complexity.XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp -r src "$copy/"
(cd "$copy" && sed -i -E 's/\bnoexcept\b(\([^()]*\))?//g; s/\b(override|final)\b//g; s/\[\[[^]]*\]\]//g;
  s/\balignas\([^()]*\)//g; s/__attribute__\(\([^()]*(\([^()]*\))?[^()]*\)\)//g' "${files[@]}")

# A file pmccabe cannot follow would silently drop its functions from the check.
if ! report=$(cd "$copy" && pmccabe "${files[@]}" 2>"$copy/.errors") || [[ -s $copy/.errors ]]; then
  cat "$copy/.errors" >&2
  echo "error: pmccabe could not read every file; teach this script the construct it stumbled on" >&2
  exit 1
fi

# Whether the comment block right above line `first` of `file` has a "// complexity:" line.
explained() {
  local file=$1 line=$(($2 - 1)) text
  while ((line >= 1)); do
    text=$(sed -n "${line}p" "$file")
    [[ $text =~ ^[[:space:]]*// ]] || return 1
    [[ $text =~ ^[[:space:]]*//\ complexity: ]] && return 0
    line=$((line - 1))
  done
  return 1
}

# Each line: modified count, McCabe count, statements, first line, lines, "file(line): name".
over=()
while IFS=$'\t' read -r _ mccabe _ first _ where; do
  ((mccabe > kLimit)) || continue
  explained "${where%%(*}" "$first" || over+=("$where (complexity $mccabe)")
done <<<"$report"

if ((${#over[@]})); then
  echo "error: functions in src/ above a cyclomatic complexity of $kLimit:" >&2
  printf '  %s\n' "${over[@]}" >&2
  echo "Split each, or say why it stays whole in a \"// complexity: ...\" line right above it." >&2
  exit 1
fi
echo "${#files[@]} files: no function above a cyclomatic complexity of $kLimit without a reason"

#!/usr/bin/env bash
# Checks that every C++ source file (src, tests, bench, fuzz; .h and .cpp) is laid out as the
# repository's .clang-format says. Names each file that is not, with the command that fixes it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if ((${#files[@]} == 0)); then
  echo "error: no source files found under src, tests, bench and fuzz" >&2
  exit 1
fi

# One run for all files: each line it prints for a file starts with "FILE:LINE:COLUMN: ".
if report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "${#files[@]} files formatted as .clang-format says"
  exit 0
fi
mapfile -t drifted < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: (warning|error): .*/\1/p' <<<"$report" |
  sort -u)
if ((${#drifted[@]} == 0)); then
  # clang-format itself failed (no .clang-format, a file it cannot read): show what it said.
  echo "$report" >&2
  echo "error: clang-format failed" >&2
  exit 1
fi
echo "error: not formatted as .clang-format says (${#drifted[@]} of ${#files[@]} files):" >&2
printf '  %s\n' "${drifted[@]}" >&2
echo "Fix them with:  clang-format -i ${drifted[*]}" >&2
exit 1

#!/usr/bin/env bash
# Counts the core's routines that take the whole editor: every function, constructor or lambda
# declared or defined under src/ (but src/ui and src/cli, the windows and the command-line tool)
# with a parameter of type `Editor&` or `const Editor&`. A declaration and its definition count
# once (same file stem, name and parameter types). Lists them, then the totals, split into those
# that may change the editor (a mutable `Editor&`) and those that only read it.
#
# A review aid, not a check: it reads the text, so a signature written in an unusual way may be
# missed. Run from anywhere: scripts/count-editor-routines.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

find src -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'src/ui/*' -not -path 'src/cli/*' |
  sort |
  xargs awk '
    # The parameter types of a list: default values and parameter names dropped.
    function types(list,    n, parts, i, p, out) {
      n = split(list, parts, ",")
      out = ""
      for (i = 1; i <= n; ++i) {
        p = parts[i]
        sub(/=.*/, "", p)
        gsub(/^[ \t]+|[ \t]+$/, "", p)
        if (p ~ /[ &*>][A-Za-z_][A-Za-z0-9_]*$/) sub(/[A-Za-z_][A-Za-z0-9_]*$/, "", p)
        gsub(/[ \t]+/, " ", p)
        gsub(/ $/, "", p)
        out = out (i > 1 ? ", " : "") p
      }
      return out
    }
    # Every parameter list in the text that has an Editor& parameter.
    function scan(text, file, line,    rest, start, before, name, depth, i, c, list, kind, key, stem) {
      rest = text
      while (match(rest, /[A-Za-z_0-9:~\]]+[ \t]*\(/)) {
        before = substr(rest, RSTART, RLENGTH)
        start = RSTART + RLENGTH  # just after "("
        depth = 1
        for (i = start; i <= length(rest) && depth > 0; ++i) {
          c = substr(rest, i, 1)
          if (c == "(") ++depth
          else if (c == ")") --depth
        }
        list = substr(rest, start, i - start - 1)
        if (list ~ /(^|[(, \t])(const[ \t]+)?Editor[ \t]*&[ \t]*[A-Za-z_]/ && list !~ /^[ \t]*[A-Za-z_0-9.]+[ \t]*(,|$)/) {
          name = before
          sub(/[ \t]*\($/, "", name)
          if (name ~ /\]$/) name = "lambda@" line
          sub(/.*::/, "", name)
          kind = "const"
          if (list ~ /(^|[(,])[ \t]*Editor[ \t]*&[ \t]*[A-Za-z_]/) kind = "mutable"
          stem = file
          sub(/\.(h|cpp)$/, "", stem)
          key = stem "::" name "(" types(list) ")"
          if (!(key in seen)) {
            seen[key] = kind
            where[key] = file ":" line
            shown[key] = name "(" types(list) ")"
            order[++count] = key
          }
        }
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
    FNR == 1 { pending = ""; open = 0 }
    {
      text = $0
      sub(/\/\/.*/, "", text)
      if (pending == "") firstLine = FNR
      pending = pending " " text
      open += gsub(/\(/, "(", text) - gsub(/\)/, ")", text)
      if (open <= 0) {
        scan(pending, FILENAME, firstLine)
        pending = ""
        open = 0
      }
    }
    END {
      mutable = 0
      readOnly = 0
      for (i = 1; i <= count; ++i) {
        key = order[i]
        printf "%-8s %-45s %s\n", seen[key], where[key], shown[key]
        if (seen[key] == "mutable") ++mutable
        else ++readOnly
      }
      printf "total %d: %d mutable Editor&, %d const Editor&\n", count, mutable, readOnly
    }
  '

#!/usr/bin/env bash
# The rules on #include lines that the include roots do not hold by
# themselves:
#   - only the terminal's wing includes POSIX headers: the shared floor of
#     the platform and every other wing are built where there is no POSIX;
#   - only the web wing includes emscripten's headers;
#   - a quoted include is written from the include roots, and the compiler's
#     first lookup, beside the including file, finds nothing (a file of
#     src/platform/ that included "terminal/..." would get the wing past the
#     roots);
#   - in src/ itself only the programs (main.cpp, *_main.cpp) include the
#     floors: the rest includes only what stands beside it;
#   - no header of src/ includes itself again through others.
# Prints each line that breaks a rule, and exits 1 when there is one.
#   include_rules.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# POSIX's own headers, beside the C library's: those a terminal's realisation
# reaches for, and the rest of the list that POSIX adds to C.
posix='^(sys|arpa|net|netinet)/|^(aio|cpio|dirent|dlfcn|fcntl|fmtmsg|fnmatch|ftw|glob|grp|iconv|langinfo|libgen|'
posix+='monetary|mqueue|ndbm|netdb|nl_types|poll|pthread|pwd|regex|sched|search|semaphore|spawn|strings|stropts|'
posix+='syslog|tar|termios|trace|ulimit|unistd|utime|utmpx|wordexp|signal)\.h$'

failures=0

# includes FILES...: "file:line:kind:header" for each #include of the files,
# kind being " or <.
includes() {
  [ $# -gt 0 ] || return 0
  grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$@" |
    sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"].*/\1:\2:\3/'
}

# report WHAT: the lines read, under WHAT, when there are any.
report() {
  local found
  found=$(cat)
  if [ -n "$found" ]; then
    printf '%s:\n%s\n' "$1" "$found"
    failures=$((failures + 1))
  fi
}

sources() { find "$@" -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.hpp.in' \) 2>/dev/null | sort; }

mapfile -t beyondTerminal < <(sources src/platform -not -path 'src/platform/terminal/*')
report "a POSIX header outside the terminal's wing" < <(includes "${beyondTerminal[@]}" |
  awk -F: -v pattern="$posix" '$4 ~ pattern {print $1 ":" $2 ": " $4}')

mapfile -t beyondWeb < <(sources src tests bench -not -path 'src/platform/web/*')
report "an emscripten header outside the web wing" < <(includes "${beyondWeb[@]}" |
  awk -F: '$4 ~ /^emscripten([./]|$)/ {print $1 ":" $2 ": " $4}')

mapfile -t all < <(sources src)
report "an include found beside the including file, not through the include roots" < <(includes "${all[@]}" |
  while IFS=: read -r file line kind header; do
    directory=$(dirname "$file")
    if [ "$kind" = '"' ] && { [[ "$header" == *..* ]] || { [ "$directory" != src ] && [ -e "$directory/$header" ]; }; }
    then
      echo "$file:$line: $header"
    fi
  done)

mapfile -t besidePrograms < <(sources src -maxdepth 1 -not -name main.cpp -not -name '*_main.cpp')
report "a floor included in src/ by a file that is not a program" < <(includes "${besidePrograms[@]}" |
  awk -F: '$3 == "\"" && $4 ~ /\// {print $1 ":" $2 ": " $4}')

# Headers are included by their path from src/, so each quoted include of a
# file under src/ is an edge of the graph; a path back to a header already on
# the way is a cycle.
report "an include cycle" < <(includes "${all[@]}" | awk -F: '
  $3 == "\"" { file = $1; sub(/^src\//, "", file); edges[file] = edges[file] " " $4; files[file] = 1 }
  function visit(node,    count, next_, i) {
    if (state[node] == 1) {
      path = node
      for (i = depth; i > 0 && stack[i] != node; i--) path = stack[i] " -> " path
      print node " -> " path
      return 1
    }
    if (state[node] == 2) return 0
    state[node] = 1
    stack[++depth] = node
    count = split(edges[node], next_, " ")
    for (i = 1; i <= count; i++) if (visit(next_[i])) return 1
    state[node] = 2
    depth--
    return 0
  }
  END { for (file in files) if (visit(file)) exit }')

exit $((failures > 0))

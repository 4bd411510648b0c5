#!/usr/bin/env bash
# The rules on #include lines that the include roots do not hold by
# themselves:
#   - only the terminal's wing includes POSIX headers: the shared floor of
#     the platform and every other wing are built where there is no POSIX;
#   - only the web wing includes emscripten's headers;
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

# includes FILES...: "file:line:header" for each #include of the files,
# quotes and angle brackets stripped.
includes() {
  [ $# -gt 0 ] || return 0
  grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$@" |
    sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1:\2/'
}

# forbid WHAT PATTERN FILES...: each include of the files that matches.
forbid() {
  local what=$1 pattern=$2
  shift 2
  local found
  found=$(includes "$@" | awk -F: -v pattern="$pattern" '$3 ~ pattern') || true
  if [ -n "$found" ]; then
    printf '%s:\n%s\n' "$what" "$found"
    failures=$((failures + 1))
  fi
}

sources() { find "$@" -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.hpp.in' \) 2>/dev/null | sort; }

mapfile -t beyondTerminal < <(sources src/platform -not -path 'src/platform/terminal/*')
forbid "a POSIX header outside the terminal's wing" "$posix" "${beyondTerminal[@]}"
mapfile -t beyondWeb < <(sources src tests bench -not -path 'src/platform/web/*')
forbid "an emscripten header outside the web wing" '^emscripten([./]|$)' "${beyondWeb[@]}"

# Headers are included by their path from src/, so each quoted include of a
# file under src/ is an edge of the graph; a path back to a header already on
# the way is a cycle.
mapfile -t all < <(sources src)
cycle=$(includes "${all[@]}" | awk -F: '
  { file = $1; sub(/^src\//, "", file); edges[file] = edges[file] " " $3; files[file] = 1 }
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
  END { for (file in files) if (visit(file)) exit }') || true
if [ -n "$cycle" ]; then
  printf 'an include cycle:\n%s\n' "$cycle"
  failures=$((failures + 1))
fi

exit $((failures > 0))

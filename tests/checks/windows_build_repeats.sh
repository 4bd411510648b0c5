#!/usr/bin/env bash
# Builds korveld.exe and its zip twice, in two build directories of their
# own, and checks that both builds give the same bytes: nothing of the time,
# the place or the machine's state may go into what ships. Without
# mingw-w64 the check ends as skipped.
#   windows_build_repeats.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "mingw-w64 is not installed: nothing to build"
  exit 77
fi
rm -rf "$scratch"
made=()
for build in first second; do
  mapfile -t paths < <(KORVELD_WINDOWS_BUILD="$scratch/$build" "$source_dir/scripts/windows")
  made+=("${paths[@]}")
done
failures=0
for index in 0 1; do
  if ! cmp "${made[$index]}" "${made[$((index + 2))]}"; then
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]

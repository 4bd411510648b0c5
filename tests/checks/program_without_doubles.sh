#!/usr/bin/env bash
# The test doubles stay out of the program: none of the symbols that their
# library defines, and none of their classes, is in it.
#   program_without_doubles.sh PROGRAM DOUBLES_LIBRARY DOUBLES_DIR
set -euo pipefail
program=$1
library=$2
doubles=$3

programSymbols=$(nm --defined-only "$program" | awk '{print $NF}')
if ! grep -qx main <<<"$programSymbols"; then
  echo "$program has no symbol table to look in" >&2
  exit 1
fi

# The library's own definitions; weak ones may be the standard library's,
# which the program has as well.
own=$(nm --defined-only --extern-only "$library" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u)
if [ -z "$own" ]; then
  echo "$library defines nothing of its own" >&2
  exit 1
fi
# Each class of the doubles, header-only ones included, by its qualified name.
classes=$(sed -nE 's/^class ([A-Za-z_]+) .*/\1/p' "$doubles"/*.hpp | sort -u | paste -sd'|')
if [ -z "$classes" ]; then
  echo "no class found in $doubles" >&2
  exit 1
fi

found=$( (grep -xFf <(printf '%s\n' "$own") <<<"$programSymbols" || true)
         (nm --defined-only -C "$program" | grep -E "platform::($classes)\b" || true))
if [ -n "$found" ]; then
  printf '%s holds test doubles:\n%s\n' "$program" "$found"
  exit 1
fi

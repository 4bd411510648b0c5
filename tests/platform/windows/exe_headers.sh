#!/usr/bin/env bash
# Checks what korveld.exe's headers promise to Windows: a 64-bit console
# program, ASLR (with high entropy) and DEP, the stack protector linked
# in, resources present, and imports only from DLLs that every Windows has.
#   exe_headers.sh OBJDUMP EXE
set -euo pipefail
objdump=$1
exe=$2
headers=$("$objdump" -p "$exe")
symbols=$("$objdump" -t "$exe")
sections=$("$objdump" -h "$exe")
failures=0

# check WHAT TEXT PATTERN: TEXT has a line matching the extended regular expression.
check() {
  if ! grep -Eq "$3" <<<"$2"; then
    echo "FAIL: $1 (no line matches: $3)"
    failures=$((failures + 1))
  fi
}
check "64-bit (PE32+)" "$headers" $'^Magic\t+020b\t\\(PE32\\+\\)$'
check "console program" "$headers" $'^Subsystem\t+00000003\t\\(Windows CUI\\)$'
check "for Windows 7 and later" "$headers" $'^MajorSubsystemVersion\t6$'
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  check "DllCharacteristics $flag" "$headers" $'^\t+'"$flag"'$'
done
check "stack protector" "$symbols" ' __stack_chk_fail$'
check "resources" "$sections" ' \.rsrc '

# ASLR moves the exe only if its relocations are kept.
if grep -q 'relocations stripped' <<<"$headers"; then
  echo "FAIL: relocations stripped: ASLR cannot move the exe"
  failures=$((failures + 1))
fi

# The DLLs Windows itself always has: the kernel, the C runtime, and the
# one that the stack protector takes its random guard from.
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | sort -f | tr '\n' ' ')
if [ "$imports" != "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ]; then
  echo "FAIL: imports $imports; expected ADVAPI32.dll KERNEL32.dll msvcrt.dll"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]

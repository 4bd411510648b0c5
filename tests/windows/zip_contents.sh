#!/usr/bin/env bash
# Checks the zip korveld ships for Windows: one folder with the exe as
# built, the manual as plain ASCII text and the copyright file, both with
# CRLF line ends throughout.
#   zip_contents.sh ZIP EXE VERSION
set -euo pipefail
zip=$1
exe=$2
folder=korveld-$3
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
wanted="$folder/ $folder/copyright.txt $folder/korveld.exe $folder/korveld.txt "
[ "$listed" = "$wanted" ] || fail "the zip holds $listed; expected $wanted"

unzip -p "$zip" "$folder/korveld.exe" | cmp -s - "$exe" || fail "korveld.exe in the zip is not the one built"

for text in korveld.txt copyright.txt; do
  lines=$(unzip -p "$zip" "$folder/$text" | tr -cd '\n' | wc -c)
  crlf=$(unzip -p "$zip" "$folder/$text" | grep -c $'\r$' || true)
  if [ "$lines" -eq 0 ] || [ "$lines" -ne "$crlf" ]; then
    fail "$text: $crlf of its $lines lines end in CR LF"
  fi
done

manual=$(unzip -p "$zip" "$folder/korveld.txt")
grep -q $'^NAME\r$' <<<"$manual" || fail "korveld.txt has no NAME section"
grep -q 'korveld - design L and T attenuator pads' <<<"$manual" || fail "korveld.txt does not name the program"
LC_ALL=C grep -q $'[^\t\r -~]' <<<"$manual" && fail "korveld.txt has more than printable ASCII (overstriking, escapes)"
unzip -p "$zip" "$folder/copyright.txt" | head -1 | grep -q '^Format: ' || fail "copyright.txt is not the copyright file"

[ "$failures" -eq 0 ]

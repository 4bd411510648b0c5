#!/usr/bin/env bash
# Checks the zip korveld ships for Windows: one folder with the exe as
# built, its text for Windows users in plain ASCII and the copyright file,
# both with CRLF line ends throughout. The text is Windows' own: how to
# start korveld there and get its 80x25 window, and nothing of a POSIX
# terminal or of building it.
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
grep -q $'^korveld for Windows, version '"$3"$'\r$' <<<"$manual" || fail "korveld.txt does not begin with its title"
for topic in 'Double-click korveld.exe' 'Windows Terminal' 'mode con: cols=80 lines=25' 'Ctrl-Break' 'Delete the folder' \
             'RESISTOR ONE :72'; do
  grep -qF "$topic" <<<"$manual" || fail "korveld.txt does not say '$topic'"
done
for posix in SIG stty ulimit nohup 'controlling terminal' TERM= CMake cmake; do
  grep -qF "$posix" <<<"$manual" && fail "korveld.txt speaks of '$posix', which Windows has not"
done
LC_ALL=C grep -q $'[^\t\r -~]' <<<"$manual" && fail "korveld.txt has more than printable ASCII"
unzip -p "$zip" "$folder/copyright.txt" | head -1 | grep -q '^Format: ' || fail "copyright.txt is not the copyright file"

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The manual page as man shows it, at 80 columns and narrower: no name a
# reader copies or searches for is broken across lines. A line may end in a
# hyphen only where the word has one of its own (not hyphenated), and every
# name (a setting, a signal, a key, a screen text held together in the
# source) shows whole on one line as often as the source has it.
#   manual_names.sh MANUAL
set -euo pipefail
manual=$1
if ! command -v groff >/dev/null; then
  echo "groff is not installed (package groff-base)"
  exit 77
fi
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The source's text as it reads: escapes that only steer the breaks left out.
source_text=$(sed -e '/^\.TH /d' -e '/^\.\\"/d' -e 's/\\%//g' -e 's/\\-/-/g' -e 's/\\ / /g' -e 's/\\e/\\/g' "$manual")
names=$(grep -oE '[A-Z][A-Z0-9]*_[A-Z0-9_]+|SIG[A-Z]+|Ctrl-[^ ,;:.]+' <<<"$source_text" | sort -u)
phrases=$(grep -oE '[^ ]+(\\ [^ ]+)+' "$manual" | sed -e 's/\\ / /g' -e 's/\\%//g' -e 's/\\-/-/g' -e 's/^["(]*//' -e 's/[",.)]*$//' | sort -u)

count() {
  grep -oF -- "$1" <<<"$2" | wc -l
}

for width in 60 70 78 80; do
  # Without the page's header and footer lines, which repeat its title.
  page=$(groff -man -Tascii -P-cbou -rLL="${width}n" "$manual" | sed -e '1d' -e '$d')
  while read -r fragment next; do
    grep -qF -- "$fragment$next" <<<"$source_text" ||
      fail "at $width columns, '$fragment' ends a line, hyphenated before '$next'"
  done < <(awk 'broken { print last, $1 } { broken = /[A-Za-z]-$/; last = $NF }' <<<"$page")
  while IFS= read -r name; do
    [ "$(count "$name" "$page")" -eq "$(count "$name" "$source_text")" ] ||
      fail "at $width columns, '$name' shows whole $(count "$name" "$page") times, not $(count "$name" "$source_text")"
  done <<<"$names"$'\n'"$phrases"
done

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Writes a text file as Windows keeps one, with CRLF line ends, so that
# Notepad shows its lines. A manual page (*.1) is rendered first, as plain
# ASCII text without overstriking or escape sequences.
#   windows_text.sh INPUT OUTPUT
set -euo pipefail
case $1 in
  *.1) groff -man -Tascii -P-cbou "$1" ;;
  *) cat "$1" ;;
esac | sed 's/$/\r/' >"$2"

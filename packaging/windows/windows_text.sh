#!/usr/bin/env bash
# Writes a text file as Windows keeps one, with CRLF line ends, so that
# Notepad shows its lines.
#   windows_text.sh INPUT OUTPUT
set -euo pipefail
sed 's/$/\r/' "$1" >"$2"

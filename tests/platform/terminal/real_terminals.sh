#!/usr/bin/env bash
# korveld in real terminal emulators, xterm and rxvt-unicode with their
# default settings, on an X server of its own (Xvfb), looked at in
# screenshots: the colours of the screens within a few levels of the PC's,
# and the cursor a blinking underline in the colour of the text. Each wait
# is for what the screen shows, within a generous deadline.
#   real_terminals.sh KORVELD
set -euo pipefail
korveld=$1

for tool in Xvfb xterm urxvt xwd convert xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (packages xvfb, xterm, rxvt-unicode, x11-apps, imagemagick, xdotool): nothing was run"
    exit 77
  fi
done

work=$(mktemp -d)
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

deadline_seconds=60
# Levels of 255 that a colour may be off in each channel: the 256-colour
# stand-ins lie within 5 of the PC's blue and 2 of its grey, while the
# emulators' own colours are 0000EE or 0000CD and E5E5E5.
tolerance=8

fail() {
  echo "$*"
  exit 1
}

# The display's number once the server takes clients: Xvfb writes it to the
# descriptor given, here a pipe that the read waits on.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
started+=($!)
read -r -t "$deadline_seconds" number <"$work/displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$number

# The window's contents without its border, as a picture for convert.
screenshot() {
  xwd -silent -nobdrs -name "$1" >"$work/shot.xwd" 2>/dev/null && convert "xwd:$work/shot.xwd" "$work/$2.png"
}

# "RRGGBB": the most frequent colour of the picture other than black, the
# background of every screen, or nothing when it is all black.
text_colour() {
  convert "$work/$1.png" -format %c histogram:info:- |
    sed -n 's/^ *\([0-9]*\):.*#\([0-9A-F]\{6\}\).*/\1 \2/p' | grep -v ' 000000$' | sort -rn | sed -n '1s/.* //p'
}

near() {
  local found=$1 wanted=$2 channel
  [ -n "$found" ] || return 1
  for channel in 0 2 4; do
    local difference=$((16#${found:channel:2} - 16#${wanted:channel:2}))
    [ "${difference#-}" -le "$tolerance" ] || return 1
  done
}

# Starts korveld in the terminal (its command line, without the command and
# with the window's name last), alone on the screen, its keys from a pipe
# that stays open, gives the window the keyboard focus (xterm and
# rxvt-unicode blink their cursor only then), and types `keys`. The window
# stays open after korveld ends.
terminal=
start() {
  local name=$1 keys=$2
  shift 2
  [ -z "$terminal" ] || kill "$terminal"
  rm -f "$work/keys"
  mkfifo "$work/keys"
  # The paths are the inner shell's arguments, so that no quote in them matters.
  # shellcheck disable=SC2016
  "$@" -e sh -c 'unset COLORTERM NO_COLOR; exec "$0" <"$1"' "$korveld" "$work/keys" >"$work/$name.log" 2>&1 &
  terminal=$!
  started+=($!)
  local window
  window=$(timeout "$deadline_seconds" xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1) ||
    fail "$name: no window appeared: $(cat "$work/$name.log")"
  timeout "$deadline_seconds" xdotool windowfocus --sync "$window" || fail "$name: the window took no focus"
  # Read and write, so that the open does not wait for korveld's.
  exec 4<>"$work/keys"
  printf '%s' "$keys" >&4
}

# Until the screen's text is in the colour, or the deadline.
expect_text_colour() {
  local name=$1 wanted=$2 found=
  local until=$((SECONDS + deadline_seconds))
  while ((SECONDS < until)); do
    if screenshot "$name" colour; then
      found=$(text_colour colour)
      near "$found" "$wanted" && return 0
    fi
    sleep 0.1
  done
  fail "$name: the text is ${found:-not shown}, not within $tolerance levels of $wanted"
}

# Until two screenshots differ only in a blinking underline the colour of
# the text, or the deadline. The difference of two pictures of the same
# screen is the cursor, shown in one and not in the other; an underline is
# a cell wide and a few pixels high, at the bottom of a row of cells. Any
# other difference (the screen still being drawn, a block cursor) is looked
# past until the deadline, and then named.
expect_blinking_underline() {
  local name=$1 colour=$2 size width height seen="no blinking cursor"
  local until=$((SECONDS + deadline_seconds))
  screenshot "$name" before || fail "$name: no window to photograph"
  size=$(convert "$work/before.png" -format '%w %h' info:)
  width=$((${size% *} / 80))
  height=$((${size#* } / 25))
  while ((SECONDS < until)); do
    sleep 0.1
    screenshot "$name" after || continue
    local box
    box=$(convert "$work/before.png" "$work/after.png" -compose difference -composite -threshold 0 \
      -format %@ info: 2>/dev/null)
    if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] > 0 && BASH_REMATCH[1] < ${size% *})); then
      seen=$(underline_or_why "$box" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[4]}" "$width" "$height" \
        "$colour") && return 0
    fi
    mv "$work/after.png" "$work/before.png"
  done
  fail "$name: $seen"
}

# Nothing when the box that changed is an underline in the colour, else why not.
underline_or_why() {
  local box=$1 width=$2 height=$3 top=$4 cell_width=$5 cell_height=$6 colour=$7 shown
  local bottom_in_row=$(((top + height) % cell_height))
  if ((width < cell_width - 1 || width > cell_width + 1)); then
    echo "the change is $width pixels wide, not a cell's $cell_width"
  elif ((height * 3 > cell_height)); then
    echo "the cursor is $height pixels high of a row's $cell_height: not an underline"
  elif ((bottom_in_row != 0 && bottom_in_row * 4 < cell_height * 3)); then
    echo "the cursor is not at the bottom of its row"
  else
    shown=$(convert "$work/before.png" "$work/after.png" -crop "$box" +repage -evaluate-sequence max \
      -format '%[hex:p{0,0}]' info:)
    near "${shown:0:6}" "$colour" && return 0
    echo "the cursor is ${shown:0:6}, not the text's $colour"
  fi
  return 1
}

# Their default settings but for the window: 80x25 cells that tile it, with
# no inner border and no scroll bar. xterm is told to say
# TERM=xterm-256color; rxvt-unicode says rxvt-unicode-256color itself.
xterm_run=(xterm -geometry 80x25+0+0 -b 0 -tn xterm-256color -hold)
urxvt_run=(urxvt -geometry 80x25+0+0 -b 0 +sb -hold)

# Scheme 2, blue on black: the main menu in 0000AA, its cursor a blue underline.
start xterm-blue "2"$'\r' "${xterm_run[@]}" -T xterm-blue
expect_text_colour xterm-blue 0000AA
expect_blinking_underline xterm-blue 0000AA

# Any other choice keeps light grey.
start xterm-grey "3"$'\r' "${xterm_run[@]}" -T xterm-grey
expect_text_colour xterm-grey AAAAAA

# rxvt-unicode too, though its own cursor is a block in its foreground colour.
start urxvt-blue "2"$'\r' "${urxvt_run[@]}" -title urxvt-blue
expect_text_colour urxvt-blue 0000AA
expect_blinking_underline urxvt-blue 0000AA

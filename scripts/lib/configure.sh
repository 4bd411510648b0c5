# shellcheck shell=bash
# A CMake configuration run quietly, for the scripts to source:
#   configure COMMAND...
# runs the command (cmake, or emcmake cmake) with its output held back.
# When it fails, what it said on standard error goes there, without CMake's
# lines on where its message() stood, the call stack that led there and
# which log to read, which tell someone who only gave a setting nothing; the
# lines of a message lose their indent. Its progress, on standard output, is
# never shown. Returns the command's status.

configure() {
  local log status=0
  log=$(mktemp)
  "$@" 2>"$log" >/dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    awk '
      /^Call Stack \(most recent call first\):$/ { stack = 1; next }
      stack && /^  / { next }
      { stack = 0 }
      /^CMake Error at .* \(message\):$/ || /^-- Configuring incomplete, errors occurred!$/ || /^See also ".*\.log"\.$/ { next }
      { sub(/^   */, ""); print }
    ' "$log" | cat -s | sed '/./,$!d' >&2
  fi
  rm -f "$log"
  return "$status"
}

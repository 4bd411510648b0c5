#!/usr/bin/env bash
# A build setting that the screens cannot show, as CMake meets it: the
# configuration stops with the reason in one message, without a call stack,
# and the setting is not kept, so that the next configuration goes through
# with the value before it, or with the default when there was none; -U
# goes back to the default. A package maintainer not of the form
# Name <address> is put back the same way.
#   refused_setting.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

too_long=$(printf 'A%.0s' {1..65})
output=""
# configure DIR SETTINGS...: the configuration's status; output holds what it said.
configure() {
  local dir=$1 status=0
  shift
  output=$(cmake -S "$source_dir" -B "$scratch/$dir" -DKORVELD_TESTS=OFF -DKORVELD_BENCH=OFF "$@" 2>&1) || status=$?
  return "$status"
}
cached() {
  sed -n "s/^$2:STRING=//p" "$scratch/$1/CMakeCache.txt"
}

configure taken "-DKORVELD_DESIGNER_NAME=J. SMITH" || fail "a name that fits is refused: $output"
if configure taken "-DKORVELD_DESIGNER_NAME=$too_long"; then
  fail "a name of 65 characters is taken"
fi
grep -q 'KORVELD_DESIGNER_NAME is 65 characters long; its line on the screens has room for 64\.' <<<"$output" ||
  fail "the refusal does not say why: $output"
grep -q 'KORVELD_DESIGNER_NAME is kept at "J. SMITH", its value before\.' <<<"$output" ||
  fail "the refusal does not say which value stays: $output"
grep -q 'back to its default with -U<name>' <<<"$output" || fail "the refusal does not say how to go back: $output"
grep -q 'Call Stack' <<<"$output" && fail "the refusal shows a call stack: $output"
[ "$(cached taken KORVELD_DESIGNER_NAME)" = "J. SMITH" ] || fail "the refused name is kept: $(cached taken KORVELD_DESIGNER_NAME)"
configure taken || fail "the configuration after a refusal fails: $output"
configure taken -UKORVELD_DESIGNER_NAME || fail "-U fails: $output"
[ "$(cached taken KORVELD_DESIGNER_NAME)" = "A. N. DESIGNER" ] || fail "-U leaves $(cached taken KORVELD_DESIGNER_NAME)"

# The package's maintainer, refused for its form, is put back the same way.
configure taken "-DKORVELD_MAINTAINER=Jo <jo@example.org>" || fail "a maintainer of the right form is refused: $output"
if configure taken -DKORVELD_MAINTAINER=jo; then
  fail "a maintainer without an address is taken"
fi
grep -q 'KORVELD_MAINTAINER must read Name <address>, not "jo"\.' <<<"$output" || fail "the refusal does not say why: $output"
[ "$(cached taken KORVELD_MAINTAINER)" = "Jo <jo@example.org>" ] || fail "the refused maintainer is kept"
configure taken || fail "the configuration after a refused maintainer fails: $output"

# Refused on the first configuration, a setting has no value before it.
if configure first "-DKORVELD_TOWN=ZÜRICH €"; then
  fail "a town with a euro sign is taken"
fi
grep -q 'KORVELD_TOWN is not kept: the next configuration takes its default\.' <<<"$output" ||
  fail "the first refusal does not say that the default comes back: $output"
grep -q '^KORVELD_TOWN:' "$scratch/first/CMakeCache.txt" && fail "the refused town stays in the cache"
configure first || fail "the configuration after a first refusal fails: $output"
[ "$(cached first KORVELD_TOWN)" = "SPEAKERTOWN, ST 00000" ] || fail "the town is $(cached first KORVELD_TOWN), not the default"

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# scripts/test when a step fails: npm cannot install the page tests'
# packages, and the sanitizer build does not build. Each failure gets a line
# of its own saying what is not run for it, the phases that do not need the
# failed step still run (the Windows build's tests, the normal build without
# the page's tests), the last line lists the failures and the status is 1.
# A copy of the scripts runs in a scratch tree, with cmake, emcmake, ctest,
# npm and dpkg-query as stand-ins on PATH that write down how they were
# called, so nothing is built or installed.
#   test_script_failures.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/tree/tests/platform/web" "$scratch/bin"
cp -r "$source_dir/scripts" "$scratch/tree/"
cp "$source_dir/tests/platform/web/package-lock.json" "$scratch/tree/tests/platform/web/"
export LOG="$scratch/log"

cat >"$scratch/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$LOG"
if [ "$1" = --build ]; then
  case $2 in *sanitize) echo "sanitize.cpp:1: error: a build that fails" >&2; exit 2 ;; esac
  exit 0
fi
while [ "$1" != -B ]; do shift; done
mkdir -p "$2" && echo "CMAKE_PROJECT_VERSION:STATIC=1.0.0" >"$2/CMakeCache.txt"
STUB
cat >"$scratch/bin/emcmake" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$scratch/bin/ctest" <<'STUB'
#!/bin/sh
[ "$1" = -N ] && { echo "Total Tests: 3"; exit 0; }
echo "ctest in ${PWD##*/}" >>"$LOG"
echo "100% tests passed, 0 tests failed out of 3"
STUB
cat >"$scratch/bin/npm" <<'STUB'
#!/bin/sh
echo "npm ERR! code UNABLE_TO_GET_ISSUER_CERT_LOCALLY" >&2
exit 1
STUB
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$scratch/bin/dpkg-query"
chmod +x "$scratch/bin/"*

status=0
output=$(PATH="$scratch/bin:$PATH" "$scratch/tree/scripts/test" 2>"$scratch/errors") || status=$?
errors=$(cat "$scratch/errors")
calls=$(cat "$LOG")

failures=0
# expect DESCRIPTION TEXT PATTERN: a line of TEXT matches PATTERN.
expect() {
  if ! grep -qE -- "$3" <<<"$2"; then
    echo "FAILED: $1: no line matching $3"
    failures=$((failures + 1))
  fi
}
[ "$status" -eq 1 ] || { echo "FAILED: the run ends with status $status, not 1"; failures=$((failures + 1)); }
expect "npm's own reason" "$errors" "^npm ERR! code UNABLE_TO_GET_ISSUER_CERT_LOCALLY$"
expect "npm's failure in a line of its own" "$errors" \
  "^scripts/test: installing the npm packages failed; the page's tests are not run$"
expect "the build's own reason" "$errors" "^sanitize.cpp:1: error: a build that fails$"
expect "the build's failure in a line of its own" "$errors" \
  "^scripts/test: building the sanitizer build failed; its tests are not run$"
expect "the failures listed at the end" "$(tail -n 1 <<<"$errors")" \
  "^scripts/test: failed: installing the npm packages; building the sanitizer build$"
expect "the Windows build's tests still run" "$calls" "^ctest in test-windows$"
expect "the normal build still runs, without the page's tests and with the exe" "$calls" \
  "^cmake --preset test -B build/test .*-DKORVELD_WEB_DIR= -DKORVELD_WINDOWS_EXE=.*/build/test-windows/korveld\.exe$"
expect "the normal build's tests still run" "$calls" "^ctest in test$"
expect "the phases say what they do" "$output" "^scripts/test: running 3 tests \(normal build\)$"
if grep -q "ctest in sanitize" <<<"$calls"; then
  echo "FAILED: the tests of a build that failed are run"
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  printf 'output:\n%s\nerrors:\n%s\ncalls:\n%s\n' "$output" "$errors" "$calls"
  exit 1
fi

#!/usr/bin/env bash
# What scripts/test shows of a build's tests: nothing of a test that passed,
# the output of one that failed, ctest's summary line as it is, and each
# skipped test with the reason it gave, on a scratch project of five tests;
# of a failed page test's TAP, the failed subtest and its assertion alone.
#   ctest_report.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<'EOF2'
cmake_minimum_required(VERSION 3.25)
project(report NONE)
enable_testing()
add_test(NAME quiet_pass COMMAND sh -c "echo chatter of a pass")
add_test(NAME loud_failure COMMAND sh -c "echo the reason it failed; exit 1")
add_test(NAME skipped_by_status COMMAND sh -c "echo lintian is not installed; exit 77")
set_tests_properties(skipped_by_status PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME skipped_by_text COMMAND sh -c "echo '[ RUN      ] A.B'; echo 'x.cpp:9: Skipped'; echo under AddressSanitizer; echo '[  SKIPPED ] A.B'")
set_tests_properties(skipped_by_text PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(NAME page_failure COMMAND sh -c "cat \"$0\"; exit 1" ${CMAKE_CURRENT_SOURCE_DIR}/tap.txt)
EOF2
# What node --test writes for a file whose second subtest fails.
cat >"$scratch/project/tap.txt" <<'EOF2'
TAP version 13
# Subtest: layout
    # Subtest: the screen fits
    ok 1 - the screen fits
      ---
      duration_ms: 0.927116
      ...
    # Subtest: the button clears the text
    not ok 2 - the button clears the text
      ---
      duration_ms: 1.375836
      location: '/t/layout.test.mjs:5:11'
      error: |-
        boxes overlap at 320 px
      expected: 0
      actual: 3
      stack: |-
        TestContext.<anonymous> (file:///t/layout.test.mjs:5:61)
        Test.runInAsyncScope (node:async_hooks:206:9)
      ...
    1..2
not ok 1 - layout
  ---
  duration_ms: 3.63644
  error: '1 subtest failed'
  ...
1..1
# tests 2
# suites 0
# pass 1
# fail 1
# duration_ms 116.867152
EOF2
cmake -S "$scratch/project" -B "$scratch/build" >/dev/null
source "$source_dir/scripts/lib/ctest_report.sh"
status=0
report=$(run_ctest "$scratch/build" 1) || status=$?

failures=0
expect() {
  local description=$1 pattern=$2
  if ! grep -qE -- "$pattern" <<<"$report"; then
    echo "FAILED: $description: no line matching $pattern"
    failures=$((failures + 1))
  fi
}
refuse() {
  local description=$1 pattern=$2
  if grep -qE -- "$pattern" <<<"$report"; then
    echo "FAILED: $description: a line matches $pattern"
    failures=$((failures + 1))
  fi
}
[ "$status" -ne 0 ] || { echo "FAILED: a failed test must fail the run"; failures=$((failures + 1)); }
expect "the failure's output" "^the reason it failed$"
expect "the failure's line" "loud_failure .*\*\*\*Failed"
expect "the summary line" "^60% tests passed, 2 tests failed out of 5$"
expect "a failed subtest's name" "^ +not ok 2 - the button clears the text$"
expect "its assertion" "^ +boxes overlap at 320 px$"
expect "what it wanted" "^ +expected: 0$"
expect "the subtests' counts" "^# fail 1$"
refuse "a passing subtest" "the screen fits"
refuse "TAP's bookkeeping" "duration_ms|# Subtest|^ *1\.\.|TAP version|# suites"
refuse "the stack" "runInAsyncScope"
expect "a skip's reason from its output" "^[[:space:]]+[0-9]+ - skipped_by_status \(Skipped: lintian is not installed\)$"
expect "a skip's reason without the test framework's lines" \
  "^[[:space:]]+[0-9]+ - skipped_by_text \(Skipped: under AddressSanitizer\)$"
refuse "a pass's output" "chatter of a pass"
refuse "ctest's progress lines" "Start +[0-9]+:|Passed +[0-9.]+ sec|Test project"
if [ "$failures" -gt 0 ]; then
  printf 'what was shown:\n%s\n' "$report"
  exit 1
fi

# shellcheck shell=bash
# The tests of one build, for the scripts to source:
#   run_ctest BUILD_DIR JOBS
# runs them and shows only what matters: the output of each test that
# failed, and ctest's summary, each skipped test in it with the reason the
# test gave. Of a failed test that reports in TAP (node --test), only the
# subtests that failed are shown, each with its assertion. Returns ctest's
# status.

run_ctest() {
  local dir=$1 jobs=$2 status=0 output line
  output=$(cd "$dir" && ctest --output-on-failure -j"$jobs" 2>&1) || status=$?
  local start='^ *Start +[0-9]+: ' passed='^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(Passed|\*\*\*Skipped) +[0-9.]+ sec$' skipped='^[[:space:]]+[0-9]+ - (.+) \(Skipped\)$'
  while IFS= read -r line; do
    if [[ $line =~ $start || $line =~ $passed || $line == "Test project "* ]]; then
      continue
    elif [[ $line =~ $skipped ]]; then
      echo "${line%)}: $(skip_reason "$dir" "${BASH_REMATCH[1]}"))"
    else
      echo "$line"
    fi
  done < <(tap_failures <<<"$output") | cat -s | sed '/./,$!d'
  return "$status"
}

# The TAP in a test's output cut down to its failures: each "not ok" line
# with the details below it but the duration and the stack; passing subtests,
# their details, the subtest headings and the plan lines go, and of the
# closing counts only tests, pass and fail stay. Anything else passes through.
tap_failures() {
  awk '
    /^TAP version [0-9]+$/ { tap = 1; next }
    tap && (/^[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/) { tap = 0 }
    !tap { print; next }
    closing != "" { if ($0 == closing) closing = ""; else if (shown && !dropped($0)) print; next }
    /^ *(not )?ok [0-9]+ / {
      shown = $0 ~ /^ *not ok /
      if (shown) print
      match($0, /^ */)
      closing = sprintf("%" (RLENGTH + 2) "s", "") "..."
      stack = ""
      next
    }
    /^ *# Subtest: / || /^ *1\.\.[0-9]+$/ || /^ *---$/ { next }
    /^# (suites|cancelled|skipped|todo|duration_ms) / { next }
    { print }
    # Within the details of a failure: the duration, and the stack with the
    # lines indented under it.
    function dropped(line,   indent) {
      match(line, /^ */)
      indent = RLENGTH
      if (stack != "" && indent > stack) return 1
      stack = ""
      if (line ~ /^ *stack: /) { stack = indent; return 1 }
      return line ~ /^ *(duration_ms|---)/
    }
  '
}

# What the test <name> said when it skipped itself, from ctest's log: its
# output without Google Test's own lines, the lines joined by "; ".
skip_reason() {
  awk -v name="$2" '
    /^[0-9]+\/[0-9]+ Test: / { current = substr($0, index($0, "Test: ") + 6); next }
    current == name && /^Output:$/ { getline; inside = 1; next }
    inside && /^<end of output>$/ { inside = 0; current = ""; next }
    inside && !/^\[/ && !/^Running main\(\)/ && !/^Note: Google Test filter/ && !/: Skipped$/ && !/^$/ {
      reason = reason (reason == "" ? "" : "; ") $0
    }
    END { print reason == "" ? "no reason given" : reason }
  ' "$1/Testing/Temporary/LastTest.log"
}

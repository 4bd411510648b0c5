#!/usr/bin/env bash
# include_rules.sh on small trees of its own: each breaks one rule, or keeps
# to it where a careless rule would complain.
#   include_rules_test.sh RULES_SCRIPT SCRATCH_DIR
set -euo pipefail
rules=$1
scratch=$2
failures=0

# check NAME STATUS FILE=TEXT...: a tree of only these files makes the rules
# end with STATUS (0 or 1).
check() {
  local name=$1 expected=$2
  shift 2
  local tree="$scratch/$name" status=0 output
  rm -rf "$tree"
  for entry in "$@"; do
    mkdir -p "$tree/$(dirname "${entry%%=*}")"
    printf '%b\n' "${entry#*=}" >"$tree/${entry%%=*}"
  done
  output=$("$rules" "$tree" 2>&1) || status=$?
  if [ "$status" != "$expected" ]; then
    printf '%s: the rules ended with %s, not %s:\n%s\n\n' "$name" "$status" "$expected" "$output"
    failures=$((failures + 1))
  fi
}

check posix-in-the-terminal-wing 0 'src/platform/terminal/a.cpp=#include <unistd.h>\n#include <sys/ioctl.h>'
check standard-library-on-the-shared-floor 0 'src/platform/a.hpp=#include <cstdint>\n#include <csignal>'
check posix-on-the-shared-floor 1 'src/platform/a.hpp=#include <cstdint>\n#include <unistd.h>'
check posix-in-the-web-wing 1 'src/platform/web/a.cpp=#  include <sys/ioctl.h>'
check signal-h-on-the-shared-floor 1 'src/platform/a.cpp=#include <signal.h>'
check emscripten-in-the-web-wing 0 'src/platform/web/a.cpp=#include <emscripten/emscripten.h>'
check emscripten-in-the-console 1 'src/console/a.cpp=#include <emscripten.h>'
check emscripten-in-a-test 1 'tests/a_test.cpp=#include <emscripten/val.h>'
check a-wing-from-the-roots 0 'src/platform/terminal/b.hpp=#pragma once' \
  'src/platform/terminal/a.cpp=#include "platform/terminal/b.hpp"'
check a-wing-beside-the-shared-floor 1 'src/platform/terminal/b.hpp=#pragma once' \
  'src/platform/a.cpp=#include "terminal/b.hpp"'
check a-floor-up-the-tree 1 'src/console/b.hpp=#pragma once' 'src/platform/a.cpp=#include "../console/b.hpp"'
check a-program-includes-the-floors 0 'src/console/b.hpp=#pragma once' 'src/main.cpp=#include "console/b.hpp"' \
  'src/web_main.cpp=#include "console/b.hpp"' 'src/command_line.cpp=#include "command_line.hpp"\n#include <cstdio>'
check a-floor-beside-the-programs 1 'src/console/b.hpp=#pragma once' 'src/command_line.cpp=#include "console/b.hpp"'
check headers-in-a-row 0 'src/console/a.hpp=#include "console/b.hpp"' 'src/console/b.hpp=#include "console/c.hpp"' \
  'src/console/c.hpp=#pragma once'
check a-cycle 1 'src/console/a.hpp=#include "console/b.hpp"' 'src/console/b.hpp=#include "console/c.hpp"' \
  'src/console/c.hpp=#include "console/a.hpp"'

exit $((failures > 0))

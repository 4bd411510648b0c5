#!/bin/sh
# The hearing test on a D-Bus session of its own. Orca runs once per user, so
# runs of this test from other clones take turns on a lock.
set -e
here=$(dirname "$0")
exec flock "${TMPDIR:-/tmp}/korveld-hearing-$(id -u).lock" \
  dbus-run-session -- "${NODE:-node}" --no-experimental-fetch --test "$here/hearing.test.mjs"

#!/usr/bin/env bash
# Configures scratch builds with the libraries of the tests and benchmarks
# hidden, as on a machine that has only the compiler and CMake. Left to
# itself the configuration succeeds and says in one line what it leaves
# out; asked for a part (ON), it stops with the line that installs what is
# missing.
#   configure_without_test_libraries.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2

hideGTest=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
hideBenchmark=-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
# libvterm comes through pkg-config, which finds nothing in an empty directory.
emptyPkgConfig="$scratch/no-pkg-config"

failures=0

# check NAME STATUS TEXT PKG_CONFIG_LIBDIR CMAKE_ARGUMENTS...: the
# configuration ends with STATUS (0 or failed) and its output has the line TEXT.
check() {
  local name=$1 expected=$2 text=$3 pkgConfigLibdir=$4
  shift 4
  local dir="$scratch/$name" status=0 output
  rm -rf "$dir"
  output=$(env ${pkgConfigLibdir:+PKG_CONFIG_LIBDIR="$pkgConfigLibdir"} cmake -S "$source_dir" -B "$dir" "$@" 2>&1) ||
    status=failed
  local problem=""
  if [ "$status" != "$expected" ]; then
    problem="ended with $status, not $expected"
  elif ! grep -qxF -- "$text" <<<"$output"; then
    problem="has no line \"$text\""
  elif [ "$expected" = 0 ] && grep -q "CMake Warning" <<<"$output"; then
    problem="warns"
  fi
  if [ -n "$problem" ]; then
    printf '%s: the configuration %s:\n%s\n\n' "$name" "$problem" "$output"
    failures=$((failures + 1))
  fi
}

mkdir -p "$emptyPkgConfig"
testsSkipped="-- The tests are not built: they need GoogleTest and libvterm (apt-get install libgtest-dev libgmock-dev pkg-config libvterm-dev)"
benchSkipped="-- The benchmarks are not built: they need Google Benchmark (apt-get install libbenchmark-dev)"

check no-googletest 0 "$testsSkipped" "" "$hideGTest"
check no-libvterm 0 "$testsSkipped" "$emptyPkgConfig"
check no-benchmark 0 "$benchSkipped" "" "$hideBenchmark"
check none-at-all 0 "$benchSkipped" "$emptyPkgConfig" "$hideGTest" "$hideBenchmark"
check tests-asked-for failed "    apt-get install -y libgtest-dev libgmock-dev pkg-config libvterm-dev" \
  "$emptyPkgConfig" -DKORVELD_TESTS=ON
check benchmarks-asked-for failed "    apt-get install -y libbenchmark-dev" "" "$hideBenchmark" -DKORVELD_BENCH=ON

exit $((failures > 0))

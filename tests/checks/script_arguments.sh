#!/usr/bin/env bash
# How scripts/run and scripts/web take their arguments: -D and -U build
# settings go to CMake, whole, in both; anything else scripts/run hands to korveld, and
# scripts/web refuses. CMake, emcmake and dpkg-query are stand-ins on PATH
# that write down how they were called, and the korveld a stand-in build
# makes writes down its arguments, so nothing is built.
#   script_arguments.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin"
log="$scratch/log"
export LOG=$log

# Each call is one line: the tool and its arguments, each in brackets. A
# configuration given KORVELD_TOWN=REFUSED stops as CMake stops at a refused
# setting: with the cache written, but no makefiles.
cat >"$scratch/bin/cmake" <<'EOF'
#!/bin/sh
{ printf 'cmake'; printf ' [%s]' "$@"; echo; } >>"$LOG"
if [ "$1" = --build ]; then
  printf '#!/bin/sh\n{ printf korveld; for a; do printf " [%%s]" "$a"; done; echo; } >>"$LOG"\n' >"$2/korveld"
  chmod +x "$2/korveld"
  exit
fi
mkdir -p "$4" && touch "$4/CMakeCache.txt"
case " $* " in
  *" -DKORVELD_TOWN=REFUSED "*)
    echo "-- The CXX compiler identification is GNU"
    printf 'CMake Error at src/CMakeLists.txt:126 (message):\n   KORVELD_TOWN is refused.\n   Set it anew.\nCall Stack (most recent call first):\n  cmake/x.cmake:1 (f)\n\n\n' >&2
    printf -- '-- Configuring incomplete, errors occurred!\n'
    printf 'See also "%s/CMakeFiles/CMakeOutput.log".\n' "$4"
    exit 1 ;;
esac
touch "$4/Makefile"
EOF
# emcmake announces the line it runs, as the real one does, on standard error.
cat >"$scratch/bin/emcmake" <<'EOF'
#!/bin/sh
echo "configure: $*" >&2
printf 'emcmake ' >>"$LOG"
exec "$@"
EOF
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$scratch/bin/dpkg-query"
chmod +x "$scratch/bin/"*
export PATH="$scratch/bin:$PATH"
export KORVELD_RUN_BUILD="$scratch/release" KORVELD_WEB_BUILD="$scratch/web"

failures=0
release="[--preset] [release] [-B] [$scratch/release]"
web="[--preset] [web] [-B] [$scratch/web]"
build="cmake [--build] [$scratch/release] [-j$(nproc)]"

# check DESCRIPTION STATUS EXPECTED_LOG EXPECTED_OUTPUT EXPECTED_ERRORS SCRIPT ARGUMENTS...
# runs the script after the ones before it, on the same scratch builds.
check() {
  local description=$1 status=$2 expected_log=$3 expected_output=$4 expected_errors=$5 script=$6
  shift 6
  : >"$log"
  local output errors actual_status=0
  output=$("$source_dir/scripts/$script" "$@" 2>"$scratch/errors") || actual_status=$?
  errors=$(cat "$scratch/errors")
  local problem=""
  [ "$actual_status" = "$status" ] || problem+="  status $actual_status, not $status"$'\n'
  [ "$(cat "$log")" = "$expected_log" ] || problem+="  calls:"$'\n'"$(cat "$log")"$'\n'"  wanted:"$'\n'"$expected_log"$'\n'
  [ "$output" = "$expected_output" ] || problem+="  output: $output"$'\n'"  wanted: $expected_output"$'\n'
  [ "$errors" = "$expected_errors" ] || problem+="  errors: $errors"$'\n'"  wanted: $expected_errors"$'\n'
  if [ -n "$problem" ]; then
    echo "FAILED: $description"$'\n'"$problem"
    failures=$((failures + 1))
  fi
}

configuring="scripts/run: configuring and building $scratch/release"

check "the first run configures, builds and passes korveld its argument" 0 \
  "cmake $release"$'\n'"$build"$'\n'"korveld [--version]" "" "$configuring" \
  run --version
check "a build setting goes to CMake whole, the rest to korveld" 0 \
  "cmake $release [-DKORVELD_DESIGNER_NAME=J. SMITH]"$'\n'"$build"$'\n'"korveld [--version]" "" "$configuring" \
  run -DKORVELD_DESIGNER_NAME="J. SMITH" --version
check "-D and the setting as two arguments are one setting" 0 \
  "cmake $release [-DKORVELD_TOWN=OLD TOWN] [-DKORVELD_STREET=1 A ST]"$'\n'"$build"$'\n'"korveld [-h] [two words]" "" \
  "$configuring" \
  run -D "KORVELD_TOWN=OLD TOWN" -h -DKORVELD_STREET="1 A ST" "two words"
check "a configured build without settings is only built" 0 \
  "$build"$'\n'"korveld" "" "" \
  run
check "-U takes a setting back to its default, either way it is written" 0 \
  "cmake $release [-UKORVELD_DESIGNER_NAME] [-UKORVELD_TOWN]"$'\n'"$build"$'\n'"korveld" "" "$configuring" \
  run -UKORVELD_DESIGNER_NAME -U KORVELD_TOWN
check "-D without a setting is refused before anything runs" 2 \
  "" "" 'scripts/run: -D needs a setting, as in -DKORVELD_DESIGNER_NAME="J. SMITH"' \
  run --version -D
check "-U without a setting is refused before anything runs" 2 \
  "" "" 'scripts/run: -U needs a setting, as in -UKORVELD_DESIGNER_NAME' \
  run -U
rm -rf "$scratch/release"
check "a refused setting on the first run is told in CMake's words alone, without a call stack, and nothing is built" 1 \
  "cmake $release [-DKORVELD_TOWN=REFUSED]" "" "$configuring"$'\n'"KORVELD_TOWN is refused."$'\n'"Set it anew." \
  run -DKORVELD_TOWN=REFUSED
check "a build whose configuration stopped is configured again, not only built" 0 \
  "cmake $release"$'\n'"$build"$'\n'"korveld" "" "$configuring" \
  run
check "the page takes the settings the same way, quietly, and names the page absolutely" 0 \
  "emcmake cmake $web [-DKORVELD_DESIGNER_NAME=J. SMITH] [-DKORVELD_TOWN=X]"$'\n'"cmake [--build] [$scratch/web] [-j$(nproc)]" \
  "$scratch/web/korveld.html" "" \
  web -DKORVELD_DESIGNER_NAME="J. SMITH" -D KORVELD_TOWN=X
check "the page takes nothing but settings" 2 \
  "" "" "scripts/web: unexpected argument '--version'; it takes -D and -U build settings only" \
  web -DKORVELD_TOWN=X --version
check "the package takes nothing but settings" 2 \
  "" "" "scripts/package: unexpected argument 'korveld'; it takes -D and -U build settings only" \
  package -UKORVELD_TOWN korveld

if [ "$failures" -gt 0 ]; then
  echo "$failures cases failed"
  exit 1
fi

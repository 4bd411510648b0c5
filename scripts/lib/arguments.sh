# shellcheck shell=bash
# The arguments of the scripts that build, for them to source:
#   split_arguments scripts/NAME ARGUMENT...
# puts the -D build settings for CMake in the array settings, whether
# written -DNAME=VALUE or -D NAME=VALUE, and every other argument, in order,
# in the array others. A -D with nothing after it ends the script.

split_arguments() {
  local script=$1
  shift
  settings=()
  others=()
  while [ $# -gt 0 ]; do
    case $1 in
      -D)
        if [ $# -lt 2 ]; then
          echo "$script: -D needs a setting, as in -DKORVELD_DESIGNER_NAME=\"J. SMITH\"" >&2
          exit 2
        fi
        settings+=("-D$2")
        shift
        ;;
      -D*) settings+=("$1") ;;
      *) others+=("$1") ;;
    esac
    shift
  done
}

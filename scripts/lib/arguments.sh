# shellcheck shell=bash
# The arguments of the scripts that build, for them to source:
#   split_arguments scripts/NAME ARGUMENT...
# puts the build settings for CMake in the array settings, in order: each
# -D that sets one, written -DNAME=VALUE or -D NAME=VALUE, and each -U that
# takes one back to its default, -UNAME or -U NAME. Every other argument, in
# order, goes in the array others. A -D or -U with nothing after it ends the
# script.

split_arguments() {
  local script=$1
  local -A usage=([-D]='-DKORVELD_DESIGNER_NAME="J. SMITH"' [-U]='-UKORVELD_DESIGNER_NAME')
  shift
  settings=()
  others=()
  while [ $# -gt 0 ]; do
    case $1 in
      -D | -U)
        if [ $# -lt 2 ]; then
          echo "$script: $1 needs a setting, as in ${usage[$1]}" >&2
          exit 2
        fi
        settings+=("$1$2")
        shift
        ;;
      -D* | -U*) settings+=("$1") ;;
      *) others+=("$1") ;;
    esac
    shift
  done
}

# For the scripts that take build settings alone:
#   settings_only scripts/NAME ARGUMENT...
# splits them as split_arguments does and ends the script on any other.
settings_only() {
  local script=$1
  split_arguments "$@"
  if [ ${#others[@]} -gt 0 ]; then
    echo "$script: unexpected argument '${others[0]}'; it takes -D and -U build settings only" >&2
    exit 2
  fi
}

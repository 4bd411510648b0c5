# shellcheck shell=bash
# The Debian packages a script needs, for the scripts to source:
#   need_packages scripts/NAME PACKAGE...
# returns at once when every package is installed. Otherwise, as root, it
# says what it installs and how much that is, by apt's own estimate, and
# installs it; anyone else is given the line to run as root, and the script
# ends with status 1. It waits for a dpkg lock that another install holds.

need_packages() {
  local script=$1
  shift
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$script needs these packages: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "$script: needs ${missing[*]}; updating the package lists"
  apt-get update -qq
  echo "$script: installing $(apt_estimate "${missing[@]}")"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" >/dev/null
}

# "870 packages (about 500 MB to download, 2,000 MB on disk)", from what
# apt-get shows before it would ask to go on; answering no installs nothing.
apt_estimate() {
  local summary count download disk
  summary=$(LC_ALL=C apt-get -o DPkg::Lock::Timeout=900 install --assume-no "$@" 2>/dev/null || true)
  count=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' <<<"$summary")
  download=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' <<<"$summary")
  disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' <<<"$summary")
  if [ -z "$count" ]; then
    echo "the packages"
    return
  fi
  echo "$count packages (about ${download:-0 B} to download, ${disk:-0 B} on disk)"
}

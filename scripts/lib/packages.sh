# shellcheck shell=bash
# The Debian packages a script needs, for the scripts to source:
#   need_packages scripts/NAME PACKAGE...
# returns at once when every package is installed. Otherwise, as root, it
# says what it installs and how much that is, by apt's own estimate, and
# installs it, apt's own lines held back unless it fails; anyone else is
# told to run the script as root, or given the line to run as root, sudo or
# not. Returns 1 when the packages are not there after it. It waits for a
# dpkg lock that another install holds.

need_packages() {
  local script=$1
  shift
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    local line="apt-get install -y ${missing[*]}"
    echo "$script needs these packages, which are not installed: ${missing[*]}" >&2
    echo "Run $script as root and it installs them itself, or install them first, as root:" >&2
    echo "  $line" >&2
    echo "(from this account: su -c '$line', or sudo $line where sudo is set up)" >&2
    return 1
  fi
  echo "$script: needs ${missing[*]}; updating the package lists"
  local log status=0
  log=$(mktemp)
  apt-get -qq update >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "$script: installing $(apt_estimate "${missing[@]}")"
    # Debconf's and dpkg's progress lines go to the log with the rest.
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -o Dpkg::Progress-Fancy=0 \
      install -y -qq "${missing[@]}" >"$log" 2>&1 || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$log" >&2
    echo "$script: installing ${missing[*]} failed (apt-get's last lines above)" >&2
  fi
  rm -f "$log"
  return "$status"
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

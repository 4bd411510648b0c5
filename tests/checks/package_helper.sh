#!/usr/bin/env bash
# need_packages, the scripts' one way to get Debian packages: nothing to do
# when all are installed; root is told what and how much, then they are
# installed, and a failed install is told in a line of its own after apt's
# last words; anyone else is told to run the script as root or given the
# line to run as root. dpkg-query, id and apt-get are stand-ins on PATH, so
# nothing is installed.
#   package_helper.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin"
export LOG="$scratch/log"

# INSTALLED lists the packages the stand-in dpkg-query knows; USER_ID is id -u.
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/sh
for package; do :; done
case " $INSTALLED " in *" $package "*) printf 'install ok installed' ;; *) exit 1 ;; esac
EOF
cat >"$scratch/bin/id" <<'EOF'
#!/bin/sh
echo "$USER_ID"
EOF
# apt-get answers --assume-no with the summary the real one shows in the C
# locale, and fails to install a package named broken, as when its download
# fails.
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$LOG"
case " $* " in
  *" --assume-no "*)
    echo "0 upgraded, 2 newly installed, 0 to remove and 145 not upgraded."
    echo "Need to get 30.9 kB of archives."
    echo "After this operation, 136 kB of additional disk space will be used."
    echo "Abort."
    exit 1 ;;
  *" broken"*)
    echo "Extracting templates from packages: 100%" >&2
    echo "E: Failed to fetch broken" >&2
    exit 100 ;;
esac
echo "Extracting templates from packages: 100%" >&2
EOF
chmod +x "$scratch/bin/"*
export PATH="$scratch/bin:$PATH"

failures=0
# check DESCRIPTION USER_ID INSTALLED STATUS OUTPUT ERRORS APT_CALLS
check() {
  local description=$1 expected_status=$5 expected_output=$6 expected_errors=$7 expected_calls=$8
  : >"$LOG"
  local output status=0
  output=$(USER_ID=$2 INSTALLED=$3 bash -c 'source "$1/scripts/lib/packages.sh"; need_packages scripts/try $2' \
           - "$source_dir" "$4" 2>"$scratch/errors") || status=$?
  local problem=""
  [ "$status" = "$expected_status" ] || problem+="  status $status, not $expected_status"$'\n'
  [ "$output" = "$expected_output" ] || problem+="  output: $output"$'\n'"  wanted: $expected_output"$'\n'
  [ "$(cat "$scratch/errors")" = "$expected_errors" ] ||
    problem+="  errors: $(cat "$scratch/errors")"$'\n'"  wanted: $expected_errors"$'\n'
  [ "$(cat "$LOG")" = "$expected_calls" ] || problem+="  apt-get calls: $(cat "$LOG")"$'\n'"  wanted: $expected_calls"$'\n'
  if [ -n "$problem" ]; then
    echo "FAILED: $description"$'\n'"$problem"
    failures=$((failures + 1))
  fi
}

check "all installed: nothing to say or do" 0 "a b" "a b" 0 "" "" ""
check "anyone else is told to run the script as root, or the line to run as root, sudo or not" 1000 "a" "a b c" 1 \
  "" "scripts/try needs these packages, which are not installed: b c
Run scripts/try as root and it installs them itself, or install them first, as root:
  apt-get install -y b c
(from this account: su -c 'apt-get install -y b c', or sudo apt-get install -y b c where sudo is set up)" ""
estimate="apt-get -o DPkg::Lock::Timeout=900 install --assume-no"
install="apt-get -o DPkg::Lock::Timeout=900 -o Dpkg::Progress-Fancy=0 install -y -qq"
told="scripts/try: needs b c; updating the package lists"$'\n'"scripts/try: installing 2 packages (about 30.9 kB to download, 136 kB on disk)"
check "root is told what and how much, then it is installed without apt's progress" 0 "a" "a b c" 0 \
  "$told" "" "apt-get -qq update"$'\n'"$estimate b c"$'\n'"$install b c"
check "a failed install says so after apt's last lines" 0 "a" "a b broken" 100 \
  "scripts/try: needs b broken; updating the package lists"$'\n'"scripts/try: installing 2 packages (about 30.9 kB to download, 136 kB on disk)" \
  "Extracting templates from packages: 100%"$'\n'"E: Failed to fetch broken"$'\n'"scripts/try: installing b broken failed (apt-get's last lines above)" \
  "apt-get -qq update"$'\n'"$estimate b broken"$'\n'"$install b broken"

if [ "$failures" -gt 0 ]; then
  echo "$failures cases failed"
  exit 1
fi

#!/usr/bin/env bash
# Builds the Debian package from a Release configuration of its own and has
# lintian check it as Debian checks packages: not one tag, of any level.
# Without lintian the package is still built, and the check ends as skipped.
# Before it, cmake --install puts the files in a scratch root, and after it
# the uninstall target takes them away again by install_manifest.txt, which
# cpack's own install into its staging folder must leave as it was.
#   debian_package.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
maintainer="Package Check <package-check@example.org>"

rm -rf "$build_dir"
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKORVELD_TESTS=OFF -DKORVELD_BENCH=OFF \
  -DKORVELD_MAINTAINER="$maintainer" >/dev/null
cmake --build "$build_dir" -j4 >/dev/null
DESTDIR="$build_dir/root" cmake --install "$build_dir" --prefix /usr/local >/dev/null
installed=$(cat "$build_dir/install_manifest.txt")
output=$(cd "$build_dir" && cpack 2>&1) || { echo "$output"; exit 1; }
if [ "$(cat "$build_dir/install_manifest.txt")" != "$installed" ]; then
  printf 'cpack changed install_manifest.txt from\n%s\nto\n%s\n' "$installed" "$(cat "$build_dir/install_manifest.txt")"
  exit 1
fi
DESTDIR="$build_dir/root" cmake --build "$build_dir" --target uninstall >/dev/null
left=$(find "$build_dir/root" -not -type d)
if [ -n "$left" ] || [ -d "$build_dir/root/usr/local/share/doc/korveld" ]; then
  printf 'the uninstall target left\n%s\n' "$left" "$(find "$build_dir/root/usr/local/share/doc")"
  exit 1
fi
package=("$build_dir"/korveld_*.deb)

field=$(dpkg-deb -f "${package[0]}" Maintainer)
if [ "$field" != "$maintainer" ]; then
  echo "the package's maintainer is \"$field\", not the setting's \"$maintainer\""
  exit 1
fi

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: the package is built but not checked"
  exit 77
fi
tags=$(lintian --pedantic --display-info --fail-on none "${package[0]}" 2>/dev/null)
if [ -n "$tags" ]; then
  printf 'lintian --pedantic --display-info:\n%s\n' "$tags"
  exit 1
fi

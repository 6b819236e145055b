#!/bin/sh
# CI: makes the Debian package, checks what it holds, its desktop entry,
# its manual pages and what lintian says of it (no error, no warning),
# installs it on this machine, runs the installed programs and removes it.
# Needs root (apt-get install).
set -eu
cd "$(dirname "$0")/.."
deb=$(./scripts/package.sh | tail -n 1)
version=$(sed -n 's/^project(Dravik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
case "$deb" in
  */dravik_${version}_amd64.deb) ;;
  *) echo "unexpected package name: $deb" >&2; exit 1 ;;
esac

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/dravik ./usr/bin/dravik-cli ./usr/share/man/man1/dravik-cli.1.gz \
         ./usr/share/man/man1/dravik.1.gz ./usr/share/applications/dravik.desktop \
         ./usr/share/doc/dravik/copyright ./usr/share/doc/dravik/changelog.gz; do
  echo "$contents" | grep -qx "$f" || { echo "missing in the package: $f" >&2; exit 1; }
done
for size in 16 32 48 64 128 256; do
  f=./usr/share/icons/hicolor/${size}x${size}/apps/dravik.png
  echo "$contents" | grep -qx "$f" || { echo "missing in the package: $f" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
# The world stream needs libdeflate, or zlib where the build fell back to it.
for lib in libc6 libqt6widgets6 'libdeflate0\|zlib1g'; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends" >&2; exit 1; }
done

# desktop-file-validate only hints that Game;Utility lists two main
# categories; errors and warnings fail.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
report=$(desktop-file-validate "$unpacked/usr/share/applications/dravik.desktop" 2>&1) || {
  echo "$report" >&2; exit 1; }
if echo "$report" | grep -Eq "error|warning"; then echo "$report" >&2; exit 1; fi
for page in usr/share/man/man1/dravik-cli.1.gz usr/share/man/man1/dravik.1.gz; do
  zcat "$unpacked/$page" | LC_ALL=C.UTF-8 groff -ww -z -man 2>&1 | { ! grep .; } || {
    echo "groff warns about $page" >&2; exit 1; }
done
# Debian's own checker: any error (E:) or warning (W:) fails, and so does
# lintian failing to run (status 1; 2 is an error or warning found).
status=0
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$unpacked/lintian" 2>&1 ||
  status=$?
if [ "$status" -ne 0 ] || grep -Eq '^[EW]: ' "$unpacked/lintian"; then
  cat "$unpacked/lintian" >&2
  echo "lintian: errors, warnings or a failure (status $status)" >&2
  exit 1
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
test "$(/usr/bin/dravik-cli --version)" = "Dravik $version"
test "$(/usr/bin/dravik --version)" = "Dravik $version"
/usr/bin/dravik-cli show "examples/Fallout Tactics/core/user/save/Farsight.sav" >/dev/null
man -w dravik-cli >/dev/null
man -w dravik >/dev/null
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq dravik >/dev/null
test ! -e /usr/bin/dravik-cli
echo "package $deb: checked, installed, run and removed"
